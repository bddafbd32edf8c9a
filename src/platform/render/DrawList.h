#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace dots::platform {

class Texture;

// One corner of a triangle, in screen pixels with the origin at the TOP-LEFT
// (as the render device draws), texture coordinates 0..1 from the texture's
// top-left, and a colour that multiplies the texture.
struct DrawVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

// Triangles that share a texture, a clip rectangle and a colour mode. With no
// texture the triangles are filled with their vertex colours.
struct DrawBatch {
  std::shared_ptr<const Texture> texture;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;  // three per triangle, into `vertices`
  bool clipped = false;
  Rect clip;  // screen pixels, top-left origin; used when `clipped`

  // An axis-aligned quad in one colour: corners clockwise from the top-left, two triangles.
  void AppendQuad(const Rect& rect, const Color& color, const Rect& uv = {0, 0, 1, 1}) {
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({{rect.XMin(), rect.YMin()}, {uv.XMin(), uv.YMin()}, color});
    vertices.push_back({{rect.XMax(), rect.YMin()}, {uv.XMax(), uv.YMin()}, color});
    vertices.push_back({{rect.XMax(), rect.YMax()}, {uv.XMax(), uv.YMax()}, color});
    vertices.push_back({{rect.XMin(), rect.YMax()}, {uv.XMin(), uv.YMax()}, color});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
  }
};

// What one frame draws, in order: later batches are drawn over earlier ones.
struct DrawList {
  std::vector<DrawBatch> batches;
  Color clearColor{0.96f, 0.95f, 0.90f, 1};

  void Clear() { batches.clear(); }
};

// Draws draw lists onto a surface: a window, or an offscreen picture.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Draw(const DrawList& list) = 0;
  // The pixels of what was drawn last, RGBA8, top row first; empty when the
  // device cannot read back.
  virtual std::vector<std::uint8_t> ReadPixels() = 0;
  // Lets go at once of what it uploaded for textures that are gone, rather
  // than at the next draw, which may not come while nothing changes.
  virtual void ReleaseGone() {}
};

}  // namespace dots::platform
