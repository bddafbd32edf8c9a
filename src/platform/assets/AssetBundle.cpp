/*
 * Turns the entries of a packed archive into live assets, made on request and shared while someone
 * holds them. Opening folds the entry names to lower case and keeps a map back to the archive's
 * own spelling; lookups use the folded name, while reads and store paths use the archive's. A load
 * asks a cache of weak pointers first, then goes through ReadEntry to the kind's decoder. Sprites
 * have a cache of their own and fetch their texture through LoadAsset, so both share one picture.
 * Unload empties the tables and drops the archive together, after which loads return nothing.
 */
#include "platform/assets/AssetBundle.h"

#include <algorithm>
#include <cctype>

#include "platform/assets/PictureDescription.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/SpriteSheetDescription.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture.h"
#if !defined(DOTS_WITHOUT_ZIP_ARCHIVES)
#include "platform/assets/ZipArchive.h"
#endif
#include "platform/audio/AudioClip.h"
#include "platform/core/ServiceSlot.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char may have.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The file name's last extension, with its dot; empty without one.
std::string_view ExtensionOf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  // A dot before the last slash belongs to a folder: in "v1.2/notes" the dot is at 2 and the slash
  // at 4, so there is no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return name.substr(dot);
}

// The comparison is exact, so the extension must come from the lower-case name and not from the
// archive's spelling.
template <std::size_t N>
bool IsOneOf(std::string_view extension, const std::array<std::string_view, N>& extensions) {
  return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::string FileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The view borrows the vector's bytes, so the vector must outlive every use of the view.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

// `names` and `entries` must both be built from this archive's names, as FromArchive does; nothing
// is checked here.
AssetBundle::AssetBundle(std::string name, std::unique_ptr<Archive> archive, std::vector<std::string> names,
                         std::map<std::string, std::string, std::less<>> entries)
    : Asset(std::move(name), {}),
      _archive(std::move(archive)),
      _names(std::move(names)),
      _entries(std::move(entries)) {}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file, const ArchiveLimits& limits) {
  std::string error;
#if defined(DOTS_WITHOUT_ZIP_ARCHIVES)
  // The browser build has no zip reader: its resources come from the plain folder.
  static_cast<void>(limits);
  // Stays null, so the check below reports this build's error the same way as a file that failed
  // to open.
  std::unique_ptr<Archive> archive;
  error = "this build reads no packed bundles";
#else
  std::unique_ptr<ZipArchive> archive = ZipArchive::Open(file, error, limits);
#endif
  if (archive == nullptr) {
    Log::Error("Bundle \"" + file.string() + "\" cannot be opened: " + error);
    return nullptr;
  }
  // Only the file name becomes the bundle's name, which prefixes its later warnings; the full path
  // appears just in the error above.
  return FromArchive(file.filename().string(), std::move(archive));
}

std::shared_ptr<AssetBundle> AssetBundle::FromArchive(std::string name, std::unique_ptr<Archive> archive) {
  if (archive == nullptr) return nullptr;
  std::vector<std::string> names;
  std::map<std::string, std::string, std::less<>> entries;
  for (const std::string& entry : archive->Names()) {
    std::string lower = Lower(entry);
    // With "Cat.png" and "cat.png" both fold to "cat.png" and the second emplace is refused.
    // Letting it pass would list the name twice while only the first file could be reached.
    if (!entries.emplace(lower, entry).second) {
      Log::Error("Bundle \"" + name + "\" cannot be opened: two entries are named \"" + lower +
                 "\" when case is not told apart");
      return nullptr;
    }
    // Moved only now: emplace took a copy, and the error text above still needed the string.
    names.push_back(std::move(lower));
  }
  // The constructor is private, which std::make_shared could not call.
  return std::shared_ptr<AssetBundle>(
      new AssetBundle(std::move(name), std::move(archive), std::move(names), std::move(entries)));
}

std::string AssetBundle::StorePath(std::string_view entryName) {
  // The prefix is matched with its capitals, so callers pass the archive's spelling; a lower-case
  // name would keep its folders. For "Assets/Resources/v1.2/Notes" the 17 characters of the prefix
  // go, and "v1.2/Notes" stays whole because its dot is in a folder.
  if (entryName.starts_with(ProjectFolder)) entryName.remove_prefix(ProjectFolder.size());
  const std::string_view extension = ExtensionOf(entryName);
  return std::string(entryName.substr(0, entryName.size() - extension.size()));
}

