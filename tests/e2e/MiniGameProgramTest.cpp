// Mini-games through the real program's start-up, frame loop and render pass on the test's display:
// the safe drawn in its art and fonts, its rule written above it, answers the real pointer (a wrong
// code stays typed until clear, then the combination and enter open it), and a click beside it
// leaves it; the till, a brass till, shows the keyed sum on its number tabs; the telephone is
// dialled on the finger holes of its dial; the stone rings' brass notch is as wide as home. Results
// are read from the log, looks from the frames read back (kept as PNG files in the build folder,
// "minigame-frames").

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "Sources/minigames/MiniGameCircles.h"
#include "tests/e2e/GameScreen.h"
#include "tests/e2e/MiniGameWins.h"
#include "tests/e2e/PlayThrough.h"

namespace {

using namespace e2e;

bool KeyBrass(int r, int g, int b) { return r > 150 && g > 100 && b < 110; }  // the keypad
bool Lit(int r, int g, int) { return g > 150 && g > r + 40; }        // a lit display segment or glyph
bool Cream(int r, int g, int b) { return r > 200 && g > 200 && b > 170; }  // the small font's letters
bool Paper(int r, int g, int b) { return r + g + b > 600; }
bool Figure(int r, int g, int b) { return r + g + b < 90 && r - b < 20; }  // a black figure on the till's tabs
bool TillBrass(int r, int g, int b) { return r > 150 && g > 110 && b < 90 && r > b + 80; }
bool Nickel(int r, int g, int b) { return r > 140 && std::abs(r - g) < 15 && b >= r && b - g < 20; }  // the dial plate

class MiniGameProgramTest : public GameScreen {
 protected:
  MiniGameProgramTest() : GameScreen("minigame", true) {}

