#pragma once

#include <memory>
#include <vector>

#include "hints/HandHintFactory.h"
#include "platform/core/Template.h"

namespace dots {

namespace ui {
class UIAtlas;
}

// The hand of the hints: a holder object, the hint's object below it with
// the hint, its animator and a panel above the puzzle, and the hand whose
// fingertip is at its origin. The drag hand's holder stands on the dragged
// point itself (no attach offset needed).
struct HandHintTemplate {
  static constexpr int PanelDepth = 20;  // above the page's panels
  static constexpr const char* DragController = "Animations/DragHand";
  static constexpr const char* TapController = "Animations/TapHand";
  static constexpr const char* SwipeController = "Animations/SwipeHand";

  static platform::Template MakeDrag(std::shared_ptr<ui::UIAtlas> atlas);
  static platform::Template MakeTap(std::shared_ptr<ui::UIAtlas> atlas);
  static platform::Template MakeSwipe(std::shared_ptr<ui::UIAtlas> atlas);
  // The three, for a HandHintFactory.
  static std::vector<HandHintFactory::HintTemplate> All(const std::shared_ptr<ui::UIAtlas>& atlas);
};

}  // namespace dots
