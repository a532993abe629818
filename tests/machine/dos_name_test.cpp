/*
 * Checks the rules for DOS file names and their translation to and from names on the host. DOS
 * names are CP437 bytes and host names are UTF-8; dosNameOfHost goes one way in upper case and
 * hostNameOfDos the other in lower case. Names that cannot be expressed or are not allowed give
 * nullopt.
 */
#include "machine/dos_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace wv {
namespace {

struct WildcardCase {
  std::string name;
  std::string pattern;
  bool matches;
};

TEST(DosNameTest, WildcardsFollowDosRulesOnNameAndExtension) {
  // Name and extension are matched separately, divided at the last dot, so X.TAR.GZ has the
  // extension GZ. A pattern without a dot fits only names without an extension. A question mark
  // may stand for nothing at the end of a part, as in FILE?.TXT and FILE.TXT, but not inside it,
  // as in A?C and AC. Case is ignored, also for CP437 letters.
  const WildcardCase cases[] = {
      {"A.TMP", "*.TMP", true},
      {"A.TXT", "*.TMP", false},
      {"abc.tmp", "*.TMP", true},
      {"README", "*.*", true},
      {"README.TXT", "*.*", true},
      {"README", "*", true},
      {"README.TXT", "*", false},
      {"README", "*.", true},
      {"README.TXT", "*.", false},
      {"ABC.DOC", "A?C.*", true},
      {"AXC", "A?C.*", true},
      {"AC.DOC", "A?C.*", false},
      {"ABBC.DOC", "A?C.*", false},
      {"FILE1.TXT", "FILE?.TXT", true},
      {"FILE.TXT", "FILE?.TXT", true},
      {"FILE12.TXT", "FILE?.TXT", false},
      {"AXYZ.TXT", "A*Z.TXT", true},
      {"WIVORANK.INI", "wivorank.ini", true},
      {"WIVORANK.INI", "WIVORANK.IN", false},
      {"X.TAR.GZ", "*.GZ", true},
      {"X.TAR.GZ", "*.TAR", false},
      {"A.B", "?.?", true},
      {"\x84rger.txt", "\x8ERGER.*", true},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(matchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

// An empty normalized means that the component must be refused.
struct NameCase {
  std::string component;
  bool allowWildcards;
  std::optional<std::string> normalized;
};

TEST(DosNameTest, ComponentsAreNormalizedOrRefused) {
  // Dots and blanks at the end are dropped, while inner ones stay. Wildcards pass only where
  // allowed. The literal with byte 1 is split so that the B is not read as part of the hex escape,
  // and the one with a zero byte needs its length to keep what follows.
  const NameCase cases[] = {
      {"FOO", false, "FOO"},
      {"FOO.", false, "FOO"},
      {"FOO . ", false, "FOO"},
      {"A.B.C", false, "A.B.C"},
      {"MY FILE", false, "MY FILE"},
      {"", false, std::nullopt},
      {".", false, std::nullopt},
      {"..", false, std::nullopt},
      {"...", false, std::nullopt},
      {".profile", false, std::nullopt},
      {"A*.TXT", false, std::nullopt},
      {"A*.TXT", true, "A*.TXT"},
      {"A?", true, "A?"},
      {"A?", false, std::nullopt},
      {"A<B", true, std::nullopt},
      {"A>B", false, std::nullopt},
      {"A|B", false, std::nullopt},
      {"A\"B", false, std::nullopt},
      {"A:B", false, std::nullopt},
      {"A/B", false, std::nullopt},
      {"A\x01"
       "B",
       false, std::nullopt},
      {std::string("A\0B", 3), false, std::nullopt},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(normalizeDosName(c.component, c.allowWildcards), c.normalized) << c.component;
  }
}

TEST(DosNameTest, HostNamesAreSeenUpperCaseInCp437) {
  EXPECT_EQ(dosNameOfHost("wivorank.ini"), "WIVORANK.INI");
  EXPECT_EQ(dosNameOfHost("TkV65"), "TKV65");
  EXPECT_EQ(dosNameOfHost("\xC3\x9C"
                          "bung.txt"),
            "\x9A"
            "BUNG.TXT");  // Übung.txt
  EXPECT_EQ(dosNameOfHost("stra\xC3\x9F"
                          "e"),
            "STRA\xE1"
            "E");                                          // ß has no upper case
  EXPECT_EQ(dosNameOfHost("\xE6\x97\xA5"), std::nullopt);  // not in CP437
  EXPECT_EQ(dosNameOfHost("\xFF"), std::nullopt);          // not UTF-8
  // A dot at the end is refused here, although normalizeDosName drops it from "FOO.".
  EXPECT_EQ(dosNameOfHost("notes."), std::nullopt);
  EXPECT_EQ(dosNameOfHost(".bashrc"), std::nullopt);
  EXPECT_EQ(dosNameOfHost("a:b"), std::nullopt);
}

TEST(DosNameTest, NewHostNamesAreLowerCaseUtf8) {
  // Byte 8E is first lowered to 84 within CP437, then written as the two UTF-8 bytes C3 A4.
  EXPECT_EQ(hostNameOfDos("WIVORANK.INI"), "wivorank.ini");
  EXPECT_EQ(hostNameOfDos("\x8E"
                          "RGER.TXT"),
            "\xC3\xA4"
            "rger.txt");  // ÄRGER.TXT
  // Accented letters change case within CP437: 81 becomes 9A and 94 becomes 99.
  EXPECT_EQ(dosUpper("m\x81"
                     "ller \x94"
                     "l"),
            "M\x9A"
            "LLER \x99"
            "L");
  EXPECT_EQ(dosLower("M\x9A"
                     "LLER"),
            "m\x81"
            "ller");
}

}  // namespace
}  // namespace wv
