/*
 * Finds the running engine's store, throwing when there is none, and builds a saturating add on
 * the virtual accessors.
 */
#include "platform/prefs/Preferences.h"

#include <climits>
#include <stdexcept>

#include "platform/core/ServiceSlot.h"

namespace dots::platform {

Preferences& Preferences::Current() {
  Preferences* preferences = ServiceSlot<Preferences>::Get();
  if (preferences == nullptr) throw std::logic_error("no Engine is running");
  return *preferences;
}

int Preferences::AddToInt(std::string_view key, int delta) {
  const int value = SaturatingAdd(GetInt(key, 0), delta);
  SetInt(key, value);
  Save();
  return value;
}

int Preferences::SaturatingAdd(int a, int b) {
  // Widened first, since int overflow is undefined: INT_MAX + 1 becomes 2147483648 here and is
  // held at 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace dots::platform
