/*
 * Finds files by store path under a root folder, decodes them by kind and keeps the results in
 * caches that own them. A load asks the cache, then runs through FindFile, Resolve and
 * ReadResolved to the decoder. Paths without extension are the keys: a texture in _loaded and its
 * sprite list in _sprites share one, which lets Take remove both together. Release and
 * ReleaseUnused take an asset out of the caches before they mark it dead, while a shared reference
 * held locally keeps it in memory until they are done.
 */
#include "platform/assets/ResourceStore.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/assets/PictureDescription.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/SpriteSheetDescription.h"
#include "platform/system/MemoryReturn.h"
#include "platform/assets/StbImage.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ServiceSlot.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace fs = std::filesystem;

namespace {

std::string FileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Compared part by part, so that "/assets2/x" is not taken to be inside "/assets".
bool IsInside(const fs::path& file, const fs::path& root) {
  auto part = file.begin();
  for (const fs::path& rootPart : root) {
    if (part == file.end() || *part != rootPart) return false;
    ++part;
  }
  // Something must be left once the root's parts are used up, so the root does not count as inside
  // itself.
  return part != file.end();
}

// Borrows the vector's bytes, so the vector must outlive the view.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// True for an empty list, so a picture known to have no sprites is not cut again on each load. The
// texture is checked as well, because a sprite can be alive while its picture was released.
bool IsUsable(const std::vector<std::shared_ptr<Sprite>>& sprites) {
  return std::all_of(sprites.begin(), sprites.end(), [](const std::shared_ptr<Sprite>& sprite) {
    return sprite->IsAlive() && sprite->GetTexture() != nullptr && sprite->GetTexture()->IsAlive();
  });
}

}  // namespace

bool ResourceStore::IsStorePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // A backslash separates folders on Windows and would slip past the split at '/'; a NUL would end
  // the name early in system calls.
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    // With no further slash the count is npos, which takes the rest of the path. A trailing slash
    // is refused by the same test: for "a/" the next start is 2, the end of the text, and the part
    // is empty.
    const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

ResourceStore::ResourceStore(fs::path root) : _root(std::move(root)) {}

ResourceStore& ResourceStore::Current() {
  ResourceStore* store = ServiceSlot<ResourceStore>::Get();
  // Throws because a reference cannot say "none"; callers need a running engine.
  if (store == nullptr) throw std::logic_error("no Engine is running");
  return *store;
}

ResourceStore::~ResourceStore() = default;

void ResourceStore::SetRoot(fs::path root) {
  _root = std::move(root);
  // Keys are relative to the root, so old entries would answer for files of the new one. Assets
  // held elsewhere live on; they are only forgotten here, not marked dead.
  _loaded.clear();
  _sprites.clear();
}

std::optional<fs::path> ResourceStore::Resolve(std::string_view pathWithExtension) const {
  return ResolveUnder(_root, pathWithExtension);
}

std::optional<fs::path> ResourceStore::ResolveInDataFolder(std::string_view name) const {
  return ResolveUnder(_dataFolder, name);
}

std::optional<std::vector<std::uint8_t>> ResourceStore::ReadDataFolderFile(std::string_view name) const {
  return ReadResolved(ResolveInDataFolder(name), name, MaxTextBytes, "data folder file");
}

// First judges the text of the path, then where it really leads on disk. The file need not exist:
// weakly_canonical accepts missing parts, so a result means "within the folder" and not "there".
// Errors go to the error_code and end as no value instead of an exception.
std::optional<fs::path> ResourceStore::ResolveUnder(const fs::path& folder, std::string_view pathWithExtension) {
  if (!IsStorePath(pathWithExtension)) return std::nullopt;
  std::error_code error;
  // absolute() refuses an empty root, which would otherwise contain every path.
  fs::path root = fs::absolute(folder, error);
  // The root's own links are followed too. The file below is compared with its links resolved, so
  // a root reached through a link would otherwise match none of its files.
  if (!error) root = fs::weakly_canonical(root, error);
  if (error) return std::nullopt;
  if (!root.has_filename()) root = root.parent_path();  // "assets/" ends in an empty part
  // Symlinks are followed, so one inside the root that leads out of it is caught here.
  fs::path file = fs::weakly_canonical(root / fs::path(std::string(pathWithExtension)), error);
  if (error || !IsInside(file, root)) return std::nullopt;
  return file;
}

bool ResourceStore::FileExists(std::string_view pathWithExtension) const {
  const std::optional<fs::path> file = Resolve(pathWithExtension);
  std::error_code error;
  // The overload with an error_code does not throw; an error counts as no file, as does a folder
  // of that name.
  return file && fs::is_regular_file(*file, error);
}

