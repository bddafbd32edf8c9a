#include "platform/prefs/Preferences.h"

#include <stdexcept>

#include "platform/core/ServiceSlot.h"

namespace dots::platform {

Preferences& Preferences::Current() {
  Preferences* preferences = ServiceSlot<Preferences>::Get();
  if (preferences == nullptr) throw std::logic_error("no Engine is running");
  return *preferences;
}

}  // namespace dots::platform
