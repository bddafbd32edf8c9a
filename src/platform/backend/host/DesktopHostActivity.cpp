/*
 * Answers host calls, which arrive as a method name and a list of variant values. Call tries the
 * name against the store table first and then against one fixed name after another. A store call
 * goes on through OpenStorePage and StorePageAddress, which build an address from a table row and
 * the package id, and ends at the Application. A missing argument and one of another type are
 * treated alike: one log line, and the result keeps the kind a good call gives. Locale and storage
 * figures are read anew at each request.
 */
#include "platform/backend/host/DesktopHostActivity.h"

#include <array>
#include <utility>

#include "platform/core/Application.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

struct StorePage {
  std::string_view method;
  std::string_view store;  // its folder among the maker's app pages
};

// A row here is all a further store needs, since Call and StorePageAddress both search this table.
// The views refer to string literals, so they stay valid for the whole run.
constexpr std::array<StorePage, 5> StorePages{{{"openAppInGooglePlay", "google-play"},
                                               {"openAppInNookStore", "nook"},
                                               {"openAppInAmazonStore", "amazon"},
                                               {"openAppInSamsungStore", "samsung"},
                                               {"openAppInFuhuStore", "fuhu"}}};

// The match is exact, case included. Call relies on null to mean "not a store method" and goes on
// to the other names.
const StorePage* FindStorePage(std::string_view method) {
  for (const StorePage& page : StorePages) {
    if (page.method == method) return &page;
  }
  return nullptr;
}

// The type must be the very alternative held: an int32 does not satisfy a request for int64. The
// pointer leads into the caller's vector and is good only as long as that is.
template <class T>
const T* Argument(const std::vector<HostValue>& arguments, std::size_t index) {
  return index < arguments.size() ? std::get_if<T>(&arguments[index]) : nullptr;
}

// Long or hostile texts are shortened in the log.
std::string Quoted(std::string_view text) {
  constexpr std::size_t Shown = 80;
  return "\"" + std::string(text.substr(0, Shown)) + (text.size() > Shown ? "...\"" : "\"");
}

void WrongArguments(std::string_view method, const char* expected) {
  Log::Error("Host activity: \"" + std::string(method) + "\" takes " + expected + "; nothing was done");
}

}  // namespace

DesktopHostActivity::DesktopHostActivity(std::filesystem::path dataFolder, EnvironmentLookup environment)
    : _dataFolder(std::move(dataFolder)), _environment(std::move(environment)) {}

LocaleCodes DesktopHostActivity::Locale() const {
  // Calling an empty std::function would throw, so without a lookup the overload that reads the
  // process environment is used.
  return LocaleCodesOf(_environment ? UserLocale(_environment) : UserLocale());
}

std::optional<FileSystemStats> DesktopHostActivity::PersistentDataStats() const {
  return ReadFileSystemStats(_dataFolder);
}

std::string DesktopHostActivity::StorePageAddress(std::string_view method, std::string_view packageId) const {
  const StorePage* page = FindStorePage(method);
  if (page == nullptr) return {};
  // The id is joined to the path unescaped, so this check has to come before the return below; it
  // keeps out '/', '?' and '%'.
  if (!IsPackageId(packageId)) {
    Log::Error("Host activity: " + Quoted(packageId) + " is not a store package id; no store page is opened");
    return {};
  }
  return StorePagesUrl + "/" + std::string(page->store) + "/" + std::string(packageId);
}

void DesktopHostActivity::OpenStorePage(std::string_view method, const std::vector<HostValue>& arguments) {
  const std::string* packageId = Argument<std::string>(arguments, 0);
  if (packageId == nullptr) return WrongArguments(method, "a package id");
  const std::string address = StorePageAddress(method, *packageId);
  // A refused id has already been logged by StorePageAddress.
  if (address.empty()) return;
  // Only https leaves the game: a StorePagesUrl set to anything else opens nothing.
  if (!address.starts_with("https://")) {
    Log::Error("Host activity: store pages must be https addresses, not " + Quoted(address));
    return;
  }
  Application::Current().OpenURL(address);
}

HostValue DesktopHostActivity::Call(std::string_view method, const std::vector<HostValue>& arguments) {
  if (FindStorePage(method) != nullptr) {
    OpenStorePage(method, arguments);
    return {};
  }
  if (method == "vibrate") {
    if (Argument<std::int64_t>(arguments, 0) == nullptr) WrongArguments(method, "a duration in milliseconds");
    return {};  // a desktop has nothing to vibrate
  }
  if (method == "startAnotherAppAndFinishCurrent") {
    const std::string* packageId = Argument<std::string>(arguments, 0);
    if (packageId == nullptr) {
      WrongArguments(method, "a package id");
    } else {
      Log::Warning("Host activity: " + Quoted(*packageId) + " is a phone app; it cannot be started here");
    }
    return {};
  }
  if (method == "getNumberOfInstalledApps") {
    if (Argument<std::vector<std::string>>(arguments, 0) == nullptr) {
      WrongArguments(method, "a list of package ids");
    }
    // The braces' type picks the variant's int32 alternative, which callers get even after wrong
    // arguments.
    return std::int32_t{0};  // phone apps are never installed on a desktop
  }
  if (method == "isInstalled") {
    if (Argument<std::string>(arguments, 0) == nullptr) WrongArguments(method, "a package id");
    return false;
  }
  // A locale without a territory, such as "fr", gives an empty text here, not an empty variant.
  if (method == "getCountry") return Locale().country;
  if (method == "getLanguage") return Locale().language;
  Log::Error("Host activity: no method " + Quoted(method) + "; nothing was done");
  return {};
}

}  // namespace dots::platform
