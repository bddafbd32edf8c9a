#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/SpriteInfo.h"
#include "platform/assets/WrapMode.h"
#include "resources/ResourcesLoaderBase.h"

namespace dots {

// Serves pictures from the raw bytes of their image files in the resource
// store: each Load decodes the file into a new texture, and ExtractSprites
// cuts it by the description beside it ("Picture.png.meta") once per path,
// keeping texture and sprites in a map shared by every instance. The raw
// data are the store's own files under their full names ("Images/Cat.png"),
// so the plain assets folder is also the raw-bytes store. Other kinds come
// from the store as with the default loader. A picture missing under every
// extension is an error: std::invalid_argument "Incorrect asset name:" + path.
class ResourcesLoaderBytes final : public ResourcesLoaderBase {
 public:
  using ResourcesLoaderBase::Load;
  using ResourcesLoaderBase::Unload;

  // In the order they are tried. The decoder reads PNG, JPEG and BMP; the
  // others are found and then refused as undecodable.
  static constexpr std::array<std::string_view, 7> ImageExtensions{".png", ".jpg", ".jpeg", ".bmp",
                                                                   ".tif", ".tga", ".psd"};

  std::shared_ptr<platform::Asset> Load(platform::AssetKind kind, std::string_view path) override;
  // The texture of a cached entry leaves the map and is destroyed; anything
  // else is destroyed.
  void Unload(platform::Object* asset) override;
  // `path` is used as given. Format errors in a description stop it
  // (std::invalid_argument naming the description); sprites reaching outside
  // the picture are left out with one error.
  std::vector<std::shared_ptr<platform::Sprite>> ExtractSprites(
      std::string_view path, const std::shared_ptr<platform::Texture>& texture) override;
  void SetNavigationController(NavigationControllerBase* navigationController) override;

  // The description at store name `name` ("Picture.png.meta"): its sprites
  // (none when missing or "sprites: []"), its pixels per unit (100 when
  // missing) and its wrap mode (Clamp when missing).
  static std::optional<std::vector<platform::SpriteInfo>> ReadMeta(std::string_view name);
  static float ReadSpriteSizeFromMeta(std::string_view name);
  static platform::WrapMode ReadWrapModeFromMeta(std::string_view name);

  // Entries of the shared map, for tests and diagnostics.
  static std::size_t CachedCount() { return _texturesFromBytes.size(); }

 private:
  struct Entry {
    std::shared_ptr<platform::Texture> texture;
    std::vector<std::shared_ptr<platform::Sprite>> sprites;
  };

  static std::map<std::string, Entry, std::less<>> _texturesFromBytes;
  static const bool _resetWithEngine;
};

}  // namespace dots
