#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/backend/posix/FileSystemStats.h"

namespace dots::platform {

// What a host activity method takes or gives: nothing, a flag, a 32- or
// 64-bit integer, a text or a list of texts, the kinds a phone's native
// code passes.
using HostValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, std::vector<std::string>>;

// The app's own native part, the activity the engine's player runs in. The
// game reaches it by method name, as a phone's native code is reached, for
// what the engine does not do: store pages, installed apps, starting another
// app, vibration, the device's country and language, free storage. Its
// methods (the store methods are listed in AndroidNativePlugin):
//   "vibrate"(int64 ms); "openAppIn...Store"(package id);
//   "startAnotherAppAndFinishCurrent"(package id);
//   "getNumberOfInstalledApps"(list of package ids) -> int32;
//   "isInstalled"(package id) -> bool; "getCountry"() -> text; "getLanguage"() -> text.
class HostActivity {
 public:
  virtual ~HostActivity() = default;

  // Calls `method`; an unknown method or wrong arguments give nothing, with
  // one line in the log.
  virtual HostValue Call(std::string_view method, const std::vector<HostValue>& arguments) = 0;
  // The operating system's API level: up to 17 a phone counts storage in 32-bit numbers.
  virtual std::int32_t ApiLevel() const = 0;
  // The file system under the app's persistent data folder; none when it cannot be read.
  virtual std::optional<FileSystemStats> PersistentDataStats() const = 0;

  // The activity the app runs in; null where it runs in none. Emptied when the engine goes.
  static const std::shared_ptr<HostActivity>& Current();
  static void SetCurrent(std::shared_ptr<HostActivity> activity);

  // What every store takes as a package id: 1 to 255 ASCII letters, digits,
  // '_' and '.', neither starting nor ending with '.'. Nothing else is put
  // into a store address.
  static bool IsPackageId(std::string_view id);

 protected:
  HostActivity() = default;
  HostActivity(const HostActivity&) = default;
  HostActivity& operator=(const HostActivity&) = default;
};

}  // namespace dots::platform
