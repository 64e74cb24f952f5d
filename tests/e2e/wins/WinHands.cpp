/*
 * Reads the game window's pixels through Xlib and drives the pointer by building xdotool command
 * strings from GameScreen::Move, sent in one Xdotool call per gesture. Look and Glance both
 * refresh the screen's width and height, which GameScreen::X and Y then use to map GUI units to
 * pixels. Settled and ClickUntilChanged poll frames through WaitFor and compare an area with
 * GameScreen::Same. ColourAt and RedAngleAround sample a frame already read, and TurnAbout and
 * PacedDrag split a drag into small timed moves so that no frame misses a step.
 */
#include "tests/e2e/wins/WinHands.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>

namespace e2e {

WindowPixels Look(GameScreen& screen) {
  WindowPixels pixels = ReadWindowPixels(screen.window);
  // The size is taken only from a frame that was read, so a failed read keeps the last known size
  // for X and Y.
  if (pixels.width > 0) {
    screen.width = pixels.width;
    screen.height = pixels.height;
  }
  return pixels;
}

namespace {

// Scales a masked channel to 0–255 by shifting it down to its lowest mask bit and dividing by the
// shifted mask. For a 5-bit mask 0xF800 and field value 16, the result is 16*255/31 = 131. A zero
// mask returns 0, which also keeps the shift loop from running forever.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

}  // namespace

WindowPixels Glance(GameScreen& screen, const std::vector<Area>& areas) {
  WindowPixels pixels;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return pixels;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, screen.window, &attributes) != 0 && attributes.width > 0 && attributes.height > 0) {
    pixels.width = screen.width = attributes.width;
    pixels.height = screen.height = attributes.height;
    // Starts all zero, so every pixel outside the requested areas reads as black.
    pixels.rgb.assign(static_cast<std::size_t>(pixels.width) * pixels.height * 3, 0);
    for (const Area& a : areas) {
      const int x0 = std::clamp(screen.X(a.x0), 0, pixels.width - 1), x1 = std::clamp(screen.X(a.x1), 0, pixels.width - 1);
      // The GUI's y runs upward, so the area's top (y1) gives the smaller pixel row. Clamping
      // keeps an area partly off the window inside it.
      const int y0 = std::clamp(screen.Y(a.y1), 0, pixels.height - 1), y1 = std::clamp(screen.Y(a.y0), 0, pixels.height - 1);
      XImage* image = XGetImage(display, screen.window, x0, y0, static_cast<unsigned>(x1 - x0 + 1),
                                static_cast<unsigned>(y1 - y0 + 1), AllPlanes, ZPixmap);
      // An area that cannot be captured stays black instead of failing the whole glance.
      if (image == nullptr) continue;
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const unsigned long pixel = XGetPixel(image, x - x0, y - y0);
          // Pixels are packed RGB triples, row by row, across the whole window, with x and y in
          // window coordinates.
          uint8_t* to = &pixels.rgb[(static_cast<std::size_t>(y) * pixels.width + x) * 3];
          to[0] = Channel(pixel, image->red_mask);
          to[1] = Channel(pixel, image->green_mask);
          to[2] = Channel(pixel, image->blue_mask);
        }
      }
      XDestroyImage(image);
    }
  }
  XCloseDisplay(display);
  return pixels;
}

WindowPixels Settled(GameScreen& screen, const std::string& name, Area a, int timeout_ms) {
  WindowPixels before = Look(screen), now;
  // Each frame is compared with the frame read just before it, not with the first, so the wait
  // ends once two frames in a row agree on the area.
  screen.WaitFor(name, timeout_ms, [&](const WindowPixels& pixels) {
    now = pixels;
    const bool same = screen.Same(pixels, before, a);
    before = pixels;
    return same;
  });
  // When the predicate never received a readable frame, the frame from Look is returned.
  return now.width > 0 ? now : before;
}

