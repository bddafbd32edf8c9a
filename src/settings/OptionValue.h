#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/system/DateTime.h"

namespace dots {

// A settings value that carries its kind. The 64-bit integer and the double
// are here so that callers can pass them; the settings store ignores them.
using OptionValue = std::variant<std::monostate, std::int16_t, std::int32_t, float, std::string, bool, char16_t,
                                 platform::DateTime, std::int64_t, double>;

}  // namespace dots
