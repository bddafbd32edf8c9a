/*
 * Holds a line's points and gives them out in world units, applying the owner's matrix only when
 * they are local.
 */
#include "platform/ui/LineRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace dots::ui {

using platform::Vector3;

// Starts with two points, so both ends can be set without calling SetPositionCount.
LineRenderer::LineRenderer() : _positions(2) {}

// Clamped before the cast, since a negative count would become a huge size. Points below the new
// count keep their values.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= PositionCount()) return;
  _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return _positions[static_cast<std::size_t>(index)];
}

// Replaces the count as well as the points; an empty span leaves no points.
void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  _positions.assign(positions.begin(), positions.end());
}

int LineRenderer::RenderQueue() const {
  return sharedMaterial != nullptr ? sharedMaterial->RenderQueue() : Shader::TransparentQueue;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return _positions;
  std::vector<Vector3> world;
  world.reserve(_positions.size());
  const platform::Matrix4x4& toWorld = Owner().LocalToWorld();
  for (const Vector3& point : _positions) world.push_back(toWorld.MultiplyPoint3x4(point));
  return world;
}

}  // namespace dots::ui
