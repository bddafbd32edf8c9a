#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/EventArgs.h"

namespace dots {

namespace platform {
class Texture;
}

// The splash shown once at start. StartHide counts TimeToShowSeconds on a
// dispatcher timer; then the splash raises StartHideEvent (the entry object
// runs the start page under it), fades over TimeToDissolutionSeconds through
// AnimationTick (1 down to 0), raises FinishHideEvent and destroys its object.
class SplashScreenPageBase : public platform::Component {
 public:
  // A loading caption picture a host may hand over; none by default.
  static std::shared_ptr<platform::Texture> LoadingTextValue;

  float TimeToShowSeconds = 3.5f;
  float TimeToDissolutionSeconds = 0.3f;
  platform::Event<float> AnimationTick;
  platform::Event<> StartHideEvent;
  platform::Event<> FinishHideEvent;

  virtual void OnStartHideEvent();
  virtual void OnFinishHideEvent();
  virtual void StartHide();
  virtual void StartHide(float timeToShow);
  virtual void FinalizeSpalsh();

 protected:
  SplashScreenPageBase() = default;

 private:
  // The hiding sequence, at the timer's tick.
  void Hide(platform::Object* timer);
};

}  // namespace dots
