/*
 * Holds the process's current activity in one slot that Current and SetCurrent share, and has the
 * engine core empty it on reset.
 */
#include "platform/backend/host/HostActivity.h"

#include <algorithm>

#include "platform/core/EngineCore.h"

namespace dots::platform {

namespace {

// A function-local static is built on first use, so it is ready whichever file's static
// initialisers run first.
std::shared_ptr<HostActivity>& Slot() {
  static std::shared_ptr<HostActivity> current;
  return current;
}

// The comma expression registers the reset during static initialisation; the bool merely gives it
// a place to run.
const bool resetWithEngine = (EngineCore::AddClassReset([] { Slot().reset(); }), true);

bool IsPackageCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

}  // namespace

const std::shared_ptr<HostActivity>& HostActivity::Current() { return Slot(); }

void HostActivity::SetCurrent(std::shared_ptr<HostActivity> activity) { Slot() = std::move(activity); }

bool HostActivity::IsPackageId(std::string_view id) {
  constexpr std::size_t MaxLength = 255;
  // The empty test must stay ahead of front() and back(), which need a character.
  if (id.empty() || id.size() > MaxLength || id.front() == '.' || id.back() == '.') return false;
  return std::all_of(id.begin(), id.end(), [](unsigned char c) { return IsPackageCharacter(c); });
}

}  // namespace dots::platform
