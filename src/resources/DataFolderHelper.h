#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "resources/DataFolderHelperBase.h"

namespace dots {

// The game's data-folder companion, driven by the table of bundles that the
// bundle packer (tools/bundles) writes beside them, "bundles.json":
//   {"shared": ["images.zip", "sounds.zip"], "pages": {"SettingsPage": ["settings.zip"]}}
// Shared bundles open with the loader and stay open. A page's bundles open
// before the page is activated and close once it was left for a page that
// does not use them (PageChangeEvents, from the navigation controller it was
// given). Bundles are named by their file names.
class DataFolderHelper final : public DataFolderHelperBase {
 public:
  static constexpr std::string_view ManifestName = "bundles.json";

  void Init(ResourcesLoaderDataFolder* loader) override;
  void InitNavigationControllerActions(NavigationControllerBase* navigationController) override;

  const std::vector<std::string>& SharedBundles() const { return _shared; }
  // Empty for a page the table does not name.
  const std::vector<std::string>& PageBundles(std::string_view page) const;

 private:
  // False, with one error, when the table is missing or damaged.
  bool ReadManifest();
  void OnNavigating(std::string_view to);
  void OnNavigated(std::string_view from, std::string_view to);

  ResourcesLoaderDataFolder* _loader = nullptr;
  NavigationControllerBase* _navigationController = nullptr;
  std::vector<std::string> _shared;
  std::map<std::string, std::vector<std::string>, std::less<>> _pages;
};

}  // namespace dots
