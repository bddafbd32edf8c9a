// The registry's slots live in this low library (with no behaviour of the
// entry object), so that every service can read them without depending on
// the start-up code.
#include "platform/Engine.h"
#include "shell/EntryPointBase.h"

namespace dots {

platform::Ref<EntryPointBase> EntryPointBase::Current;
std::shared_ptr<ResourcesLoaderBase> EntryPointBase::ResourcesLoader;
std::shared_ptr<NavigationControllerBase> EntryPointBase::NavigationController;
std::shared_ptr<MediaPlayerBase> EntryPointBase::MediaPlayer;
std::shared_ptr<OptionsProviderBase> EntryPointBase::Options;
platform::Ref<platform::SceneObject> EntryPointBase::Loading;
EntryPointBase::LoadPage EntryPointBase::NavigateToLoadingType = EntryPointBase::LoadPage::LoadingPage;

namespace {

void ResetRegistry() {
  EntryPointBase::MediaPlayer.reset();  // its sources belong to the scene that is going
  EntryPointBase::NavigationController.reset();
  EntryPointBase::Options.reset();
  EntryPointBase::ResourcesLoader.reset();
  EntryPointBase::Current = nullptr;
  EntryPointBase::Loading = nullptr;
  EntryPointBase::NavigateToLoadingType = EntryPointBase::LoadPage::LoadingPage;
}

// Linked in with the slots, so whoever uses a slot also gets the reset.
const bool resetWithEngine = (platform::Engine::AddClassReset(&ResetRegistry), true);

}  // namespace

}  // namespace dots
