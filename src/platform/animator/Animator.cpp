/*
 * Plays a controller's states on its owner and the objects below it. Each LateUpdate runs Step,
 * which advances the time, raises the clip events it passes, takes at most one triggered
 * transition and writes the pose. Handlers of those events may call Play or SetController in
 * mid-step. Each such change of state raises _entries, by which RaiseEventsUpTo notices it and
 * tells its callers to stop working on the old state.
 */
#include "platform/animator/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace dots::platform {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  // The state and the bindings point into the old controller, so they are dropped with it.
  // _entries rises even when the new controller is null, so that an event loop under way stops.
  _state = nullptr;
  _bindings.clear();
  _triggers.clear();
  ++_entries;
  if (_controller == nullptr) return;
  if (const AnimatorState* initial = _controller->FindState(_controller->defaultState)) {
    Enter(*initial);
    _enteredSinceStep = true;
  }
}

void Animator::SetTrigger(std::string_view name) {
  if (_controller == nullptr || !_controller->UsesTrigger(name)) {
    WarnOnce("trigger " + std::string(name),
             Describe() + ": no transition uses the trigger \"" + std::string(name) + "\"");
  }
  // Stored once however often it is set, and kept until a transition takes it, ResetTrigger
  // removes it or the controller changes.
  if (!IsTriggerSet(name)) _triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(_triggers, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

void Animator::Play(std::string_view stateName) {
  const AnimatorState* state = _controller != nullptr ? _controller->FindState(stateName) : nullptr;
  if (state == nullptr) {
    WarnOnce("state " + std::string(stateName), Describe() + ": no state named \"" + std::string(stateName) +
                                                    "\" to play; it goes on as it was");
    return;
  }
  // Playing the current state again restarts it from 0.
  Enter(*state);
  _enteredSinceStep = true;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return _state != nullptr ? _state->name : none;
}

void Animator::LateUpdate() { Step(Time::Current().DeltaTime()); }

void Animator::Step(float deltaTime) {
  if (_state == nullptr) return;
  const std::shared_ptr<const AnimatorController> keep = _controller;  // a handler may set another
  if (_enteredSinceStep) {
    // A state entered since the last step shows its first pose now and runs from the next.
    _enteredSinceStep = false;
    RaiseEventsUpTo(0.0f);
  } else {
    Advance(deltaTime);
  }
  // A handler may have set a null controller, which leaves no state to go on with.
  if (_state == nullptr) return;
  if (const AnimatorTransition* transition = FindTransition(false)) {
    // Used up before the new state's events are raised, so a handler that sets the same trigger
    // again keeps it for the next step.
    ResetTrigger(transition->trigger);
    Enter(*_controller->FindState(transition->to));
    RaiseEventsUpTo(0.0f);
  }
  if (_state != nullptr) Sample();
}

// Returns false when a handler changed the state, after which the caller's `clip`, `length` and
// `time` no longer apply.
bool Animator::Advance(float seconds) {
  for (int hops = 0;; ++hops) {
    const AnimationClip* clip = _state->clip.get();
    const float speed = _state->speed;
    const float length = clip != nullptr ? clip->length : 0.0f;
    float time = _time + seconds * speed;
    if (clip != nullptr && clip->loop) {
      // With a length of 0.5, a time of 1.2 takes two passes and leaves 0.2, raising the remaining
      // events of each pass.
      for (int passes = 0; time >= length; ++passes) {
        if (!RaiseEventsUpTo(length)) return false;
        time -= length;
        _nextEvent = 0;
        // Bounds the work after a long frame: fmod cuts off the passes beyond the limit without
        // raising their events.
        if (passes + 1 >= MaxPassesPerStep) {
          time = std::fmod(time, length);
          break;
        }
      }
      _time = time;
      return RaiseEventsUpTo(time);
    }
    if (time < length) {
      _time = time;
      return RaiseEventsUpTo(time);
    }
    // An ended state comes here again at each step: the time stays at the end, and _nextEvent
    // keeps its events from being raised twice.
    _time = length;
    if (!RaiseEventsUpTo(length)) return false;
    _ended = true;
    const AnimatorTransition* next = FindTransition(true);
    // The limit stops states of no length that lead to each other from looping for ever. Time left
    // over is turned back from clip time to seconds: 0.1 past the end at speed 2 is 0.05 s.
    if (next == nullptr || hops >= MaxEndTransitionsPerStep) return true;
    // What the step had left after the clip's end runs on in the next state.
    seconds = speed > 0.0f ? (time - length) / speed : 0.0f;
    Enter(*_controller->FindState(next->to));
    if (!RaiseEventsUpTo(0.0f)) return false;
  }
}

bool Animator::RaiseEventsUpTo(float time) {
  if (_state == nullptr || _state->clip == nullptr) return true;
  const std::shared_ptr<const AnimationClip> clip = _state->clip;
  const std::uint64_t entry = _entries;
  while (_nextEvent < clip->events.size() && clip->events[_nextEvent].time <= time) {
    // The index moves on before Raise: a handler that enters a state resets it to 0, and counting
    // up afterwards would skip that state's first event.
    const std::string name = clip->events[_nextEvent++].name;
    ClipEvent.Raise(name);
    if (_entries != entry) return false;  // a handler played another state
  }
  return true;
}

const AnimatorTransition* Animator::FindTransition(bool onClipEnd) const {
  for (const AnimatorTransition& transition : _controller->transitions) {
    if (onClipEnd) {
      if (transition.trigger.empty() && transition.from == _state->name) return &transition;
    } else if (!transition.trigger.empty() && (transition.from.empty() || transition.from == _state->name) &&
               IsTriggerSet(transition.trigger)) {
      return &transition;
    }
  }
  return nullptr;
}

// Looks up each curve's object once, so a later change below the owner counts only from the next
// entry. `state` has to belong to _controller, as only its address is kept.
void Animator::Enter(const AnimatorState& state) {
  _state = &state;
  _time = 0.0f;
  _nextEvent = 0;
  _ended = false;
  ++_entries;
  _bindings.clear();
  if (state.clip != nullptr) {
    for (const ClipCurve& curve : state.clip->curves) {
      SceneObject* target = curve.path.empty() ? &Owner() : Owner().Find(curve.path);
      const bool usable = target != nullptr && (curve.property != AnimatedProperty::Alpha ||
                                                target->GetComponent<ui::UIWidget>() != nullptr) &&
                          (curve.property != AnimatedProperty::Sprite || target->GetComponent<ui::UISprite>() != nullptr);
      if (!usable) {
        WarnOnce("curve " + state.clip->name + "/" + curve.path,
                 Describe() + ": clip \"" + state.clip->name + "\" drives \"" + curve.path +
                     "\", which is not below it or has nothing to animate there; that curve is left out");
        continue;
      }
      _bindings.push_back({&curve, target});
    }
  }
  Sample();
}

void Animator::Sample() {
  for (const Binding& binding : _bindings) {
    // The object may have been destroyed since Enter; its curve is then skipped.
    if (SceneObject* target = binding.target.Get()) AnimationClip::Apply(*binding.curve, *target, _time);
  }
}

// The keys outlive a change of controller, so each is logged once per animator.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
  if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
  _warned.push_back(key);
  Log::Warning(text);
}

std::string Animator::Describe() const { return "Animator on \"" + Owner().Name() + "\""; }

}  // namespace dots::platform
