/*
 * Turns a resource path into an animation clip or controller. Both loaders go through Read, which
 * fetches the text, parses it, gives the asset back and logs why a file cannot be used;
 * AnimationFormat then builds the object from the JSON. Loading a controller calls back into
 * LoadClip for the clips it refers to.
 */
#include "hints/AnimatorAssets.h"

#include <map>
#include <optional>
#include <string>

#include "platform/animator/AnimationFormat.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/TextAsset.h"
#include "platform/log/Log.h"
#include "resources/JsonReader.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/registry/EntryPointSlots.h"

namespace dots {

namespace {

// The parsed file, or none after one error naming what it is and why.
std::optional<nlohmann::json> Read(std::string_view path, std::string_view what) {
  // The choice made here holds for the whole call: the asset must go back to the source it came
  // from.
  ResourcesLoaderBase* loader = EntryPointSlots::ResourcesLoader.get();
  std::shared_ptr<platform::TextAsset> asset = loader != nullptr ? loader->Load<platform::TextAsset>(path)
                                                                 : platform::ResourceStore::Current().LoadText(path);
  auto problem = [&](const std::string& text) {
    platform::Log::Error(std::string(what) + " \"" + std::string(path) + "\": " + text);
  };
  if (asset == nullptr) {
    problem("not found or not readable; it is not used");
    return std::nullopt;
  }
  JsonReader::Result parsed = JsonReader::Parse(asset->Text());
  // The asset is given back before the result is judged, so the error returns below need not do
  // it.
  if (loader != nullptr) {
    loader->Unload(asset.get());
  } else {
    platform::ResourceStore::Current().Release(*asset);
  }
  if (parsed.value.is_discarded()) {
    problem("not valid JSON; it is not used");
    return std::nullopt;
  }
  if (parsed.cut) {
    problem(JsonReader::CutProblem() + "; it is not used");
    return std::nullopt;
  }
  return std::move(parsed.value);
}

}  // namespace

std::shared_ptr<const platform::AnimationClip> AnimatorAssets::LoadClip(std::string_view path) {
  const std::optional<nlohmann::json> data = Read(path, "Animation clip");
  return data ? platform::AnimationFormat::ReadClip(*data, path) : nullptr;
}

std::shared_ptr<const platform::AnimatorController> AnimatorAssets::LoadController(std::string_view path) {
  const std::optional<nlohmann::json> data = Read(path, "Animator controller");
  if (!data) return nullptr;
  // Lives for one controller load. A clip that failed is kept as null too, so states sharing its
  // path do not read it and log its error again. std::less<> lets find take the string_view
  // without building a string.
  std::map<std::string, std::shared_ptr<const platform::AnimationClip>, std::less<>> clips;
  return platform::AnimationFormat::ReadController(*data, path, [&clips](std::string_view clipPath) {
    auto found = clips.find(clipPath);
    if (found == clips.end()) found = clips.emplace(std::string(clipPath), LoadClip(clipPath)).first;
    return found->second;
  });
}

}  // namespace dots
