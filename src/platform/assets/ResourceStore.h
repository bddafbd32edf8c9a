#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"

namespace dots::platform {

class AudioClip;
class Sprite;
class TextAsset;
class Texture;
class Template;

enum class AssetKind { TextAsset, Texture, AudioClip, Sprite, Template };

// The game's read-only resources: files under one root folder ("assets/"),
// looked up by kind with a path that has no extension and "/" between
// folders. A path that would leave the root (".." parts, absolute, a
// backslash, a NUL, an empty part) is refused and reads as missing. Loaded
// assets are kept until released, so loading a path twice gives the same
// asset; releasing frees it and a later load reads the file again.
class ResourceStore final : public AssetCache {
 public:
  explicit ResourceStore(std::filesystem::path root = "assets");
  ~ResourceStore();
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;

  static ResourceStore& Current();

  // The file extensions of each kind, in the order they are tried.
  static constexpr std::array<std::string_view, 3> TextExtensions{".json", ".txt", ".bytes"};
  static constexpr std::array<std::string_view, 3> PictureExtensions{".png", ".jpg", ".jpeg"};
  static constexpr std::array<std::string_view, 2> SoundExtensions{".ogg", ".wav"};
  static constexpr std::string_view DescriptionExtension = ".meta";

  // Relative, "/" between non-empty parts, none of them "." or "..", no
  // backslash or NUL: a name that cannot leave the folder it is looked up in.
  static bool IsStorePath(std::string_view path);

  const std::filesystem::path& Root() const { return _root; }
  // Forgets everything loaded from the old root.
  void SetRoot(std::filesystem::path root);

  // The read-only folder of packed bundles shipped beside the resources;
  // empty until set.
  const std::filesystem::path& DataFolder() const { return _dataFolder; }
  void SetDataFolder(std::filesystem::path folder) { _dataFolder = std::move(folder); }
  // A file of the data folder, by a name under the rules of store paths;
  // none when it would leave the folder or no folder is set.
  std::optional<std::filesystem::path> ResolveInDataFolder(std::string_view name) const;
  // The bytes of a small file of the data folder (at most MaxTextBytes);
  // none when missing, refused or too large (with a warning for the last two).
  std::optional<std::vector<std::uint8_t>> ReadDataFolderFile(std::string_view name) const;

  // Text assets: .json, .txt, .bytes (in that order).
  std::shared_ptr<TextAsset> LoadText(std::string_view path);
  // Pictures: .png, .jpg, .jpeg (in that order).
  std::shared_ptr<Texture> LoadTexture(std::string_view path);
  // Pictures of at least this many pixels are decoded only when first drawn,
  // on a worker thread (Texture::LoadImageDeferred); 0, the default, decodes
  // every picture as it is loaded.
  void SetDeferredDecodePixels(std::size_t pixels) { _deferredDecodePixels = pixels; }
  // Whether a picture of these bytes is one to decode only when first drawn,
  // for loaders that make textures themselves.
  bool IsLargePicture(std::span<const std::uint8_t> bytes) const;
  // Sounds: .ogg, .wav (in that order).
  std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
  // The sprites of the picture at `path`, cut by the rectangles of its
  // description (the picture's file name + ".meta"), in the description's
  // order; empty without a description.
  std::vector<std::shared_ptr<Sprite>> LoadSprites(std::string_view path);
  // A template registered under `path` (TemplateRegistry).
  const Template* LoadTemplate(std::string_view path) const;
  std::shared_ptr<Asset> Load(AssetKind kind, std::string_view path);

  // Frees the asset and forgets it; the same as Object::Destroy(asset).
  void Release(Asset& asset);
  // Releases every asset that only the store still holds; returns how many.
  std::size_t ReleaseUnused();
  // Everything still loaded, for tests and diagnostics.
  std::size_t LoadedCount() const { return _loaded.size(); }
  struct TextureMemory {
    std::size_t count = 0;
    // 4 a pixel at the pictures' sizes, whether the pixels are here or only on the render device.
    std::size_t bytes = 0;
  };
  // The loaded pictures not yet released, for memory checks.
  TextureMemory LiveTextures() const;

  // The raw bytes of a file given with its extension ("UI/Buttons.png.meta"),
  // for loaders that read files themselves; none when missing or refused.
  std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view pathWithExtension) const;
  bool FileExists(std::string_view pathWithExtension) const;
  // The file a store path names under the root, or none when it would leave it.
  std::optional<std::filesystem::path> Resolve(std::string_view pathWithExtension) const;

  // Files above this size are refused as damaged.
  static constexpr std::uintmax_t MaxFileBytes = 256u << 20;
  // Text assets and picture descriptions are parsed into far larger trees
  // than their bytes; real ones are a few tens of KB.
  static constexpr std::uintmax_t MaxTextBytes = 4u << 20;

 private:
  struct Key {
    AssetKind kind;
    std::string path;
    bool operator<(const Key& other) const { return kind != other.kind ? kind < other.kind : path < other.path; }
  };
  void Forget(const Asset& asset) override;
  // Removes the asset (and what depends on it) from the caches; the caller
  // keeps the references until it is done with the asset.
  std::vector<std::shared_ptr<Asset>> Take(const Asset& asset);
  // A live cached asset, or null.
  std::shared_ptr<Asset> Cached(AssetKind kind, std::string_view path);
  // `path` + the first extension whose file exists.
  std::optional<std::string> FindFile(std::string_view path, std::span<const std::string_view> extensions) const;
  // ReadFile with a tighter limit; `kind` names the limit's holder in the message.
  std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view pathWithExtension, std::uintmax_t maxBytes,
                                                    std::string_view kind) const;
  static std::optional<std::vector<std::uint8_t>> ReadResolved(const std::optional<std::filesystem::path>& file,
                                                               std::string_view name, std::uintmax_t maxBytes,
                                                               std::string_view kind);
  static std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& folder,
                                                           std::string_view pathWithExtension);
  std::vector<std::shared_ptr<Sprite>> CutSprites(const std::shared_ptr<Texture>& texture,
                                                  const std::string& descriptionFile) const;

  std::filesystem::path _root;
  std::filesystem::path _dataFolder;
  std::size_t _deferredDecodePixels = 0;
  std::map<Key, std::shared_ptr<Asset>> _loaded;
  std::map<std::string, std::vector<std::shared_ptr<Sprite>>, std::less<>> _sprites;
};

}  // namespace dots::platform
