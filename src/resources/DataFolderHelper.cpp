/*
 * Opens and closes resource bundles around page changes, following a table read from the data
 * folder. Init reads the table and opens the shared bundles; the navigation events then drive the
 * rest. Navigating opens what the next page needs, and Navigated closes what only the page just
 * left was using. Both handlers do nothing while there is no loader.
 */
#include "resources/DataFolderHelper.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/assets/ResourceStore.h"
#include "platform/log/Log.h"
#include "resources/JsonReader.h"
#include "resources/PageChangeEvents.h"
#include "resources/ResourcesLoaderDataFolder.h"

namespace dots {

namespace {

// PageBundles returns a reference, so its empty answer must be an object that outlives the call.
const std::vector<std::string> NoBundles;

void Problem(const std::string& text) {
  platform::Log::Error("DataFolderHelper: " + std::string(DataFolderHelper::ManifestName) + " " + text);
}

// The strings of a JSON array; anything else in it is named and left out.
std::vector<std::string> Names(const nlohmann::json& list, const std::string& where) {
  std::vector<std::string> names;
  if (!list.is_array()) {
    Problem(where + " is not a list of bundle names; it is left out");
    // Still empty here, so a malformed list counts as one without bundles and the rest of the
    // table is used.
    return names;
  }
  for (const nlohmann::json& name : list) {
    if (name.is_string() && !name.get_ref<const std::string&>().empty()) {
      names.push_back(name.get<std::string>());
    } else {
      Problem(where + " holds " + name.dump() + ", which is not a bundle name; it is left out");
    }
  }
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::vector<std::string>& DataFolderHelper::PageBundles(std::string_view page) const {
  const auto found = _pages.find(page);
  return found != _pages.end() ? found->second : NoBundles;
}

void DataFolderHelper::Init(ResourcesLoaderDataFolder* loader) {
  _loader = loader;
  // With null only the pointer is dropped: the handlers stay subscribed but find no loader, and
  // the table is kept.
  if (loader == nullptr) return;
  if (ReadManifest()) loader->LoadBundles(_shared, false);
}

bool DataFolderHelper::ReadManifest() {
  // Emptied before anything can fail, so a failed read leaves no entries of an earlier table.
  _shared.clear();
  _pages.clear();
  const platform::ResourceStore& store = platform::ResourceStore::Current();
  const std::optional<std::vector<std::uint8_t>> bytes = store.ReadDataFolderFile(ManifestName);
  if (!bytes) {
    Problem("cannot be read in the data folder \"" + store.DataFolder().string() + "\", so no bundle is opened");
    return false;
  }
  // The parser gets a view into `bytes`, not a copy, so `bytes` must stay alive through this call.
  const JsonReader::Result parsed =
      JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (parsed.value.is_discarded() || !parsed.value.is_object()) {
    Problem("is not a JSON object, so no bundle is opened");
    return false;
  }
  // Not fatal: a list that was cut to null is reported and left out by Names, and the other
  // entries still count.
  if (parsed.cut) Problem(JsonReader::CutProblem());
  if (const auto shared = parsed.value.find("shared"); shared != parsed.value.end()) {
    _shared = Names(*shared, "\"shared\"");
  }
  if (const auto pages = parsed.value.find("pages"); pages != parsed.value.end()) {
    if (!pages->is_object()) {
      Problem("\"pages\" is not an object of page names; no page has bundles of its own");
    } else {
      for (const auto& [page, list] : pages->items()) _pages[page] = Names(list, "\"pages\"/\"" + page + "\"");
    }
  }
  return true;
}

void DataFolderHelper::InitNavigationControllerActions(NavigationControllerBase* navigationController) {
  _navigationController = navigationController;
  // Taken off first, so a repeated call replaces the handlers rather than doubling them, and a
  // null controller leaves none.
  PageChangeEvents::Navigating.Remove(*this, "DataFolderHelper");
  PageChangeEvents::Navigated.Remove(*this, "DataFolderHelper");
  if (navigationController == nullptr) return;
  PageChangeEvents::Navigating.Add(*this, "DataFolderHelper",
                                   [this](NavigationControllerBase* sender, std::string_view, std::string_view to) {
                                     // The events are shared by all controllers, so those sent by
                                     // another one are ignored.
                                     if (sender == _navigationController) OnNavigating(to);
                                   });
  PageChangeEvents::Navigated.Add(*this, "DataFolderHelper",
                                  [this](NavigationControllerBase* sender, std::string_view from, std::string_view to) {
                                    if (sender == _navigationController) OnNavigated(from, to);
                                  });
}

void DataFolderHelper::OnNavigating(std::string_view to) {
  if (_loader != nullptr) _loader->LoadBundles(PageBundles(to), false);
}

void DataFolderHelper::OnNavigated(std::string_view from, std::string_view to) {
  // Staying on the same page closes nothing.
  if (_loader == nullptr || from == to) return;
  const std::vector<std::string>& next = PageBundles(to);
  for (const std::string& bundle : PageBundles(from)) {
    // If the page left lists a.zip and b.zip and the new one lists b.zip, only a.zip is closed,
    // and not even that when it is shared. The loader is given the file name alone: "menu/a.zip"
    // closes as "a.zip".
    if (Contains(_shared, bundle) || Contains(next, bundle)) continue;
    // Objects loaded from it live on while the game holds them.
    _loader->UnloadBundle(std::filesystem::path(bundle).filename().string(), false);
  }
}

}  // namespace dots
