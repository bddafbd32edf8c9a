#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animator/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace dots::platform {

// Plays the states of a controller on its object and the objects below it.
// It steps after the frame's Update (in LateUpdate), so a trigger set or a
// state played in Update shows in the same frame. A state starts at its
// clip's time 0; a looping clip runs until a transition leaves it, any
// other clip holds its last pose and has ended. An event is raised once per
// pass of its clip, in the first step whose clip time is at or past it, also
// when one step passes several; a state left for another (a trigger, Play)
// raises none of its later events.
class Animator : public Component {
 public:
  // Sets the controller and starts its default state; none stops playing.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

  // A trigger stays set until a transition takes it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Starts the named state from its beginning, at once; an unknown name is
  // reported once and changes nothing.
  void Play(std::string_view stateName);
  // Empty before a controller is set.
  const std::string& CurrentStateName() const;
  // Seconds into the current pass of the state's clip.
  float CurrentStateTime() const { return _time; }
  // The current state's clip does not loop and has reached its end.
  bool HasClipEnded() const { return _ended; }

  // The name of each clip event as it happens.
  Event<const std::string&> ClipEvent;

  // How many clip ends one step may follow into the next state, and how many
  // passes of a looping clip it may raise events for.
  static constexpr int MaxEndTransitionsPerStep = 8;
  static constexpr int MaxPassesPerStep = 16;

 protected:
  void LateUpdate() override;

 private:
  struct Binding {
    const ClipCurve* curve;
    Ref<SceneObject> target;
  };

  void Step(float deltaTime);
  void Enter(const AnimatorState& state);
  // Advances the current state's clock, raising its events; false when a
  // handler left the state meanwhile.
  bool Advance(float seconds);
  bool RaiseEventsUpTo(float time);
  // A transition of the current state's clip end, or one whose trigger is set.
  const AnimatorTransition* FindTransition(bool onClipEnd) const;
  void Sample();
  void WarnOnce(const std::string& key, const std::string& text);
  std::string Describe() const;

  std::shared_ptr<const AnimatorController> _controller;
  const AnimatorState* _state = nullptr;  // inside _controller
  std::vector<Binding> _bindings;
  std::vector<std::string> _triggers;
  std::vector<std::string> _warned;
  float _time = 0.0f;
  std::size_t _nextEvent = 0;
  std::uint64_t _entries = 0;  // counts state entries, so a raise notices a handler's Play
  bool _ended = false;
  bool _enteredSinceStep = false;
};

}  // namespace dots::platform
