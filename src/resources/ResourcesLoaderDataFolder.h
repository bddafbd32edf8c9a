#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetBundle.h"
#include "platform/core/Ref.h"
#include "resources/DataFolderHelperBase.h"
#include "resources/ResourcesLoaderBase.h"

namespace dots {

// Serves every asset from the packed bundles of the read-only data folder
// (ResourceStore::DataFolder), found by its full project path
// ("Assets/Resources/" + the store path, in lower case) in the bundles that
// are open. Which bundles are open is the companion's choice
// (DataFolderHelperBase). A missing asset is an error: std::invalid_argument
// "Incorrect asset name:" followed by the name looked for.
class ResourcesLoaderDataFolder final : public ResourcesLoaderBase {
 public:
  using Bundle = std::shared_ptr<platform::AssetBundle>;
  using ResourcesLoaderBase::Load;
  using ResourcesLoaderBase::Unload;

  // Finds the companion in the scene and hands itself to it; without one it
  // warns, and no bundle is ever opened.
  ResourcesLoaderDataFolder();
  ~ResourcesLoaderDataFolder() override;

  std::shared_ptr<platform::Asset> Load(platform::AssetKind kind, std::string_view path) override;
  // Closes a bundle handed back (keeping what was loaded from it); then, for
  // anything, frees the assets that nothing holds any more.
  void Unload(platform::Object* asset) override;
  // `path` may carry the picture's extension; `texture` is not looked at.
  std::vector<std::shared_ptr<platform::Sprite>> ExtractSprites(
      std::string_view path, const std::shared_ptr<platform::Texture>& texture) override;
  void SetNavigationController(NavigationControllerBase* navigationController) override;

  // Opens the data folder's bundle files by name, skipping names already
  // open. A file that cannot be opened (or whose name would leave the data
  // folder) is logged and still takes its place, empty. The open is
  // synchronous either way: an asynchronous one would be waited for at once.
  void LoadBundles(const std::vector<std::string>& loadPaths, bool isLoadAsync);
  // Closes the first open bundle of that name; an unknown name does nothing.
  void UnloadBundle(std::string_view name, bool isUnloadAllLoadedObjects);
  // The open bundles in opening order, the live list (empty places are null).
  std::vector<Bundle>& GetLoadedBundles() { return _loadedBundles; }
  const std::vector<std::string>& GetLoadedBundlesFileNames() const { return _loadedBundlesFileNames; }

  // The first asset of `kind` whose lower-case name begins with the
  // lower-case `assetName`, bundle by bundle; "Incorrect asset name:" when
  // there is none.
  std::shared_ptr<platform::Asset> FindAssetByFullPath(platform::AssetKind kind, std::string_view assetName);
  // The same for a picture with its sprites: the first non-empty list; none
  // when no bundle has one.
  std::optional<std::vector<std::shared_ptr<platform::Sprite>>> FindAssetsByFullPath(std::string_view assetName);

 private:
  std::vector<Bundle> _loadedBundles;
  std::vector<std::string> _loadedBundlesFileNames;
  platform::Ref<DataFolderHelperBase> _helper;
};

}  // namespace dots
