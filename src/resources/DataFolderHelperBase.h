#pragma once

#include "platform/core/Component.h"

namespace dots {

class NavigationControllerBase;
class ResourcesLoaderDataFolder;

// The data-folder loader's companion in the scene: it decides which bundles
// are open when (for instance around page changes) through the loader's
// LoadBundles, UnloadBundle and GetLoadedBundles. The loader finds the first
// one in the scene when it is made.
class DataFolderHelperBase : public platform::Component {
 public:
  // Once, from the loader's constructor, before the navigation controller
  // exists; with null from its destructor, when the loader is gone.
  virtual void Init(ResourcesLoaderDataFolder* loader) = 0;
  // Once, when the entry object hands the loader the navigation controller.
  virtual void InitNavigationControllerActions(NavigationControllerBase* navigationController) = 0;
};

}  // namespace dots
