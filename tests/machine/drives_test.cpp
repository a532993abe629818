/*
 * Checks how DOS paths and find patterns map onto folders of the host, using a small tree built
 * afresh in a temporary folder for each test. The tests put files on the host directly and then
 * ask Drives about them, so expected host paths keep the spelling on disk while DOS names come
 * back in upper case and CP437. Drives keeps a current drive and one current directory per drive,
 * and relative paths depend on both, so the order of calls within a test matters. Attributes are
 * also checked on the disk itself, as the owner's write bit and one extended attribute.
 */
#include "machine/drives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace wv {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, so a test can name a file in a folder that is not there yet.
// Without leading colons, testing is wv::testing here and not GoogleTest's ::testing.
void writeHostFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  testing::writeBytes(file, bytes);
}

// ROOT/drives/c and ROOT/drives/a, with ROOT/etc/passwd and ROOT/outside beyond the drives.
class DrivesTest : public ::testing::Test {
 protected:
  // Drives is built before the folders exist, so mounting must not depend on finding them. The
  // lower-case 'a' is mounted as drive A.
  DrivesTest() : drives_({{'C', c()}, {'a', a()}}) {
    fs::create_directories(c() / "TkV65");
    writeHostFile(c() / "TkV65" / "wivorank.ini", "data");
    writeHostFile(c() / "autoexec.bat", "@ECHO OFF\r\n");
    fs::create_directories(c() / "dos");
    writeHostFile(c() /
                      "\xC3\x9C"
                      "bung.txt",
                  "");  // Übung.txt
    fs::create_directories(a());
    // These lie under ROOT, two levels up from drives/c, where a path that climbed out of the
    // drive would find them.
    writeHostFile(root() / "etc" / "passwd", "root:x:0:0\n");
    writeHostFile(root() / "outside" / "secret.txt", "secret");
  }

  fs::path root() const { return temp_.path(); }
  fs::path c() const { return root() / "drives" / "c"; }
  fs::path a() const { return root() / "drives" / "a"; }

  // Keeps the order of the entries, so comparing with a list checks the sorting too.
  std::vector<std::string> names(const std::vector<DosEntry>& entries) const {
    std::vector<std::string> result;
    for (const DosEntry& entry : entries) result.push_back(entry.name);
    return result;
  }

  // Must stay ahead of drives_: members are built in the order they are declared, and the
  // initializer of drives_ calls c() and a(), which read temp_.
  testing::TempFolder temp_;
  Drives drives_;
};

// In a refused row nothing after dosText is compared, so host and exists are fillers there.
struct Resolution {
  std::string dosPath;
  std::optional<std::string> dosText;  // nullopt: refused
  std::string host;                    // relative to ROOT/drives
  bool exists;
};

