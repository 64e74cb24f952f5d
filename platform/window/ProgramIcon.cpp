/*
 * Paints the lighthouse icon on a 64-pixel canvas: a night disc, then the beams, sea and foam
 * clipped to it, then the rock, tower, gallery, lamp and roof over them, and last a dark ring
 * around everything.
 */
#include "platform/window/ProgramIcon.h"

#include "platform/window/PixelCanvas.h"

namespace window {
namespace {

constexpr Rgba kNight{22, 44, 82, 255};
constexpr Rgba kBeam{248, 226, 150, 255};
constexpr Rgba kSea{36, 92, 140, 255};
constexpr Rgba kFoam{200, 226, 240, 255};
constexpr Rgba kRock{72, 64, 60, 255};
constexpr Rgba kWhiteWash{246, 240, 224, 255};
constexpr Rgba kRedBand{196, 48, 40, 255};
constexpr Rgba kGallery{50, 40, 36, 255};
constexpr Rgba kLamp{255, 214, 90, 255};
constexpr Rgba kRoof{150, 36, 30, 255};
constexpr Rgba kRim{12, 18, 32, 255};

Shape Rect(float x0, float y0, float x1, float y1) { return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }

// The intersection of two shapes; here it keeps the beams, sea and foam inside the disc.
Shape Both(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); };
}

}  // namespace

IconImage DrawProgramIcon() {
  constexpr float kMid = kProgramIconSize / 2.0f;
  Canvas canvas(kProgramIconSize);
  // Radius 30 about (32, 32), which leaves room for the outline ring inside the 64 pixels.
  const Shape disc = Ellipse(kMid, kMid, kMid - 2.0f, kMid - 2.0f);
  canvas.Fill(disc, kNight);
  // The beams, from the lamp out to the rim on both sides.
  canvas.Fill(Both(disc, Polygon({{32, 17}, {2, 8}, {2, 24}})), kBeam);
  canvas.Fill(Both(disc, Polygon({{32, 17}, {62, 8}, {62, 24}})), kBeam);
  canvas.Fill(Both(disc, Rect(0, 46, 64, 64)), kSea);
  for (float y : {51.0f, 56.0f}) canvas.Fill(Both(disc, Stroke({8, y}, {56, y}, 1.2f)), kFoam);
  canvas.Fill(Polygon({{16, 50}, {23, 43}, {41, 43}, {48, 50}}), kRock);
  const Shape tower = Polygon({{25, 45}, {28, 22}, {36, 22}, {39, 45}});
  canvas.Fill(tower, kWhiteWash);
  // Painted after the tower and clipped to it, so the red bands cover only whitewash, between y 27
  // and 31 and between y 35 and 39.
  canvas.Fill(Both(tower, [](float, float y) { return (y > 27 && y < 31) || (y > 35 && y < 39); }), kRedBand);
  canvas.Fill(Rect(25, 20, 39, 23), kGallery);
  canvas.Fill(Rect(28, 13, 36, 20), kLamp);
  canvas.Fill(Polygon({{26, 13.5f}, {32, 6}, {38, 13.5f}}), kRoof);
  canvas.Outline(kRim);
  return IconImage{canvas.Size(), canvas.Size(), canvas.Bytes()};
}

}  // namespace window
