/*
 * Draws the program's mouse cursors by code on 32-pixel square canvases and packs each one as a
 * CursorImage with its hot spot; DrawCursorImage picks the drawing by resource id. Each drawing
 * fills its shapes in order, later ones over earlier ones, then rings the painted pixels with the
 * dark outline.
 */
#include "platform/window/CursorImages.h"

#include "platform/window/PixelCanvas.h"

namespace window {
namespace {

constexpr int kSize = 32;

constexpr Rgba kOutline{34, 24, 16, 255};
constexpr Rgba kGold{240, 200, 96, 255};
constexpr Rgba kIvory{252, 246, 226, 255};
// Alpha 150 is not zero, so Outline counts glass pixels as painted and draws no ring inside the
// lens.
constexpr Rgba kGlass{170, 215, 240, 150};
constexpr Rgba kWood{128, 78, 38, 255};

CursorImage ImageOf(const Canvas& canvas, int hot_x, int hot_y) {
  return CursorImage{canvas.Size(), canvas.Size(), hot_x, hot_y, canvas.Bytes()};
}

CursorImage Arrow() {
  Canvas canvas(kSize);
  canvas.Fill(Polygon({{1, 1}, {1, 22}, {6, 17}, {10, 26}, {14, 24}, {10, 16}, {17, 16}}), kGold);
  canvas.Outline(kOutline);
  // The hot spot is the polygon's first corner, (1, 1), which is the arrow's tip.
  return ImageOf(canvas, 1, 1);
}

CursorImage Bubble() {
  Canvas canvas(kSize);
  canvas.Fill(Ellipse(17.5f, 12.0f, 13.0f, 9.0f), kIvory);
  canvas.Fill(Polygon({{8, 17}, {15, 19}, {3, 29}}), kIvory);
  canvas.Outline(kOutline);
  for (float cx : {12.0f, 17.5f, 23.0f}) canvas.Fill(Ellipse(cx, 12.0f, 1.6f, 1.6f), kOutline);
  // The hot spot (3, 29) is the tip of the bubble's tail.
  return ImageOf(canvas, 3, 29);
}

CursorImage Clock() {
  Canvas canvas(kSize);
  canvas.Fill(Ellipse(16, 16, 13, 13), kIvory);
  canvas.Outline(kOutline);
  canvas.Fill(Stroke({16, 16}, {16, 7}, 2.0f), kOutline);
  canvas.Fill(Stroke({16, 16}, {23, 16}, 2.0f), kOutline);
  return ImageOf(canvas, 16, 16);
}

CursorImage Lens() {
  Canvas canvas(kSize);
  // The handle is filled first, so the gold rim drawn next covers its inner end.
  canvas.Fill(Stroke({18, 18}, {29, 29}, 5.0f), kWood);
  canvas.Fill(Ellipse(12, 12, 10, 10), kGold);
  canvas.Fill(Ellipse(12, 12, 7.5f, 7.5f), kGlass);
  canvas.Outline(kOutline);
  return ImageOf(canvas, 12, 12);
}

CursorImage Empty() { return ImageOf(Canvas(kSize), 0, 0); }

}  // namespace

CursorImage DrawCursorImage(int resource_id) {
  switch (resource_id) {
    case 113: return Arrow();
    case 114: return Bubble();
    case 115: return Clock();
    case 116: return Lens();
    case 117: return Empty();
    // Any other id gives a default-constructed CursorImage.
    default: return CursorImage{};
  }
}

}  // namespace window
