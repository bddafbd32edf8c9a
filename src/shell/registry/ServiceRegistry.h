#pragma once

#include <memory>

namespace dots {

class MediaPlayerBase;
class OptionsProviderBase;
class ResourcesLoaderBase;

// The process-wide services every part of the game reads: filled once at
// start-up by the entry object, emptied when the engine is torn down. The
// entry object publishes them as its own static slots.
struct ServiceRegistry {
  static std::shared_ptr<ResourcesLoaderBase> ResourcesLoader;
  static std::shared_ptr<MediaPlayerBase> MediaPlayer;
  static std::shared_ptr<OptionsProviderBase> Options;

  static void Reset();
};

}  // namespace dots