TEST_F(DrivesTest, ResolvesDosPathsToHostPaths) {
  // Relative rows start from here: NEW.TXT becomes C:\TKV65\NEW.TXT. Drive A still stands at its
  // root, so a:x.txt becomes A:\X.TXT.
  ASSERT_TRUE(drives_.changeDirectory("\\TKV65"));
  // A part found on disk keeps its host spelling (TkV65); a missing one gets lower case (newdir).
  // Letters go from CP437 to UTF-8: 0x9A is Ü and finds the file made in the fixture, 0x8E is Ä,
  // matches nothing and becomes ä. One backslash at the end is dropped, but an empty part between
  // two is refused. Some literals are split because a hex escape swallows all hex digits after it,
  // so the B of BUNG would join \x9A. The row with a NUL needs its length, or the string would end
  // at the A.
  const Resolution cases[] = {
      {"WIVORANK.INI", "C:\\TKV65\\WIVORANK.INI", "c/TkV65/wivorank.ini", true},
      {"wivorank.ini", "C:\\TKV65\\WIVORANK.INI", "c/TkV65/wivorank.ini", true},
      {"c:\\tkv65\\WivoRank.Ini", "C:\\TKV65\\WIVORANK.INI", "c/TkV65/wivorank.ini", true},
      {"\\AUTOEXEC.BAT", "C:\\AUTOEXEC.BAT", "c/autoexec.bat", true},
      {"..\\DOS", "C:\\DOS", "c/dos", true},
      {".\\NEW.TXT", "C:\\TKV65\\NEW.TXT", "c/TkV65/new.txt", false},
      {"C:NEW.TXT", "C:\\TKV65\\NEW.TXT", "c/TkV65/new.txt", false},
      {"NEW.", "C:\\TKV65\\NEW", "c/TkV65/new", false},
      {"\\NewDir\\Sub\\File.Txt", "C:\\NEWDIR\\SUB\\FILE.TXT", "c/newdir/sub/file.txt", false},
      {"\\AUTOEXEC.BAT\\X", "C:\\AUTOEXEC.BAT\\X", "c/autoexec.bat/x", false},
      {"\\\x9A"
       "BUNG.TXT",
       "C:\\\x9A"
       "BUNG.TXT",
       "c/\xC3\x9C"
       "bung.txt",
       true},
      {"\\\x8E"
       "RGER.TXT",
       "C:\\\x8E"
       "RGER.TXT",
       "c/\xC3\xA4"
       "rger.txt",
       false},
      {"C:\\TKV65\\", "C:\\TKV65", "c/TkV65", true},
      {"C:\\", "C:\\", "c", true},
      {"", "C:\\TKV65", "c/TkV65", true},
      {"C:", "C:\\TKV65", "c/TkV65", true},
      {"A:\\X.TXT", "A:\\X.TXT", "a/x.txt", false},
      {"a:x.txt", "A:\\X.TXT", "a/x.txt", false},
      {"A:", "A:\\", "a", true},
      {"\\DOS\\\\X", std::nullopt, "", false},
      {"\\DOS\\\\", std::nullopt, "", false},
      {"Q:\\X", std::nullopt, "", false},
      {"1:\\X", std::nullopt, "", false},
      {"*.TXT", std::nullopt, "", false},
      {"A?.TXT", std::nullopt, "", false},
      {"A<B", std::nullopt, "", false},
      {"A|B", std::nullopt, "", false},
      {"A\"B", std::nullopt, "", false},
      {"DOS/HIMEM.SYS", std::nullopt, "", false},
      {"C:\\X:Y", std::nullopt, "", false},
      {"A\x07"
       "B",
       std::nullopt, "", false},
      {std::string("A\0B", 3), std::nullopt, "", false},
      {"...", std::nullopt, "", false},
  };
  for (const Resolution& c : cases) {
    const std::optional<ResolvedPath> resolved = drives_.resolve(c.dosPath);
    // Has to be an ASSERT: the lines below read *c.dosText, which must hold a value once the path
    // has resolved.
    ASSERT_EQ(resolved.has_value(), c.dosText.has_value()) << c.dosPath;
    if (!resolved) continue;
    EXPECT_EQ(resolved->dosText(), *c.dosText) << c.dosPath;
    EXPECT_EQ(resolved->host, root() / "drives" / c.host) << c.dosPath;
    EXPECT_EQ(resolved->exists, c.exists) << c.dosPath;
  }
}

TEST_F(DrivesTest, CaseVariantsResolveToTheFirstInByteOrder) {
  // Needs a host file system that tells upper from lower case. In byte order capitals come first,
  // so DUP precedes Dup and dup, whatever case the DOS path uses.
  for (const char* name : {"dup", "Dup", "DUP"}) fs::create_directories(c() / name);
  for (const char* path : {"\\DUP", "\\dup", "\\dUp"}) {
    const std::optional<ResolvedPath> resolved = drives_.resolve(path);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->host, c() / "DUP");
  }
  // The three folders share one DOS name and are listed once. The pattern's .* also matches names
  // without an extension.
  EXPECT_EQ(names(drives_.find("\\D*.*")), (std::vector<std::string>{"DOS", "DUP"}));
}

TEST_F(DrivesTest, DotDotNeverLeavesTheDrive) {
  // Taken literally, C:\..\..\etc\passwd climbs from ROOT/drives/c to ROOT and reaches a file that
  // exists. At the root of a drive .. has to stay put instead, which gives C:\ETC\PASSWD below
  // drives/c. Nothing is there, so exists must be false.
  for (const char* path : {"C:\\..\\..\\etc\\passwd", "\\..\\..\\..\\ETC\\PASSWD",
                           "..\\..\\etc\\passwd", "DOS\\..\\..\\..\\etc\\passwd"}) {
    const std::optional<ResolvedPath> resolved = drives_.resolve(path);
    ASSERT_TRUE(resolved) << path;
    EXPECT_EQ(resolved->dosText(), "C:\\ETC\\PASSWD") << path;
    EXPECT_EQ(resolved->host, c() / "etc" / "passwd") << path;
    EXPECT_FALSE(resolved->exists) << path;
  }
  ASSERT_TRUE(drives_.changeDirectory("\\TKV65"));
  EXPECT_TRUE(drives_.changeDirectory("\\..\\..\\.."));  // CD\..\..\..
  EXPECT_EQ(drives_.currentDirectory('C'), "\\");
  EXPECT_TRUE(drives_.changeDirectory("..\\.."));
  EXPECT_EQ(drives_.currentDirectory('C'), "\\");
  // C: is at its root again, so this reads as C:\ETC\*.*, a folder that does not exist on the
  // drive.
  EXPECT_TRUE(drives_.find("..\\..\\ETC\\*.*").empty());
}

