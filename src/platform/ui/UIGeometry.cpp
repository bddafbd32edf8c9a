/*
 * Appends quads to the vertex list as runs of four corners, with no index data, so a quad is found
 * by its position alone.
 */
#include "platform/ui/UIGeometry.h"

namespace dots::ui {

using platform::Color;
using platform::Rect;
using platform::Vector2;

void UIGeometry::AddQuad(Vector2 min, Vector2 max, const Rect& uv, Color color) {
  const float u0 = uv.x;
  const float u1 = uv.x + uv.width;
  const float vTop = uv.y;
  const float vBottom = uv.y + uv.height;
  _vertices.push_back({{min.x, min.y, 0.0f}, {u0, vBottom}, color});
  _vertices.push_back({{min.x, max.y, 0.0f}, {u0, vTop}, color});
  _vertices.push_back({{max.x, max.y, 0.0f}, {u1, vTop}, color});
  _vertices.push_back({{max.x, min.y, 0.0f}, {u1, vBottom}, color});
}

void UIGeometry::AddQuad(const std::array<Vertex, 4>& corners) {
  // Corners must already be in bottom-left, top-left, top-right, bottom-right order; nothing
  // reorders them here.
  _vertices.insert(_vertices.end(), corners.begin(), corners.end());
}

}  // namespace dots::ui
