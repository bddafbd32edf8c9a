#include "shell/registry/EntryPointSlots.h"

#include "platform/core/EngineCore.h"

namespace dots {

platform::Ref<EntryPointBase> EntryPointSlots::Current;
std::shared_ptr<ResourcesLoaderBase> EntryPointSlots::ResourcesLoader;
std::shared_ptr<NavigationControllerBase> EntryPointSlots::NavigationController;
std::shared_ptr<MediaPlayerBase> EntryPointSlots::MediaPlayer;
std::shared_ptr<OptionsProviderBase> EntryPointSlots::Options;
platform::Ref<platform::SceneObject> EntryPointSlots::Loading;
EntryPointSlots::LoadPage EntryPointSlots::NavigateToLoadingType = EntryPointSlots::LoadPage::LoadingPage;

namespace {

void ResetRegistry() {
  EntryPointSlots::MediaPlayer.reset();  // its sources belong to the scene that is going
  EntryPointSlots::NavigationController.reset();
  EntryPointSlots::Options.reset();
  EntryPointSlots::ResourcesLoader.reset();
  EntryPointSlots::Current = nullptr;
  EntryPointSlots::Loading = nullptr;
  EntryPointSlots::NavigateToLoadingType = EntryPointSlots::LoadPage::LoadingPage;
}

// Linked in with the slots, so whoever uses a slot also gets the reset.
const bool resetWithEngine = (platform::EngineCore::AddClassReset(&ResetRegistry), true);

}  // namespace

}  // namespace dots