TEST_F(DrivesTest, SymlinksLeadingOutOfTheDriveAreRefused) {
  fs::create_directory_symlink(root() / "outside", c() / "out");
  fs::create_symlink(root() / "etc" / "passwd", c() / "pw");
  fs::create_symlink("../../../outside/none.txt", c() / "dangling");  // relative, outward
  fs::create_symlink(root() / "etc", c() / "hop1");
  fs::create_symlink(c() / "hop1", c() / "hop2");  // a chain that ends outside
  // Points to itself, so following it never arrives anywhere; resolve must refuse it rather than
  // loop.
  fs::create_symlink(c() / "loop", c() / "loop");
  // A relative target counts from the folder that holds the link, so this leads to c/TkV65.
  fs::create_directory_symlink("TkV65", c() / "inside");
  fs::create_symlink("TkV65/missing.txt", c() / "later");  // dangles, but inside

  // An outward link is refused both as the last part of a path and as a folder on the way, as in
  // \HOP2\PASSWD.
  for (const char* path : {"\\OUT", "\\OUT\\SECRET.TXT", "\\PW", "\\DANGLING", "\\HOP2\\PASSWD",
                           "\\LOOP", "\\LOOP\\X"}) {
    EXPECT_FALSE(drives_.resolve(path)) << path;
  }
  EXPECT_FALSE(drives_.changeDirectory("\\OUT"));

  const std::optional<ResolvedPath> inside = drives_.resolve("\\INSIDE\\WIVORANK.INI");
  ASSERT_TRUE(inside);
  EXPECT_TRUE(inside->exists);
  // The host path goes through the link under its own name; it is not replaced by the target.
  EXPECT_EQ(inside->host, c() / "inside" / "wivorank.ini");
  // A missing target alone is no reason to refuse. As it would lie inside the drive, the path
  // resolves with exists false, like that of a new file.
  const std::optional<ResolvedPath> later = drives_.resolve("\\LATER");
  ASSERT_TRUE(later);
  EXPECT_FALSE(later->exists);
  EXPECT_TRUE(drives_.changeDirectory("\\INSIDE"));

  // Outward links and the loop are left out, and so is "later", whose target is missing. Ü is 0x9A
  // and sorts behind the ASCII names.
  EXPECT_EQ(names(drives_.find("C:\\*.*")),
            (std::vector<std::string>{"AUTOEXEC.BAT", "DOS", "INSIDE", "TKV65",
                                      "\x9A"
                                      "BUNG.TXT"}));
}

// One CD and the directories of both drives after it. A failed step must leave both as the step
// before did.
struct CdStep {
  std::string argument;
  bool succeeds;
  std::string directoryOfC;
  std::string directoryOfA;
};

