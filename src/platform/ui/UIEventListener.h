#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/ui/IUIEventReceiver.h"

namespace dots::ui {

// UICamera's notifications for one object as multicast events, so that any
// code can listen without a component of its own: each handler gets the
// object and what the notification carries (see IUIEventReceiver).
class UIEventListener : public platform::Component, public IUIEventReceiver {
 public:
  // The listener on `object`, added when it has none.
  static UIEventListener* Get(platform::SceneObject& object);

  platform::Event<platform::SceneObject&, bool> onPress;
  platform::Event<platform::SceneObject&> onClick;
  platform::Event<platform::SceneObject&, platform::Vector2> onDrag;
  platform::Event<platform::SceneObject&> onDragOut;
  platform::Event<platform::SceneObject&> onDragOver;
  platform::Event<platform::SceneObject&, bool> onHover;

  void OnPress(bool pressed) override { onPress.Raise(Owner(), pressed); }
  void OnClick() override { onClick.Raise(Owner()); }
  void OnDrag(platform::Vector2 delta) override { onDrag.Raise(Owner(), delta); }
  void OnDragOut() override { onDragOut.Raise(Owner()); }
  void OnDragOver() override { onDragOver.Raise(Owner()); }
  void OnHover(bool over) override { onHover.Raise(Owner(), over); }
};

}  // namespace dots::ui