Rgb ColourAt(const GameScreen& screen, const WindowPixels& pixels, Point at, float half) {
  const Area a = Around(at, half);
  long r = 0, g = 0, b = 0, n = 0;
  // The rows run from the area's top to its bottom in pixels. At() is read as red in bits 16–23,
  // green in bits 8–15 and blue in bits 0–7.
  for (int y = screen.Y(a.y1); y <= screen.Y(a.y0); ++y) {
    for (int x = screen.X(a.x0); x <= screen.X(a.x1); ++x, ++n) {
      const uint32_t c = pixels.At(x, y);
      r += (c >> 16) & 0xFF;
      g += (c >> 8) & 0xFF;
      b += c & 0xFF;
    }
  }
  // An empty pixel range leaves n at 0, and a black Rgb is returned instead of dividing by zero.
  if (n == 0) return {};
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

void QuickClick(GameScreen& screen, Point at) {
  screen.Xdotool(screen.Move(at) + " sleep 0.12 mousedown 1 sleep 0.15 mouseup 1 sleep 0.05");
}

bool ClickUntilChanged(GameScreen& screen, const std::string& name, Point at, Area watch, int tries, int timeout_ms) {
  // Read once before the first click, so every retry is judged against the frame from before any
  // click.
  const WindowPixels before = Look(screen);
  for (int i = 0; i < tries; ++i) {
    screen.Click(at);
    if (screen.WaitFor(name, timeout_ms, [&](const WindowPixels& now) { return !screen.Same(now, before, watch); })) {
      return true;
    }
  }
  return false;
}

namespace {

constexpr float kDegree = 3.14159265f / 180.0f;
constexpr float kTurnStep = 3.0f;  // degrees a move: a slow frame still sees far less than a quarter turn

}  // namespace

// Sine for x and cosine for y make 0° straight up and 90° to the right. For example, centre (0,0)
// at radius 10 and 90° gives (10,0).
Point OnCircle(Point centre, float radius, float degrees) {
  return {centre.x + radius * std::sin(degrees * kDegree), centre.y + radius * std::cos(degrees * kDegree)};
}

std::optional<float> RedAngleAround(const GameScreen& screen, const WindowPixels& pixels, Point centre, float radius) {
  double x = 0.0, y = 0.0;
  int count = 0;
  // Samples 1440 points, one every 0.25°.
  for (float a = 0.0f; a < 360.0f; a += 0.25f) {
    const Point p = OnCircle(centre, radius, a);
    const uint32_t c = pixels.At(screen.X(p.x), screen.Y(p.y));
    if (!Red((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF)) continue;
    // Unit vectors are summed instead of angles, so a red arc from 350° to 10° averages to about
    // 0°, not 180°.
    x += std::sin(a * kDegree);
    y += std::cos(a * kDegree);
    ++count;
  }
  if (count < 3) return std::nullopt;
  // The atan2(x, y) order matches the sin/cos of OnCircle, and the result lies in −180° to 180°.
  return static_cast<float>(std::atan2(x, y) / kDegree);
}

void TurnAbout(GameScreen& screen, Point centre, float radius, float degrees, float turn, float reach) {
  std::string steps = screen.Move(OnCircle(centre, radius, degrees)) + " sleep 0.4 mousedown 1 sleep 0.4";
  if (reach > 0.0f) {
    // The pointer first moves out along the same angle to `reach`, and every turning step after it
    // uses that radius.
    steps.append(" ").append(screen.Move(OnCircle(centre, reach, degrees))).append(" sleep 0.2");
    radius = reach;
  }
  // For example, a turn of 10° gives ceil(10/3) = 4 steps of 2.5°. A turn of 0 still makes one
  // move.
  const int count = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / kTurnStep)));
  for (int i = 1; i <= count; ++i) {
    // The last step lands exactly on degrees + turn.
    const float at = degrees + turn * static_cast<float>(i) / static_cast<float>(count);
    steps.append(" ").append(screen.Move(OnCircle(centre, radius, at))).append(" sleep 0.04");
  }
  screen.Xdotool(steps + " sleep 0.4 mouseup 1 sleep 0.3");
}

void PacedDrag(GameScreen& screen, Point from, Point to, int steps) {
  std::string line = screen.Move(from) + " sleep 0.4 mousedown 1 sleep 0.4";
  for (int i = 1; i <= steps; ++i) {
    // With steps of 0 or less, no move is made, and the press and release both happen at `from`.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    line.append(" ").append(screen.Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t})).append(" sleep 0.04");
  }
  screen.Xdotool(line + " sleep 0.4 mouseup 1 sleep 0.3");
}

bool DarkHand(int r, int g, int b) { return r + g + b < 300 && b < 140 && r < 2 * g; }
bool Red(int r, int g, int b) { return r > 110 && r > 2 * g && r > 2 * b; }

}  // namespace e2e
