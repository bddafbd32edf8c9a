/*
 * Attaches the pictures named in MaterialsToLoad and ImagesToLoad to their receivers, and takes
 * them off again. LoadAssets and UnloadAssets each run a started hook, then materials, then
 * images, then a finished hook, using the loader in EntryPointSlots. Between the two calls an
 * entry's LoadedTexture holds the picture. How an image reaches its component is looked up in
 * ComponentsWithoutReflection by the component's type, with ReflectionLoader for types not in the
 * table, so the table has to be built before either pass.
 */
#include "resources/ResourcesLoaderSettingsBase.h"

#include <memory>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasImage.h"
#include "resources/ReflectionLoader.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/registry/EntryPointSlots.h"

namespace dots {

namespace {

void ReportMissingMaterial(const AssetToLoad& entry) { platform::Log::Error("Missing material! " + entry.Path); }

// The page goes on without the picture; whoever placed it in the list learns why it stays empty.
void LoadPicture(ResourcesLoaderBase& loader, AssetToLoad& entry, const platform::SceneObject& page) {
  entry.LoadedTexture = loader.Load<platform::Texture>(entry.PathWithoutExtension());
  if (entry.LoadedTexture == nullptr) {
    platform::Log::Warning("The picture \"" + entry.Path + "\" of \"" + page.Name() + "\" is missing");
  }
}

// Takes the texture out of the entry first, so the entry never holds a released picture.
void GiveBack(ResourcesLoaderBase* loader, AssetToLoad& entry) {
  const std::shared_ptr<platform::Texture> texture = std::move(entry.LoadedTexture);
  entry.LoadedTexture = nullptr;
  if (loader != nullptr) loader->Unload(texture);
}

}  // namespace

void ResourcesLoaderSettingsBase::Awake() { EnsureTable(); }

// The fill is a virtual call, so it cannot sit in the constructor, where an override in a derived
// class would not be reached. The flag keeps a later Awake from rebuilding a table that an early
// load has already built.
void ResourcesLoaderSettingsBase::EnsureTable() {
  if (_tableBuilt) return;
  _tableBuilt = true;
  InitComponentsWithoutReflection();
}

void ResourcesLoaderSettingsBase::OnEnable() {
  if (LoadOnEnable) LoadAssets();
}

void ResourcesLoaderSettingsBase::OnDisable() {
  if (UnloadOnDisable) UnloadAssets();
}

void ResourcesLoaderSettingsBase::InitComponentsWithoutReflection() {
  ComponentsWithoutReflection.clear();
  // The engine has no 2D sprite renderer; the canvas image is the one sprite component it draws.
  AccessResources image;
  image.Type = ResourceKind::Sprite;
  // The static_cast holds because LoadImages and UnloadImages pick accessors by the component's
  // exact type; filing this accessor under another type would make it undefined.
  image.SetResources = [](platform::Component& component, const ResourceValue& value) {
    static_cast<ui::CanvasImage&>(component).sprite = ResourceAs<platform::Sprite>(value);
  };
  image.GetResources = [](const platform::Component& component) -> ResourceValue {
    return static_cast<const ui::CanvasImage&>(component).sprite;
  };
  ComponentsWithoutReflection[typeid(ui::CanvasImage)].push_back(std::move(image));
}

// This and the three hooks below raise the public events, so an override that does not call the
// base version leaves that event's handlers without a call.
void ResourcesLoaderSettingsBase::OnLoadStarted() {
  if (LoadStarted.HasHandlers()) LoadStarted.Raise();
}

void ResourcesLoaderSettingsBase::OnLoadFinished() {
  if (LoadFinished.HasHandlers()) LoadFinished.Raise();
}

void ResourcesLoaderSettingsBase::OnUnloadStarted() {
  if (UnloadStarted.HasHandlers()) UnloadStarted.Raise();
}

void ResourcesLoaderSettingsBase::OnUnloadFinished() {
  if (UnloadFinished.HasHandlers()) UnloadFinished.Raise();
}

void ResourcesLoaderSettingsBase::LoadAssets() {
  EnsureTable();
  OnLoadStarted();
  if (ResourcesLoaderBase* loader = EntryPointSlots::ResourcesLoader.get()) {
    LoadMaterials(*loader);
    LoadImages(*loader);
  } else {
    platform::Log::Error("No resource loader: the pictures of \"" + Owner().Name() + "\" are not loaded");
  }
  // Runs without a loader too, so a listener that saw the start also sees the end; an exception
  // from the loader skips it.
  OnLoadFinished();
}

void ResourcesLoaderSettingsBase::LoadMaterials(ResourcesLoaderBase& loader) {
  for (AssetToLoad& entry : MaterialsToLoad) {
    if (entry.Path.empty()) continue;
    LoadPicture(loader, entry, Owner());
    for (const ObjectToAttach& receiver : entry.ObjectsToLoading) {
      if (receiver.Material == nullptr) {
        ReportMissingMaterial(entry);
        continue;
      }
      // A missing picture is assigned as well: the material's main texture then becomes null
      // rather than keeping an old one.
      receiver.Material->mainTexture = entry.LoadedTexture;
    }
  }
}

void ResourcesLoaderSettingsBase::LoadImages(ResourcesLoaderBase& loader) {
  for (AssetToLoad& entry : ImagesToLoad) {
    if (entry.Path.empty() || entry.ObjectsToLoading.empty()) continue;
    LoadPicture(loader, entry, Owner());
    for (const ObjectToAttach& receiver : entry.ObjectsToLoading) {
      // A receiver destroyed with its part of the page gets nothing.
      platform::Component* component = receiver.Component.Get();
      if (component == nullptr) continue;
      // typeid gives the dynamic type, so a class derived from CanvasImage does not match the
      // CanvasImage row and goes to ReflectionLoader.
      const auto known = ComponentsWithoutReflection.find(typeid(*component));
      if (known == ComponentsWithoutReflection.end()) {
        ReflectionLoader::SetImageWithReflection(receiver, entry);
        continue;
      }
      for (const AccessResources& accessor : known->second) {
        if (accessor.Type == ResourceKind::Texture) {
          accessor.SetResources(*component, entry.LoadedTexture);
        } else if (accessor.Type == ResourceKind::Sprite) {
          // One picture can serve many receivers, each taking its own sprite from it by
          // SpriteName.
          accessor.SetResources(*component, entry.FindSprite(loader, receiver.SpriteName));
        }
        // A picture is no material: material accessors only lose theirs on unload.
      }
    }
  }
}

void ResourcesLoaderSettingsBase::UnloadAssets() {
  EnsureTable();
  OnUnloadStarted();
  // Without a loader (an engine going down) the pictures are still taken off and dropped.
  ResourcesLoaderBase* loader = EntryPointSlots::ResourcesLoader.get();
  UnloadMaterials(loader);
  UnloadImages(loader);
  OnUnloadFinished();
}

void ResourcesLoaderSettingsBase::UnloadMaterials(ResourcesLoaderBase* loader) {
  for (AssetToLoad& entry : MaterialsToLoad) {
    if (entry.Path.empty()) continue;
    for (const ObjectToAttach& receiver : entry.ObjectsToLoading) {
      if (receiver.Material == nullptr) {
        ReportMissingMaterial(entry);
        continue;
      }
      receiver.Material->mainTexture = nullptr;
    }
    // Given back only after the loop has taken it off the materials, so that none of them still
    // shows a released picture.
    GiveBack(loader, entry);
  }
  for (AssetToLoad& entry : DetectedMaterials) entry.LoadedTexture = nullptr;
}

void ResourcesLoaderSettingsBase::UnloadImages(ResourcesLoaderBase* loader) {
  for (AssetToLoad& entry : ImagesToLoad) {
    // The same test as in LoadImages: entries passed over there got no picture, so there is none
    // to take off here. Keep the two in step.
    if (entry.Path.empty() || entry.ObjectsToLoading.empty()) continue;
    for (const ObjectToAttach& receiver : entry.ObjectsToLoading) {
      platform::Component* component = receiver.Component.Get();
      if (component == nullptr) continue;
      const auto known = ComponentsWithoutReflection.find(typeid(*component));
      if (known == ComponentsWithoutReflection.end()) {
        ReflectionLoader::ResetImageWithReflection(receiver);
        continue;
      }
      // Unlike the load, this calls the accessors of all kinds, material ones included, with an
      // empty value.
      for (const AccessResources& accessor : known->second) accessor.SetResources(*component, std::monostate{});
    }
    GiveBack(loader, entry);
  }
  for (AssetToLoad& entry : DetectedImages) entry.LoadedTexture = nullptr;
}

std::string ResourcesLoaderSettingsBase::GetLoadUnloadRules() const {
  std::string rules;
  // For the path "ui/menu.png" this adds
  // "\nAssets/Resources/ui/menu.png\nAssets/Resources/ui/menu.png.meta", materials before images.
  for (const auto* list : {&MaterialsToLoad, &ImagesToLoad}) {
    for (const AssetToLoad& entry : *list) {
      rules += '\n';
      rules += PathToResources;
      rules += entry.Path;
      rules += '\n';
      rules += PathToResources;
      rules += entry.Path;
      rules += ".meta";
    }
  }
  return rules;
}

void ResourcesLoaderSettingsBase::RemoveSafely() {
  LoadAssets();
  // The disable that the destroy brings must not take the pictures off again.
  UnloadOnDisable = false;
  // Stays last, since the component must not be used once it is destroyed.
  platform::Object::Destroy(this);
}

}  // namespace dots
