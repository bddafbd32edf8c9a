#pragma once

#include <memory>

#include "platform/core/SceneObject.h"

namespace dots {

namespace ui {
class UIAtlas;
}

class ApplicationBase;
class CategoriesPanel;
class ConnectDotsPage;
class PuzzleAreaLayout;

// The puzzle page as an editor would lay it out: the background, the puzzle
// area with its picture, dots and the hint's line, the touch area, the next,
// previous and home buttons in the corners, the hand of the drag hint and
// the pull-down panel of categories hanging from the top edge.
struct PuzzlePageBuilder {
  static constexpr int TouchDepth = 1;
  static constexpr int PanelDepth = 30;  // above the puzzle and the hand
  static constexpr float PanelIconSize = 260.0f;
  static constexpr float HintLineThickness = 34.0f;  // the hint line, in design units: as wide as the dots' lines

  struct Parts {
    ConnectDotsPage* page = nullptr;
    PuzzleAreaLayout* layout = nullptr;
    CategoriesPanel* panel = nullptr;
  };

  static Parts Build(platform::SceneObject& root, ApplicationBase& app, const std::shared_ptr<ui::UIAtlas>& atlas);
};

}  // namespace dots
