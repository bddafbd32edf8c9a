#pragma once

#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dots::ui {

// The quads one widget draws, in the widget's local units (y up). The render
// stage moves them to the world with the widget's transform and on to screen
// pixels, and multiplies their alpha by the panel chain's alpha.
class UIGeometry {
 public:
  struct Vertex {
    platform::Vector3 position;
    platform::Vector2 uv;  // 0..1 of the texture, origin top-left
    platform::Color color;
  };

  // Four vertices per quad: bottom-left, top-left, top-right, bottom-right.
  const std::vector<Vertex>& Vertices() const { return _vertices; }
  int QuadCount() const { return static_cast<int>(_vertices.size() / 4); }
  bool Empty() const { return _vertices.empty(); }
  void Clear() { _vertices.clear(); }

  // An axis-aligned quad from `min` to `max`; `uv` uses the texture's
  // top-left origin, so its top edge (uv.y) goes to the quad's top (max.y).
  void AddQuad(platform::Vector2 min, platform::Vector2 max, const platform::Rect& uv, platform::Color color);
  void AddQuad(const std::array<Vertex, 4>& corners);

 private:
  std::vector<Vertex> _vertices;
};

}  // namespace dots::ui