std::optional<std::vector<std::uint8_t>> AssetBundle::ReadEntry(std::string_view name) {
  if (_archive == nullptr) return std::nullopt;
  const auto entry = _entries.find(name);
  // Quiet, because callers also probe for descriptions that a picture need not have.
  if (entry == _entries.end()) return std::nullopt;
  std::string error;
  // The archive knows the file by its own spelling, so the mapped name is passed and not the
  // lower-case one.
  std::optional<std::vector<std::uint8_t>> bytes = _archive->Read(entry->second, error);
  if (!bytes) Log::Warning("Bundle \"" + Name() + "\": " + error);
  return bytes;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(AssetKind kind, std::string_view name) {
  if (_archive == nullptr) return nullptr;
  // Handled before the cache lookup because sprites are kept in _sprites, never in _loaded. The
  // call comes back here with kind Texture, so it goes no deeper than that.
  if (kind == AssetKind::Sprite) {
    // A picture's first sprite stands for the picture, as in the resource store.
    std::vector<std::shared_ptr<Sprite>> sprites = LoadAssetWithSubAssets(name);
    return sprites.empty() ? nullptr : sprites.front();
  }
  const Key key{kind, std::string(name)};
  // An entry can be stale in two ways: the last holder let go, so lock gives null, or the asset
  // was destroyed while someone still holds it. Both are erased and made anew.
  if (auto found = _loaded.find(key); found != _loaded.end()) {
    std::shared_ptr<Asset> asset = found->second.lock();
    if (asset != nullptr && asset->IsAlive()) return asset;
    _loaded.erase(found);
  }
  std::shared_ptr<Asset> asset = Make(kind, name);
  // Failures are not remembered, so asking again for a damaged file reads it again and warns
  // again.
  if (asset != nullptr) _loaded[key] = asset;
  return asset;
}

std::shared_ptr<Asset> AssetBundle::Make(AssetKind kind, std::string_view name) {
  const auto entry = _entries.find(name);
  if (entry == _entries.end()) return nullptr;
  const std::string_view extension = ExtensionOf(name);
  // Built from the archive's spelling, so the asset's path and name keep their capitals although
  // it was asked for in lower case.
  const std::string storePath = StorePath(entry->second);
  switch (kind) {
    case AssetKind::TextAsset: {
      // The extension is checked before the read, so asking for the wrong kind costs no inflating
      // and logs nothing.
      if (!IsOneOf(extension, ResourceStore::TextExtensions)) return nullptr;
      std::optional<std::vector<std::uint8_t>> bytes = ReadEntry(name);
      if (!bytes) return nullptr;
      // Checked on the bytes already read; what the read itself may take is bounded by the
      // archive's limits.
      if (bytes->size() > ResourceStore::MaxTextBytes) {
        Log::Warning("Bundle \"" + Name() + "\": text asset \"" + std::string(name) +
                     "\" is refused: " + std::to_string(bytes->size()) + " bytes is more than the " +
                     std::to_string(ResourceStore::MaxTextBytes) + " a text asset may have");
        return nullptr;
      }
      return TextAsset::Create(FileName(storePath), std::move(*bytes), storePath);
    }
    case AssetKind::Texture:
      if (!IsOneOf(extension, ResourceStore::PictureExtensions)) return nullptr;
      return MakeTexture(name, storePath);
    case AssetKind::AudioClip: {
      if (!IsOneOf(extension, ResourceStore::SoundExtensions)) return nullptr;
      const std::optional<std::vector<std::uint8_t>> bytes = ReadEntry(name);
      if (!bytes) return nullptr;
      std::string error;
      std::shared_ptr<AudioClip> clip = AudioClip::Decode(FileName(storePath), storePath, *bytes, error);
      if (clip == nullptr) {
        Log::Warning("Bundle \"" + Name() + "\": audio clip \"" + std::string(name) + "\" cannot be decoded: " + error);
      }
      return clip;
    }
    // LoadAsset answers sprites before it calls Make, and a bundle makes no templates, so both end
    // in null.
    case AssetKind::Sprite:
    case AssetKind::Template:
      break;
  }
  return nullptr;
}

std::shared_ptr<Asset> AssetBundle::MakeTexture(std::string_view name, const std::string& storePath) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadEntry(name);
  if (!bytes) return nullptr;
  // Starts at 0 by 0; the picture is loaded into it below, and it is dropped again if that fails.
  auto texture = Texture::Create(FileName(storePath), 0, 0, storePath);
  // Large pictures wait to be drawn, as the resource store's do.
  const ResourceStore* store = ServiceSlot<ResourceStore>::Get();
  std::string error;
  // The deferred branch moves the bytes away, so nothing after this may read them. Without a
  // running store there is no threshold to ask, and the picture is loaded at once.
  const bool loaded = store != nullptr && store->IsLargePicture(*bytes)
                          ? texture->LoadImageDeferred(std::move(*bytes), error)
                          : texture->LoadImage(*bytes, error);
  if (!loaded) {
    Log::Warning("Bundle \"" + Name() + "\": texture \"" + std::string(name) + "\" cannot be loaded: " + error);
    return nullptr;
  }
  const std::string descriptionName = std::string(name) + std::string(ResourceStore::DescriptionExtension);
  // A damaged description gives no bytes either: after its warning the texture is clamped as if it
  // had none, and still loads.
  const std::optional<std::vector<std::uint8_t>> description = ReadEntry(descriptionName);
  // As in the resource store: pictures without import settings are UI art, which must not bleed at its edges.
  texture->SetWrapMode(description ? SpriteSheetDescription::ParseWrapMode(AsText(*description)) : WrapMode::Clamp);
  return texture;
}

