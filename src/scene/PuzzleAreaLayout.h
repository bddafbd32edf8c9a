#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace dots {

namespace ui {
class UIPanel;
class UITexture;
class UIWidget;
}  // namespace ui

class GameTaskDrawer;

// Fits the puzzle page to the window, at its start and whenever the window
// changes size: the background covers the window, the puzzle area keeps its
// design ratio inside it, touches count over the area only, and the dots'
// lines get their width for the screen (also for each new puzzle's dots).
class PuzzleAreaLayout : public platform::Component {
 public:
  static constexpr int PictureWidth = 1875;  // the design area at 1.5 pixels per unit
  static constexpr int PictureHeight = 1125;
  static constexpr int BackgroundWidth = 1920;
  static constexpr int BackgroundHeight = 1200;

  platform::Ref<ui::UITexture> Background;
  platform::Ref<ui::UIWidget> Area;
  platform::Ref<ui::UIPanel> TouchPanel;
  platform::Ref<GameTaskDrawer> Drawer;

  // The puzzle area's scale: screen pixels per design unit.
  float Fit() const { return _fit; }

 protected:
  // Before the page is entered, which lays the puzzle's dots out in the area.
  void OnEnable() override { Layout(); }
  void LateUpdate() override;

 private:
  void Layout();
  void SizeLines();
  static float LineUnit();

  int _screenWidth = 0;
  int _screenHeight = 0;
  float _fit = 1.0f;
};

}  // namespace dots
