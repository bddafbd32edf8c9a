#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "resources/ObjectToAttach.h"

namespace dots {

class ResourcesLoaderBase;

// One picture file that a page loads while it is shown, and where it goes.
struct AssetToLoad {
  std::vector<ObjectToAttach> ObjectsToLoading;
  // Authoring data; not used at run time.
  std::vector<platform::Ref<platform::SceneObject>> AdditionalSceneObjects;
  // The picture's store path with its extension ("Images/Menu/sun.png").
  std::string Path;
  // From the load until the matching unload.
  std::shared_ptr<platform::Texture> LoadedTexture;
  bool IsExpandedInInspector = false;

  // "Images/Menu/sun" from "Images/Menu/sun.png"; "/sun" for a path without
  // a folder. Backslashes count as folder separators too (paths authored on
  // Windows): the store holds no name with one.
  std::string PathWithoutExtension() const;

  // The first sprite named `spriteName` among those cut from this picture;
  // null when there is none.
  std::shared_ptr<platform::Sprite> FindSprite(ResourcesLoaderBase& loader, std::string_view spriteName) const;
};

}  // namespace dots
