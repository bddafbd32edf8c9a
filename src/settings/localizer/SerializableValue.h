#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "animation/AnimationCurve.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "settings/EnumValue.h"
#include "settings/localizer/SerializeType.h"

namespace dots {

// One value of any of the eleven kinds, as the scene stores it: every field
// is there, and only the one that Type names means anything.
struct SerializableValue {
  // The value of the field Type names; monostate for a Type that is no kind.
  // The alternatives follow SerializeType's order, one place after it.
  using Tagged = std::variant<std::monostate, std::int32_t, bool, platform::Color, platform::Ref<platform::Object>,
                              platform::Vector2, platform::Vector3, platform::Vector4, float, std::string,
                              dots::EnumValue, AnimationCurve>;

  bool BooleanValue = false;
  platform::Color ColorValue;
  AnimationCurve CurveValue;
  dots::EnumValue EnumValue;
  float FloatValue = 0.0f;
  std::int32_t IntValue = 0;
  platform::Ref<platform::Object> ObjectValue;
  std::string StringValue;
  SerializeType Type = SerializeType::Int;
  platform::Vector2 Vector2Value;
  platform::Vector3 Vector3Vaulue;
  platform::Vector4 Vector4Value;

  Tagged Value() const;

  // A value of one kind, for code that builds scenes.
  static SerializableValue Of(std::int32_t value);
  static SerializableValue Of(bool value);
  static SerializableValue Of(const platform::Color& value);
  static SerializableValue Of(platform::Ref<platform::Object> value);
  static SerializableValue Of(const platform::Vector2& value);
  static SerializableValue Of(const platform::Vector3& value);
  static SerializableValue Of(const platform::Vector4& value);
  static SerializableValue Of(float value);
  static SerializableValue Of(std::string value);
  static SerializableValue Of(const char* value) { return Of(std::string(value)); }
  static SerializableValue Of(dots::EnumValue value);
  static SerializableValue Of(AnimationCurve value);
};

// The kind a tagged value holds; none for monostate.
std::optional<SerializeType> KindOf(const SerializableValue::Tagged& value);

}  // namespace dots
