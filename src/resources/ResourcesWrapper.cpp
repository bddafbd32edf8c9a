/*
 * Loads and releases single textures in one of two ways, chosen at each Load by the type of the
 * registered loader. Textures decoded from bytes are recorded in _texturesFromBytes, and
 * UnloadAsset uses that list to tell them from the store's own.
 */
#include "resources/ResourcesWrapper.h"

#include <algorithm>

#include "platform/assets/ResourceStore.h"
#include "platform/core/EngineCore.h"
#include "platform/log/Log.h"
#include "resources/ResourcesLoaderBytes.h"
#include "shell/registry/EntryPointSlots.h"

namespace dots {

using platform::ResourceStore;

std::vector<std::shared_ptr<platform::Texture>> ResourcesWrapper::_texturesFromBytes;
// The value is of no use; its initialiser is. The comma expression registers the list's reset
// during static initialisation and then yields true.
const bool ResourcesWrapper::_resetWithEngine =
    (platform::EngineCore::AddClassReset([] { _texturesFromBytes.clear(); }), true);

namespace {

constexpr int NewTextureSide = 2;

// The file name without folders and extension.
std::string FileStem(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // "ui/menu.big.png" gives "menu.big", while ".png" stays whole because its only dot comes first.
  if (const std::size_t dot = file.rfind('.'); dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

}  // namespace

std::shared_ptr<platform::Texture> ResourcesWrapper::Load(std::string_view path, platform::FilterMode filterMode) {
  // The entry object's load type shows in the loader it made; the framework's shell is above this folder.
  if (dynamic_cast<ResourcesLoaderBytes*>(EntryPointSlots::ResourcesLoader.get()) != nullptr) {
    return LoadBytes(path, filterMode);
  }
  return ResourceStore::Current().LoadTexture(path);
}

std::shared_ptr<platform::Texture> ResourcesWrapper::LoadBytes(std::string_view path, platform::FilterMode filterMode) {
  const ResourceStore& store = ResourceStore::Current();
  std::string file(path);
  // For "ui/menu" the file "ui/menu" is tried first, then "ui/menu.png"; `file` ends up as the
  // name used in the error message.
  std::optional<std::vector<std::uint8_t>> bytes = store.ReadFile(file);
  if (!bytes) {
    file += ".png";
    bytes = store.ReadFile(file);
  }
  if (!bytes) return nullptr;
  auto texture = platform::Texture::Create(FileStem(path), NewTextureSide, NewTextureSide, std::string(path));
  texture->SetFilterMode(filterMode);
  std::string error;
  if (!texture->LoadImage(*bytes, error)) {
    platform::Log::Error("ResourcesWrapper: picture \"" + file + "\" cannot be decoded: " + error +
                         "; its texture stays 2x2 and transparent");
  }
  // A texture that failed to decode is listed and returned too, so null means that no file was
  // found.
  _texturesFromBytes.push_back(texture);
  return texture;
}

void ResourcesWrapper::UnloadAsset(const std::shared_ptr<platform::Asset>& assetToUnload) {
  if (assetToUnload == nullptr) return;
  const auto held = std::find(_texturesFromBytes.begin(), _texturesFromBytes.end(), assetToUnload);
  if (held != _texturesFromBytes.end()) {
    // The list's reference goes first; the caller's pointer still keeps the object alive for
    // Destroy.
    _texturesFromBytes.erase(held);
    platform::Object::Destroy(assetToUnload.get());
    return;
  }
  ResourceStore::Current().Release(*assetToUnload);
}

}  // namespace dots
