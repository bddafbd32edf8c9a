#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace dots {

class EntryPointBase;
class MediaPlayerBase;
class NavigationControllerBase;
class OptionsProviderBase;
class ResourcesLoaderBase;

// The entry object's service registry: one process-wide instance each, set
// during start-up and emptied only when the engine is torn down. The entry
// object (shell/EntryPointBase) derives from it, so every slot reads as
// EntryPointBase::Slot; services that only read the slots include this
// header and need not know the start-up code.
class EntryPointSlots {
 public:
  enum class LoadPage : std::int32_t { Scrolling = 0, LoadingPage = 1 };

  static platform::Ref<EntryPointBase> Current;
  static std::shared_ptr<ResourcesLoaderBase> ResourcesLoader;
  static std::shared_ptr<NavigationControllerBase> NavigationController;
  static std::shared_ptr<MediaPlayerBase> MediaPlayer;
  static std::shared_ptr<OptionsProviderBase> Options;
  static platform::Ref<platform::SceneObject> Loading;
  static LoadPage NavigateToLoadingType;

 protected:
  EntryPointSlots() = default;
  ~EntryPointSlots() = default;
};

}  // namespace dots
