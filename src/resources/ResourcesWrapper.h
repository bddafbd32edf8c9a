#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/assets/FilterMode.h"
#include "platform/assets/Texture.h"
#include "platform/core/Asset.h"

namespace dots {

// Loads single textures for the legacy per-widget loader, honouring the
// raw-bytes load type: while the registry's loader is the raw-bytes one
// (the entry object's LoadType Bytes), pictures are decoded from their files'
// bytes into textures it keeps a list of; otherwise they come from the
// resource store. Textures are 8-bit RGBA here, so only the filtering is chosen.
class ResourcesWrapper {
 public:
  static std::shared_ptr<platform::Texture> Load(std::string_view path, platform::FilterMode filterMode);
  // The file `path` itself when there is one, else `path` + ".png"; null
  // when neither exists. Bytes that do not decode leave a 2x2 texture, with
  // one error.
  static std::shared_ptr<platform::Texture> LoadBytes(std::string_view path, platform::FilterMode filterMode);
  // A texture made from bytes leaves the list and is destroyed; any other
  // asset is released by the store; null does nothing.
  static void UnloadAsset(const std::shared_ptr<platform::Asset>& assetToUnload);

  static std::size_t TexturesFromBytesCount() { return _texturesFromBytes.size(); }

 private:
  static std::vector<std::shared_ptr<platform::Texture>> _texturesFromBytes;
  static const bool _resetWithEngine;
};

}  // namespace dots
