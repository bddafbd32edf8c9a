/*
 * Runs the splash's timed exit. StartHide puts a timer on the owner object, its tick calls Hide,
 * and Hide builds a storyboard with a single fade whose values go out through AnimationTick. When
 * the storyboard completes, the finish event is raised and FinalizeSpalsh removes the object.
 */
#include "shell/splash/SplashScreenPageBase.h"

#include <variant>

#include "animation/DoubleAnimation.h"
#include "animation/Storyboard.h"
#include "platform/assets/Texture.h"
#include "platform/core/EngineCore.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/system/TimeSpan.h"
#include "shell/DispatcherTimer.h"

namespace dots {

using platform::EventArgs;
using platform::Object;
using platform::TimeSpan;

std::shared_ptr<platform::Texture> SplashScreenPageBase::LoadingTextValue;

namespace {

// The host's picture belongs to the store of the engine that is going.
const bool resetWithEngine =
    (platform::EngineCore::AddClassReset([] { SplashScreenPageBase::LoadingTextValue.reset(); }), true);

}  // namespace

void SplashScreenPageBase::OnStartHideEvent() {
  if (StartHideEvent.HasHandlers()) StartHideEvent.Raise();
}

void SplashScreenPageBase::OnFinishHideEvent() {
  if (FinishHideEvent.HasHandlers()) FinishHideEvent.Raise();
}

void SplashScreenPageBase::StartHide() {
  auto* timer = Owner().AddComponent<DispatcherTimer>();
  timer->Interval = TimeSpan::FromSeconds(TimeToShowSeconds);
  timer->Tick.Add(*this, "StartHide", [this](Object* sender, const EventArgs&) { Hide(sender); });
  timer->Begin();
}

// Overwrites TimeToShowSeconds, then goes through the virtual overload, so an override of that one
// serves both calls.
void SplashScreenPageBase::StartHide(float timeToShow) {
  TimeToShowSeconds = timeToShow;
  StartHide();
}

void SplashScreenPageBase::FinalizeSpalsh() { Object::Destroy(&Owner()); }

void SplashScreenPageBase::Hide(Object* timer) {
  // The timer goes at its first tick, so it cannot start a second fade.
  Object::Destroy(timer);

  auto fade = std::make_shared<DoubleAnimation>();
  fade->Duration = TimeSpan::FromSeconds(TimeToDissolutionSeconds);
  fade->From = 1.0f;
  fade->To = 0.0f;
  // The storyboard outlives this component when only the component is destroyed.
  const platform::Ref<SplashScreenPageBase> self(this);
  fade->Tick.Add([self](const AnimationValue& value) {
    if (SplashScreenPageBase* splash = self.Get()) splash->AnimationTick.Raise(std::get<float>(value));
  });

  auto* storyboard = Owner().AddComponent<Storyboard>();
  storyboard->Children.push_back(fade);
  // The event comes first because FinalizeSpalsh destroys the owner.
  storyboard->Completed.Add(*this, "FinishHide", [this](Object*, const EventArgs&) {
    OnFinishHideEvent();
    FinalizeSpalsh();
  });

  // Handlers run before the fade begins. With the defaults that is 3.5 s after StartHide, and the
  // fade ends near 3.8 s.
  OnStartHideEvent();
  storyboard->Begin();
}

}  // namespace dots
