/*
 * Turns a kind into text for messages, which must stay readable for a bad number too, so unknown
 * values also yield a text.
 */
#include "settings/localizer/SerializeType.h"

namespace dots {

std::string SerializeTypeName(SerializeType type) {
  switch (type) {
    case SerializeType::Int:
      return "Int";
    case SerializeType::Boolean:
      return "Boolean";
    case SerializeType::Color:
      return "Color";
    case SerializeType::Object:
      return "Object";
    case SerializeType::Vector2:
      return "Vector2";
    case SerializeType::Vector3:
      return "Vector3";
    case SerializeType::Vector4:
      return "Vector4";
    case SerializeType::Float:
      return "Float";
    case SerializeType::String:
      return "String";
    case SerializeType::Enum:
      return "Enum";
    case SerializeType::Curve:
      return "Curve";
  }
  // A number outside the enum keeps its value in the text: 12 gives "SerializeType(12)".
  return "SerializeType(" + std::to_string(static_cast<std::int32_t>(type)) + ")";
}

}  // namespace dots
