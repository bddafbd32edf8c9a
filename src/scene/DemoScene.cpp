/*
 * Runs a looping timer that plays one easing curve after another and logs the values each
 * produced. Build sets up the object tree with the toolkit beside this component; Start then
 * creates the timer, whose tick calls AnimateNextCurve. Each call collects samples through the
 * animation's tick handler and prints them when the storyboard completes.
 */
#include "scene/DemoScene.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "animation/BackEase.h"
#include "animation/BounceEase.h"
#include "animation/CircleEase.h"
#include "animation/CubicEase.h"
#include "animation/DoubleAnimation.h"
#include "animation/ElasticEase.h"
#include "animation/ExponentialEase.h"
#include "animation/Linear.h"
#include "animation/QuadraticEase.h"
#include "animation/QuarticEase.h"
#include "animation/QuinticEase.h"
#include "animation/SineEase.h"
#include "animation/Storyboard.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "scene/DemoToolkit.h"
#include "shell/DispatcherTimer.h"

namespace dots {

namespace {

struct Curve {
  const char* name;
  // Makes a new easing object on each call, because the caller sets the mode on it and hands it to
  // one animation.
  std::function<std::shared_ptr<EasingFunctionBase>()> make;
};

// The list is built on the first call and lives until the program ends, so references into it stay
// valid.
const std::vector<Curve>& Curves() {
  static const std::vector<Curve> curves = {
      {"Linear", [] { return std::make_shared<Linear>(); }},
      {"QuadraticEase", [] { return std::make_shared<QuadraticEase>(); }},
      {"CubicEase", [] { return std::make_shared<CubicEase>(); }},
      {"QuarticEase", [] { return std::make_shared<QuarticEase>(); }},
      {"QuinticEase", [] { return std::make_shared<QuinticEase>(); }},
      {"SineEase", [] { return std::make_shared<SineEase>(); }},
      {"CircleEase", [] { return std::make_shared<CircleEase>(); }},
      {"ExponentialEase", [] { return std::make_shared<ExponentialEase>(); }},
      {"BackEase", [] { return std::make_shared<BackEase>(); }},
      {"ElasticEase", [] { return std::make_shared<ElasticEase>(); }},
      {"BounceEase", [] { return std::make_shared<BounceEase>(); }},
  };
  return curves;
}

}  // namespace

DemoScene* DemoScene::Build() {
  platform::Application::Current().SetTargetFrameRate(60);
  platform::SceneObject* root = platform::SceneObject::Create("Demo");
  platform::SceneObject::Create("UI Root", root)->AddComponent<DemoToolkit>();
  return root->AddComponent<DemoScene>();
}

void DemoScene::Start() {
  _timer = Owner().AddComponent<DispatcherTimer>();
  _timer->IntervalMilliseconds = IntervalMilliseconds;
  _timer->IsLooped = true;
  _timer->Tick.Add(*this, "demo", [this](platform::Object*, const platform::EventArgs&) { AnimateNextCurve(); });
  _timer->Begin();
  platform::Log::Info("Demo started: one easing curve per second");
}

void DemoScene::AnimateNextCurve() {
  const Curve& curve = Curves()[_nextCurve];
  // Wraps round after the last of the eleven curves: index 10 is followed by 0.
  _nextCurve = (_nextCurve + 1) % Curves().size();

  // Shared by the two handlers below, which keep the samples alive after this function has
  // returned.
  auto samples = std::make_shared<std::vector<float>>();
  auto animation = std::make_shared<DoubleAnimation>();
  animation->From = 0;
  animation->To = 1;
  // At 0.8 seconds against the timer's 1 second, a curve normally finishes before the next one
  // starts.
  animation->Duration = platform::TimeSpan::FromSeconds(AnimationSeconds);
  auto easing = curve.make();
  easing->SetEasingMode(EasingMode::EaseOut);
  animation->SetEasingFunction(easing);
  animation->Tick.Add([samples](const AnimationValue& value) { samples->push_back(std::get<float>(value)); });

  Storyboard* storyboard = Owner().AddComponent<Storyboard>();
  storyboard->Children.push_back(animation);
  storyboard->Completed.Add([samples, name = std::string(curve.name)](platform::Object*, const platform::EventArgs&) {
    std::string line = name + " (EaseOut), every fifth frame:";
    // At 60 frames a second, 0.8 seconds gives about 48 samples, so the line holds about ten
    // values.
    for (std::size_t i = 0; i < samples->size(); i += 5) {
      // Overshooting curves can pass 1, but a value such as " 1.100" still fits easily; snprintf
      // would cut a longer one short.
      char value[16];
      std::snprintf(value, sizeof value, " %.3f", (*samples)[i]);
      line += value;
    }
    char last[16];
    // Printed separately because the stride of five can miss the final sample: of 48, the loop
    // stops at index 45. Without samples it prints 0.000.
    std::snprintf(last, sizeof last, " end %.3f", samples->empty() ? 0.0f : samples->back());
    platform::Log::Info(line + last);
  });
  storyboard->Begin();
}

}  // namespace dots
