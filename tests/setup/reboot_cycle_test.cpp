#include <gtest/gtest.h>

#include <string>

#include "core/shell_program.h"
#include "machine/command_interpreter.h"
#include "setup/text_lines.h"
#include "tests/support/shell_fixture.h"

namespace wv {
namespace {

// The log's texts without their date and time zones.
TextLines logTexts(const std::string& log) {
  TextLines texts;
  for (const std::string& line : splitTextLines(log)) texts.push_back(line.substr(28));
  return texts;
}

// The whole cycle on the machine's own interpreter: a first start installs, the next start
// boots configuration 1, and the machine's boot runs the new AUTOEXEC.BAT, whose last lines
// start the shell again.
TEST(RebootCycle, ConfigurationOneStartsTheShellAgainAfterTheRestart) {
  testing::ShellFixture shell;
  CommandInterpreter interpreter(shell.machine());
  interpreter.registerProgram("WIVORANK", runWivorank);

  shell.setScript("wait 1\ntext j\nwait 1\nkey Escape\nwait 30\n");
  interpreter.startDirect();
  ASSERT_TRUE(shell.exists("c:\\tkv65\\wivorank.ini"));
  ASSERT_FALSE(shell.exists("c:\\tkv65\\wivorank.log"));

  shell.setScript("wait 1\ntext *\nwait 1\ntext 1\nwait 30\n");
  interpreter.startDirect();
  EXPECT_EQ(logTexts(shell.log()), (TextLines{"Neuerstellung der Wivorank Loggin Datei",
                                              "Aktivierung von Wivorank V6.5 oder Boot-Vorgang",
                                              "Wivorank Boot-Vorgang mit Einstellung 1",
                                              "Aktivierung von Wivorank V6.5 oder Boot-Vorgang"}));
  EXPECT_EQ(shell.text(2, 29, 22), "HYPER - START - SYSTEM");
}

}  // namespace
}  // namespace wv