std::optional<std::vector<std::uint8_t>> ResourceStore::ReadFile(std::string_view pathWithExtension) const {
  return ReadFile(pathWithExtension, MaxFileBytes, "resource");
}

std::optional<std::vector<std::uint8_t>> ResourceStore::ReadFile(std::string_view pathWithExtension,
                                                                 std::uintmax_t maxBytes, std::string_view kind) const {
  return ReadResolved(Resolve(pathWithExtension), pathWithExtension, maxBytes, kind);
}

std::optional<std::vector<std::uint8_t>> ResourceStore::ReadResolved(const std::optional<fs::path>& file,
                                                                     std::string_view fileName, std::uintmax_t maxBytes,
                                                                     std::string_view kind) {
  std::error_code error;
  // A file that is not there is quiet, since callers try several names; one that exists but cannot
  // be used is warned about below.
  if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
  const std::string name(fileName);
  const std::uintmax_t size = fs::file_size(*file, error);
  if (error) {
    Log::Warning("Resource \"" + name + "\" cannot be read: " + error.message());
    return std::nullopt;
  }
  // Must come before the buffer is made, so that an oversized file takes no memory.
  if (size > maxBytes) {
    Log::Warning("Resource \"" + name + "\" is refused: " + std::to_string(size) + " bytes is more than the " +
                 std::to_string(maxBytes) + " a " + std::string(kind) + " may have");
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that grows meanwhile is read only up to the size checked above.
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank meanwhile sets both the fail and the end flag and is accepted: with 100
  // bytes expected and 60 left, the resize below keeps 60. A file that did not open has no end
  // flag and is refused here.
  if (!in && !in.eof()) {
    Log::Warning("Resource \"" + name + "\" cannot be read");
    return std::nullopt;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// The order of `extensions` decides when several files share a name: the first that exists wins.
// The result is still relative to the root, with the extension added, and a path IsStorePath
// refuses finds nothing.
std::optional<std::string> ResourceStore::FindFile(std::string_view path,
                                                   std::span<const std::string_view> extensions) const {
  for (std::string_view extension : extensions) {
    std::string file = std::string(path) + std::string(extension);
    if (FileExists(file)) return file;
  }
  return std::nullopt;
}

std::shared_ptr<Asset> ResourceStore::Cached(AssetKind kind, std::string_view path) {
  // The kind is part of the key, so a text and a picture may share one path, and callers can cast
  // the result statically.
  auto it = _loaded.find(Key{kind, std::string(path)});
  if (it == _loaded.end()) return nullptr;
  // Destroyed where this store could not hear of it (no engine, or another store).
  if (!it->second->IsAlive()) {
    _loaded.erase(it);
    return nullptr;
  }
  return it->second;
}

std::shared_ptr<TextAsset> ResourceStore::LoadText(std::string_view path) {
  if (auto cached = Cached(AssetKind::TextAsset, path)) return std::static_pointer_cast<TextAsset>(cached);
  const std::optional<std::string> file = FindFile(path, TextExtensions);
  if (!file) return nullptr;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFile(*file, MaxTextBytes, "text asset");
  if (!bytes) return nullptr;
  auto text = TextAsset::Create(FileName(path), std::move(*bytes), std::string(path));
  // Stored only on success, so a missing or refused file is looked for again at the next load.
  _loaded[Key{AssetKind::TextAsset, std::string(path)}] = text;
  return text;
}

bool ResourceStore::IsLargePicture(std::span<const std::uint8_t> bytes) const {
  // A threshold of 0 turns deferring off, and the size is not even read.
  if (_deferredDecodePixels == 0) return false;
  int width = 0;
  int height = 0;
  std::string error;  // a picture that cannot be read is refused by the decode that follows
  // The sides are widened before multiplying, so the product is not computed in int. The threshold
  // itself counts as large: at 1000000, a picture of 1000 by 1000 is deferred and one of 1000 by
  // 999, with 999000 pixels, is not.
  return StbImage::ReadSize(bytes, Texture::MaxSize, width, height, error) &&
         static_cast<std::size_t>(width) * static_cast<std::size_t>(height) >= _deferredDecodePixels;
}

std::shared_ptr<Texture> ResourceStore::LoadTexture(std::string_view path) {
  if (auto cached = Cached(AssetKind::Texture, path)) return std::static_pointer_cast<Texture>(cached);
  const std::optional<std::string> file = FindFile(path, PictureExtensions);
  if (!file) return nullptr;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFile(*file);
  if (!bytes) return nullptr;
  auto texture = Texture::Create(FileName(path), 0, 0, std::string(path));
  std::string error;
  // Only the deferred branch moves the bytes away, so they must not be read after this; the
  // description below is a separate file.
  const bool loaded =
      IsLargePicture(*bytes) ? texture->LoadImageDeferred(std::move(*bytes), error) : texture->LoadImage(*bytes, error);
  if (!loaded) {
    Log::Warning("Texture \"" + *file + "\" cannot be loaded: " + error);
    return nullptr;
  }
  // The picture's import settings: pictures without any are UI art, which must not bleed at its edges.
  const std::optional<std::vector<std::uint8_t>> description =
      ReadFile(*file + std::string(DescriptionExtension), MaxTextBytes, "picture description");
  texture->SetWrapMode(description ? SpriteSheetDescription::ParseWrapMode(AsText(*description)) : WrapMode::Clamp);
  // Entered last, so the cache never holds a texture whose picture failed to load or whose wrap
  // mode is not yet set.
  _loaded[Key{AssetKind::Texture, std::string(path)}] = texture;
  return texture;
}

std::shared_ptr<AudioClip> ResourceStore::LoadAudioClip(std::string_view path) {
  if (auto cached = Cached(AssetKind::AudioClip, path)) return std::static_pointer_cast<AudioClip>(cached);
  const std::optional<std::string> file = FindFile(path, SoundExtensions);
  if (!file) return nullptr;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(*file);
  if (!bytes) return nullptr;
  std::string error;
  auto clip = AudioClip::Decode(FileName(path), std::string(path), *bytes, error);
  // Nothing is stored for a clip that failed, so each further request reads the file and warns
  // again.
  if (clip == nullptr) {
    Log::Warning("Audio clip \"" + *file + "\" cannot be decoded: " + error);
    return nullptr;
  }
  _loaded[Key{AssetKind::AudioClip, std::string(path)}] = clip;
  return clip;
}

std::vector<std::shared_ptr<Sprite>> ResourceStore::LoadSprites(std::string_view path) {
  // Keys are built as "/" + name for pictures at the top of the root.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // Looked up after the slash is gone, so "/Cat" and "Cat" share one entry, under the path the
  // texture and its sprites carry. Take relies on that to find the list.
  if (auto it = _sprites.find(path); it != _sprites.end()) {
    if (IsUsable(it->second)) return it->second;
    _sprites.erase(it);
  }
  std::shared_ptr<Texture> texture = LoadTexture(path);
  // Searched again because the description's name is built on the full file name with its
  // extension, which the texture does not carry.
  const std::optional<std::string> file = FindFile(path, PictureExtensions);
  if (texture == nullptr || !file) return {};
  std::vector<std::shared_ptr<Sprite>> sprites = CutSprites(texture, *file + std::string(DescriptionExtension));
  // An empty list is stored too, so a damaged description is parsed and warned about once, until
  // the entry is dropped.
  _sprites.insert_or_assign(std::string(path), sprites);
  return sprites;
}

std::vector<std::shared_ptr<Sprite>> ResourceStore::CutSprites(const std::shared_ptr<Texture>& texture,
                                                               const std::string& descriptionFile) const {
  const std::optional<std::vector<std::uint8_t>> description =
      ReadFile(descriptionFile, MaxTextBytes, "picture description");
  if (!description) return {};
  return PictureDescription::CutSprites(texture, AsText(*description), descriptionFile);
}

const Template* ResourceStore::LoadTemplate(std::string_view path) const {
  // Templates come from the registry and not from disk, but their paths obey the same rules.
  return IsStorePath(path) ? TemplateRegistry::Find(path) : nullptr;
}

std::shared_ptr<Asset> ResourceStore::Load(AssetKind kind, std::string_view path) {
  switch (kind) {
    case AssetKind::TextAsset:
      return LoadText(path);
    case AssetKind::Texture:
      return LoadTexture(path);
    case AssetKind::AudioClip:
      return LoadAudioClip(path);
    case AssetKind::Sprite: {
      // A picture's first sprite stands for the picture.
      std::vector<std::shared_ptr<Sprite>> sprites = LoadSprites(path);
      return sprites.empty() ? nullptr : sprites.front();
    }
    case AssetKind::Template:
      break;  // templates are not assets: LoadTemplate
  }
  return nullptr;
}

void ResourceStore::Release(Asset& asset) {
  // Keeps the asset alive through the two calls below: the cache may have been its last owner, and
  // `asset` would then refer to freed memory. For a texture its sprites are held here as well, but
  // only the texture is marked dead.
  const std::vector<std::shared_ptr<Asset>> held = Take(asset);
  asset.ReleaseData();
  asset.MarkDead();
}

// The returned references die at the end of this statement, so an asset nobody else holds is freed
// here, without ReleaseData or MarkDead being called by the store.
void ResourceStore::Forget(const Asset& asset) { Take(asset); }

std::size_t ResourceStore::ReleaseUnused() {
  std::size_t released = 0;
  auto release = [&](Asset& asset) {
    asset.ReleaseData();
    asset.MarkDead();
    ++released;
  };
  // Sprites first: a cached list keeps its picture's texture referenced.
  for (auto it = _sprites.begin(); it != _sprites.end();) {
    // A count of 1 means the cache is the only owner. One sprite in use keeps its whole list, so
    // later loads still hand out the same set. An empty list counts as unused and goes without
    // adding to the total.
    const bool unused = std::all_of(it->second.begin(), it->second.end(),
                                    [](const std::shared_ptr<Sprite>& sprite) { return sprite.use_count() == 1; });
    if (!unused) {
      ++it;
      continue;
    }
    // Moved to a local so the entry can be erased first. The local dies at the end of this round,
    // which drops the sprites' hold on their texture before the second loop looks at its count. A
    // picture with two unused sprites thus adds 3 to the total in one call: two here and its
    // texture below.
    const std::vector<std::shared_ptr<Sprite>> sprites = std::move(it->second);
    it = _sprites.erase(it);
    for (const auto& sprite : sprites) release(*sprite);
  }
  for (auto it = _loaded.begin(); it != _loaded.end();) {
    if (it->second.use_count() != 1) {
      ++it;
      continue;
    }
    // Taken over before the erase, which would otherwise free the asset before it is released.
    const std::shared_ptr<Asset> asset = std::move(it->second);
    it = _loaded.erase(it);
    release(*asset);
  }
  // Pictures are the largest things the game frees: their memory goes back at once.
  if (released > 0) MemoryReturn::GiveBackFreed();
  return released;
}

ResourceStore::TextureMemory ResourceStore::LiveTextures() const {
  TextureMemory memory;
  for (const auto& [key, asset] : _loaded) {
    // An entry can outlive its asset when it was destroyed where this store could not hear of it.
    if (key.kind != AssetKind::Texture || !asset->IsAlive()) continue;
    // The kind was checked above, which is what makes this cast hold.
    const auto& texture = static_cast<const Texture&>(*asset);
    ++memory.count;
    // Reckoned from the size at 4 bytes a pixel, not measured: 1024 by 512 gives 2097152. Textures
    // made by a bundle are not in this cache and do not count.
    memory.bytes += static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4;
  }
  return memory;
}

// Removes the asset from the caches and hands the references to the caller, who decides when they
// end. Empty when this store does not hold the asset.
std::vector<std::shared_ptr<Asset>> ResourceStore::Take(const Asset& asset) {
  std::vector<std::shared_ptr<Asset>> held;
  const std::string path = asset.Path();
  for (AssetKind kind : {AssetKind::TextAsset, AssetKind::Texture, AssetKind::AudioClip}) {
    auto it = _loaded.find(Key{kind, path});
    // Compares the object and not just the path: an asset from a bundle can carry the same store
    // path, and releasing it must not throw out this store's own.
    if (it == _loaded.end() || it->second.get() != &asset) continue;
    held.push_back(std::move(it->second));
    _loaded.erase(it);
    // Sprites are cut from the texture: the list goes with it.
    if (kind == AssetKind::Texture) {
      if (auto sprites = _sprites.find(path); sprites != _sprites.end()) {
        held.insert(held.end(), sprites->second.begin(), sprites->second.end());
        _sprites.erase(sprites);
      }
    }
    // An asset sits under one kind only, so the search ends at the first match.
    return held;
  }
  // A released sprite spoils its picture's list: the next load cuts a new one.
  if (auto sprites = _sprites.find(path); sprites != _sprites.end()) {
    const auto& list = sprites->second;
    if (std::any_of(list.begin(), list.end(), [&](const auto& sprite) { return sprite.get() == &asset; })) {
      // Copied before the erase, since `list` refers into the entry. The texture stays in _loaded,
      // so the next load cuts new sprites without decoding the picture again.
      held.insert(held.end(), list.begin(), list.end());
      _sprites.erase(sprites);
    }
  }
  return held;
}

}  // namespace dots::platform
