#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animator/AnimationClip.h"

namespace dots::platform {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: the state ends as soon as it starts
  float speed = 1.0f;
};

// A move to `to`: when `trigger` is set (and is taken), or with no trigger
// when the clip of `from` has ended. `from` empty: from any state.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string trigger;
};

// The states an animator can be in and the ways between them. Shared, never
// changed once made (AnimationFormat checks the names it refers to).
class AnimatorController {
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // the first that applies is taken
  std::string defaultState;                     // where an animator starts

  const AnimatorState* FindState(std::string_view name) const {
    for (const AnimatorState& state : states) {
      if (state.name == name) return &state;
    }
    return nullptr;
  }
  bool UsesTrigger(std::string_view trigger) const {
    for (const AnimatorTransition& transition : transitions) {
      if (!trigger.empty() && transition.trigger == trigger) return true;
    }
    return false;
  }
};

}  // namespace dots::platform
