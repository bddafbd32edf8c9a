#include "shell/registry/ServiceRegistry.h"

#include "platform/Engine.h"

namespace dots {

std::shared_ptr<ResourcesLoaderBase> ServiceRegistry::ResourcesLoader;
std::shared_ptr<MediaPlayerBase> ServiceRegistry::MediaPlayer;
std::shared_ptr<OptionsProviderBase> ServiceRegistry::Options;

void ServiceRegistry::Reset() {
  MediaPlayer.reset();  // its sources belong to the scene that is going
  Options.reset();
  ResourcesLoader.reset();
}

namespace {
// Linked in with the slots above, so whoever uses a slot also gets the reset.
const bool resetWithEngine = (platform::Engine::AddClassReset(&ServiceRegistry::Reset), true);
}  // namespace

}  // namespace dots
