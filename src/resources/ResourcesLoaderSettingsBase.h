#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "resources/AccessResources.h"
#include "resources/AssetToLoad.h"

namespace dots {

class ResourcesLoaderBase;

// Keeps a page's large pictures out of memory while the page is not shown:
// the lists name the picture files and material textures the page uses and
// the components that receive them. LoadAssets loads each through the
// resource loader and attaches it; UnloadAssets detaches everything and
// gives the pictures back. Receivers of a kind in ComponentsWithoutReflection
// (looked up by exact kind) are written through its accessors, any other
// through a named member (ReflectionLoader).
//
// Either the component's own enable and disable load and unload, or the
// page does on navigation (LoadOnEnable / UnloadOnDisable false).
class ResourcesLoaderSettingsBase : public platform::Component {
 public:
  // The project folder of the resource store, for authoring tools.
  static constexpr std::string_view PathToResources = "Assets/Resources/";

  // Found on the page by authoring tools; at run time only their
  // LoadedTexture is cleared on unload.
  std::vector<AssetToLoad> DetectedImages;
  std::vector<AssetToLoad> ImagesToLoad;
  std::vector<AssetToLoad> DetectedMaterials;
  // Textures set as the main texture of their receivers' materials.
  std::vector<AssetToLoad> MaterialsToLoad;
  bool LoadOnEnable = true;
  bool UnloadOnDisable = true;
  // For unloading on navigation: once the page's exit has completed rather than when it starts.
  bool UnloadOnNavigateFromCompleted = false;
  platform::Event<> LoadStarted;
  platform::Event<> LoadFinished;
  platform::Event<> UnloadStarted;
  platform::Event<> UnloadFinished;
  std::unordered_map<std::type_index, std::vector<AccessResources>> ComponentsWithoutReflection;

  // Materials first, then images. A loader that throws stops the load at
  // that entry.
  void LoadAssets();
  // Afterwards no entry, detected ones included, holds a texture.
  void UnloadAssets();
  // For authoring tools: each picture's project file and its ".meta", one a line, each line led by a line break.
  std::string GetLoadUnloadRules() const;
  // Loads, then destroys this component at once, leaving every picture attached.
  void RemoveSafely();

 protected:
  ResourcesLoaderSettingsBase() = default;

  virtual void OnLoadStarted();
  virtual void OnLoadFinished();
  virtual void OnUnloadStarted();
  virtual void OnUnloadFinished();
  // Clears the accessor table and fills it with the kinds this class knows.
  virtual void InitComponentsWithoutReflection();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void UnloadImages(ResourcesLoaderBase* loader);
  void UnloadMaterials(ResourcesLoaderBase* loader);

 private:
  void LoadMaterials(ResourcesLoaderBase& loader);
  void LoadImages(ResourcesLoaderBase& loader);
  // The table is built at creation; a load or unload on an object never
  // activated comes before that.
  void EnsureTable();

  bool _tableBuilt = false;
};

}  // namespace dots