  void Open(const std::string& game, bool full_screen = false) {
    if (full_screen) program.WriteConfiguration({{"video_fullscreen", "true"}});
    child = StartDriver("velmaris-minigame", {game}, {"ASAN_OPTIONS=detect_leaks=1", "SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(child, 0);
    ASSERT_NE(window, 0u);
  }
  void Close() { CloseGame(child); }
  bool WaitFor(const std::string& name, const std::function<bool(const WindowPixels&)>& shows) {
    return GameScreen::WaitFor(name, kTimeout, shows);
  }
  // Until the log holds the text `times` times.
  bool WaitForLog(const std::string& text, int times = 1) { return GameScreen::WaitForLog(text, kTimeout, times - 1); }
  void Click(float gx, float gy) { GameScreen::Click({gx, gy}); }
  // Whether more than a few pixels of the area differ clearly: one digit of a display is a small
  // share of it.
  bool Changed(const WindowPixels& pixels, const WindowPixels& before, Area a) const {
    if (pixels.width != before.width || pixels.height != before.height) return true;
    return CountChanged(pixels, before, a, 96) > 30;
  }
  // Clicks a key and waits for the game's answer, the display changed: on a slow frame two clicks
  // between polls are one. A click the display still shows undone is made once more, none other.
  bool Key(const std::string& name, float gx, float gy, Area display) {
    const WindowPixels before = ReadWindowPixels(window);
    for (int tries = 0; tries < 2; ++tries) {
      Click(gx, gy);
      if (GameScreen::WaitFor(name, 2 * kTimeout, [&](const WindowPixels& p) { return Changed(p, before, display); })) {
        return true;
      }
    }
    return false;
  }

  pid_t child = -1;
};

// The food machine's bat: varnished wood under a rubber top, along the band GUI y 445..465.
bool BatWood(int r, int g, int b) { return r > 130 && r < 205 && g > 75 && g < 135 && b > 25 && b < 85 && r > g + 45; }

// The middle of the bat in window pixels across: of the widest run of columns that are mostly its
// wood (the machine's edges have a column or two of that brown); -1 when no bat shows.
float BatCentre(const GameScreen& screen, const WindowPixels& pixels) {
  const int top = screen.Y(465), bottom = screen.Y(445);
  int best_first = -1, best_width = 0, first = -1;
  for (int x = 0; x <= pixels.width; ++x) {
    int wood = 0;
    for (int y = top; x < pixels.width && y <= bottom; ++y) {
      const uint32_t c = pixels.At(x, y);
      wood += BatWood((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF) ? 1 : 0;
    }
    if (wood * 2 >= bottom - top + 1) {
      if (first < 0) first = x;
      continue;
    }
    if (first >= 0 && x - first > best_width) {
      best_first = first;
      best_width = x - first;
    }
    first = -1;
  }
  return best_width < 20 ? -1.0f : static_cast<float>(best_first) + 0.5f * static_cast<float>(best_width - 1);
}

// Key centres of the safe's keypad (its form: 90 x 70 keys from (362, 410), 105 across, 90 down).
float SafeKeyX(int column) { return 362 + column * 105 + 45; }
float SafeKeyY(int row) { return 410 - row * 90 + 35; }

TEST_F(MiniGameProgramTest, TheSafeOpensToItsCombinationTypedWithThePointer) {
  ASSERT_NO_FATAL_FAILURE(Open("safe"));
  ASSERT_TRUE(WaitFor("s1-safe", [this](const WindowPixels& p) {
    return Count(p, {362, 140, 662, 480}, KeyBrass) > 2000 && Count(p, {112, 700, 912, 752}, Cream) > 100;  // keys, rule
  })) << Log();
  ASSERT_TRUE(WaitForLog("minigame: safe ready"));
  // A wrong code stays on the display as it was typed until cleared.
  constexpr Area kDisplay{440, 525, 700, 590};
  EXPECT_TRUE(Key("s2-one", SafeKeyX(0), SafeKeyY(0), kDisplay));  // 1
  Click(SafeKeyX(2), SafeKeyY(3));  // enter
  EXPECT_TRUE(WaitFor("s2-wrong", [this](const WindowPixels& p) { return Count(p, {610, 525, 700, 590}, Lit) > 40; }));
  EXPECT_TRUE(Key("s2-cleared", SafeKeyX(0), SafeKeyY(3), kDisplay));  // clear
  for (const auto& [column, row] : {std::pair{1, 2}, {0, 0}, {2, 1}, {0, 1}}) {
    EXPECT_TRUE(Key("s3-key", SafeKeyX(column), SafeKeyY(row), kDisplay));
  }
  EXPECT_TRUE(WaitFor("s3-typed", [this](const WindowPixels& p) { return Count(p, {440, 525, 700, 590}, Lit) > 150; }));
  Click(SafeKeyX(2), SafeKeyY(3));  // enter
  EXPECT_TRUE(WaitForLog("minigame: safe win")) << Log();
  // Started again after a moment; a click beside it leaves it.
  ASSERT_TRUE(WaitForLog("minigame: safe ready", 2));
  Click(100, 100);
  EXPECT_TRUE(WaitForLog("minigame: safe close")) << Log();
  Close();
}

// The brass notch above the stone rings is cut to exactly the turn a ring is taken home within:
// a ring turns anticlockwise as its position grows (a whole turn is 100), so the gap reaches as far
// anticlockwise of straight up as the low end of home and as far clockwise as the high end.
TEST_F(MiniGameProgramTest, TheStoneRingsNotchIsCutToTheTurnTakenForHome) {
  ASSERT_NO_FATAL_FAILURE(Open("circles"));
  std::optional<NotchEdges> notch;
  ASSERT_TRUE(WaitFor("r0-notch", [&](const WindowPixels& p) { return (notch = FindCirclesNotch(*this, p)).has_value(); }))
      << Log();
  ASSERT_TRUE(notch.has_value());
  const float anticlockwise = -360.0f * MiniGameCircles::kHomeLow, clockwise = 360.0f * (1.0f - MiniGameCircles::kHomeHigh);
  // Within a pixel and a half at the notch, where the slab's texels blend.
  EXPECT_NEAR(notch->left, anticlockwise, 0.3f);
  EXPECT_NEAR(notch->right, clockwise, 0.3f);
  Close();
}

TEST_F(MiniGameProgramTest, TheCashRegisterShowsTheSumInItsCells) {
  ASSERT_NO_FATAL_FAILURE(Open("cashregister"));
  // A brass till, as on the bureau, with five tabs in its window: the sum 0.
  ASSERT_TRUE(WaitFor("c0-register", [this](const WindowPixels& p) {
    return Count(p, {385, 540, 645, 604}, Figure) > 200 && Count(p, {252, 104, 772, 644}, TillBrass) > 100000;
  })) << Log();
  ASSERT_TRUE(WaitForLog("minigame: cashregister ready")) << Log();
  // Keys 7 8 9 / 4 5 6 / 1 2 3 / 0 of 80 x 64 from (300, 420), 95 across, 80 down.
  const auto key = [this](int column, int row) {
    EXPECT_TRUE(Key("c1-key", 300 + column * 95 + 40, 420 - row * 80 + 32, {385, 540, 645, 604})) << column << row;
  };
  key(1, 2);  // 2
  key(0, 0);  // 7
  key(2, 2);  // 3
  key(2, 0);  // 9
  EXPECT_TRUE(WaitFor("c1-sum", [this](const WindowPixels& p) { return Count(p, {385, 540, 645, 604}, Figure) > 200; }));
  EXPECT_TRUE(WaitForLog("minigame: cashregister win")) << Log();
  Close();
}

TEST_F(MiniGameProgramTest, TheTelephoneIsDialledOnTheFingerHolesOfItsDial) {
  ASSERT_NO_FATAL_FAILURE(Open("phone"));
  // The candlestick telephone's nickel dial plate, its holes dark round their figures.
  ASSERT_TRUE(WaitFor("p0-dial", [this](const WindowPixels& p) {
    const Point six = playthrough::DialHole(6);
    return Count(p, {312, 160, 712, 560}, Nickel) > 25000 &&
           Count(p, {six.x - 12, six.y - 12, six.x + 12, six.y + 12}, [](int r, int g, int b) { return r + g + b < 120; }) > 50;
  })) << Log();
  ASSERT_TRUE(WaitForLog("minigame: phone ready")) << Log();
  for (const int digit : {6, 0, 4, 2, 8, 1, 7}) GameScreen::Click(playthrough::DialHole(digit));
  EXPECT_TRUE(WaitForLog("minigame: phone win")) << Log();
  Close();
}

TEST_F(MiniGameProgramTest, TheLetterShowsItsTextAndAClickBesideClosesIt) {
  ASSERT_NO_FATAL_FAILURE(Open("letter"));
  // Brown ink on the light page, inside the text's box (262..762 across, 104..664 up).
  const auto ink = [](int r, int g, int b) { return r + g + b < 250 && r > b + 15; };
  ASSERT_TRUE(WaitFor("l1-letter", [&](const WindowPixels& p) {
    return Count(p, {262, 450, 762, 664}, ink) > 500 && Count(p, {262, 104, 762, 450}, Paper) > 20000;
  })) << Log();
  ASSERT_TRUE(WaitForLog("minigame: text ready")) << Log();
  Click(500, 400);  // on the page: read on
  const std::size_t before_beside = Log().size();
  Click(100, 400);  // beside it
  EXPECT_TRUE(WaitForLog("minigame: text close")) << Log();
  // Judged up to the close: a second later the driver starts the game again.
  const std::string log = Log();
  const std::size_t closed = log.find("minigame: text close");
  EXPECT_GE(closed, before_beside) << "the page itself closed it";
  EXPECT_EQ(log.find("minigame: text wait"), log.rfind("minigame: text wait", closed)) << "the page itself kept it open";
  Close();
}

TEST_F(MiniGameProgramTest, TheNotebooksInkAppearsOverItsPage) {
  ASSERT_NO_FATAL_FAILURE(Open("notebook_chief"));
  // Red strokes over the page, and the page itself still white between them.
  const auto red = [](int r, int g, int b) { return r > 120 && g < 80 && b < 80; };
  EXPECT_TRUE(WaitFor("n1-ink", [&](const WindowPixels& p) {
    return Count(p, {262, 104, 762, 664}, red) > 500 && Count(p, {262, 300, 762, 600}, Paper) > 20000;
  })) << Log();
  Close();
}

// Full screen on the 1280 x 1024 display the game's 1024 units across are 1280 pixels: the bat follows
// the pointer as far on the screen as the pointer went, 200 pixels being 160 of the game's units.
TEST_F(MiniGameProgramTest, TheFoodMachinesBatKeepsUpWithThePointerOnAFullScreen) {
  ASSERT_NO_FATAL_FAILURE(Open("foodmachine", true));
  ASSERT_TRUE(WaitForLog("minigame: foodmachine ready")) << Log();
  float centre = -1.0f;
  // Still where it was for two frames running (a coin passing in front is not taken for a move).
  const auto settled_bat = [&](const std::string& name, const std::function<bool(float)>& wanted) {
    float before = -1.0f;
    const bool seen = WaitFor(name, [&](const WindowPixels& p) {
      const float now = BatCentre(*this, p);
      const bool still = now >= 0.0f && std::fabs(now - before) < 1.0f;
      before = now;
      centre = now;
      return still && wanted(now);
    });
    return seen;
  };
  ASSERT_TRUE(settled_bat("f0-bat", [](float) { return true; })) << Log();
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 1024);
  // A move is known to be seen only once the bat has gone from where it stood: a frame read
  // before the game takes the move shows the bat still, and would be taken for its answer.
  const auto moved_from = [](float start) { return [start](float now) { return std::fabs(now - start) > 20.0f; }; };
  const std::string at = ProgramUnderTest::Command("xdotool getmouselocation --shell");
  const std::size_t x_at = at.find("X=");
  ASSERT_NE(x_at, std::string::npos) << at;
  const int pointer_x = std::atoi(at.c_str() + x_at + 2);
  const int first_x = std::abs(pointer_x - 440) > 100 ? 440 : 240;
  Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(first_x) + " 700");
  ASSERT_TRUE(settled_bat("f1-bat", moved_from(centre))) << "pointer from " << pointer_x << "\n" << Log();
  const float from = centre;
  Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(first_x + 200) + " 700");
  ASSERT_TRUE(settled_bat("f2-bat-moved", moved_from(from))) << from;
  const float moved_units = (centre - from) * 1024.0f / static_cast<float>(width);
  EXPECT_NEAR(moved_units, 160.0f, 2.0f) << "from " << from << " to " << centre << " pixels";
  Close();
}

}  // namespace
