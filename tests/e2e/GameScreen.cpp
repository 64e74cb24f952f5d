/*
 * Implements the fixture's hands and eyes. SetUp copies the built sample game into the sandbox. X
 * and Y map GUI points (1024 x 768, y upward) onto the window's current pixel size, which Keep and
 * WaitFor refresh from each frame they read. Count, Mostly, Same and CountChanged walk an area's
 * pixels through that mapping. WaitFor polls every 200 ms and keeps the frame it ended on, matched
 * or not. Input goes out as xdotool commands built by Move, which aims at the window that the
 * Start methods find, so a game must be started before any click or wait.
 */
#include "tests/e2e/GameScreen.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/e2e/PlayerHands.h"
#include "tests/support/PngFile.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace e2e {

namespace fs = std::filesystem;

constexpr float kGuiWidth = 1024.0f, kGuiHeight = 768.0f;

// A plain sum, so any pale hue passes: (160, 150, 145) sums to 455 and counts.
bool Parchment(int r, int g, int b) { return r + g + b > 450; }
bool Brass(int r, int g, int b) { return r > 150 && g > 110 && r > b + 80; }
bool Gem(int r, int g, int b) { return b > 100 && b > r + 40 && b > g + 20; }
bool Sea(int r, int g, int b) { return b > r + 30 && g > r + 15; }
bool Bright(int r, int g, int b) { return r > 200 && g > 200 && b > 180; }

void GameScreen::SetUp() {
  const std::string reason = ProgramUnderTest::SkipReason();
  if (!reason.empty()) GTEST_SKIP() << reason;
#if defined(__SANITIZE_ADDRESS__)
  if (!m_sanitized_too) GTEST_SKIP() << "a game is played end to end by the unsanitized build, whose frames keep up with a player";
#endif
  const fs::path built = fs::path(ProgramUnderTest::BuiltProgram()).parent_path();
  // Without the sample game's stage file there is nothing to play, so the case is skipped rather
  // than failed.
  if (!fs::exists(built / "data" / "levels" / "stage.xml")) GTEST_SKIP() << "the sample game is not built";
  for (const char* group : {"data", "localization", "fsdata", "splash"}) {
    if (fs::exists(built / group)) fs::copy(built / group, program.BinFolder() + "/" + group, fs::copy_options::recursive);
  }
  // Outside a try's own folder, no frame of an earlier run is mistaken for this one's.
  if (std::getenv("VELMARIS_E2E_FRAMES") == nullptr) fs::remove_all(built / (m_frames_name + "-frames"));
  frames = ProgramUnderTest::FramesFolder(m_frames_name);
  // Windowed, so the window keeps a size that X and Y can map onto and that xdotool can aim into.
  program.WriteConfiguration({{"video_fullscreen", "false"}});
}

// Scales by the window's width over 1024: with an 800-pixel window, gx 512 gives column 400.
int GameScreen::X(float gx) const { return static_cast<int>(gx * static_cast<float>(width) / kGuiWidth); }
// Flips the axis, since the GUI counts y upward and pixel rows count down: with height 768, gy 168
// gives row 600 and gy 768 gives row 0.
int GameScreen::Y(float gy) const { return static_cast<int>(static_cast<float>(height) * (1.0f - gy / kGuiHeight)); }

void GameScreen::Snap(const std::string& name) { Keep(name, ReadWindowPixels(window)); }

void GameScreen::Keep(const std::string& name, const WindowPixels& pixels) {
  // A failed read reports width 0; keeping the old size then leaves the mapping as it was.
  width = pixels.width > 0 ? pixels.width : width;
  height = pixels.height > 0 ? pixels.height : height;
  // Pre-incremented, so files are numbered from 1 in the order they were kept.
  const std::string file = std::to_string(++shots) + "-" + name + ".png";
  EXPECT_TRUE(WritePng((frames / file).string(), static_cast<uint32_t>(pixels.width), static_cast<uint32_t>(pixels.height),
                       pixels.rgb));
}

