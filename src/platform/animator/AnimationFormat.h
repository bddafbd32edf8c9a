#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/animator/AnimationClip.h"
#include "platform/animator/AnimatorController.h"

namespace dots::platform {

// The data form of clips and controllers (files under assets/Animations/).
// The caller parses the text; this reads the values and checks them.
//
// A clip:
//   {"length": 0.6, "loop": false,
//    "curves": [{"path": "Hand", "property": "scale", "interpolation": "linear",
//                "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.6, "value": 0.8}]}],
//    "events": [{"time": 0.6, "name": "Taken"}]}
// with property position ([x, y] or [x, y, z]), scale (the same, or one number
// for all axes), rotation (degrees about z), alpha (a number) or sprite (a
// name; always stepped), interpolation linear (default) or step.
//
// A controller:
//   {"defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Animations/Hand/Idle", "speed": 1}],
//    "transitions": [{"to": "Press", "trigger": "Press"}, {"from": "Press", "to": "Hold"}]}
// where a transition without "from" leaves any state and one without
// "trigger" is taken when the clip of "from" ends.
class AnimationFormat {
 public:
  static constexpr float MaxLength = 3600.0f;  // seconds; longer is a mistake in the data

  // None, with one error naming `source`, when the clip cannot be played. An
  // event outside the clip is left out with a warning.
  static std::shared_ptr<const AnimationClip> ReadClip(const nlohmann::json& data, std::string_view source);

  // The clip of a state's path; none when it cannot be had (the source said why).
  using ClipSource = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;
  // None, with one error, when the data is not a controller with states. A
  // transition naming a state that does not exist is left out with a warning;
  // a state whose clip cannot be had stays, without a clip.
  static std::shared_ptr<const AnimatorController> ReadController(const nlohmann::json& data, std::string_view source,
                                                                  const ClipSource& clips);
};

}  // namespace dots::platform
