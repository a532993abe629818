/*
 * Runs strings and single characters through toUpperCp437 and toLowerCp437 and checks that ASCII
 * letters and fourteen accented CP437 codes swap case while the other codes come back unchanged.
 */
#include <gtest/gtest.h>

#include "console/case_mapping.h"

namespace wv {
namespace {

TEST(CaseMappingTest, LettersAndTheSevenPairsMapBothWays) {
  const std::string upper = "ABCXYZ\x8E\x99\x9A\x90\xA5\x8F\x80";
  const std::string lower = "abcxyz\x84\x94\x81\x82\xA4\x86\x87";
  EXPECT_EQ(toUpperCp437(lower), upper);
  EXPECT_EQ(toLowerCp437(upper), lower);
  EXPECT_EQ(toUpperCp437(upper), upper);
  EXPECT_EQ(toLowerCp437(lower), lower);
}

TEST(CaseMappingTest, UmlautsAndSharpS) {
  EXPECT_EQ(toUpperCp437("\x84\x94\x81\xE1"), "\x8E\x99\x9A\xE1");  // ä ö ü ß -> Ä Ö Ü ß
  EXPECT_EQ(toLowerCp437("\xE1"), "\xE1");
  EXPECT_EQ(toUpperCp437("M\x81"
                         "ller"),
            "M\x9A"
            "LLER");
}

TEST(CaseMappingTest, EverythingElseIsUnchanged) {
  for (int code = 0; code < 256; ++code) {
    const char ch = char(code);
    const bool ascii = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    // Code 0 is not found here, because the string built from the literal ends before its
    // terminator.
    const bool pair =
        std::string("\x8E\x99\x9A\x90\xA5\x8F\x80\x84\x94\x81\x82\xA4\x86\x87").find(ch) !=
        std::string::npos;
    if (ascii || pair) {
      // Exactly one of the two mappings may leave a letter alone: 'A' is kept by toUpperCp437 and
      // changed by toLowerCp437, 'a' the other way round.
      EXPECT_NE(toUpperCp437(ch) == ch, toLowerCp437(ch) == ch) << code;
      EXPECT_EQ(toLowerCp437(toUpperCp437(ch)), toLowerCp437(ch)) << code;
    } else {
      EXPECT_EQ(toUpperCp437(ch), ch) << code;
      EXPECT_EQ(toLowerCp437(ch), ch) << code;
    }
  }
}

}  // namespace
}  // namespace wv
