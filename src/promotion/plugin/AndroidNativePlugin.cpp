/*
 * Passes requests for vibration, store pages, installed apps, locale and storage to the host
 * activity, mostly by method name. Pages of single apps go through ShowAppForCurrentStore, which
 * chooses the activity's method by build name. Without an activity the requests do nothing and the
 * queries give zero, false or none, so callers need no check of their own.
 */
#include "promotion/plugin/AndroidNativePlugin.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/core/Application.h"
#include "platform/log/Log.h"
#include "promotion/catalogue/AppData.h"
#include "shell/EntryPointBase.h"

namespace dots {

namespace {

// Phones counted storage in 32-bit numbers up to this API level.
constexpr std::int32_t LastLevelWith32BitStorage = 17;
constexpr float BytesToMebibytes = 9.536743e-7f;  // 2^-20

std::string ThisBuild() {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  return entry != nullptr ? entry->BuildName : std::string();
}

// Replaces only the first {0}; a pattern without one comes back unchanged.
std::string Substituted(std::string_view pattern, const std::string& value) {
  std::string text(pattern);
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

AndroidNativePlugin::AndroidNativePlugin() : AndroidNativePlugin(platform::HostActivity::Current()) {}

// The activity may be null. The map's keys must equal the entry object's BuildName exactly; a
// build without a line here makes ShowAppForCurrentStore throw.
AndroidNativePlugin::AndroidNativePlugin(std::shared_ptr<platform::HostActivity> activity)
    : _currentActivity(std::move(activity)),
      _buildStoreMap{{"googlePlayFull", "openAppInGooglePlay"},
                     {"googlePlayFree", "openAppInGooglePlay"},
                     {"nookFull", "openAppInNookStore"},
                     {"nookFree", "openAppInNookStore"},
                     {"amazonFull", "openAppInAmazonStore"},
                     {"amazonFree", "openAppInAmazonStore"},
                     {"amazonUnderground", "openAppInAmazonStore"},
                     {"samsungFull", "openAppInSamsungStore"},
                     {"fuhuFull", "openAppInFuhuStore"},
                     {"fuhuFree", "openAppInFuhuStore"}} {}

void AndroidNativePlugin::Vibrate(std::int64_t milliseconds) {
  if (_currentActivity) _currentActivity->Call("vibrate", {milliseconds});
}

void AndroidNativePlugin::RateThisApp() {
  // Tested here as well as in ShowAppForCurrentStore, since GetId is evaluated first and would
  // load the catalogue for nothing.
  if (_currentActivity) ShowAppForCurrentStore(AppData::GetId(), "");
}

void AndroidNativePlugin::OpenAppPage() {
  if (_currentActivity) ShowAppForCurrentStore(AppData::GetId(), "");
}

void AndroidNativePlugin::RunOtherApp(const std::string& appId) {
  if (_currentActivity) _currentActivity->Call("startAnotherAppAndFinishCurrent", {appId});
}

void AndroidNativePlugin::ShowOtherApp(const std::string& appId) {
  if (_currentActivity) ShowAppForCurrentStore(appId, "");
}

void AndroidNativePlugin::ShowAppForCurrentStore(const std::string& appId, const std::string& storeName) {
  if (!_currentActivity) return;
  // `storeName` holds a build name, such as "nookFree", and not a store's; empty stands for the
  // current build.
  const std::string build = storeName.empty() ? ThisBuild() : storeName;
  const auto method = _buildStoreMap.find(build);
  // With no entry object and no `storeName` the build is empty, which is not in the map either, so
  // that case throws too.
  if (method == _buildStoreMap.end()) {
    throw std::out_of_range("AndroidNativePlugin: the build \"" + build + "\" has no store to open pages in");
  }
  _currentActivity->Call(method->second, {appId});
}

void AndroidNativePlugin::ShowPublisherApps() { ShowPublisherApps(std::string(PublisherName)); }

void AndroidNativePlugin::ShowPublisherApps(const std::string& publisherName) {
  if (!_currentActivity) return;
  const std::string build = ThisBuild();
  // The first pattern searches by this app's package id and the second by publisher, so
  // `publisherName` has no effect in the two builds named here.
  const std::string url = build == "amazonFull" || build == "amazonFree"
                              ? Substituted("amzn://apps/android?p={0}&showAll=1", AppData::GetId())
                              : Substituted("market://search?q=pub:{0}", publisherName);
  platform::Log::Info("Showing MoreGames. URL=" + url);
  // A store's own scheme: the phone's store app takes it, a desktop refuses it (only https leaves the game there).
  platform::Application::Current().OpenURL(url);
}

std::int32_t AndroidNativePlugin::CountInstalledApps(const std::vector<std::string>& appIds) {
  if (!_currentActivity) return 0;
  const platform::HostValue count = _currentActivity->Call("getNumberOfInstalledApps", {appIds});
  // An answer of another type gives a null pointer instead of an exception, and so counts as no
  // apps installed.
  const auto* value = std::get_if<std::int32_t>(&count);
  return value != nullptr ? *value : 0;
}

bool AndroidNativePlugin::IsAppInstalled(const std::string& appId) {
  if (!_currentActivity) return false;
  const platform::HostValue installed = _currentActivity->Call("isInstalled", {appId});
  const auto* value = std::get_if<bool>(&installed);
  return value != nullptr && *value;
}

std::optional<std::string> AndroidNativePlugin::Country() {
  if (!_currentActivity) return std::nullopt;
  // Not const, so that the text can be moved out of the answer.
  platform::HostValue country = _currentActivity->Call("getCountry", {});
  auto* value = std::get_if<std::string>(&country);
  return value != nullptr ? std::optional<std::string>(std::move(*value)) : std::nullopt;
}

std::optional<std::string> AndroidNativePlugin::Language() {
  if (!_currentActivity) return std::nullopt;
  platform::HostValue language = _currentActivity->Call("getLanguage", {});
  auto* value = std::get_if<std::string>(&language);
  return value != nullptr ? std::optional<std::string>(std::move(*value)) : std::nullopt;
}

// Free space in whole MiB, rounded down and capped at INT32_MAX. Zero also stands for a missing
// activity, while storage that cannot be read throws.
std::int32_t AndroidNativePlugin::FreeSpace() {
  if (!_currentActivity) return 0;
  const std::int32_t level = _currentActivity->ApiLevel();
  const std::optional<platform::FileSystemStats> stats = _currentActivity->PersistentDataStats();
  if (!stats) throw std::runtime_error("AndroidNativePlugin: the storage of the data folder cannot be read");
  std::uint64_t bytes = 0;
  if (level <= LastLevelWith32BitStorage) {
    // The old 32-bit calls, multiplied as 64-bit (as the phone gave them).
    const auto blocks = static_cast<std::int32_t>(stats->availableBlocks);
    const auto size = static_cast<std::int32_t>(stats->blockSize);
    // Widened before multiplying, so the product is exact: 3,000,000 blocks of 4096 bytes are
    // 12,288,000,000, too many for 32 bits.
    const std::int64_t product = static_cast<std::int64_t>(blocks) * static_cast<std::int64_t>(size);
    // A count that turned negative when narrowed can make the product negative; cast straight to
    // unsigned it would read as a huge space, so it becomes 0.
    bytes = product > 0 ? static_cast<std::uint64_t>(product) : 0;
  } else if (__builtin_mul_overflow(stats->availableBlocks, stats->blockSize, &bytes)) {
    // Held at the top instead of wrapping round to a small number; this is 2^44 MiB, which the cap
    // below turns into INT32_MAX.
    bytes = UINT64_MAX;
  }
  const float mebibytes = static_cast<float>(bytes) * BytesToMebibytes;
  // More than 2^31 MiB reads as the most a 32-bit count can say.
  if (!(mebibytes < static_cast<float>(INT32_MAX))) return INT32_MAX;
  // INT32_MAX rounds to 2^31 as a float, so whatever gets here is below 2^31 and fits. The cast
  // drops the fraction: 262,000 blocks of 4096 bytes are 1023.4375 MiB and give 1023.
  return static_cast<std::int32_t>(mebibytes);
}

}  // namespace dots
