#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Material.h"

namespace dots::ui {

// A line through its points, drawn as one quad per segment whose width and
// colour go from the start values to the end values. Points are world (UI)
// units, or the object's local units when useWorldSpace is off; widths are
// world units. The line is drawn with its material's main texture (untextured
// without one), placed among the widgets by its material's render order (see
// UIRenderStage), and clipped and faded by the panels above it.
class LineRenderer : public platform::Component {
 public:
  platform::Color startColor = platform::Color::White();
  platform::Color endColor = platform::Color::White();
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  // Scales both widths: the size of one line unit in world units.
  float widthMultiplier = 1.0f;
  bool useWorldSpace = true;
  std::shared_ptr<Material> sharedMaterial;

  LineRenderer();

  int PositionCount() const { return static_cast<int>(_positions.size()); }
  // At least 0; new points are at the origin.
  void SetPositionCount(int count);
  // Indices outside 0..PositionCount()-1 are ignored (and read as zero).
  void SetPosition(int index, const platform::Vector3& position);
  platform::Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const platform::Vector3> positions);
  void SetColors(platform::Color start, platform::Color end) {
    startColor = start;
    endColor = end;
  }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }

  // The material's render order; Shader::TransparentQueue without a material.
  int RenderQueue() const;
  // The points as set (world or local units, see useWorldSpace).
  const std::vector<platform::Vector3>& Positions() const { return _positions; }
  // The points in world units.
  std::vector<platform::Vector3> WorldPositions() const;

 private:
  std::vector<platform::Vector3> _positions;
};

}  // namespace dots::ui
