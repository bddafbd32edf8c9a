#pragma once

#include <cstdint>

#include "input/PointerActionEnum.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dots {

// One finger, or the mouse (id -1), in one frame. Positions are screen
// pixels with the origin at the bottom-left; z is 0.
class Pointer {
 public:
  static constexpr std::int32_t MouseId = -1;

  Pointer(std::int32_t id, PointerActionEnum action, platform::Vector3 position, platform::Vector2 delta)
      : _action(action), _id(id), _position(position), _delta(delta) {}

  std::int32_t Id() const { return _id; }
  PointerActionEnum Action() const { return _action; }
  platform::Vector3 Position() const { return _position; }
  platform::Vector2 Delta() const { return _delta; }

  bool operator==(const Pointer&) const = default;

 private:
  PointerActionEnum _action;
  std::int32_t _id;
  platform::Vector3 _position;
  platform::Vector2 _delta;
};

}  // namespace dots
