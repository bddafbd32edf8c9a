#pragma once

#include <ostream>

#include "platform/math/Vector2.h"

namespace dots::platform {

// Axis-aligned rectangle from (x, y) spanning width and height; a negative size contains nothing.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
      : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Position() const { return {x, y}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Min edges are inside, max edges are not, so rects tiling a grid never both claim a point.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
  }

  // Rects that only share an edge do not overlap.
  constexpr bool Overlaps(const Rect& other) const {
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  friend std::ostream& operator<<(std::ostream& os, const Rect& rect) {
    return os << "Rect(x:" << rect.x << ", y:" << rect.y << ", width:" << rect.width << ", height:" << rect.height
              << ')';
  }
};

}  // namespace dots::platform
