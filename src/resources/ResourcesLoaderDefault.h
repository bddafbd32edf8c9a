#pragma once

#include "resources/ResourcesLoaderBase.h"

namespace dots {

// Serves everything from the engine's resource store, by path.
class ResourcesLoaderDefault final : public ResourcesLoaderBase {
 public:
  using ResourcesLoaderBase::Load;
  using ResourcesLoaderBase::Unload;

  // Null without a message when the store has nothing there. "/name" is the
  // picture "name" at the top of the store (AssetToLoad::PathWithoutExtension).
  std::shared_ptr<platform::Asset> Load(platform::AssetKind kind, std::string_view path) override;
  void Unload(platform::Object* asset) override;
  // The sprites stored for the picture; `path` may carry the picture's
  // extension, and `texture` is not looked at.
  std::vector<std::shared_ptr<platform::Sprite>> ExtractSprites(
      std::string_view path, const std::shared_ptr<platform::Texture>& texture) override;
  void SetNavigationController(NavigationControllerBase* navigationController) override;

  // "dir/name" from "dir/name.png"; "/name" for a path without a folder.
  static std::string SpriteKey(std::string_view path);
};

}  // namespace dots
