#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promotion/catalogue/AppBuildData.h"
#include "promotion/catalogue/BuildsRelation.h"

namespace dots {

// The catalogue of the maker's apps: per app its package ids, names and
// icons per store build, and what it promotes. Read once, on first use, from
// the text asset "AppsData" into class-wide tables:
//   {"buldsRelations": [{"full": build, "free": build, "platform": p, "storeName": s}, ...],
//    "apps": [{"shortName": s, "default": {build object}, "<build name>": {build object}, ...}, ...]}
// where a build object has the keys of AppBuildData. "This app" and "this
// build" are the entry object's ShortName and BuildName. Every failed lookup
// is logged and gives none or an empty text; a damaged catalogue loses only
// its damaged parts (one error each), a missing one leaves every lookup empty.
class AppData {
 public:
  static constexpr std::string_view AppsDataJson = "AppsData";
  // Far above a real catalogue; a hostile one cannot make lookups crawl.
  static constexpr std::size_t MaxApps = 1000;
  static constexpr std::size_t MaxListLength = 1000;

  std::string ShortName;
  AppBuildData DefaultData;
  std::map<std::string, AppBuildData, std::less<>> StoreDatas;

  // In file order.
  static std::vector<AppData> AllAppsData;

  // Reads the asset while the list is empty.
  static const std::vector<AppData>& GetAllApps();
  // The asset into the tables (a missing one logs "Can not find AppsDataJson:AppsData").
  static void ReadAddsData();
  // A catalogue's text into the tables, as ReadAddsData does with the asset's.
  static void ReadFrom(std::string_view text);

  // This app's package id in this build.
  static std::string GetId();
  static std::string GetIdByShortName(std::string_view shortName);
  // Null when the app or its build is not in the catalogue (logged).
  static const AppBuildData* GetAppBuildData(std::string_view shortName);
  static const AppBuildData* GetAppBuildData(std::string_view shortName, std::string_view buildName);
  // The build's RedirectId, else its Id; empty without the build.
  static std::string GetIdOrRedirectId(std::string_view appShortName, std::string_view buildName);
  // The app's id in the build that `relation` names among this build's pair.
  static std::string GetVersionId(std::string_view appShortName,
                                  const std::function<const std::string&(const BuildsRelation&)>& relation);
  static std::string GetFreeVersionId(std::string_view appShortName);
  static std::string GetFullVersionId(std::string_view appShortName);
  // The free id, else the full one.
  static std::string GetAnyVersionId(std::string_view appShortName);

  using AppList = std::function<const std::vector<std::string>&(const AppBuildData&)>;
  // This app's related or other apps in this build, each with the id, name
  // and icon the store shows; none when this app or build is unknown.
  static std::optional<std::vector<AppBuildData>> GetRelatedApps();
  static std::optional<std::vector<AppBuildData>> GetOtherApps();
  static std::optional<std::vector<AppBuildData>> GetApps(std::string_view currentApp, std::string_view store,
                                                          const AppList& byRaletions);
  // The languages of `buildName` of the app that has a build with package id `id`.
  static std::optional<std::vector<std::string>> GetLanguages(std::string_view id, std::string_view buildName);

 private:
  static const AppData* Find(std::string_view shortName);
  static std::string GetId(const AppData& appData, const std::string& full, const std::string& free);
  static std::string GetName(const AppData& appData, const std::string& full, const std::string& free);
  static std::string GetIcon(const AppData& appData, const std::string& full, const std::string& free);
  static std::string ThisApp();
  static std::string ThisBuild();
};

}  // namespace dots