bool GameScreen::WaitFor(const std::string& name, int timeout_ms, const std::function<bool(const WindowPixels&)>& holds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The body runs once before the deadline is checked, so even a timeout of 0 reads and tests one
  // frame.
  for (;;) {
    const WindowPixels pixels = ReadWindowPixels(window);
    // An empty read is not tested against `holds` but still waits for the next poll.
    if (pixels.width > 0) {
      width = pixels.width;
      height = pixels.height;
      frame = pixels;
      if (holds(pixels)) {
        Keep(name, pixels);
        return true;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // On a timeout a fresh frame is kept under the same name, so a failed wait still leaves its
  // picture.
  Snap(name);
  return false;
}

bool GameScreen::WaitForArea(const std::string& name, Area a, bool shown, int timeout_ms, const PixelKind& kind) {
  return WaitFor(name, timeout_ms, [&](const WindowPixels& pixels) { return Mostly(pixels, a, kind) == shown; });
}

bool GameScreen::WaitForBrass(const std::string& name, Area a, bool shown, int timeout_ms) {
  return WaitFor(name, timeout_ms, [&](const WindowPixels& pixels) { return (Count(pixels, a, Brass) > 20) == shown; });
}

bool GameScreen::Same(const WindowPixels& pixels, const WindowPixels& reference, Area a) const {
  // A frame of another size never counts as the same, so a resize reads as a change.
  if (pixels.width != reference.width || pixels.height != reference.height) return false;
  const auto near = [&](int x, int y) {
    const uint32_t c = pixels.At(x, y), r = reference.At(x, y);
    int difference = 0;
    // The three channel differences are summed: each off by 15 gives 45 and passes, each off by 16
    // gives 48 and fails.
    for (int shift : {0, 8, 16}) difference += std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((r >> shift) & 0xFF));
    return difference < 48;
  };
  int same = 0;
  // Area y1 is the upper edge, so Y(a.y1) is the smaller row and the loop runs top to bottom, both
  // ends included.
  for (int y = Y(a.y1); y <= Y(a.y0); ++y) {
    for (int x = X(a.x0); x <= X(a.x1); ++x) same += near(x, y) ? 1 : 0;
  }
  // At 1024 x 768, the area {255, 266, 295, 286} covers 41 x 21 = 861 pixels, so 818 of them must
  // match.
  return same * 100 >= Size(a) * 95;
}

bool GameScreen::WaitForSame(const std::string& name, const WindowPixels& reference, Area a, int timeout_ms) {
  return WaitFor(name, timeout_ms, [&](const WindowPixels& pixels) { return Same(pixels, reference, a); });
}

bool GameScreen::Mostly(const WindowPixels& pixels, Area a, const PixelKind& kind) const {
  // More than 80 percent: for 861 pixels, at least 689 must be of the kind.
  return Count(pixels, a, kind) * 10 > Size(a) * 8;
}

int GameScreen::Size(Area a) const { return (Y(a.y0) - Y(a.y1) + 1) * (X(a.x1) - X(a.x0) + 1); }

// Sizes are not compared here, unlike in Same, so both frames must have the window's current size.
int GameScreen::CountChanged(const WindowPixels& now, const WindowPixels& before, Area a, int threshold) const {
  int changed = 0;
  for (int y = Y(a.y1); y <= Y(a.y0); ++y) {
    for (int x = X(a.x0); x <= X(a.x1); ++x) {
      const uint32_t c = now.At(x, y), r = before.At(x, y);
      int difference = 0;
      for (int shift : {0, 8, 16}) difference += std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((r >> shift) & 0xFF));
      changed += difference > threshold ? 1 : 0;
    }
  }
  return changed;
}

int GameScreen::Count(const WindowPixels& pixels, Area a, const PixelKind& kind) const {
  int count = 0;
  for (int y = Y(a.y1); y <= Y(a.y0); ++y) {
    for (int x = X(a.x0); x <= X(a.x1); ++x) {
      const uint32_t c = pixels.At(x, y);
      // Red is read from bits 16 to 23 and blue from the low byte, in the r, g, b order each kind
      // expects.
      count += kind((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF) ? 1 : 0;
    }
  }
  return count;
}

std::size_t GameScreen::LogCount(const std::string& line) const {
  const std::string log = Log();
  std::size_t count = 0;
  // Searching again from at + 1 also counts copies that overlap.
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
  return count;
}

bool GameScreen::WaitForLog(const std::string& line, int timeout_ms, std::size_t times_before) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Passing a count taken before an action makes this wait for a new line, not for one already
  // logged.
  while (LogCount(line) <= times_before) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

void GameScreen::PressPlay(const std::string& name) {
  const auto times = [this] { return LogCount("the game goes on at") + LogCount("a new game begins"); };
  const std::size_t before = times();
  // The board is clicked only when it shows. Each of the eight rounds then watches the log for 8
  // seconds.
  for (int i = 0; i < 8; ++i) {
    if (WaitForParchment(name, kMenuBoard, true, 8000)) Click(kStartGame);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < deadline) {
      if (times() > before) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  // Not fatal: the caller goes on and its own checks then fail.
  ADD_FAILURE() << "the game did not go on after Play";
}

void GameScreen::Xdotool(const std::string& arguments) { ProgramUnderTest::Command("xdotool " + arguments); }

std::string GameScreen::Move(Point at) const {
  // Window-relative pixels, so the command lands inside the game's window wherever it sits on the
  // display.
  return "mousemove --window " + std::to_string(window) + " " + std::to_string(X(at.x)) + " " + std::to_string(Y(at.y));
}

// The pauses let frames see the pointer resting before the press and the button held down, as a
// player's click would.
void GameScreen::Click(Point at) { Xdotool(Move(at) + " sleep 0.4 mousedown 1 sleep 0.4 mouseup 1 sleep 0.6"); }

void GameScreen::Drag(Point from, Point to) {
  std::string steps = Move(from) + " sleep 0.4 mousedown 1 sleep 0.3";
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // t runs from 1/8 to 1, so the last step lands exactly on `to`: from x 100 to x 500, each step
    // moves 50.
    steps.append(" ").append(Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t})).append(" sleep 0.15");
  }
  Xdotool(steps + " sleep 0.3 mouseup 1 sleep 0.5");
}

