#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/EventArgs.h"

namespace dots {

// The toolkit-neutral core of every tappable control: it raises Click.
// Create one through a toolkit button, for example
//   auto* button = EntryPointBase::Current->CreateUiButtonSimple(*object);
//   button->Click.Add([](platform::Object* sender, const platform::EventArgs&) { ... });
// The object needs a widget and a BoxCollider for the toolkit to report touches.
class UIButtonSimpleBase : public platform::Component {
 public:
  // Sender: this button.
  platform::Event<platform::Object*, const platform::EventArgs&> Click;

  // Raises Click; the button family calls it, other code listens to Click.
  virtual void HandleUsersAction();

 protected:
  UIButtonSimpleBase() = default;

  void OnDisable() override {}
  // One clear line when the toolkit cannot report touches to this button.
  void WarnIfUntouchable(const char* buttonKind) const;
};

}  // namespace dots
