// The full-screen game under a window manager (openbox) on the case's display: the window covers
// the whole screen, with no title bar pushing its foot off the screen, whether the manager ran
// before the game or started after its window was placed.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/e2e/ProgramUnderTest.h"

namespace {

constexpr int kTimeout = 60000;

class WindowManagerTest : public ProgramTest {
 protected:
  void TearDown() override { StopManager(); }

  // Starts openbox on the display and waits until it names itself on the root window.
  void StartManager() {
    const std::string pid =
        ProgramUnderTest::Command("openbox --sm-disable >> '" + ProgramUnderTest::FramesFolder("WindowManagerTest") + "/openbox.log' 2>&1 & echo $!");
    m_manager = std::atoi(pid.c_str());
    ASSERT_GT(m_manager, 0);
    for (int tries = 0; tries < 600 && !ManagerNamed(); ++tries) ProgramUnderTest::Command("sleep 0.1");
    ASSERT_TRUE(ManagerNamed()) << "openbox did not start (tools/install-deps.sh installs it)";
  }
  void StopManager() {
    if (m_manager <= 0) return;
    kill(m_manager, SIGTERM);
    m_manager = 0;
    // Gone when its own window, which the root names, is gone.
    for (int tries = 0; tries < 600 && ManagerNamed(); ++tries) ProgramUnderTest::Command("sleep 0.1");
    ASSERT_FALSE(ManagerNamed()) << "openbox did not end";
  }
  static bool ManagerNamed() {
    const std::string root = ProgramUnderTest::Command("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
    const std::size_t at = root.find("window id # ");
    if (at == std::string::npos) return false;
    const std::string named = root.substr(at + 12, root.find_first_of(" \n", at + 12) - at - 12);
    return ProgramUnderTest::Command("xprop -id " + named + " _NET_SUPPORTING_WM_CHECK 2>/dev/null").find(named) !=
           std::string::npos;
  }
  // Polls until the window stands at the screen's corner as large as the screen; answers its last
  // geometry and state when it never does.
  static std::string WaitUntilCovering(unsigned long window) {
    const std::regex covers("Absolute upper-left X: +0\n.*Absolute upper-left Y: +0\n[^]*Width: 1280\n.*Height: 1024\n");
    std::string seen;
    for (int tries = 0; tries < 600; ++tries) {
      seen = ProgramUnderTest::Command("xwininfo -id " + std::to_string(window));
      if (std::regex_search(seen, covers)) return "";
      ProgramUnderTest::Command("sleep 0.1");
    }
    return seen + ProgramUnderTest::Command("xprop -id " + std::to_string(window) + " _NET_WM_STATE");
  }

  pid_t m_manager = 0;
};

TEST_F(WindowManagerTest, TheFullScreenGameCoversTheScreenWhereverTheManagerCameIn) {
  const std::string shot = (std::filesystem::path(ProgramUnderTest::BuiltProgram()).parent_path() /
                            "velmaris-screenshot").string();
  const std::string root = ProgramUnderTest::Command("xwininfo -root | sed -n 's/.*Window id: \\(0x[0-9a-f]*\\).*/\\1/p'");
  const struct {
    const char* name;
    bool manager_first;
  } rows[] = {{"before", true}, {"after", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    program.WriteConfiguration({{"video_fullscreen", "true"}});
    if (row.manager_first) StartManager();
    const pid_t child = program.Start();
    const unsigned long window = ProgramUnderTest::FindWindow(child, kTimeout);
    ASSERT_NE(window, 0u) << program.Log();
    ASSERT_TRUE(ProgramUnderTest::WaitUntilViewable(window, kTimeout));
    EXPECT_EQ(WaitUntilCovering(window), "");
    if (!row.manager_first) StartManager();
    EXPECT_EQ(WaitUntilCovering(window), "");
    ProgramUnderTest::Command(shot + " " + root.substr(0, root.find('\n')) + " '" +
                              ProgramUnderTest::FramesFolder("WindowManagerTest") + "/" + row.name + ".png'");
    ASSERT_TRUE(ProgramUnderTest::SendCloseRequest(window));
    EXPECT_EQ(ProgramUnderTest::ExitStatus(child, kTimeout), 0);
    StopManager();
  }
}

}  // namespace
