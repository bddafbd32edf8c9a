#pragma once

#include "layout/ScaleMode.h"
#include "layout/UICornerLayoutBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace dots {

namespace ui {
class UIPanel;
class UIWidget;
}  // namespace ui

// Pins the widget of its object to a corner of its parent: ParentWidget when
// set, else ParentPanel, else the screen. Size and margin are authored for a
// StandardScreenSizes screen and scaled by ScaleMode; the widget's object is
// expected to sit at its parent's centre (a child of the parent widget, or
// of a panel at the screen's centre). LeftMiddle and RightMiddle keep the
// widget at the side's margin, half way up. The box collider of the object,
// when there is one, takes the widget's size and may reach further
// (ColliderExtensionMode), so a small button is easy to hit.
class UICornerLayout : public UICornerLayoutBase {
 public:
  static constexpr const char* NoWidgetMessage = "UICornerLayout: I can not find widget";

  platform::Ref<ui::UIPanel> ParentPanel;
  platform::Ref<ui::UIWidget> ParentWidget;
  // With BasedOnOtherWidgetKeepingRatio: the widget whose width sets the scale.
  platform::Ref<ui::UIWidget> BaseWidget;
  platform::Vector2 StandardScreenSizes{648.0f, 388.0f};
  platform::Vector2 DefaultSize{46.0f, 46.0f};
  dots::ScaleMode ScaleMode = dots::ScaleMode::MinOfWidthAndHeight;

  void Redraw() override;

  // The scale of the last Redraw.
  float ScaleCoeff() const { return _scaleCoeff; }
  ui::UIWidget* Widget() const { return _widget.Get(); }

 protected:
  void Awake() override;

 private:
  float ScaleCoefficient() const;
  platform::Vector2 ParentSize(platform::Vector2& parentBottomLeft) const;
  void ExtendCollider(platform::Vector2 margin) const;

  float _scaleCoeff = 0.0f;
  mutable bool _warnedNoBaseWidget = false;
  platform::Ref<ui::UIWidget> _widget;
};

}  // namespace dots
