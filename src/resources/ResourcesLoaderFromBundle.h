#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/AssetBundle.h"
#include "resources/ResourcesLoaderBase.h"
#include "resources/ResourcesLoaderDefault.h"

namespace dots {

// A loader that keeps a list of bundles handed to it from outside, while it
// serves every asset from the resource store as the default loader does; its
// searches of the bundles find nothing. The entry object never picks it.
class ResourcesLoaderFromBundle final : public ResourcesLoaderBase {
 public:
  using Bundle = std::shared_ptr<platform::AssetBundle>;
  using ResourcesLoaderBase::Load;
  using ResourcesLoaderBase::Unload;

  std::shared_ptr<platform::Asset> Load(platform::AssetKind kind, std::string_view path) override;
  // Does nothing: what the store gave stays with it.
  void Unload(platform::Object* asset) override;
  std::vector<std::shared_ptr<platform::Sprite>> ExtractSprites(
      std::string_view path, const std::shared_ptr<platform::Texture>& texture) override;
  void SetNavigationController(NavigationControllerBase* navigationController) override;

  void SetBundles(std::vector<Bundle> bundles) { _bundles = std::move(bundles); }
  // Both raise std::invalid_argument "Incorrect asset name:" with the lower-case name.
  std::shared_ptr<platform::Asset> FindAssetByFullPath(platform::AssetKind kind, std::string_view assetName);
  std::vector<std::shared_ptr<platform::Sprite>> FindAssetsByFullPath(std::string_view assetName);
  // Closes every bundle, destroying what was loaded from it, and forgets them.
  void UnloadAllBundles();
  bool IsBundleLoaded(std::string_view bundleName) const;

 private:
  ResourcesLoaderDefault _store;
  std::vector<Bundle> _bundles;
};

}  // namespace dots
