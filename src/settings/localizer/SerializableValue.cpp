/*
 * Converts between the scene's flat record, which has a field for each kind, and a variant that
 * holds just the selected one. Value reads Type and copies out the matching field, KindOf recovers
 * the kind from the variant's index, and the Of overloads go the other way, setting Type and the
 * matching field together so that the two agree. A new kind needs a case in Value, an alternative
 * in Tagged and an Of overload, with the alternatives kept in enum order.
 */
#include "settings/localizer/SerializableValue.h"

namespace dots {

SerializableValue::Tagged SerializableValue::Value() const {
  switch (Type) {
    case SerializeType::Int:
      return IntValue;
    case SerializeType::Boolean:
      return BooleanValue;
    case SerializeType::Color:
      return ColorValue;
    case SerializeType::Object:
      return ObjectValue;
    case SerializeType::Vector2:
      return Vector2Value;
    case SerializeType::Vector3:
      return Vector3Vaulue;
    case SerializeType::Vector4:
      return Vector4Value;
    case SerializeType::Float:
      return FloatValue;
    case SerializeType::String:
      return StringValue;
    case SerializeType::Enum:
      return EnumValue;
    case SerializeType::Curve:
      return CurveValue;
  }
  // Reached when Type holds a number outside the enum, such as 11; KindOf then gives no kind for
  // the result.
  return std::monostate{};
}

std::optional<SerializeType> KindOf(const SerializableValue::Tagged& value) {
  if (value.index() == 0) return std::nullopt;
  // Index 0 is monostate, so the kinds start at 1: a float sits at index 8, and 8 - 1 = 7 is
  // SerializeType::Float.
  return static_cast<SerializeType>(value.index() - 1);
}

namespace {
SerializableValue Typed(SerializeType type) {
  SerializableValue value;
  value.Type = type;
  return value;
}
}  // namespace

SerializableValue SerializableValue::Of(std::int32_t value) {
  SerializableValue v = Typed(SerializeType::Int);
  v.IntValue = value;
  return v;
}
SerializableValue SerializableValue::Of(bool value) {
  SerializableValue v = Typed(SerializeType::Boolean);
  v.BooleanValue = value;
  return v;
}
SerializableValue SerializableValue::Of(const platform::Color& value) {
  SerializableValue v = Typed(SerializeType::Color);
  v.ColorValue = value;
  return v;
}
SerializableValue SerializableValue::Of(platform::Ref<platform::Object> value) {
  SerializableValue v = Typed(SerializeType::Object);
  v.ObjectValue = std::move(value);
  return v;
}
SerializableValue SerializableValue::Of(const platform::Vector2& value) {
  SerializableValue v = Typed(SerializeType::Vector2);
  v.Vector2Value = value;
  return v;
}
SerializableValue SerializableValue::Of(const platform::Vector3& value) {
  SerializableValue v = Typed(SerializeType::Vector3);
  v.Vector3Vaulue = value;
  return v;
}
SerializableValue SerializableValue::Of(const platform::Vector4& value) {
  SerializableValue v = Typed(SerializeType::Vector4);
  v.Vector4Value = value;
  return v;
}
SerializableValue SerializableValue::Of(float value) {
  SerializableValue v = Typed(SerializeType::Float);
  v.FloatValue = value;
  return v;
}
SerializableValue SerializableValue::Of(std::string value) {
  SerializableValue v = Typed(SerializeType::String);
  v.StringValue = std::move(value);
  return v;
}
// The type is written dots::EnumValue because inside the class plain EnumValue names the data
// member.
SerializableValue SerializableValue::Of(dots::EnumValue value) {
  SerializableValue v = Typed(SerializeType::Enum);
  v.EnumValue = std::move(value);
  return v;
}
SerializableValue SerializableValue::Of(AnimationCurve value) {
  SerializableValue v = Typed(SerializeType::Curve);
  v.CurveValue = std::move(value);
  return v;
}

}  // namespace dots
