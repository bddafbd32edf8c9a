/*
 * Turns parsed JSON into checked clips and controllers. The helpers throw a Refusal at the first
 * value that cannot be used; ReadClip and ReadController catch it, log it and return null, so no
 * half-read result gets out. Lesser faults, such as an event outside the clip, cost only that
 * entry and a warning. The order of reading matters: a clip's length comes before the curves and
 * events that are checked against it, and a controller's states come before the default state and
 * transitions that name them.
 */
#include "platform/animator/AnimationFormat.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace dots::platform {

namespace {

using nlohmann::json;

// Why a clip or controller cannot be used; caught where the reading starts.
struct Refusal {
  // The middle of a log line: the catch puts the source in front of it and the consequence after
  // it.
  std::string problem;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Drops the trailing zeros of to_string, then a bare point: 0.6 goes from "0.600000" to "0.6 s",
// and 2 from "2.000000" through "2." to "2 s".
std::string Seconds(float seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + " s";
}

// The range is checked on the double, before narrowing, so a value such as 1e300 is refused and
// never reaches the cast to float.
float Number(const json& value, const std::string& what) {
  if (!value.is_number()) throw Refusal{what + " is not a number"};
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > 1e9) throw Refusal{what + " is out of range"};
  return static_cast<float>(number);
}

// Null means the member is absent. A member that is present with a JSON null still gives a
// pointer, and the callers' type checks then refuse it. The pointer leads into `object` and is
// valid no longer than that.
const json* Member(const json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() ? &*found : nullptr;
}

// A missing property, one that is not text and an unknown name all end in the same refusal. The
// comparison is exact, so "Scale" is not "scale".
AnimatedProperty PropertyOf(const json* value, const std::string& what) {
  static constexpr std::pair<std::string_view, AnimatedProperty> Names[] = {
      {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
      {"rotation", AnimatedProperty::Rotation}, {"alpha", AnimatedProperty::Alpha},
      {"sprite", AnimatedProperty::Sprite}};
  if (value != nullptr && value->is_string()) {
    for (const auto& [name, property] : Names) {
      if (value->get_ref<const std::string&>() == name) return property;
    }
  }
  throw Refusal{what + " has no property position, scale, rotation, alpha or sprite"};
}

// Only an absent member falls back to linear; a misspelt one is refused, so the mistake shows up
// in the log instead of as a wrong motion.
KeyInterpolation InterpolationOf(const json* value, const std::string& what) {
  if (value == nullptr) return KeyInterpolation::Linear;
  if (value->is_string() && value->get_ref<const std::string&>() == "linear") return KeyInterpolation::Linear;
  if (value->is_string() && value->get_ref<const std::string&>() == "step") return KeyInterpolation::Stepped;
  throw Refusal{what + " has an interpolation other than \"linear\" or \"step\""};
}

// A key's value in the shape its property takes.
void ReadValue(const json* value, AnimatedProperty property, AnimationKey& key, const std::string& what) {
  if (value == nullptr) throw Refusal{what + " has no value"};
  switch (property) {
    case AnimatedProperty::Sprite:
      if (!value->is_string()) throw Refusal{what + " is not a sprite name"};
      key.sprite = value->get<std::string>();
      return;
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Alpha:
      key.value = Vector3(Number(*value, what), 0.0f, 0.0f);
      return;
    case AnimatedProperty::Scale:
      // One number scales all axes, so 0.8 becomes (0.8, 0.8, 0.8). Anything else falls through to
      // the array form shared with position.
      if (value->is_number()) {
        const float all = Number(*value, what);
        key.value = Vector3(all, all, all);
        return;
      }
      [[fallthrough]];
    case AnimatedProperty::Position: {
      if (!value->is_array() || value->size() < 2 || value->size() > 3) throw Refusal{what + " is not [x, y] or [x, y, z]"};
      // The default z depends on the property: [2, 3] becomes (2, 3, 1) as a scale, which leaves z
      // unscaled, and (2, 3, 0) as a position.
      const float z = value->size() == 3 ? Number((*value)[2], what) : (property == AnimatedProperty::Scale ? 1.0f : 0.0f);
      key.value = Vector3(Number((*value)[0], what), Number((*value)[1], what), z);
      return;
    }
  }
}

ClipCurve ReadCurve(const json& data, float length, const std::string& what) {
  if (!data.is_object()) throw Refusal{what + " is not an object"};
  ClipCurve curve;
  if (const json* path = Member(data, "path")) {
    if (!path->is_string()) throw Refusal{what + " has a path that is not text"};
    curve.path = path->get<std::string>();
  }
  // Read before the keys, because the property decides which form of value ReadValue accepts.
  curve.property = PropertyOf(Member(data, "property"), what);
  curve.interpolation = InterpolationOf(Member(data, "interpolation"), what);
  const json* keys = Member(data, "keys");
  if (keys == nullptr || !keys->is_array() || keys->empty()) throw Refusal{what + " has no keys"};
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const json& entry = (*keys)[i];
    const std::string keyWhat = "key " + std::to_string(i) + " of " + what;
    if (!entry.is_object()) throw Refusal{keyWhat + " is not an object"};
    const json* time = Member(entry, "time");
    if (time == nullptr) throw Refusal{keyWhat + " has no time"};
    AnimationKey key;
    key.time = Number(*time, keyWhat + "'s time");
    // Both ends are allowed: in a clip of 0.6 s a key may lie at 0 and at 0.6.
    if (key.time < 0.0f || key.time > length) {
      throw Refusal{keyWhat + " is at " + Seconds(key.time) + ", outside the clip's " + Seconds(length)};
    }
    // Evaluate finds its keys by binary search and needs them in time order. Equal times pass, and
    // make the value jump at that moment.
    if (!curve.keys.empty() && key.time < curve.keys.back().time) throw Refusal{keyWhat + " comes before the key ahead of it"};
    ReadValue(Member(entry, "value"), curve.property, key, keyWhat);
    curve.keys.push_back(std::move(key));
  }
  return curve;
}

// Events may stand in any order in the data, unlike keys, and are sorted at the end. A malformed
// event refuses the whole clip, while a well-formed one outside the length is merely dropped.
void ReadEvents(const json* data, AnimationClip& clip, std::string_view source) {
  if (data == nullptr) return;
  if (!data->is_array()) throw Refusal{"\"events\" is not an array"};
  for (std::size_t i = 0; i < data->size(); ++i) {
    const json& entry = (*data)[i];
    const std::string what = "event " + std::to_string(i);
    const json* name = entry.is_object() ? Member(entry, "name") : nullptr;
    const json* time = entry.is_object() ? Member(entry, "time") : nullptr;
    if (name == nullptr || !name->is_string() || name->get_ref<const std::string&>().empty() || time == nullptr) {
      throw Refusal{what + " is not an object with a name and a time"};
    }
    ClipEvent event{Number(*time, what + "'s time"), name->get<std::string>()};
    if (event.time < 0.0f || event.time > clip.length) {
      Log::Warning("Animation clip " + Quoted(source) + ": event " + Quoted(event.name) + " at " + Seconds(event.time) +
                   " lies outside the clip's " + Seconds(clip.length) + "; it is left out");
      continue;
    }
    clip.events.push_back(std::move(event));
  }
  // Stable, so events at the same time keep their order in the data, which is also the order
  // Animator raises them in.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

// Empty text is refused like missing text. ReadController relies on this: an empty `from` or
// `trigger` in a transition can then only mean that the member was absent.
std::string Text(const json& object, const char* name, const std::string& what) {
  const json* value = Member(object, name);
  if (value == nullptr || !value->is_string() || value->get_ref<const std::string&>().empty()) {
    throw Refusal{what + " has no \"" + name + "\" text"};
  }
  return value->get<std::string>();
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationFormat::ReadClip(const json& data, std::string_view source) {
  try {
    if (!data.is_object()) throw Refusal{"the data is not an object"};
    auto clip = std::make_shared<AnimationClip>();
    // The name is the part after the last slash: "Animations/Hand/Idle" gives "Idle", and a source
    // without a slash is taken whole.
    const auto slash = source.rfind('/');
    clip->name = std::string(slash == std::string_view::npos ? source : source.substr(slash + 1));
    const json* length = Member(data, "length");
    if (length == nullptr) throw Refusal{"it has no length"};
    clip->length = Number(*length, "the length");
    if (clip->length < 0.0f || clip->length > MaxLength) {
      throw Refusal{"its length " + Seconds(clip->length) + " is not between 0 and " + Seconds(MaxLength)};
    }
    if (const json* loop = Member(data, "loop")) {
      if (!loop->is_boolean()) throw Refusal{"\"loop\" is not true or false"};
      clip->loop = loop->get<bool>();
    }
    // Animator::Advance takes the length off the time once per pass. A length of 0 would never
    // bring the time down, and the fmod by it that follows has no usable result.
    if (clip->loop && clip->length <= 0.0f) throw Refusal{"a looping clip needs a length above 0"};
    if (const json* curves = Member(data, "curves")) {
      if (!curves->is_array()) throw Refusal{"\"curves\" is not an array"};
      for (std::size_t i = 0; i < curves->size(); ++i) {
        clip->curves.push_back(ReadCurve((*curves)[i], clip->length, "curve " + std::to_string(i)));
      }
    }
    ReadEvents(Member(data, "events"), *clip, source);
    return clip;
  } catch (const Refusal& refusal) {
    Log::Error("Animation clip " + Quoted(source) + ": " + refusal.problem + "; it is not played");
    return nullptr;
  }
}

std::shared_ptr<const AnimatorController> AnimationFormat::ReadController(const json& data, std::string_view source,
                                                                         const ClipSource& clips) {
  try {
    if (!data.is_object()) throw Refusal{"the data is not an object"};
    const json* states = Member(data, "states");
    if (states == nullptr || !states->is_array() || states->empty()) throw Refusal{"it has no states"};
    auto controller = std::make_shared<AnimatorController>();
    for (std::size_t i = 0; i < states->size(); ++i) {
      const json& entry = (*states)[i];
      const std::string what = "state " + std::to_string(i);
      if (!entry.is_object()) throw Refusal{what + " is not an object"};
      AnimatorState state;
      state.name = Text(entry, "name", what);
      // States are looked up by name, so a second one of the same name could not be told from the
      // first. The check runs before this state is added, or it would find itself.
      if (controller->FindState(state.name) != nullptr) throw Refusal{"two states are named " + Quoted(state.name)};
      if (const json* speed = Member(entry, "speed")) {
        state.speed = Number(*speed, what + "'s speed");
        // A speed of 0 is allowed and holds a clip of some length at its start. A negative one is
        // refused, as Advance only steps forward through the events.
        if (state.speed < 0.0f) throw Refusal{what + "'s speed is below 0"};
      }
      if (Member(entry, "clip") != nullptr) {
        const std::string path = Text(entry, "clip", what);
        // The clip may stay null. Advance counts such a state as 0 s long, so it ends at its first
        // advance and can still be left by a transition without a trigger.
        if (clips) state.clip = clips(path);
      }
      controller->states.push_back(std::move(state));
    }
    // The first state is the default unless the data names another, so a controller that is
    // returned has a default state that exists.
    controller->defaultState = controller->states.front().name;
    if (const json* initial = Member(data, "defaultState")) {
      if (!initial->is_string() || controller->FindState(initial->get_ref<const std::string&>()) == nullptr) {
        throw Refusal{"its default state is not one of its states"};
      }
      controller->defaultState = initial->get<std::string>();
    }
    if (const json* transitions = Member(data, "transitions")) {
      if (!transitions->is_array()) throw Refusal{"\"transitions\" is not an array"};
      for (std::size_t i = 0; i < transitions->size(); ++i) {
        const json& entry = (*transitions)[i];
        const std::string what = "transition " + std::to_string(i);
        if (!entry.is_object()) throw Refusal{what + " is not an object"};
        AnimatorTransition transition;
        transition.to = Text(entry, "to", what);
        if (Member(entry, "from") != nullptr) transition.from = Text(entry, "from", what);
        if (Member(entry, "trigger") != nullptr) transition.trigger = Text(entry, "trigger", what);
        // Checked after the whole list of states is read, so the order of the states does not
        // matter here. Animator dereferences FindState(to) without a null check, so a transition
        // with an unknown target must not get in.
        const bool known = controller->FindState(transition.to) != nullptr &&
                           (transition.from.empty() || controller->FindState(transition.from) != nullptr);
        if (!known) {
          Log::Warning("Animator controller " + Quoted(source) + ": " + what + " names a state it does not have; " +
                       "it is left out");
          continue;
        }
        // FindTransition could never pick such an entry: the search at a clip's end needs a
        // matching `from`, and the other search needs a trigger.
        if (transition.from.empty() && transition.trigger.empty()) {
          Log::Warning("Animator controller " + Quoted(source) + ": " + what +
                       " leaves any state without a trigger; it is left out");
          continue;
        }
        // The order of the data is kept and acts as priority, since FindTransition returns the
        // first match.
        controller->transitions.push_back(std::move(transition));
      }
    }
    return controller;
  } catch (const Refusal& refusal) {
    Log::Error("Animator controller " + Quoted(source) + ": " + refusal.problem + "; it is not used");
    return nullptr;
  }
}

}  // namespace dots::platform
