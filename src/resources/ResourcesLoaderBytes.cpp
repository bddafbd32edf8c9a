/*
 * Decodes image files into textures and cuts them into sprites by the descriptions stored beside
 * them. Load reads the file and returns a texture without caching it; ExtractSprites then stores
 * that texture and its sprites in _texturesFromBytes. From then on Load returns the stored texture
 * for that path, until Unload, an engine reset or the texture's destruction ends the entry. Keys
 * are paths exactly as given, so both calls must spell a path the same way.
 */
#include "resources/ResourcesLoaderBytes.h"

#include <stdexcept>

#include "platform/assets/ResourceStore.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/EngineCore.h"
#include "platform/log/Log.h"
#include "resources/YAMLParser.h"

namespace dots {

using platform::ResourceStore;
using platform::Sprite;
using platform::Texture;

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string.
std::map<std::string, ResourcesLoaderBytes::Entry, std::less<>> ResourcesLoaderBytes::_texturesFromBytes;
// The engine's textures go with it; the map must not outlive them.
const bool ResourcesLoaderBytes::_resetWithEngine =
    (platform::EngineCore::AddClassReset([] { _texturesFromBytes.clear(); }), true);

namespace {

constexpr int NewTextureSide = 2;
constexpr std::size_t MaxNamedInMessage = 5;

// The file name without folders and without its extension.
std::string FileStem(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last dot cuts, and a leading dot does not count: "Images/Cat.big.png" gives
  // "Cat.big", while ".png" stays ".png".
  if (const std::size_t dot = file.rfind('.'); dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

// The description's text; none when there is no such file, or (with a warning) one too large for a description.
std::optional<std::string> ReadDescription(std::string_view name) {
  const std::optional<std::vector<std::uint8_t>> bytes = ResourceStore::Current().ReadFile(name);
  if (!bytes) return std::nullopt;
  // An oversized description then counts as a missing one, so the callers fall back to their
  // defaults.
  if (bytes->size() > ResourceStore::MaxTextBytes) {
    platform::Log::Warning("Sprite description \"" + std::string(name) +
                           "\" is refused: " + std::to_string(bytes->size()) + " bytes is more than the " +
                           std::to_string(ResourceStore::MaxTextBytes) + " a description may have");
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

// Format errors name the description they were found in.
template <class Parse>
auto ParseDescription(std::string_view name, const std::string& text, Parse parse) {
  // Only std::invalid_argument is caught and rethrown with the name in front; other exceptions
  // pass through unchanged.
  try {
    return parse(text);
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument("Sprite description \"" + std::string(name) + "\": " + error.what());
  }
}

// Touching the edge is allowed: in a 64x32 picture a 32x32 rectangle at x = 32 ends at 64 and
// passes, at x = 33 it ends at 65 and fails. Zero width or height passes; a NaN fails, since every
// comparison with it is false.
bool IsInside(const platform::Rect& rect, const Texture& texture) {
  return rect.x >= 0.0f && rect.y >= 0.0f && rect.width >= 0.0f && rect.height >= 0.0f &&
         rect.x + rect.width <= static_cast<float>(texture.Width()) &&
         rect.y + rect.height <= static_cast<float>(texture.Height());
}

}  // namespace

std::optional<std::vector<platform::SpriteInfo>> ResourcesLoaderBytes::ReadMeta(std::string_view name) {
  const std::optional<std::string> text = ReadDescription(name);
  if (!text) return std::nullopt;
  return ParseDescription(name, *text, [](std::string_view yaml) { return YAMLParser::ParseSpritesRect(yaml); });
}

float ResourcesLoaderBytes::ReadSpriteSizeFromMeta(std::string_view name) {
  const std::optional<std::string> text = ReadDescription(name);
  if (!text) return Sprite::DefaultPixelsPerUnit;
  return ParseDescription(name, *text, [](std::string_view yaml) { return YAMLParser::ParseSpriteSize(yaml); });
}

platform::WrapMode ResourcesLoaderBytes::ReadWrapModeFromMeta(std::string_view name) {
  const std::optional<std::string> text = ReadDescription(name);
  return text ? YAMLParser::ParseWrapMode(*text) : platform::WrapMode::Clamp;
}

std::shared_ptr<platform::Asset> ResourcesLoaderBytes::Load(platform::AssetKind kind, std::string_view path) {
  if (kind != platform::AssetKind::Texture) {
    if (path.starts_with('/')) path.remove_prefix(1);  // "/name", as the default loader reads it
    return ResourceStore::Current().Load(kind, path);
  }
  // Erasing a dead entry drops its sprites as well, so the next ExtractSprites cuts new ones from
  // the texture read below.
  if (auto cached = _texturesFromBytes.find(path); cached != _texturesFromBytes.end()) {
    if (cached->second.texture->IsAlive()) return cached->second.texture;
    _texturesFromBytes.erase(cached);  // destroyed by someone else: read it again
  }
  const ResourceStore& store = ResourceStore::Current();
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string file;
  // The first extension with a file wins, so "Cat.png" hides "Cat.jpg". After the loop, file still
  // holds the full name for the error message.
  for (std::string_view extension : ImageExtensions) {
    file = std::string(path) + std::string(extension);
    bytes = store.ReadFile(file);
    if (bytes) break;
  }
  if (!bytes) throw std::invalid_argument("Incorrect asset name:" + std::string(path));

  // The texture exists before decoding, so an undecodable file still yields one. It remembers the
  // path without the extension, which ExtractSprites passes on to the sprites.
  auto texture = Texture::Create(FileStem(path), NewTextureSide, NewTextureSide, std::string(path));
  texture->SetFilterMode(platform::FilterMode::Bilinear);
  // The description under ".png" is asked whichever extension the picture has.
  texture->SetWrapMode(ReadWrapModeFromMeta(std::string(path) + ".png.meta"));
  // IsLargePicture looks at the bytes before they are moved into the texture; after that they must
  // not be read here again.
  std::string error;
  // Large pictures are decoded when first drawn, as the resource store's are.
  const bool loaded = store.IsLargePicture(*bytes) ? texture->LoadImageDeferred(std::move(*bytes), error)
                                                   : texture->LoadImage(*bytes, error);
  // Unlike a missing file, a failed decode is only logged, and the caller gets the small texture.
  if (!loaded) {
    platform::Log::Error("ResourcesLoaderBytes: picture \"" + file + "\" cannot be decoded: " + error +
                         "; its texture stays " + std::to_string(NewTextureSide) + "x" +
                         std::to_string(NewTextureSide) + " and transparent");
  }
  return texture;
}

std::vector<std::shared_ptr<Sprite>> ResourcesLoaderBytes::ExtractSprites(
    std::string_view path, const std::shared_ptr<platform::Texture>& texture) {
  // A cached path is answered before the texture argument is looked at, so even a null or
  // different texture gets the sprites cut earlier.
  if (auto cached = _texturesFromBytes.find(path); cached != _texturesFromBytes.end()) return cached->second.sprites;
  // Nothing is cached here, so a later call with a texture can still cut the sprites.
  if (texture == nullptr) {
    platform::Log::Warning("ResourcesLoaderBytes: no picture to cut the sprites of \"" + std::string(path) + "\" from");
    return {};
  }
  std::optional<std::vector<platform::SpriteInfo>> list;
  std::string descriptionName;
  // Descriptions are tried independently of the extension the picture was found under:
  // "Cat.png.meta" comes before "Cat.jpg.meta" even when the picture is "Cat.jpg".
  for (std::string_view extension : ImageExtensions) {
    descriptionName = std::string(path) + std::string(extension) + ".meta";
    list = ReadMeta(descriptionName);
    if (list) break;
  }
  std::vector<std::shared_ptr<Sprite>> sprites;
  if (list) {
    // Names are collected first so that one message covers them all.
    std::vector<std::string> outside;
    for (const platform::SpriteInfo& info : *list) {
      if (!IsInside(info.Rect, *texture)) {
        outside.push_back(info.Name);
        continue;
      }
      sprites.push_back(Sprite::Create(texture, info.Rect, {0.5f, 0.5f}, info.Size, info.Name, texture->Path()));
    }
    if (!outside.empty()) {
      std::string names;
      // With seven names outside, the message counts 7, quotes the first five and ends the list
      // with ", ...".
      for (std::size_t i = 0; i < outside.size() && i < MaxNamedInMessage; ++i) {
        names += (i == 0 ? "\"" : ", \"") + outside[i] + "\"";
      }
      if (outside.size() > MaxNamedInMessage) names += ", ...";
      platform::Log::Error("ResourcesLoaderBytes: description \"" + descriptionName + "\" cuts " +
                           std::to_string(outside.size()) + " sprite(s) outside its " +
                           std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) + " picture (" +
                           names + "); they are left out");
    }
  } else {
    // Without a description the whole picture becomes one sprite named after the file. Its pixels
    // per unit are asked from the path plus ".meta", with no image extension between:
    // "Images/Cat.meta" for "Images/Cat".
    const platform::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprites.push_back(Sprite::Create(texture, whole, {0.5f, 0.5f}, ReadSpriteSizeFromMeta(std::string(path) + ".meta"),
                                     FileStem(path), texture->Path()));
  }
  // An empty result is stored too, so a description whose sprites all lie outside is not read and
  // reported again on each call.
  _texturesFromBytes.insert_or_assign(std::string(path), Entry{texture, sprites});
  return sprites;
}

void ResourcesLoaderBytes::Unload(platform::Object* asset) {
  if (asset == nullptr) return;
  // The map is keyed by path, so finding an entry by its texture takes a scan. The entry is erased
  // before Destroy, and the local pointer keeps the texture alive between the two, since the map
  // may hold the last reference.
  for (auto entry = _texturesFromBytes.begin(); entry != _texturesFromBytes.end(); ++entry) {
    if (entry->second.texture.get() != asset) continue;
    const std::shared_ptr<Texture> texture = std::move(entry->second.texture);  // kept until destroyed
    _texturesFromBytes.erase(entry);
    platform::Object::Destroy(texture.get());
    return;
  }
  platform::Object::Destroy(asset);
}

void ResourcesLoaderBytes::SetNavigationController(NavigationControllerBase* /*navigationController*/) {}

}  // namespace dots