std::string GameScreen::Log() const { return ReadWholeFile(program.UserFolder() + "/tarvel.html"); }

std::string GameScreen::Profile() const {
  return ReadWholeFile(program.UserFolder() + "/usersdata/profiles/65110110.prf");
}

pid_t GameScreen::StartGame() {
  const pid_t child = program.StartProgram("velmaris", {}, {"SDL_AUDIODRIVER=dummy"});
  // A start on a machine loaded 60 deep (a build beside it) has taken over half a minute to open its window.
  window = child > 0 ? ProgramUnderTest::FindWindow(child, 4 * kTimeout) : 0;
  EXPECT_NE(window, 0u) << Log();
  EXPECT_TRUE(window != 0 && ProgramUnderTest::WaitUntilViewable(window, kTimeout));
  // The logos clicked away until the game puts its prompt or menu in front.
  EXPECT_NE(PassLogos(program, window, kTimeout), "") << Log();
  Snap("after-logos");
  return child;
}

pid_t GameScreen::StartDriver(const std::string& name, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) {
  const fs::path copy = fs::path(program.BinFolder()) / name;
  // Copied only once per sandbox, so a second start reuses the copy.
  if (!fs::exists(copy)) fs::copy_file(fs::path(ProgramUnderTest::BuiltProgram()).parent_path() / name, copy);
  const pid_t child = program.StartProgram(name, arguments, environment);
  window = child > 0 ? ProgramUnderTest::FindWindow(child, kTimeout) : 0;
  EXPECT_NE(window, 0u) << Log() << program.ErrorOutput();
  EXPECT_TRUE(window != 0 && ProgramUnderTest::WaitUntilViewable(window, kTimeout));
  return child;
}

pid_t GameScreen::StartMiniGame(const std::string& game) {
  const pid_t child = StartDriver("velmaris-minigame", {game});
  EXPECT_TRUE(WaitForLog("minigame: " + game + " ready")) << Log();
  Snap(game + "-ready");
  return child;
}

void GameScreen::ExpectExitedNormally(pid_t child) {
  int status = -1;
  ASSERT_TRUE(ProgramUnderTest::Wait(child, &status, kTimeout));
  // Only a normal exit with status 0 passes. A death by signal fails, with the raw status shown.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << Log();
}

void GameScreen::CloseGame(pid_t child) {
  // Fatal if the request cannot be sent, since no exit would follow.
  ASSERT_TRUE(ProgramUnderTest::SendCloseRequest(window));
  ExpectExitedNormally(child);
}

void GameScreen::KillGame(pid_t child) {
  // SIGKILL cannot be caught, so the program gets no chance to save or clean up. Wait then reaps
  // the child.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_TRUE(ProgramUnderTest::Wait(child, &status, kTimeout));
}

}  // namespace e2e
