#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWidget.h"
#include "settings/controls/SettingsHelperBase.h"

namespace dots {

// The settings list drawn with the toolkit: a scroll view clips the visible
// part, Background's width sets the list's width, and the six templates make
// the controls. Dragging on any control scrolls the list.
class SettingsHelper : public SettingsHelperBase {
 public:
  platform::Ref<ui::UIScrollView> ScrollView;
  platform::Ref<ui::UIWidget> Background;
  platform::Template CheckboxTemplate;
  platform::Template SliderTemplate;
  platform::Template TitleTemplate;
  platform::Template RedirectTemplate;
  platform::Template RadioButtonsGroupTemplate;
  platform::Template ButtonSimpleTemplate;

  // Places and scales the list as its first frame does (for a list built or
  // resized later: a language switch changes the labels, not the layout).
  void Layout();

 protected:
  void Awake() override;
  void Start() override;
  void InitComponent(platform::SceneObject& control) override;
};

}  // namespace dots