TEST_F(DrivesTest, ChangeDirectoryFollowsCdRules) {
  fs::create_directories(a() / "sub");
  // The steps build on each other and cannot be reordered: "tkv65" works because the step before
  // went to the root, and ".." then leads back there. "A:\SUB" moves the directory of A alone, and
  // "C:" names a drive without a path, which succeeds and changes nothing.
  const CdStep steps[] = {
      {"\\TKV65", true, "\\TKV65", "\\"},        {"\\", true, "\\", "\\"},
      {"tkv65", true, "\\TKV65", "\\"},          {"..", true, "\\", "\\"},
      {"TKV65\\..\\DOS\\", true, "\\DOS", "\\"}, {"\\NOSUCH", false, "\\DOS", "\\"},
      {"\\AUTOEXEC.BAT", false, "\\DOS", "\\"},  {"Q:\\", false, "\\DOS", "\\"},
      {"A:\\SUB", true, "\\DOS", "\\SUB"},       {"C:\\TKV65", true, "\\TKV65", "\\SUB"},
      {"C:", true, "\\TKV65", "\\SUB"},
  };
  for (const CdStep& step : steps) {
    EXPECT_EQ(drives_.changeDirectory(step.argument), step.succeeds) << step.argument;
    EXPECT_EQ(drives_.currentDirectory('C'), step.directoryOfC) << step.argument;
    EXPECT_EQ(drives_.currentDirectory('A'), step.directoryOfA) << step.argument;
    // A CD to a path on another drive does not switch drives; that takes setCurrentDrive.
    EXPECT_EQ(drives_.currentDrive(), 'C') << step.argument;
  }
  EXPECT_FALSE(drives_.setCurrentDrive('Q'));
  EXPECT_TRUE(drives_.setCurrentDrive('a'));
  EXPECT_EQ(drives_.currentDrive(), 'A');
  // Each drive has kept its directory: a bare name uses that of A, now the current drive, and C:
  // uses the one left by the steps.
  EXPECT_EQ(drives_.resolve("X.TXT")->dosText(), "A:\\SUB\\X.TXT");
  EXPECT_EQ(drives_.resolve("C:X.TXT")->dosText(), "C:\\TKV65\\X.TXT");
}

TEST_F(DrivesTest, MountsAndCurrentDrive) {
  EXPECT_TRUE(drives_.mounted('c'));
  EXPECT_TRUE(drives_.mounted('A'));
  EXPECT_FALSE(drives_.mounted('B'));
  EXPECT_EQ(drives_.hostFolder('a'), a());
  // An unmounted letter gives an empty path, not an error.
  EXPECT_EQ(drives_.hostFolder('B'), fs::path());
  EXPECT_EQ(drives_.currentDrive(), 'C');
  // The fixture starts on C although A is mounted too. Without a C the start is B here, although D
  // is listed first.
  EXPECT_EQ(Drives({{'D', a()}, {'B', c()}}).currentDrive(), 'B');
  EXPECT_THROW(Drives({{'1', a()}}), std::invalid_argument);
}

TEST_F(DrivesTest, FindMatchesWildcardsAndSortsByName) {
  const fs::path temp = c() / "temp";
  // x.tmp and X.TMP share one DOS name. Each file holds five bytes, the size expected of
  // README.txt further down.
  for (const char* name : {"b.tmp", "a.tmp", "README.txt", "x.tmp", "X.TMP", "notes.", ".hidden"}) {
    writeHostFile(temp / name, "12345");
  }
  fs::create_directories(temp / "sub.tmp");
  // Its name fits *.TMP, so the pattern alone would let the pipe into the list.
  ASSERT_EQ(::mkfifo((temp / "pipe.tmp").c_str(), 0600), 0);

  EXPECT_EQ(names(drives_.find("C:\\TEMP\\*.TMP")),
            (std::vector<std::string>{"A.TMP", "B.TMP", "SUB.TMP", "X.TMP"}));
  // The last argument, false, leaves folders out, so SUB.TMP is gone.
  EXPECT_EQ(names(drives_.find("\\TEMP\\*.TMP", true, false)),
            (std::vector<std::string>{"A.TMP", "B.TMP", "X.TMP"}));
  // The ? covers a single character, so A, B and X match while SUB and README are too long.
  EXPECT_EQ(names(drives_.find("\\temp\\?.*")),
            (std::vector<std::string>{"A.TMP", "B.TMP", "X.TMP"}));
  // No match, a missing folder, an unmounted drive, a path without a pattern and a forbidden
  // character all give an empty list, so a caller cannot tell them apart by the result.
  EXPECT_TRUE(drives_.find("\\TEMP\\NOPE.*").empty());
  EXPECT_TRUE(drives_.find("\\NOSUCH\\*.*").empty());
  EXPECT_TRUE(drives_.find("Q:*.*").empty());
  EXPECT_TRUE(drives_.find("\\TEMP\\").empty());
  EXPECT_TRUE(drives_.find("\\TEMP\\A<.*").empty());

  // A name without wildcards is a pattern too and ignores case. The entry's name is the DOS form,
  // while its host path keeps the spelling on disk.
  const std::vector<DosEntry> readme = drives_.find("\\TEMP\\readme.txt");
  ASSERT_EQ(readme.size(), 1u);
  EXPECT_EQ(readme[0].name, "README.TXT");
  EXPECT_EQ(readme[0].host, temp / "README.txt");
  EXPECT_EQ(readme[0].size, 5u);
  EXPECT_FALSE(readme[0].attributes.directory);

  const std::vector<DosEntry> x = drives_.find("\\TEMP\\X.TMP");
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(x[0].host, temp / "X.TMP");  // the first case variant, as resolve picks it

  ASSERT_TRUE(drives_.changeDirectory("\\TEMP"));
  // "notes." and ".hidden" have no DOS name; the pipe is no file.
  EXPECT_EQ(names(drives_.find("*.*")),
            (std::vector<std::string>{"A.TMP", "B.TMP", "README.TXT", "SUB.TMP", "X.TMP"}));
}

