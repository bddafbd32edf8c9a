/*
 * Turns the catalogue's JSON into two class-wide tables, the app list and the map from a build
 * name to its full and free pair, and answers lookups from them. Find and GetAllApps load the
 * asset while the app list is empty; the reading helpers log damaged parts and keep the rest.
 * GetApps and the version lookups join the tables: the current build gives its pair, and the
 * pair's names select entries in another app's StoreDatas. Pointers and references handed out lead
 * into the tables, so they last only until the next read or the engine's reset.
 */
#include "promotion/catalogue/AppData.h"

#include <nlohmann/json.hpp>

#include "platform/assets/ResourceStore.h"
#include "platform/assets/TextAsset.h"
#include "platform/backend/host/HostActivity.h"
#include "platform/core/EngineCore.h"
#include "platform/log/Log.h"
#include "resources/JsonReader.h"
#include "shell/EntryPointBase.h"

namespace dots {

std::vector<AppData> AppData::AllAppsData;

namespace {

using nlohmann::json;

// The comma expression registers the reset while statics are initialised and leaves the constant
// true. Both tables must be cleared together: a filled app list stops GetAllApps from reading, so
// relations emptied alone would stay empty.
const bool resetWithEngine = (platform::EngineCore::AddClassReset([] {
                                AppData::AllAppsData.clear();
                                BuildsRelation::AllBuilds.clear();
                              }),
                              true);

// Texts from the file are shortened in messages: a hostile one could be megabytes.
std::string Shown(std::string_view text) {
  // Counted in bytes: a text of 80 is shown whole, one of 81 loses its last byte and gains the
  // dots.
  constexpr std::size_t Length = 80;
  return "\"" + std::string(text.substr(0, Length)) + (text.size() > Length ? "...\"" : "\"");
}

void Problem(const std::string& what) { platform::Log::Error("AppsData: " + what); }

// The text under `key`; empty when it is missing, and logged when it is something else.
std::string Text(const json& object, const char* key, const std::string& where) {
  const auto found = object.find(key);
  // A JSON null counts as a missing key and goes unlogged.
  if (found == object.end() || found->is_null()) return {};
  if (!found->is_string()) {
    Problem(where + ": \"" + key + "\" is not a text; read as empty");
    return {};
  }
  return found->get<std::string>();
}

// A package id goes into store addresses: anything else is dropped here, so
// no lookup can hand it on.
std::string PackageId(const json& object, const char* key, const std::string& where) {
  std::string id = Text(object, key, where);
  // An empty id passes without a message: a missing key is allowed, and a value of the wrong type
  // was already logged by Text.
  if (id.empty() || platform::HostActivity::IsPackageId(id)) return id;
  Problem(where + ": \"" + key + "\" " + Shown(id) + " is not a store package id; read as empty");
  return {};
}

// Collects the texts under `key` in file order. Values of other types are skipped and reported
// once after the loop, however many there are.
std::vector<std::string> Names(const json& object, const char* key, const std::string& where) {
  std::vector<std::string> names;
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return names;
  if (!found->is_array()) {
    Problem(where + ": \"" + key + "\" is not an array of texts; read as empty");
    return names;
  }
  bool others = false;
  for (const json& name : *found) {
    if (!name.is_string()) {
      others = true;
      continue;
    }
    // Tested only when another text is about to be added, so exactly 1000 names pass silently and
    // the 1001st logs and ends the loop. Skipped values do not count towards the limit.
    if (names.size() == AppData::MaxListLength) {
      Problem(where + ": \"" + key + "\" names more than " + std::to_string(AppData::MaxListLength) +
              " apps; only the first are read");
      break;
    }
    names.push_back(name.get<std::string>());
  }
  if (others) Problem(where + ": \"" + key + "\" holds values that are not texts; they are skipped");
  return names;
}

// A value that is not an object still gives a build, with every field empty. ReadApps stores it
// under its key, so later lookups find the build but get empty texts from it.
AppBuildData ReadBuild(const json& object, const std::string& where) {
  AppBuildData data;
  if (!object.is_object()) {
    Problem(where + " is not an object; read as empty");
    return data;
  }
  data.Id = PackageId(object, "id", where);
  data.Name = Text(object, "name", where);
  data.Icon = Text(object, "icon", where);
  data.RedirectId = PackageId(object, "redirectId", where);
  data.RelatedApps = Names(object, "relatedApps", where);
  data.OtherApps = Names(object, "otherApps", where);
  data.Promo = Names(object, "promo", where);
  data.Languages = Names(object, "languages", where);
  return data;
}

void ReadRelations(const json& root) {
  // Emptied before the array is looked for, so pairs from an earlier catalogue do not survive
  // beside the apps of a new one.
  BuildsRelation::AllBuilds.clear();
  const auto relations = root.find("buldsRelations");
  if (relations == root.end() || !relations->is_array()) {
    Problem("there is no \"buldsRelations\" array; no build belongs to a store");
    return;
  }
  for (std::size_t i = 0; i < relations->size(); ++i) {
    const json& object = (*relations)[i];
    const std::string where = "build relation " + std::to_string(i + 1);
    if (!object.is_object()) {
      Problem(where + " is not an object; skipped");
      continue;
    }
    BuildsRelation relation;
    const std::string full = Text(object, "full", where);
    const std::string free = Text(object, "free", where);
    // With neither name there is no key to enter the relation under, so it is dropped before its
    // platform and store are checked.
    if (full.empty() && free.empty()) continue;
    relation.Platform = Text(object, "platform", where);
    relation.StoreName = Text(object, "storeName", where);
    if (relation.Platform.empty() || relation.StoreName.empty()) {
      Problem(where + " lacks its \"platform\" or \"storeName\"; its builds are paired all the same");
    }
    relation.Full = full;
    relation.Free = free;
    // Each name leads to its own copy of the whole pair, so either build finds the other: full "a"
    // and free "b" are both reachable from "a" and from "b". When a later relation repeats a name,
    // the later pair replaces the earlier one for that name.
    if (!full.empty()) BuildsRelation::AllBuilds[full] = relation;
    if (!free.empty()) BuildsRelation::AllBuilds[free] = relation;
  }
}

void ReadApps(const json& root) {
  // If no app is read after this, the list stays empty and the next GetAllApps tries the asset
  // again.
  AppData::AllAppsData.clear();
  const auto apps = root.find("apps");
  if (apps == root.end() || !apps->is_array()) {
    Problem("there is no \"apps\" array; the catalogue has no apps");
    return;
  }
  if (apps->size() > AppData::MaxApps) {
    Problem("it lists " + std::to_string(apps->size()) + " apps, more than the " + std::to_string(AppData::MaxApps) +
            " a catalogue may have; only the first are read");
  }
  // The limit counts array entries, skipped ones included: entry 1001 is not read even when
  // earlier ones were dropped.
  for (std::size_t i = 0; i < apps->size() && i < AppData::MaxApps; ++i) {
    const json& object = (*apps)[i];
    const std::string where = "app " + std::to_string(i + 1);
    if (!object.is_object()) {
      Problem(where + " is not an object; skipped");
      continue;
    }
    AppData app;
    app.ShortName = Text(object, "shortName", where);
    if (app.ShortName.empty()) {
      Problem(where + " has no \"shortName\"; skipped");
      continue;
    }
    const std::string name = "app " + Shown(app.ShortName);
    // Any key other than "shortName" and "default" is taken as a build name, so a new store build
    // needs no change here, and a misspelt key becomes a build of that name.
    for (const auto& [key, value] : object.items()) {
      if (key == "shortName") continue;
      if (key == "default") {
        app.DefaultData = ReadBuild(value, name + " \"default\"");
      } else {
        app.StoreDatas[key] = ReadBuild(value, name + " build " + Shown(key));
      }
    }
    // The app is kept all the same, since Pick can take its name and icon from the store builds.
    if (!object.contains("default")) Problem(name + " has no \"default\" object; its names and icons may be missing");
    AppData::AllAppsData.push_back(std::move(app));
  }
}

}  // namespace

// An empty list is the only sign that nothing has been read yet, so a failed read is repeated,
// with its messages, on each call until one brings in apps.
const std::vector<AppData>& AppData::GetAllApps() {
  if (AllAppsData.empty()) ReadAddsData();
  return AllAppsData;
}

void AppData::ReadAddsData() {
  std::shared_ptr<platform::TextAsset> asset = platform::ResourceStore::Current().LoadText(AppsDataJson);
  if (asset == nullptr) {
    platform::Log::Error("Can not find AppsDataJson:" + std::string(AppsDataJson));
    return;
  }
  ReadFrom(asset->Text());
}

void AppData::ReadFrom(std::string_view text) {
  JsonReader::Result parsed = JsonReader::Parse(text);
  // Both failures must be caught before the readers run, because each reader empties its table
  // first.
  if (parsed.value.is_discarded() || !parsed.value.is_object()) {
    Problem(parsed.value.is_discarded() ? "the text is not JSON; the catalogue stays as it was"
                                        : "the top level is not an object; the catalogue stays as it was");
    return;
  }
  if (parsed.cut) Problem(JsonReader::CutProblem());
  ReadRelations(parsed.value);
  ReadApps(parsed.value);
}

// Without an entry object the name is empty. Find then matches no app, because ReadApps drops
// entries that have no short name.
std::string AppData::ThisApp() {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  return entry != nullptr ? entry->ShortName : std::string();
}

std::string AppData::ThisBuild() {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  return entry != nullptr ? entry->BuildName : std::string();
}

// When two entries share a short name, the first in file order wins. The comparison is exact,
// including case.
const AppData* AppData::Find(std::string_view shortName) {
  for (const AppData& app : GetAllApps()) {
    if (app.ShortName == shortName) return &app;
  }
  return nullptr;
}

std::string AppData::GetId() { return GetIdByShortName(ThisApp()); }

// Gives the build's own Id and ignores RedirectId, unlike GetIdOrRedirectId.
std::string AppData::GetIdByShortName(std::string_view shortName) {
  const AppBuildData* data = GetAppBuildData(shortName);
  return data != nullptr ? data->Id : std::string();
}

const AppBuildData* AppData::GetAppBuildData(std::string_view shortName) {
  return GetAppBuildData(shortName, ThisBuild());
}

// There is no fallback to DefaultData: an app that has only a "default" object counts as lacking
// the build.
const AppBuildData* AppData::GetAppBuildData(std::string_view shortName, std::string_view buildName) {
  const AppData* app = Find(shortName);
  if (app == nullptr) {
    platform::Log::Warning("Can not find app in AppData.");
    return nullptr;
  }
  const auto build = app->StoreDatas.find(buildName);
  if (build == app->StoreDatas.end()) {
    platform::Log::Warning("Can not find build " + std::string(buildName));
    return nullptr;
  }
  return &build->second;
}

// Misses are silent here, unlike in GetAppBuildData: GetAnyVersionId tries the free build and then
// the full one, so an app without one of them is an ordinary case.
std::string AppData::GetIdOrRedirectId(std::string_view appShortName, std::string_view buildName) {
  // The name is empty when the pair lacks the version asked for, as Full is in a relation that
  // names only a free build.
  if (buildName.empty()) return {};
  const AppData* app = Find(appShortName);
  if (app == nullptr) return {};
  const auto build = app->StoreDatas.find(buildName);
  if (build == app->StoreDatas.end()) return {};
  return !build->second.RedirectId.empty() ? build->second.RedirectId : build->second.Id;
}

std::string AppData::GetVersionId(std::string_view appShortName,
                                  const std::function<const std::string&(const BuildsRelation&)>& relation) {
  // AllBuilds is searched before anything goes through Find, so the catalogue has to be loaded
  // here; otherwise a first call would find no pair and give an empty id.
  if (BuildsRelation::AllBuilds.empty()) GetAllApps();
  const auto found = BuildsRelation::AllBuilds.find(ThisBuild());
  if (found == BuildsRelation::AllBuilds.end()) return {};
  // If this build is "b" and its pair is full "a", free "b", GetFullVersionId looks the app up in
  // "a" and GetFreeVersionId in "b".
  return GetIdOrRedirectId(appShortName, relation(found->second));
}

std::string AppData::GetFreeVersionId(std::string_view appShortName) {
  // The spelled-out reference return is needed: without it the lambda would return a copy, and the
  // reference the std::function gives would not refer to the relation's own text.
  return GetVersionId(appShortName, [](const BuildsRelation& r) -> const std::string& { return r.Free; });
}

std::string AppData::GetFullVersionId(std::string_view appShortName) {
  return GetVersionId(appShortName, [](const BuildsRelation& r) -> const std::string& { return r.Full; });
}

std::string AppData::GetAnyVersionId(std::string_view appShortName) {
  std::string id = GetFreeVersionId(appShortName);
  return !id.empty() ? id : GetFullVersionId(appShortName);
}

std::optional<std::vector<AppBuildData>> AppData::GetRelatedApps() {
  return GetApps(ThisApp(), ThisBuild(),
                 [](const AppBuildData& d) -> const std::vector<std::string>& { return d.RelatedApps; });
}

std::optional<std::vector<AppBuildData>> AppData::GetOtherApps() {
  return GetApps(ThisApp(), ThisBuild(),
                 [](const AppBuildData& d) -> const std::vector<std::string>& { return d.OtherApps; });
}

// Picks one list of short names, then resolves each to the id, name and icon for the store's pair.
// An unknown app or an empty store name gives none. A store without a relation gives a list that
// is present but empty, with one error for each name that was found in the catalogue.
std::optional<std::vector<AppBuildData>> AppData::GetApps(std::string_view currentApp, std::string_view store,
                                                          const AppList& byRaletions) {
  const AppData* app = Find(currentApp);
  if (app == nullptr) {
    platform::Log::Error("Can not find application:'" + std::string(currentApp) +
                         "' Insert correct shortName for Application.");
    return std::nullopt;
  }
  if (store.empty()) {
    platform::Log::Error("Insert correct store name for Application.");
    return std::nullopt;
  }
  const auto build = app->StoreDatas.find(store);
  const std::vector<std::string>* names = &byRaletions(app->DefaultData);
  // The build's list replaces the default one only when it has names, and the two are not merged:
  // default {a, b} with build {c} gives {c}, with build {} gives {a, b}. The selector's result is
  // kept by address, so it must return a reference that outlives the loop below.
  if (build != app->StoreDatas.end() && !byRaletions(build->second).empty()) names = &byRaletions(build->second);

  std::vector<AppBuildData> apps;
  for (const std::string& name : *names) {
    const AppData* other = Find(name);
    if (other == nullptr) {
      platform::Log::Error("Can not find app: " + name);
      continue;
    }
    const auto relation = BuildsRelation::AllBuilds.find(store);
    if (relation == BuildsRelation::AllBuilds.end()) {
      platform::Log::Error("Can not find store: " + std::string(store));
      continue;
    }
    const std::string& full = relation->second.Full;
    const std::string& free = relation->second.Free;
    // Only Id, Name and Icon are filled. Id is already the redirect target where one is set, so
    // callers need not look at RedirectId.
    AppBuildData entry;
    entry.Id = GetId(*other, full, free);
    entry.Name = GetName(*other, full, free);
    entry.Icon = GetIcon(*other, full, free);
    // A row needs all three, so an app lacking one is left out and the result may be shorter than
    // the list of names.
    if (entry.Id.empty() || entry.Name.empty() || entry.Icon.empty()) {
      platform::Log::Warning("Incorrect app data: icon=" + entry.Icon + " id=" + entry.Id + " name=" + entry.Name +
                             " Maybe this application is not published in this store.");
      continue;
    }
    apps.push_back(std::move(entry));
  }
  return apps;
}

// The free build is preferred to the full one, by presence and not by content: if the app has a
// free entry whose ids are both empty, the result is empty even when the full entry has an id. The
// default object's id is not consulted.
std::string AppData::GetId(const AppData& appData, const std::string& full, const std::string& free) {
  const AppBuildData* build = nullptr;
  if (const auto found = appData.StoreDatas.find(free); !free.empty() && found != appData.StoreDatas.end()) {
    build = &found->second;
  } else if (const auto other = appData.StoreDatas.find(full); !full.empty() && other != appData.StoreDatas.end()) {
    build = &other->second;
  }
  if (build == nullptr) return {};
  return !build->RedirectId.empty() ? build->RedirectId : build->Id;
}

namespace {

// The default value if set; else the full build's if set; else the free build's.
std::string Pick(const AppData& app, const std::string& full, const std::string& free,
                 std::string AppBuildData::*field) {
  // `field` is a pointer to member, which lets names and icons share this one order of preference.
  if (!(app.DefaultData.*field).empty()) return app.DefaultData.*field;
  // Here an entry with an empty field is passed over, unlike in GetId: default "", full "" and
  // free "Dots" give "Dots".
  if (const auto found = app.StoreDatas.find(full); found != app.StoreDatas.end() && !(found->second.*field).empty()) {
    return found->second.*field;
  }
  const auto found = app.StoreDatas.find(free);
  return found != app.StoreDatas.end() ? found->second.*field : std::string();
}

}  // namespace

std::string AppData::GetName(const AppData& appData, const std::string& full, const std::string& free) {
  return Pick(appData, full, free, &AppBuildData::Name);
}

std::string AppData::GetIcon(const AppData& appData, const std::string& full, const std::string& free) {
  return Pick(appData, full, free, &AppBuildData::Icon);
}

// Matches the id against the default object and the store builds, not against RedirectId. The
// first app that has it decides: if that app lacks `buildName`, the search ends with none. A build
// that lists no languages gives an empty list instead.
std::optional<std::vector<std::string>> AppData::GetLanguages(std::string_view id, std::string_view buildName) {
  for (const AppData& app : GetAllApps()) {
    bool has = app.DefaultData.Id == id;
    for (const auto& [name, build] : app.StoreDatas) has = has || build.Id == id;
    // An empty id is refused because it would match the first app with an id left out somewhere.
    if (id.empty() || !has) continue;
    const auto build = app.StoreDatas.find(buildName);
    if (build == app.StoreDatas.end()) {
      platform::Log::Warning("Can not find build " + std::string(buildName));
      return std::nullopt;
    }
    return build->second.Languages;
  }
  platform::Log::Warning("Can not find app in AppData.");
  return std::nullopt;
}

}  // namespace dots
