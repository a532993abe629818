#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/data_file.h"
#include "machine/machine_root.h"
#include "tests/app/host_process.h"
#include "tests/support/installed_data_file.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::runHostCommand;
using testing::shellQuoted;

// The binary in an 80 x 30 pane of a tmux server of its own, under a shell that reports its
// exit status.
class MenuPane {
 public:
  MenuPane() : socket_("wivorank-menu-test-" + std::to_string(::getpid())) {}
  ~MenuPane() { tmux("kill-server"); }
  MenuPane(const MenuPane&) = delete;
  MenuPane& operator=(const MenuPane&) = delete;

  bool start(const std::string& commandLine) {
    const std::string wrapped = commandLine + "; echo \"[exit $?]\"; exec sleep 600";
    return tmux("new-session -d -s menu -x 80 -y 30 " + shellQuoted(wrapped) +
                " \\; set-option -t menu status off")
        .succeeded();
  }
  std::string screen() { return tmux("capture-pane -p -t menu").output; }
  void type(const std::string& text) { tmux("send-keys -t menu -l " + shellQuoted(text)); }
  bool waitForText(const std::string& text) {
    return testing::waitUntil([&] { return screen().find(text) != std::string::npos; }, 20s);
  }

 private:
  testing::HostCommandResult tmux(const std::string& arguments) {
    return runHostCommand("tmux -L " + socket_ + " " + arguments);
  }

  std::string socket_;
};

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Menu 1 in a terminal, entry A launched (a host script that writes a file), the shell back in
// menu 1 through the launch batch, and left with "9".
TEST(MenuLaunchInTerminal, LaunchesAProgramComesBackAndLeavesWithNine) {
  if (!runHostCommand("tmux -V").succeeded()) GTEST_SKIP() << "tmux is not installed";
  if (const std::string lacking = testing::binaryLacks({"--root", "--display"}); !lacking.empty())
    GTEST_SKIP() << lacking;

  testing::TempFolder root;
  prepareMachineRoot(root.path());
  const fs::path driveC = root.path() / "drives" / "c";
  DataSet data = parseDataFile(testing::fileOf(testing::installedLines()));
  data.menus[0][0] = {"Schreiber", "C", "PROGS", "schreib eins zwei"};
  testing::writeBytes(driveC / "tkv65" / "wivorank.ini", formatDataFile(data));
  testing::writeBytes(driveC / "tkv65" / "wivorank.log", "");
  fs::create_directory(driveC / "progs");
  testing::writeBytes(driveC / "progs" / "schreib", "#!/bin/sh\necho \"$PWD $*\" > lauf.txt\n");
  fs::permissions(driveC / "progs" / "schreib", fs::perms::owner_exec, fs::perm_options::add);
  const auto log = [&] { return testing::readBytes(driveC / "tkv65" / "wivorank.log"); };
  const std::string start = "Aktivierung von Wivorank V6.5 oder Boot-Vorgang";

  MenuPane pane;
  ASSERT_TRUE(pane.start(shellQuoted(WIVORANK_BINARY) + " --root " +
                         shellQuoted(root.path().string()) + " --display terminal"));
  ASSERT_TRUE(pane.waitForText("HYPER - START - SYSTEM")) << pane.screen();
  ASSERT_TRUE(pane.waitForText(" 1. Men\xC3\xBC ")) << pane.screen();
  EXPECT_NE(pane.screen().find("A = Schreiber"), std::string::npos) << pane.screen();

  pane.type("a");
  const fs::path written = driveC / "progs" / "lauf.txt";
  ASSERT_TRUE(testing::waitUntil([&] { return fs::exists(written); }, 20s)) << pane.screen();
  ASSERT_TRUE(testing::waitUntil([&] { return occurrences(log(), start) == 2; }, 20s)) << log();
  EXPECT_EQ(testing::readBytes(written), (driveC / "progs").string() + " eins zwei\n");
  ASSERT_TRUE(pane.waitForText("A = Schreiber")) << pane.screen();
  EXPECT_NE(log().find("C             PROGS         schreib eins zwei\r\n"), std::string::npos)
      << log();

  pane.type("9");
  ASSERT_TRUE(pane.waitForText("[exit 0]")) << pane.screen();
  EXPECT_EQ(occurrences(log(), start), 2) << "left without a new start";
}

}  // namespace
}  // namespace wv
