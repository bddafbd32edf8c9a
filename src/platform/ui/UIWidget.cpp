/*
 * Derives a widget's geometry from its size and pivot, its final alpha from the panel above it,
 * and its visibility from build numbers. Rectangle is the base: corners and the default drawing
 * area come from it.
 */
#include "platform/ui/UIWidget.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"

namespace dots::ui {

using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

std::uint64_t UIWidget::_latestBuild = 0;

Vector2 UIWidget::LocalSize() const {
  return {static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))};
}

Vector4 UIWidget::Rectangle() const {
  const Vector2 size = LocalSize();
  const Vector2 offset = PivotOffset();
  // A 100 x 40 widget with offset (0.5, 0.5) gives (-50, -20, 50, 20).
  const float left = -offset.x * size.x;
  const float bottom = -offset.y * size.y;
  return {left, bottom, left + size.x, bottom + size.y};
}

Vector4 UIWidget::DrawingDimensions() const { return Rectangle(); }

std::array<Vector3, 4> UIWidget::LocalCorners() const {
  const Vector4 r = Rectangle();
  return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.w, 0.0f}, Vector3{r.z, r.w, 0.0f}, Vector3{r.z, r.y, 0.0f}};
}

std::array<Vector3, 4> UIWidget::WorldCorners() const {
  std::array<Vector3, 4> corners = LocalCorners();
  const platform::Matrix4x4& toWorld = Owner().LocalToWorld();
  for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
  return corners;
}

UIPanel* UIWidget::Panel() const { return UIPanel::Find(Owner()); }

float UIWidget::FinalAlpha() const {
  const UIPanel* panel = Panel();
  return color.a * (panel != nullptr ? panel->FinalAlpha() : 1.0f);
}

// Both numbers start at 0, so the first test keeps a widget that was never drawn from counting as
// visible before the first build.
bool UIWidget::IsVisible() const { return _drawnBuild != 0 && _drawnBuild == _latestBuild; }

int UIWidget::DrawCallRenderQueue() const { return _renderQueue; }

const std::shared_ptr<platform::Texture>& UIWidget::MainTexture() const {
  static const std::shared_ptr<platform::Texture> none;
  return none;
}

}  // namespace dots::ui
