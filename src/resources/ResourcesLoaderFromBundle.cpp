/*
 * Answers loads and sprite lookups through a default loader it owns, and separately looks after
 * the bundles given to SetBundles. The two halves do not meet: no load looks into _bundles, and
 * the two searches by full path end in an exception.
 */
#include "resources/ResourcesLoaderFromBundle.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace dots {

namespace {

// [[noreturn]] lets both searches end without a return value. The cast to unsigned char is needed
// because std::tolower is undefined for negative values other than EOF.
[[noreturn]] void IncorrectName(std::string_view assetName) {
  std::string lower(assetName);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  throw std::invalid_argument("Incorrect asset name:" + lower);
}

}  // namespace

std::shared_ptr<platform::Asset> ResourcesLoaderFromBundle::Load(platform::AssetKind kind, std::string_view path) {
  return _store.Load(kind, path);
}

void ResourcesLoaderFromBundle::Unload(platform::Object* /*asset*/) {}

std::vector<std::shared_ptr<platform::Sprite>> ResourcesLoaderFromBundle::ExtractSprites(
    std::string_view path, const std::shared_ptr<platform::Texture>& texture) {
  return _store.ExtractSprites(path, texture);
}

void ResourcesLoaderFromBundle::SetNavigationController(NavigationControllerBase* /*navigationController*/) {}

std::shared_ptr<platform::Asset> ResourcesLoaderFromBundle::FindAssetByFullPath(platform::AssetKind /*kind*/,
                                                                                std::string_view assetName) {
  IncorrectName(assetName);
}

std::vector<std::shared_ptr<platform::Sprite>> ResourcesLoaderFromBundle::FindAssetsByFullPath(
    std::string_view assetName) {
  IncorrectName(assetName);
}

// Null entries are allowed in the list. Clearing it afterwards keeps a second call from closing
// the same bundles again.
void ResourcesLoaderFromBundle::UnloadAllBundles() {
  for (const Bundle& bundle : _bundles) {
    if (bundle != nullptr) bundle->Unload(true);
  }
  _bundles.clear();
}

// Goes by the list alone, with an exact, case-sensitive match; after UnloadAllBundles no name is
// found.
bool ResourcesLoaderFromBundle::IsBundleLoaded(std::string_view bundleName) const {
  return std::any_of(_bundles.begin(), _bundles.end(),
                     [&](const Bundle& bundle) { return bundle != nullptr && bundle->Name() == bundleName; });
}

}  // namespace dots
