#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/Archive.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Asset.h"

namespace dots::platform {

class Sprite;

// A packed bundle of assets: an archive whose files are named by their full
// project path ("Assets/Resources/Images/Cat.png"), with each picture's
// description beside it ("....png.meta"). The bundle lists the names in lower
// case; an asset made from one carries its store path ("Images/Cat"), as the
// resource store's own do, so sounds and pictures read the same whichever
// store they came from. Loading a name twice gives the same asset while
// anyone holds it; the bundle keeps no asset alive by itself.
class AssetBundle final : public Asset {
 public:
  static constexpr std::string_view ProjectFolder = "Assets/Resources/";

  // The bundle in `file`, named after the file; null, with one error logged,
  // when it cannot be read or is refused (see Archive).
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file, const ArchiveLimits& limits = {});
  // A bundle over an archive already open; null without one, and null with
  // one error logged when two names are the same in lower case.
  static std::shared_ptr<AssetBundle> FromArchive(std::string name, std::unique_ptr<Archive> archive);

  // Every asset's full project path in lower case, in the archive's order;
  // empty once the bundle is closed.
  const std::vector<std::string>& GetAllAssetNames() const { return _names; }
  bool IsOpen() const { return _archive != nullptr; }

  // The asset of `kind` under the lower-case `name`; null when there is none
  // of that kind (a name whose extension is not one of the kind's), and null
  // with a warning when its file is damaged.
  std::shared_ptr<Asset> LoadAsset(AssetKind kind, std::string_view name);
  // The picture under `name` with its sprites, cut by the description beside
  // it; empty when `name` is not a picture of the bundle or it has no sprites.
  std::vector<std::shared_ptr<Sprite>> LoadAssetWithSubAssets(std::string_view name);

  // Closes the bundle; with `unloadAllLoadedObjects` the assets made from it
  // are destroyed too, else they live on while anyone holds them.
  void Unload(bool unloadAllLoadedObjects);

 protected:
  void ReleaseData() override { Unload(false); }

 private:
  struct Key {
    AssetKind kind;
    std::string name;
    bool operator<(const Key& other) const { return kind != other.kind ? kind < other.kind : name < other.name; }
  };

  AssetBundle(std::string name, std::unique_ptr<Archive> archive, std::vector<std::string> names,
              std::map<std::string, std::string, std::less<>> entries);
  // The archive's bytes of the file under the lower-case name; none quietly
  // when the bundle has no such file, none with a warning when it is damaged.
  std::optional<std::vector<std::uint8_t>> ReadEntry(std::string_view name);
  std::shared_ptr<Asset> Make(AssetKind kind, std::string_view name);
  std::shared_ptr<Asset> MakeTexture(std::string_view name, const std::string& storePath);
  // "Images/Cat" for "Assets/Resources/Images/Cat.png"; the entry's name without its extension otherwise.
  static std::string StorePath(std::string_view entryName);

  std::unique_ptr<Archive> _archive;
  std::vector<std::string> _names;
  std::map<std::string, std::string, std::less<>> _entries;  // lower-case name -> the archive's name
  std::map<Key, std::weak_ptr<Asset>> _loaded;
  std::map<std::string, std::vector<std::weak_ptr<Sprite>>, std::less<>> _sprites;
};

}  // namespace dots::platform
