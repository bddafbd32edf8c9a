#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/IUIEventReceiver.h"

namespace dots::ui {

class UIWidget;

// A value from 0 to 1 set by pressing or dragging along a track. The track
// is the foreground widget at its full size (fullSize; taken from the
// widget when it is first needed, if zero), or this object's box collider
// when there is no foreground. The foreground's width (height for vertical
// directions) follows the value; give it the pivot of the side the fill
// grows from (Left for LeftToRight). The thumb, when set, sits on the
// track's centre line at the value.
//
// onChange is raised whenever the value changes, UISlider::current being the
// slider meanwhile; there is no start-up notification.
class UISlider : public platform::Component, public IUIEventReceiver {
 public:
  enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  inline static UISlider* current = nullptr;

  platform::Ref<UIWidget> foregroundWidget;
  platform::Ref<platform::SceneObject> thumb;
  FillDirection fillDirection = FillDirection::LeftToRight;
  // 0 or 1: any value; n >= 2: the value snaps to n evenly spaced positions.
  int numberOfSteps = 0;
  platform::Vector2 fullSize;
  platform::Event<float> onChange;

  float Value() const { return _value; }
  // Clamped to 0..1 (NaN reads as 0) and snapped to the steps.
  void SetValue(float value);
  // The value at an input position (screen pixels, origin bottom-left),
  // clamped; the current value when there is no track.
  float ValueAt(platform::Vector2 screenPoint);
  // Shows the value on the foreground and the thumb now (done on every change).
  void ForceUpdate();

  void OnPress(bool pressed) override;
  void OnDrag(platform::Vector2 delta) override;

 protected:
  void Start() override;

 private:
  struct Track {
    platform::SceneObject* object = nullptr;
    platform::Vector3 min;  // local units of `object`
    platform::Vector3 max;
  };
  bool FindTrack(Track& track);
  float Snap(float value) const;
  bool Horizontal() const;
  bool Reversed() const;

  float _value = 1.0f;
};

}  // namespace dots::ui
