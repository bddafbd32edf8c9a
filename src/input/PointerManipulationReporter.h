#pragma once

#include "input/PointerManipulationReporterBase.h"
#include "platform/core/Ref.h"

namespace dots {

namespace ui {
class UIPanel;
}

// The reporter whose area is the clip region of the clipped panel it sits in
// (the puzzle's drag-and-drop panel).
class PointerManipulationReporter final : public PointerManipulationReporterBase {
 public:
  // Strictly inside the panel's final clip region; a point on an edge is outside.
  bool IsPointInner(const platform::Vector3& point) const override;

 protected:
  void Start() override;

 private:
  platform::Ref<ui::UIPanel> _uiPanel;
  platform::Ref<platform::SceneObject> _panelTransform;  // kept only for a clipping panel
};

}  // namespace dots
