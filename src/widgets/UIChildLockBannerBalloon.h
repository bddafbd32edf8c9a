#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "widgets/UIChildLockBannerBalloonBase.h"

namespace dots {

// The countdown balloon drawn with the toolkit. Its template's root holds a
// UIPanel (everything fades with its alpha) and, built before this component
// is added, a Background and a Text child; Text holds the Seconds and Suffix
// sprites of an atlas with "1", "2", "3", "singular_suffix" and
// "plural_suffix". The lock instantiates it (see ChildLockBalloonTemplate in
// scene/); to show one by hand:
//   auto* balloon = SceneObjectExtendetMethods::AddChildByComponent<UIChildLockBannerBalloon>(&button->Owner(), t);
//   balloon->Show(*button);
// The balloon is placed at the button's bottom edge when the button is in
// the upper half of the screen, at its top edge in the lower half, and
// mirrored so that it points at the button and opens towards the middle.
class UIChildLockBannerBalloon : public UIChildLockBannerBalloonBase {
 public:
  platform::Ref<ui::UISprite> Seconds;
  // The word "seconds" drawn in English; in another language SuffixText
  // shows the word in its place (the balloon makes one beside Suffix when
  // none is set).
  platform::Ref<ui::UISprite> Suffix;
  platform::Ref<ui::UILabel> SuffixText;

  ui::UIPanel* Panel() const { return _panel.Get(); }

 protected:
  void Init() override;
  void DrawBanner(UIButtonLockableBase& button) override;
  void SetSeconds(std::uint32_t seconds) override;
  void SetSuffix(std::uint32_t seconds) override;
  void MakeRightBottom() override;
  void MakeLeftBottom() override;
  void MakeLeftTop() override;
  void MakeRightTop() override;
  void CreateHideAnimation() override;

 private:
  // SuffixText, made on first use at the place of the Suffix sprite.
  ui::UILabel* SuffixLabel();
  void Orient(const platform::Vector3& rootAndText, bool anchorAtBottomEdge);

  platform::Ref<ui::UIPanel> _panel;
  // The world y of the button's edge the balloon hangs from.
  std::function<float(const ui::UIWidget*, const platform::SceneObject&)> _getYPosition;
};

}  // namespace dots
