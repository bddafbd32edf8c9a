/*
 * Derives a picture's extensionless key from its path and looks up sprites cut from it by asking
 * the loader on each call.
 */
#include "resources/AssetToLoad.h"

#include <algorithm>

#include "resources/ResourcesLoaderBase.h"
#include "resources/ResourcesLoaderDefault.h"

namespace dots {

std::string AssetToLoad::PathWithoutExtension() const {
  std::string path = Path;
  std::replace(path.begin(), path.end(), '\\', '/');
  return ResourcesLoaderDefault::SpriteKey(path);
}

std::shared_ptr<platform::Sprite> AssetToLoad::FindSprite(ResourcesLoaderBase& loader,
                                                          std::string_view spriteName) const {
  for (const std::shared_ptr<platform::Sprite>& sprite : loader.ExtractSprites(Path, LoadedTexture)) {
    // Empty entries in the loader's list are passed over, and the first match ends the search.
    if (sprite != nullptr && sprite->Name() == spriteName) return sprite;
  }
  return nullptr;
}

}  // namespace dots
