/*
 * Looks assets up by project path in the open bundles, scanning them in opening order. Load and
 * ExtractSprites build the full path, and the two Find methods match it as a lower-case prefix of
 * the names in each bundle. _loadedBundles and _loadedBundlesFileNames are parallel: index i in
 * both means the same bundle, so whatever adds or removes an entry must change both, including
 * callers using the live list.
 */
#include "resources/ResourcesLoaderDataFolder.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/assets/ResourceStore.h"
#include "platform/core/EngineCore.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "resources/ResourcesLoaderDefault.h"

namespace dots {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string FullPath(std::string_view path) {
  // A page names a picture at the top of the store "/name" (ResourcesLoaderDefault::SpriteKey).
  if (path.starts_with('/')) path.remove_prefix(1);
  return std::string(platform::AssetBundle::ProjectFolder) + std::string(path);
}

// Each root offers only the one helper GetComponentInChildren returns; if that one is disabled,
// the search goes on with the next root.
DataFolderHelperBase* FindHelper() {
  platform::EngineCore* engine = platform::EngineCore::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  for (platform::SceneObject* root : engine->RootObjects()) {
    auto* helper = root->GetComponentInChildren<DataFolderHelperBase>();
    if (helper != nullptr && helper->Enabled()) return helper;
  }
  return nullptr;
}

}  // namespace

ResourcesLoaderDataFolder::ResourcesLoaderDataFolder() {
  DataFolderHelperBase* helper = FindHelper();
  if (helper == nullptr) {
    platform::Log::Warning(
        "ResourcesLoaderDataFolder: no DataFolderHelperBase component was found in the scene, so no bundle is opened");
    return;
  }
  // Stored before Init, which receives this object, so a call back into the loader would already
  // find the helper set.
  _helper = helper;
  helper->Init(this);
}

ResourcesLoaderDataFolder::~ResourcesLoaderDataFolder() {
  // The helper may have been destroyed first, in which case the reference gives null; one still
  // there is told to forget this loader.
  if (DataFolderHelperBase* helper = _helper.Get()) helper->Init(nullptr);
}

void ResourcesLoaderDataFolder::SetNavigationController(NavigationControllerBase* navigationController) {
  if (DataFolderHelperBase* helper = _helper.Get()) helper->InitNavigationControllerActions(navigationController);
}

void ResourcesLoaderDataFolder::LoadBundles(const std::vector<std::string>& loadPaths, bool /*isLoadAsync*/) {
  const platform::ResourceStore& store = platform::ResourceStore::Current();
  for (const std::string& name : loadPaths) {
    // Names whose file failed to open are listed too, so asking for them again is skipped and does
    // not retry.
    if (std::find(_loadedBundlesFileNames.begin(), _loadedBundlesFileNames.end(), name) !=
        _loadedBundlesFileNames.end()) {
      continue;
    }
    Bundle bundle;
    if (store.DataFolder().empty()) {
      platform::Log::Error("Bundle \"" + name + "\" cannot be opened: no data folder is set");
    } else if (const std::optional<std::filesystem::path> file = store.ResolveInDataFolder(name)) {
      bundle = platform::AssetBundle::LoadFromFile(*file);
    } else {
      platform::Log::Error("Bundle \"" + name + "\" is refused: its name would leave the data folder");
    }
    // Both lists grow even when the bundle is null, which keeps their indexes in step.
    _loadedBundlesFileNames.push_back(name);
    _loadedBundles.push_back(std::move(bundle));
  }
}

void ResourcesLoaderDataFolder::UnloadBundle(std::string_view name, bool isUnloadAllLoadedObjects) {
  for (std::size_t i = 0; i < _loadedBundles.size(); ++i) {
    const Bundle& bundle = _loadedBundles[i];
    // The match is on the bundle's own name, not the file name it was opened by. Empty places have
    // no name and are passed over.
    if (bundle == nullptr || bundle->Name() != name) continue;
    platform::Log::Info("Unloading Bundle " + bundle->Name());
    // bundle refers into the list, so logging and unloading must come before the erase that ends
    // the reference.
    bundle->Unload(isUnloadAllLoadedObjects);
    _loadedBundles.erase(_loadedBundles.begin() + static_cast<std::ptrdiff_t>(i));
    _loadedBundlesFileNames.erase(_loadedBundlesFileNames.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

std::shared_ptr<platform::Asset> ResourcesLoaderDataFolder::Load(platform::AssetKind kind, std::string_view path) {
  return FindAssetByFullPath(kind, FullPath(path));
}

std::shared_ptr<platform::Asset> ResourcesLoaderDataFolder::FindAssetByFullPath(platform::AssetKind kind,
                                                                                std::string_view assetName) {
  const std::string key = Lower(assetName);
  for (const Bundle& bundle : _loadedBundles) {
    if (bundle == nullptr) continue;
    for (const std::string& name : bundle->GetAllAssetNames()) {
      // A prefix match lets paths omit the extension: "Images/Cat" becomes
      // "assets/resources/images/cat" and finds "assets/resources/images/cat.png". Only the key is
      // lowered here, so the bundle's names must already be lower case.
      if (!name.starts_with(key)) continue;
      // A name that matches but yields nothing of this kind does not end the search.
      if (std::shared_ptr<platform::Asset> asset = bundle->LoadAsset(kind, name)) return asset;
    }
  }
  throw std::invalid_argument("Incorrect asset name:" + key);
}

std::optional<std::vector<std::shared_ptr<platform::Sprite>>> ResourcesLoaderDataFolder::FindAssetsByFullPath(
    std::string_view assetName) {
  const std::string key = Lower(assetName);
  for (const Bundle& bundle : _loadedBundles) {
    if (bundle == nullptr) continue;
    for (const std::string& name : bundle->GetAllAssetNames()) {
      if (!name.starts_with(key)) continue;
      std::vector<std::shared_ptr<platform::Sprite>> sprites = bundle->LoadAssetWithSubAssets(name);
      if (!sprites.empty()) return sprites;
    }
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<platform::Sprite>> ResourcesLoaderDataFolder::ExtractSprites(
    std::string_view path, const std::shared_ptr<platform::Texture>& /*texture*/) {
  const std::string key = FullPath(ResourcesLoaderDefault::SpriteKey(path));
  std::optional<std::vector<std::shared_ptr<platform::Sprite>>> sprites = FindAssetsByFullPath(key);
  if (!sprites) throw std::invalid_argument("Incorrect asset name:" + Lower(key));
  // The explicit move is needed: returning *sprites would copy the vector, as it is part of a
  // local and not the local itself.
  return std::move(*sprites);
}

void ResourcesLoaderDataFolder::Unload(platform::Object* asset) {
  // A null asset skips the search but still reaches ReleaseUnused below.
  for (std::size_t i = 0; asset != nullptr && i < _loadedBundles.size(); ++i) {
    if (_loadedBundles[i].get() != asset) continue;
    // This copy ends with the loop body, so it no longer holds the bundle when ReleaseUnused runs.
    const Bundle bundle = _loadedBundles[i];  // kept until it is out of both lists
    _loadedBundles.erase(_loadedBundles.begin() + static_cast<std::ptrdiff_t>(i));
    _loadedBundlesFileNames.erase(_loadedBundlesFileNames.begin() + static_cast<std::ptrdiff_t>(i));
    bundle->Unload(false);
    break;
  }
  // What bundles made is freed once nothing holds it; the store keeps its own until asked.
  platform::ResourceStore::Current().ReleaseUnused();
}

}  // namespace dots
