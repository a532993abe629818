/*
 * Checks the steps that take a DOS command line apart: splitting pipes and redirections, finding
 * the command word, splitting arguments and expanding batch lines. Each is a separate function
 * tested on its own.
 */
#include "machine/command_line.h"

#include <gtest/gtest.h>

#include "machine/dos_environment.h"

namespace wv {
namespace {

TEST(CommandLineTest, TakesRedirectionsOutOfEachCommandOfAPipe) {
  const auto segments = parseCommandLine("DEBUG <NUMION.TXT >NUL");
  ASSERT_TRUE(segments);
  ASSERT_EQ(segments->size(), 1u);
  // Only the redirections are cut out; the blanks before each of them stay, hence two.
  EXPECT_EQ((*segments)[0].text, "DEBUG  ");
  EXPECT_EQ((*segments)[0].input, "NUMION.TXT");
  EXPECT_EQ((*segments)[0].output, "NUL");
  EXPECT_FALSE((*segments)[0].append);

  const auto piped = parseCommandLine("TYPE A.TXT|SORT>>B.TXT");
  ASSERT_TRUE(piped);
  ASSERT_EQ(piped->size(), 2u);
  EXPECT_EQ((*piped)[0].text, "TYPE A.TXT");
  EXPECT_FALSE((*piped)[0].output);
  EXPECT_EQ((*piped)[1].text, "SORT");
  EXPECT_EQ((*piped)[1].output, "B.TXT");
  EXPECT_TRUE((*piped)[1].append);

  // A redirection without a file name makes the whole parse fail, also when a pipe sign follows.
  EXPECT_FALSE(parseCommandLine("ECHO x >"));
  EXPECT_FALSE(parseCommandLine("ECHO x < | MORE"));
}

TEST(CommandLineTest, CommandWordEndsAtDosDelimiters) {
  struct Case {
    std::string_view text, word, rest, name;
  };
  // The word ends at a blank, a slash or an equals sign, and delimiters before it are skipped.
  // leadingName stops sooner, at a backslash, dot or colon, so CD\TKV65 yields CD.
  const Case cases[] = {
      {"smartdrv/c/q", "smartdrv", "/c/q", "SMARTDRV"},
      {"CD\\TKV65", "CD\\TKV65", "", "CD"},
      {"cd..", "cd..", "", "CD"},
      {"ECHO.", "ECHO.", "", "ECHO"},
      {"mode con rate=32 delay=1", "mode", " con rate=32 delay=1", "MODE"},
      {"C:\\DOS\\KEYB GR,,", "C:\\DOS\\KEYB", " GR,,", "C"},
      {"  ;=DIR/W", "DIR", "/W", "DIR"},
      {"PATH=C:\\DOS", "PATH", "=C:\\DOS", "PATH"},
      {"c:\\tkv65\\tkv65", "c:\\tkv65\\tkv65", "", "C"},
  };
  for (const Case& c : cases) {
    const CommandWord word = splitCommandWord(c.text);
    EXPECT_EQ(word.word, c.word) << c.text;
    EXPECT_EQ(word.rest, c.rest) << c.text;
    EXPECT_EQ(leadingName(word.word), c.name) << c.text;
  }
}

TEST(CommandLineTest, ArgumentsSplitOnBlanksOnly) {
  // Quotes do not group and semicolons do not split, so "c d" becomes two arguments with their
  // quotes.
  EXPECT_EQ(splitArguments("  a;b \t \"c d\"  $HOME&&x "),
            (std::vector<std::string>{"a;b", "\"c", "d\"", "$HOME&&x"}));
  EXPECT_TRUE(splitArguments(" \t ").empty());
}

TEST(CommandLineTest, BatchLinesExpandArgumentsVariablesAndPercents) {
  DosEnvironment environment;
  environment.set("path", "C:\\DOS");
  const std::vector<std::string> arguments = {"TEST", "eins"};
  EXPECT_EQ(expandBatchLine("PATH C:\\TKV65;%PATH%", environment, arguments),
            "PATH C:\\TKV65;C:\\DOS");
  // %2 has no argument and FEHLT is not set, so both become empty, which leaves two blanks before
  // the single percent sign.
  EXPECT_EQ(expandBatchLine("%0 %1 %2 %% %FEHLT%x", environment, arguments), "TEST eins  % x");
  EXPECT_EQ(expandBatchLine("100% sicher", environment, arguments), "100% sicher");
}

}  // namespace
}  // namespace wv
