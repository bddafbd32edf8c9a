/*
 * Moves the popup's panel, if it has one, to an unused depth before the base creation runs.
 */
#include "widgets/VanteloPopUp.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"

namespace dots {

bool VanteloPopUp::OnCreate() {
  if (auto* panel = Owner().GetComponent<ui::UIPanel>()) panel->depth = ui::UIPanel::NextUnusedDepth();
  return SimpleImagePopUp::OnCreate();
}

}  // namespace dots
