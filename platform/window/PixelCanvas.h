#pragma once
// Small pictures the window service draws by code into RGBA pixels (rows top first): the mouse
// cursors and the program's icon. A shape answers whether a pixel's centre lies inside it; a
// canvas paints shapes in order and can ring what it painted with a dark outline.

#include <cstdint>
#include <functional>
#include <vector>

namespace window {

struct Rgba {
  uint8_t r, g, b, a;
};

struct PixelPoint {
  float x, y;
};

using Shape = std::function<bool(float x, float y)>;

// Even-odd rule.
Shape Polygon(std::vector<PixelPoint> points);
Shape Ellipse(float cx, float cy, float rx, float ry);
// A segment `width` wide.
Shape Stroke(PixelPoint a, PixelPoint b, float width);

class Canvas {
 public:
  explicit Canvas(int size);

  // Paints every pixel whose centre the shape contains.
  void Fill(const Shape& inside, Rgba colour);
  // Paints every clear pixel next to a painted one.
  void Outline(Rgba colour);

  int Size() const { return m_size; }
  // Width x height x 4 bytes.
  std::vector<uint8_t> Bytes() const;

 private:
  bool TouchesPaint(const std::vector<Rgba>& painted, int x, int y) const;

  int m_size;
  std::vector<Rgba> m_pixels;
};

}  // namespace window
