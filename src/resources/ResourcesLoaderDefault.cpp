/*
 * Forwards loads, releases and sprite lookups to the current ResourceStore, turning picture paths
 * into the names the store goes by on the way.
 */
#include "resources/ResourcesLoaderDefault.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace dots {

using platform::ResourceStore;

std::shared_ptr<platform::Asset> ResourcesLoaderDefault::Load(platform::AssetKind kind, std::string_view path) {
  // Pictures at the top of the store are named "/name", as in SpriteKey; the store wants "name".
  if (path.starts_with('/')) path.remove_prefix(1);
  return ResourceStore::Current().Load(kind, path);
}

void ResourcesLoaderDefault::Unload(platform::Object* asset) {
  if (asset == nullptr) return;
  // The cast decides the way out: an asset is released through the store, and anything else falls
  // through to Destroy.
  if (auto* resource = dynamic_cast<platform::Asset*>(asset)) {
    ResourceStore::Current().Release(*resource);
    return;
  }
  platform::Object::Destroy(asset);  // scene objects and components
}

std::string ResourcesLoaderDefault::SpriteKey(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view directory = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only a dot in the file part counts, and not as its first character, so a dotted folder is left
  // alone: "v1.2/icon.big.png" gives "v1.2/icon.big", and ".png" gives "/.png".
  if (const std::size_t dot = file.rfind('.'); dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  std::string key(directory);
  key += '/';
  key += file;
  return key;
}

std::vector<std::shared_ptr<platform::Sprite>> ResourcesLoaderDefault::ExtractSprites(
    std::string_view path, const std::shared_ptr<platform::Texture>& /*texture*/) {
  return ResourceStore::Current().LoadSprites(SpriteKey(path));
}

void ResourcesLoaderDefault::SetNavigationController(NavigationControllerBase* /*navigationController*/) {}

}  // namespace dots
