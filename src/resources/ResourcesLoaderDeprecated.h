#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/ResourceStore.h"
#include "platform/assets/Texture.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dots {

enum class PathStatus : std::int32_t { EmptyPath = 0, CorrectPath = 1, FileDoesNotExist = 2, OutsideOfResources = 3 };

// The older, per-widget way of keeping a picture out of memory while its
// widget is hidden: placed beside one textured widget or one atlas sprite
// widget, it loads the picture (through ResourcesWrapper, which honours the
// raw-bytes load type) or the atlas (from the resource store) when it becomes
// active, and releases it when it becomes inactive, freeing every unused
// asset on the way: costly, so for widgets that are rarely shown or hidden.
// Pages use ResourcesLoaderSettingsBase instead.
class ResourcesLoaderDeprecated final : public platform::Component {
 public:
  platform::Ref<ui::UITexture> TargetTexture;
  platform::Ref<ui::UISprite> TargetSprite;
  // Store path of the picture or the atlas, without extension.
  std::string PathForLoading;
  // The file's project path, from which UpdatePathForLoad derives PathForLoading.
  std::string FullPath;
  PathStatus CurrentPathStatus = PathStatus::EmptyPath;
  // Texture for TargetTexture; Template (the atlas) for TargetSprite, which wins when both are set.
  platform::AssetKind TypeOfResource = platform::AssetKind::Texture;

  void Load();
  void Unload();

  // For authoring tools.
  void UpdatePathForLoad();
  void RemoveResourceFromInspector();
  void SetResource(const std::shared_ptr<platform::Texture>& texture);
  void SetResource(const std::shared_ptr<ui::UIAtlas>& atlas);

  const std::shared_ptr<platform::Texture>& LoadedTexture() const { return _loadedTexture; }
  const std::shared_ptr<ui::UIAtlas>& LoadedPrefab() const { return _loadedPrefab; }

 protected:
  void OnEnable() override { Load(); }
  void OnDisable() override { Unload(); }

 private:
  void Error(const std::string& piece) const;

  std::shared_ptr<platform::Texture> _loadedTexture;
  std::shared_ptr<ui::UIAtlas> _loadedPrefab;
};

}  // namespace dots
