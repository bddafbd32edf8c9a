#pragma once

#include <string>
#include <utility>

#include "platform/core/Object.h"

namespace dots::platform {

class Asset;

// Where loaded assets are cached (the resource store): a destroyed asset is
// forgotten there, so a later load reads its file again.
class AssetCache {
 public:
  virtual void Forget(const Asset& asset) = 0;

 protected:
  ~AssetCache() = default;
};

// Something loaded from the resource store: a text, a picture, a sprite, a
// sound. Assets are shared (std::shared_ptr); destroying one releases it:
// its memory is freed, handles to it read as null, and the store forgets it,
// so a later load of the same path loads it again.
class Asset : public Object {
 public:
  // The file name without folders and extension.
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The store path it was loaded from; empty for assets made in code.
  const std::string& Path() const { return _path; }

 protected:
  Asset(std::string name, std::string path) : _name(std::move(name)), _path(std::move(path)) {}
  // Frees the asset's data (pixels, samples, bytes).
  virtual void ReleaseData() = 0;

 private:
  friend class ResourceStore;
  void RequestDestroy() override;

  std::string _name;
  std::string _path;
};

}  // namespace dots::platform
