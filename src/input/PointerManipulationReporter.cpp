#include "input/PointerManipulationReporter.h"

#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/UIPanel.h"

namespace dots {

using platform::Vector3;

void PointerManipulationReporter::Start() {
  _uiPanel = ui::UIPanel::Find(Owner());
  if (!_uiPanel) {
    platform::Log::Error("Can not find drag and drop panel.");
    return;
  }
  if (_uiPanel->clipping == ui::UIClipping::None) {
    platform::Log::Error("The drag and drop panel must clip its contents: set its clipping.");
    return;
  }
  _panelTransform = &_uiPanel->Owner();
}

bool PointerManipulationReporter::IsPointInner(const Vector3& point) const {
  const ui::UIPanel* panel = _uiPanel.Get();
  const platform::SceneObject* panelObject = _panelTransform.Get();
  if (panel == nullptr || panelObject == nullptr) return false;
  // The screen point in the panel's own units: the UI root is at the screen
  // centre with one unit per pixel, and the panel may sit anywhere below it.
  const platform::Screen& screen = platform::Screen::Current();
  const Vector3 world(point.x - screen.Width() * 0.5f, point.y - screen.Height() * 0.5f, 0);
  const Vector3 local = panelObject->InverseTransformPoint(world);
  const platform::Vector4 region = panel->FinalClipRegion();  // centre x, y; size w, h
  const float left = region.x - region.z * 0.5f;
  const float bottom = region.y - region.w * 0.5f;
  return left < local.x && local.x < left + region.z && bottom < local.y && local.y < bottom + region.w;
}

}  // namespace dots
