// The clock is set to seven as its face shows it: the red wedge by the seven and the red twelve are
// found on the dial; the minute hand is turned aside off the hour hand, the hour hand is turned onto
// the wedge, and the minute hand is turned back through the red twelve, where it stops.

#include <cmath>
#include <optional>

#include "tests/e2e/MiniGameWins.h"
#include "tests/e2e/wins/WinHands.h"

namespace e2e {
namespace {

constexpr Point kPivot{512, 400};
constexpr float kMinuteReach = 180.0f;  // past the hour hand's tip
constexpr float kHourReach = 100.0f;
constexpr float kGearing = 1.5f;       // a hand turns this much farther than the pointer, as the rule says
constexpr float kTolerance = 2.5f;
// Where the red marks cross: the wedge by the seven, the twelve.
constexpr float kWedgeReach = 180.0f, kTwelveReach = 222.0f;


// The angle of the hand seen crossing the circle of `radius`, the one nearest `expected`.
std::optional<float> HandAngle(GameScreen& screen, const WindowPixels& pixels, float radius, float expected) {
  std::optional<float> best;
  float run_start = -1.0f;
  for (float a = 0.0f; a <= 360.5f; a += 0.5f) {
    const Point p = OnCircle(kPivot, radius, a);
    const uint32_t c = pixels.At(screen.X(p.x), screen.Y(p.y));
    const bool dark = a < 360.0f && DarkHand((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    if (dark && run_start < 0.0f) run_start = a;
    if (!dark && run_start >= 0.0f) {
      const float middle = (run_start + a - 0.5f) / 2.0f;
      const auto off = [expected](float angle) { return std::fabs(std::remainder(angle - expected, 360.0f)); };
      if (!best || off(middle) < off(*best)) best = middle;
      run_start = -1.0f;
    }
  }
  return best;
}

// Turns the hand crossing `radius` until it stands within the tolerance of `target`.
bool TurnHandTo(GameScreen& screen, const std::string& name, float radius, float from, float target) {
  float at = from;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const float turn = std::remainder(target - at, 360.0f);
    if (std::fabs(turn) <= kTolerance && attempt > 0) return true;
    TurnAbout(screen, kPivot, radius, at, turn / kGearing);
    std::optional<float> seen;
    screen.WaitFor(name, 10000, [&](const WindowPixels& pixels) {
      seen = HandAngle(screen, pixels, radius, target);
      return seen && std::fabs(std::remainder(*seen - target, 360.0f)) <= kTolerance;
    });
    if (!seen) return false;
    at = *seen;
  }
  return std::fabs(std::remainder(target - at, 360.0f)) <= kTolerance;
}

}  // namespace

bool WinClock(GameScreen& screen) {
  // Both hands start at twelve, the minute hand over the hour hand, clear of the marks.
  const WindowPixels face = Look(screen);
  const std::optional<float> seven = RedAngleAround(screen, face, kPivot, kWedgeReach);
  const std::optional<float> twelve = RedAngleAround(screen, face, kPivot, kTwelveReach);
  if (!seven || !twelve) {
    screen.Keep("clock-no-marks", face);
    return false;
  }
  if (!TurnHandTo(screen, "clock-minute-aside", kMinuteReach, 0.0f, 90.0f)) return false;
  if (!TurnHandTo(screen, "clock-hour-at-seven", kHourReach, 0.0f, *seven)) return false;
  // Back past the red twelve: the hand stops there as the clock shows seven.
  TurnAbout(screen, kPivot, kMinuteReach, 90.0f, (std::remainder(*twelve - 90.0f, 360.0f) - 10.0f) / kGearing);
  return screen.WaitFor("clock-seven", kTimeout, [&](const WindowPixels& pixels) {
    const std::optional<float> minute = HandAngle(screen, pixels, kMinuteReach, *twelve);
    return minute && std::fabs(std::remainder(*minute - *twelve, 360.0f)) <= kTolerance;
  });
}

}  // namespace e2e
