#pragma once

#include <variant>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace dots {

// The current value an animation hands to its Tick handlers; the alternative
// follows the animation's kind. Read it with std::get<float>(value) and so on.
using AnimationValue =
    std::variant<float, platform::Vector2, platform::Vector3, platform::Vector4, platform::Quaternion>;

}  // namespace dots
