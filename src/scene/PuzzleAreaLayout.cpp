#include "scene/PuzzleAreaLayout.h"

#include <algorithm>

#include "game/Dot.h"
#include "game/GameTaskDrawer.h"
#include "platform/core/Screen.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"

namespace dots {

using platform::Vector3;
using platform::Vector4;

void PuzzleAreaLayout::LateUpdate() {
  const platform::Screen& screen = platform::Screen::Current();
  if (screen.Width() != _screenWidth || screen.Height() != _screenHeight) {
    Layout();
    return;
  }
  // A new puzzle's dots come with lines of the template's width.
  const GameTaskDrawer* drawer = Drawer.Get();
  const Dot* first = drawer != nullptr && !drawer->PointsList.empty() ? drawer->PointsList.front().Get() : nullptr;
  const ui::LineRenderer* line = first != nullptr ? first->MyLineRenderer.Get() : nullptr;
  if (line != nullptr && line->widthMultiplier != LineUnit()) SizeLines();
}

float PuzzleAreaLayout::LineUnit() { return static_cast<float>(platform::Screen::Current().Height()) * 0.5f; }

void PuzzleAreaLayout::Layout() {
  const platform::Screen& screen = platform::Screen::Current();
  _screenWidth = screen.Width();
  _screenHeight = screen.Height();
  const float width = static_cast<float>(_screenWidth);
  const float height = static_cast<float>(_screenHeight);
  if (ui::UITexture* background = Background.Get()) {
    // Covers the whole window, cropping the picture's sides or top and bottom.
    const float cover = std::max(width / BackgroundWidth, height / BackgroundHeight);
    background->SetDimensions(static_cast<int>(BackgroundWidth * cover + 1),
                              static_cast<int>(BackgroundHeight * cover + 1));
  }
  _fit = std::min(width / PictureWidth, height / PictureHeight);
  if (ui::UIWidget* area = Area.Get()) {
    area->SetDimensions(PictureWidth, PictureHeight);
    area->Owner().SetLocalPosition(Vector3::Zero());
    area->Owner().SetLocalScale(Vector3(_fit, _fit, 1.0f));
  }
  // Touches count over the puzzle area only, not in the bars beside it.
  if (ui::UIPanel* touch = TouchPanel.Get()) {
    touch->baseClipRegion = Vector4(0.0f, 0.0f, PictureWidth * _fit, PictureHeight * _fit);
  }
  SizeLines();
}

// A line unit is half the screen height, as for a camera that shows two units top to bottom.
void PuzzleAreaLayout::SizeLines() {
  GameTaskDrawer* drawer = Drawer.Get();
  if (drawer == nullptr) return;
  const float unit = LineUnit();
  for (const auto& dot : drawer->PointsList) {
    if (Dot* alive = dot.Get()) {
      if (ui::LineRenderer* line = alive->MyLineRenderer.Get()) line->widthMultiplier = unit;
    }
  }
}

}  // namespace dots
