/*
 * Implements the shapes as point tests, and the canvas that samples them at pixel centres into a
 * row-major RGBA array that starts transparent.
 */
#include "platform/window/PixelCanvas.h"

#include <algorithm>

namespace window {

Shape Polygon(std::vector<PixelPoint> points) {
  return [points = std::move(points)](float x, float y) {
    bool inside = false;
    // j starts at the last vertex, so the closing edge is tested too; a horizontal edge never
    // straddles y, so the division is never by zero.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const PixelPoint& a = points[i];
      const PixelPoint& b = points[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0f;
  };
}

Shape Stroke(PixelPoint a, PixelPoint b, float width) {
  return [=](float x, float y) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // t is the projection clamped to 0..1, which rounds the ends. For example,
    // Stroke({16,16},{16,7},2) at centre (16.5,10.5) gives a squared distance of 0.25, which is at
    // most 1, so the pixel is inside; at centre 17.5 it gives 2.25, so it is outside.
    const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float px = a.x + t * dx - x, py = a.y + t * dy - y;
    return px * px + py * py <= width * width * 0.25f;
  };
}

Canvas::Canvas(int size) : m_size(size), m_pixels(static_cast<std::size_t>(size) * size, Rgba{0, 0, 0, 0}) {}

void Canvas::Fill(const Shape& inside, Rgba colour) {
  for (int y = 0; y < m_size; ++y) {
    for (int x = 0; x < m_size; ++x) {
      if (inside(x + 0.5f, y + 0.5f)) m_pixels[y * m_size + x] = colour;
    }
  }
}

void Canvas::Outline(Rgba colour) {
  // Testing against a snapshot keeps ring pixels painted in this pass from counting as paint, so
  // the ring stays one pixel wide.
  const std::vector<Rgba> painted = m_pixels;
  for (int y = 0; y < m_size; ++y) {
    for (int x = 0; x < m_size; ++x) {
      if (painted[y * m_size + x].a == 0 && TouchesPaint(painted, x, y)) m_pixels[y * m_size + x] = colour;
    }
  }
}

std::vector<uint8_t> Canvas::Bytes() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(m_pixels.size() * 4);
  for (const Rgba& p : m_pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
  return bytes;
}

bool Canvas::TouchesPaint(const std::vector<Rgba>& painted, int x, int y) const {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < m_size && ny < m_size && painted[ny * m_size + nx].a != 0) return true;
    }
  }
  return false;
}

}  // namespace window
