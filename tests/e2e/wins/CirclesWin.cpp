// The circles' rings are turned home one by one. The carving's red arrow points up into the brass
// notch at the top of the slab when every ring is home, and each ring carries a piece of it: the
// angle of that piece, read around a circle within the ring, says how far the ring must turn (it
// turns half again as far as the pointer, as the rule says). A ring is turned until its piece
// points into the middle of the notch, found on the slab; the last one home completes the carving.

#include <cmath>
#include <optional>

#include "tests/e2e/MiniGameWins.h"
#include "tests/e2e/wins/WinHands.h"

namespace e2e {
namespace {

constexpr Point kCentre{512, 400};
constexpr float kGearing = 1.5f;
constexpr float kReach = 250.0f;  // where the pointer turns, wide for fine steps
// How far from the middle of the notch a piece may point and still be taken as in it.
constexpr float kTolerance = 0.8f;
constexpr float kNotchReach = 300.0f;  // across the notch, beyond the outer ring

struct Ring {
  float arrow;  // a radius crossing the ring's piece of the arrow
  float press;  // a radius on the ring, where it is taken
};
constexpr Ring kRings[] = {{75.0f, 75.0f}, {135.0f, 135.0f}, {193.0f, 193.0f}, {240.0f, 252.0f}};


// The brass of the notch's two sides.
bool Brass(uint32_t c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return r > 150 && g > 110 && b < 110;
}

}  // namespace

std::optional<NotchEdges> FindCirclesNotch(GameScreen& screen, const WindowPixels& pixels) {
  std::optional<float> left, right;  // the gap's ends: the brass ends, then begins again
  bool in_brass = false;
  for (float a = -15.0f; a <= 15.0f; a += 0.05f) {
    const Point p = OnCircle(kCentre, kNotchReach, a);
    const bool brass = Brass(pixels.At(screen.X(p.x), screen.Y(p.y)));
    if (in_brass && !brass && !left) left = a;
    if (!in_brass && brass && left) right = a;
    in_brass = brass;
    if (right) break;
  }
  if (!left || !right) return std::nullopt;
  return NotchEdges{*left, *right};
}

namespace {

// The middle of the gap between the notch's brass sides, in degrees clockwise from up.
std::optional<float> NotchMiddle(GameScreen& screen, const WindowPixels& pixels) {
  const std::optional<NotchEdges> edges = FindCirclesNotch(screen, pixels);
  if (!edges) return std::nullopt;
  return (edges->left + edges->right) / 2.0f;
}

}  // namespace

bool WinCircles(GameScreen& screen) {
  const WindowPixels slab = Look(screen);
  const std::optional<float> notch = NotchMiddle(screen, slab);
  if (!notch) {
    screen.Keep("circles-no-notch", slab);
    return false;
  }
  // How far a piece points from the notch's middle, clockwise.
  const auto off = [home = *notch](float angle) { return std::remainder(angle - home, 360.0f); };
  for (const Ring& ring : kRings) {
    const std::string name = "circles-ring-" + std::to_string(&ring - kRings + 1);
    bool home = false;
    for (int attempt = 0; attempt < 8 && !home; ++attempt) {
      const std::optional<float> angle = RedAngleAround(screen, ReadWindowPixels(screen.window), kCentre, ring.arrow);
      if (!angle) return false;
      home = std::fabs(off(*angle)) <= kTolerance;
      if (home) break;
      // Taken straight above the centre and turned back to up: the game reads a pointer pixel at
      // its lower corner, which shifts a point beside the centre by a degree about it (and the
      // ring by half as much again each turn) but one above it only along its own ray.
      TurnAbout(screen, kCentre, ring.press, 0.0f, -off(*angle) / kGearing, kReach);
      // Until it is home, or has come to rest short of it and is turned again.
      std::optional<float> last;
      int still = 0;
      bool ended = false;
      screen.WaitFor(name, 8000, [&](const WindowPixels& pixels) {
        const std::optional<float> now = RedAngleAround(screen, pixels, kCentre, ring.arrow);
        home = now && std::fabs(off(*now)) <= kTolerance;
        // The last ring home ends the game: it closes, or starts afresh with the first ring turned.
        const std::optional<float> first = RedAngleAround(screen, pixels, kCentre, kRings[0].arrow);
        ended = &ring == std::end(kRings) - 1 && !home && (!first || std::fabs(off(*first)) > kTolerance);
        if (ended) return true;
        still = now && last && std::fabs(*now - *last) < 0.1f ? still + 1 : 0;
        last = now;
        return home || still >= 3;
      });
      if (ended) return true;
    }
    if (!home) return false;
  }
  return true;
}

}  // namespace e2e
