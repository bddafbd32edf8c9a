#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/CategoryModel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"

namespace dots {

namespace ui {
class UITexture;
class UIWidget;
}  // namespace ui

class StripManager;
class Storyboard;

// The strip of categories that hangs from the top edge of the puzzle page: a
// drag on its ribbon pulls it down (past a third of the way it opens by
// itself), a tap toggles it, and a tap on an icon changes the category.
class CategoriesPanel : public platform::Component {
 public:
  static constexpr double AnimationSeconds = 0.5;
  static constexpr float OpenShare = 0.33f;   // dragged this far, a closed panel opens
  static constexpr float CloseShare = 0.67f;  // less than this left open, an open one closes
  static constexpr float SpringInset = 180.0f;

  // The handle, and the widget whose Scaler gives the panel's units (its
  // local scale is the screen's against the art); any widget kind serves.
  platform::Ref<ui::UIWidget> Ribbon;
  platform::Ref<ui::UIWidget> Background;
  float HeightPart = 0.35f;
  platform::Vector2 RibbonPosition{0.33f, 0.05f};
  platform::Vector2 NormalPanelPosition;
  platform::Ref<dots::StripManager> StripManager;
  platform::Template UICategoryTemplate;
  float BoxColliderExtension = 0;
  std::string PathForImages;
  platform::Ref<ui::UIWidget> StripBaseDepthWidget;
  std::function<void(const std::shared_ptr<CategoryModel>&)> OnChangeCategory;
  bool IsOpened = false;
  bool Enable = true;
  std::function<void()> OnOpenAction;

  // Fills the strip and hangs the panel closed at the top; at every entry of the page.
  void InitPanel();
  void SelectIcon(const std::shared_ptr<CategoryModel>& model);
  void MoveToInitPlace();
  void OpenAnimation();
  void CloseAnimation();
  // An open or close animation is running.
  bool Animating() const { return _ranAnimation; }
  float OpenY() const { return _minY; }

 private:
  void PressCategoriesPanel(bool pressed);
  void MoveCategoriesPanel(platform::Vector2 delta);
  void PanelAnimation(float targetY, std::function<void()> callback);
  void MarkAll(bool selected);

  float _minY = 0;
  float _scale = 1.0f;  // screen pixels per panel unit
  platform::Ref<Storyboard> _animation;
  bool _ranAnimation = false;
};

}  // namespace dots
