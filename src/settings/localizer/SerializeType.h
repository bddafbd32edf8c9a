#pragma once

#include <cstdint>
#include <string>

namespace dots {

// The kinds of value a ComponentLockalizer can write; the numbers are stored
// with the scene and must not change.
enum class SerializeType : std::int32_t {
  Int = 0,
  Boolean = 1,
  Color = 2,
  Object = 3,
  Vector2 = 4,
  Vector3 = 5,
  Vector4 = 6,
  Float = 7,
  String = 8,
  Enum = 9,
  Curve = 10,
};

// The kind's name, or "SerializeType(n)" for a number that is no kind.
std::string SerializeTypeName(SerializeType type);

}  // namespace dots
