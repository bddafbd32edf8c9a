#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/host/HostActivity.h"
#include "platform/backend/posix/UserLocale.h"

namespace dots::platform {

// The host activity of the desktop game. A store page opens in the browser
// as an https address of the maker's app pages, StorePagesUrl/<store>/<package
// id>, through the Application's URL opener (a separate program started with
// an argument vector, never a shell); only package ids go into it. No phone
// app is installed here and none can be started; there is nothing to
// vibrate. Country and language come from the user's locale, free storage
// from the file system under the data folder.
class DesktopHostActivity final : public HostActivity {
 public:
  static constexpr std::string_view DefaultStorePagesUrl = "https://apps.dots-game.org";
  // A desktop counts storage in 64-bit numbers, as phones after level 17 do.
  static constexpr std::int32_t DesktopApiLevel = 34;

  explicit DesktopHostActivity(std::filesystem::path dataFolder, EnvironmentLookup environment = {});

  // Where the maker's app pages are: an https address without the trailing slash.
  std::string StorePagesUrl{DefaultStorePagesUrl};

  HostValue Call(std::string_view method, const std::vector<HostValue>& arguments) override;
  std::int32_t ApiLevel() const override { return DesktopApiLevel; }
  std::optional<FileSystemStats> PersistentDataStats() const override;

  // The address a store method opens for `packageId`; empty (logged) when the
  // method names no store or the id is not a package id.
  std::string StorePageAddress(std::string_view method, std::string_view packageId) const;

 private:
  void OpenStorePage(std::string_view method, const std::vector<HostValue>& arguments);
  LocaleCodes Locale() const;

  std::filesystem::path _dataFolder;
  EnvironmentLookup _environment;
};

}  // namespace dots::platform
