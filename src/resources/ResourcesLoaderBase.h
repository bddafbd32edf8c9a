#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/ResourceStore.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"

namespace dots {

class NavigationControllerBase;

// The one way the game reaches its pictures, sounds and data files. The
// entry object creates one loader at start; implementations serve the same
// contract from different stores.
class ResourcesLoaderBase {
 public:
  virtual ~ResourcesLoaderBase() = default;
  ResourcesLoaderBase(const ResourcesLoaderBase&) = delete;
  ResourcesLoaderBase& operator=(const ResourcesLoaderBase&) = delete;

  // The asset of kind T (TextAsset, Texture, AudioClip, Sprite) stored under
  // `path`, or null.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(KindOf<T>(), path));
  }

  virtual std::shared_ptr<platform::Asset> Load(platform::AssetKind kind, std::string_view path) = 0;
  // Gives back something obtained from Load; scene objects and components are
  // destroyed instead. Null does nothing.
  virtual void Unload(platform::Object* asset) = 0;
  void Unload(const std::shared_ptr<platform::Asset>& asset) { Unload(asset.get()); }
  // The sprites cut from the picture at `path`; `texture` is what Load gave
  // for the same picture.
  virtual std::vector<std::shared_ptr<platform::Sprite>> ExtractSprites(
      std::string_view path, const std::shared_ptr<platform::Texture>& texture) = 0;
  // For loaders that load or release per page.
  virtual void SetNavigationController(NavigationControllerBase* navigationController) = 0;

 protected:
  ResourcesLoaderBase() = default;

 private:
  template <class T>
  static constexpr platform::AssetKind KindOf() {
    if constexpr (std::is_same_v<T, platform::TextAsset>)
      return platform::AssetKind::TextAsset;
    else if constexpr (std::is_same_v<T, platform::Texture>)
      return platform::AssetKind::Texture;
    else if constexpr (std::is_same_v<T, platform::AudioClip>)
      return platform::AssetKind::AudioClip;
    else if constexpr (std::is_same_v<T, platform::Sprite>)
      return platform::AssetKind::Sprite;
    else
      static_assert(sizeof(T) == 0, "not an asset kind the loader serves");
  }
};

}  // namespace dots
