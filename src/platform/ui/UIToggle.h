#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/IUIEventReceiver.h"

namespace dots::ui {

class UIWidget;

// A check box or, with a group, a radio button. A click flips it; in a
// group (group != 0) turning one on turns the others of the group off, and
// unless optionCanBeNone a click on the one that is on leaves it on.
//
// Start-up notification: when the toggle starts it takes startsActive as
// its value and raises onChange once with it, so listeners hear the initial
// state too. Until then Value() is startsActive and Set only changes
// startsActive (the start-up notification reports it). After that, onChange
// is raised on every change of the value (with notify), UIToggle::current
// being the toggle while it runs. The active sprite shows the value: alpha 1
// when on, 0 when off.
class UIToggle : public platform::Component, public IUIEventReceiver {
 public:
  ~UIToggle() override;

  // The toggle raising onChange; null outside that.
  inline static UIToggle* current = nullptr;

  int group = 0;
  bool startsActive = false;
  bool optionCanBeNone = false;
  platform::Ref<UIWidget> activeSprite;
  platform::Event<bool> onChange;

  // The toggle of `group` that is on; null when none.
  static UIToggle* GetActiveToggle(int group);

  bool Value() const { return _started ? _value : startsActive; }
  void SetValue(bool value) { Set(value, true); }
  // Changes the value; in a group, turning it on turns the others off (with
  // the same `notify`). A click's limits (optionCanBeNone) do not apply here.
  void Set(bool value, bool notify = true);
  bool HasStarted() const { return _started; }

  void OnClick() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void TurnOthersOff(bool notify);
  void ShowValue();
  void Notify();

  bool _value = false;
  bool _started = false;
  bool _listed = false;
};

}  // namespace dots::ui