std::vector<std::shared_ptr<Sprite>> AssetBundle::LoadAssetWithSubAssets(std::string_view name) {
  if (_archive == nullptr || !IsOneOf(ExtensionOf(name), ResourceStore::PictureExtensions)) return {};
  // The cached list is used whole or not at all. If the second of three sprites is gone, the loop
  // stops with one, 1 differs from 3, and all three are cut again; a survivor held elsewhere is
  // then no longer the one handed out. A cached empty list matches at 0, so a picture without
  // sprites is not parsed again.
  if (auto found = _sprites.find(name); found != _sprites.end()) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const std::weak_ptr<Sprite>& weak : found->second) {
      std::shared_ptr<Sprite> sprite = weak.lock();
      if (sprite == nullptr || !sprite->IsAlive() || sprite->GetTexture() == nullptr) break;
      sprites.push_back(std::move(sprite));
    }
    if (sprites.size() == found->second.size()) return sprites;
    _sprites.erase(found);
  }
  // LoadAsset makes nothing but a Texture for this kind, which is what the static cast relies on.
  // A texture still held elsewhere is reused, so new sprites share it.
  auto texture = std::static_pointer_cast<Texture>(LoadAsset(AssetKind::Texture, name));
  if (texture == nullptr) return {};
  const std::string descriptionName = std::string(name) + std::string(ResourceStore::DescriptionExtension);
  const std::optional<std::vector<std::uint8_t>> description = ReadEntry(descriptionName);
  // A missing description is passed as no value, which differs from an empty text. The view points
  // into `description`, which lives until the call is over.
  std::vector<std::shared_ptr<Sprite>> sprites = PictureDescription::CutSprites(
      texture, description ? std::optional<std::string_view>(AsText(*description)) : std::nullopt,
      Name() + ":" + descriptionName);
  // Stored as weak pointers, so the returned list is what keeps the sprites alive.
  _sprites[std::string(name)] = std::vector<std::weak_ptr<Sprite>>(sprites.begin(), sprites.end());
  return sprites;
}

// Must run its destroying part before the clearing part, since the caches are the only record of
// what was made. A second call finds everything empty and changes nothing.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloadAllLoadedObjects) {
    for (auto& [name, sprites] : _sprites) {
      // The temporary from lock lives until the call returns, so the sprite cannot vanish while it
      // is being destroyed.
      for (const std::weak_ptr<Sprite>& sprite : sprites) Object::Destroy(sprite.lock().get());
    }
    for (auto& [key, asset] : _loaded) Object::Destroy(asset.lock().get());
  }
  _sprites.clear();
  _loaded.clear();
  _entries.clear();
  _names.clear();
  _archive.reset();
}

}  // namespace dots::platform
