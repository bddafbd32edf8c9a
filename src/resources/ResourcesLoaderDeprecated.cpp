/*
 * Fills one textured widget or one atlas sprite widget from PathForLoading and empties it again.
 * Load runs on enable and keeps what it got in _loadedTexture or _loadedPrefab; Unload runs on
 * disable, clears the widget and gives up those references. PathForLoading has to be filled before
 * Load, either directly or by UpdatePathForLoad, which works on the text of FullPath alone and
 * does not look at the disk.
 */
#include "resources/ResourcesLoaderDeprecated.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "resources/ResourcesWrapper.h"

namespace dots {

namespace {

constexpr std::string_view ResourcesFolder = "Resources";

}  // namespace

// `piece` brings its own separator, since it is joined straight onto the object's name.
void ResourcesLoaderDeprecated::Error(const std::string& piece) const {
  platform::Log::Error("ResourcesLoaderDeprecated on " + Owner().Name() + piece);
}

void ResourcesLoaderDeprecated::Load() {
  ui::UITexture* texture = TargetTexture.Get();
  ui::UISprite* sprite = TargetSprite.Get();
  if (sprite != nullptr) {
    TypeOfResource = platform::AssetKind::Template;
  } else if (texture != nullptr) {
    TypeOfResource = platform::AssetKind::Texture;
  }
  if (texture == nullptr && sprite == nullptr) {
    Error(": set TargetTexture or TargetSprite.");
    return;
  }
  if (PathForLoading.empty()) {
    Error(": get correct PathForLoading.");
    return;
  }
  if (texture != nullptr) {
    // The filter matters only when the picture is decoded from bytes. On a null result the widget
    // keeps the texture it had.
    _loadedTexture = ResourcesWrapper::Load(PathForLoading, platform::FilterMode::Bilinear);
    if (_loadedTexture != nullptr) {
      texture->mainTexture = _loadedTexture;
    } else {
      Error(": Can not load Texture. Get correct PathForLoading.");
    }
    return;
  }
  // This engine's atlas templates are pictures with their sprite descriptions; asking for the picture first
  // keeps a missing one to the one message below.
  _loadedPrefab = platform::ResourceStore::Current().LoadTexture(PathForLoading) != nullptr
                      ? ui::UIAtlas::Load(PathForLoading)
                      : nullptr;
  sprite->atlas = _loadedPrefab;
  if (_loadedPrefab == nullptr) Error(": Can not load Prefab. Get correct PathForLoading.");
}

void ResourcesLoaderDeprecated::Unload() {
  if (ui::UITexture* texture = TargetTexture.Get()) {
    texture->mainTexture = nullptr;
  } else if (ui::UISprite* sprite = TargetSprite.Get()) {
    sprite->atlas = nullptr;
  }
  // The exchange empties the member before the release, while the temporary keeps the texture
  // alive for the call. Both members must be null before ReleaseUnused, or this component would
  // still be holding what it wants freed.
  if (_loadedTexture != nullptr) ResourcesWrapper::UnloadAsset(std::exchange(_loadedTexture, nullptr));
  _loadedPrefab = nullptr;
  platform::ResourceStore::Current().ReleaseUnused();
}

void ResourcesLoaderDeprecated::UpdatePathForLoad() {
  const std::size_t slash = FullPath.rfind('/');
  const std::string fileName = slash == std::string::npos ? FullPath : FullPath.substr(slash + 1);
  const std::string directory = slash == std::string::npos ? std::string() : FullPath.substr(0, slash);
  std::vector<std::string> pieces;
  // Cuts the folder part at each slash: "Assets/Resources/ui/menu.png" gives "Assets",
  // "Resources", "ui". The first piece that is exactly "Resources" counts, and what follows it
  // makes the path "ui/menu".
  for (std::size_t start = 0; start <= directory.size();) {
    const std::size_t end = std::min(directory.find('/', start), directory.size());
    pieces.push_back(directory.substr(start, end - start));
    start = end + 1;
  }
  const auto resources = std::find(pieces.begin(), pieces.end(), ResourcesFolder);
  if (directory.empty() || resources == pieces.end()) {
    Error(" Please place the file " + fileName + " inside the 'Resources' folder");
    // An old path must not survive a failed update; with an empty one the next Load reports the
    // error.
    PathForLoading.clear();
    CurrentPathStatus = PathStatus::OutsideOfResources;
    return;
  }
  std::string path;
  for (auto piece = resources + 1; piece != pieces.end(); ++piece) path += *piece + "/";
  const std::size_t dot = fileName.rfind('.');
  path += dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  PathForLoading = std::move(path);
  CurrentPathStatus = PathStatus::CorrectPath;
}

// Takes the pictures off the widgets only; unlike Unload, it keeps the loaded references and
// releases nothing.
void ResourcesLoaderDeprecated::RemoveResourceFromInspector() {
  if (ui::UITexture* texture = TargetTexture.Get()) texture->mainTexture = nullptr;
  if (ui::UISprite* sprite = TargetSprite.Get()) sprite->atlas = nullptr;
}

void ResourcesLoaderDeprecated::SetResource(const std::shared_ptr<platform::Texture>& texture) {
  if (ui::UITexture* target = TargetTexture.Get()) target->mainTexture = texture;
  // A picture has no atlas.
  if (ui::UISprite* target = TargetSprite.Get()) target->atlas = nullptr;
}

void ResourcesLoaderDeprecated::SetResource(const std::shared_ptr<ui::UIAtlas>& atlas) {
  if (ui::UISprite* target = TargetSprite.Get()) target->atlas = atlas;
}

}  // namespace dots