// Support depends on the file system, so it is tried out on a scratch file. The file is removed
// again, or it would turn up in later listings of the folder.
bool extendedAttributesWork(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  writeHostFile(probe, "");
  const bool works = ::setxattr(probe.c_str(), "user.dos.probe", "1", 1, 0) == 0;
  fs::remove(probe);
  return works;
}

TEST_F(DrivesTest, ReadOnlyIsTheOwnersWriteBit) {
  const fs::path file = c() / "autoexec.bat";
  // This test does not skip where extended attributes are refused, so setting readOnly alone has
  // to succeed without them.
  ASSERT_TRUE(drives_.setAttributes(file, {.readOnly = true}));
  // Looks at the permission bit rather than trying to write, since root may write to a file
  // without it.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_TRUE(drives_.attributes(file)->readOnly);
  ASSERT_TRUE(drives_.setAttributes(file, {.readOnly = false}));
  EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(drives_.attributes(file)->readOnly);

  EXPECT_TRUE(drives_.attributes(c() / "dos")->directory);
  // For a missing file the answer is an empty optional here and false from setAttributes, not an
  // exception.
  EXPECT_FALSE(drives_.attributes(c() / "missing"));
  EXPECT_FALSE(drives_.setAttributes(c() / "missing", {}));
}

TEST_F(DrivesTest, HiddenSystemArchiveRoundTrip) {
  if (!extendedAttributesWork(c())) {
    GTEST_SKIP() << "the temp file system refuses user extended attributes";
  }
  const fs::path file = c() / "autoexec.bat";
  // The order matters. Linux lets an ordinary user change user.* attributes only on a file with
  // write permission, and the first row leaves the file read-only. The second row can succeed only
  // if the write bit comes back before the attribute is written. In rows that set readOnly on a
  // writable file, the bit has to go after the attribute.
  const DosAttributes combinations[] = {
      {.readOnly = true, .hidden = true, .system = true, .archive = true},
      {.hidden = true},
      {.system = true, .archive = true},
      {.readOnly = true, .archive = true},
      {},
  };
  // One file goes through all the rows, so a flag left over from the row before would show in the
  // comparison.
  for (const DosAttributes& wanted : combinations) {
    ASSERT_TRUE(drives_.setAttributes(file, wanted));
    EXPECT_EQ(drives_.attributes(file), wanted);
  }
  ASSERT_TRUE(drives_.setAttributes(file, {.hidden = true, .archive = true}));
  // getxattr adds no terminating NUL; the zeroed buffer supplies it for EXPECT_STREQ. The expected
  // 2 is the length of "HA".
  char value[8] = {};
  ASSERT_EQ(::getxattr(file.c_str(), "user.dos.attrib", value, sizeof value), 2);
  EXPECT_STREQ(value, "HA");

  ASSERT_TRUE(drives_.setAttributes(c() / "dos", {.hidden = true}));
  // The directory flag was not passed in and is reported all the same, as it tells what the entry
  // is.
  EXPECT_EQ(drives_.attributes(c() / "dos"), (DosAttributes{.hidden = true, .directory = true}));
  ASSERT_TRUE(drives_.setAttributes(file, {.system = true}));
  // The second argument, false, leaves out hidden and system entries: DOS is hidden by now and
  // AUTOEXEC.BAT is a system file.
  EXPECT_EQ(names(drives_.find("\\*.*", false)), (std::vector<std::string>{"TKV65",
                                                                           "\x9A"
                                                                           "BUNG.TXT"}));
}

}  // namespace
}  // namespace wv
