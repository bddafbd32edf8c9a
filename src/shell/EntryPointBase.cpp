/*
 * Runs the start-up sequence in two phases and leaves the page-related steps to virtual methods.
 * Awake prepares the loader, the splash and the notice queues; Start builds the loading page and
 * the navigation controller, then hands the controller to the loader chosen in Awake. The app
 * counts as started when OnAppStarted is called, here from OnFinishHideSplashScreen. A pending
 * store action waits in its slot until focus returns and the frame ends.
 */
#include "shell/EntryPointBase.h"

#include "platform/core/Application.h"
#include "platform/core/Routine.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "resources/ResourcesLoaderBytes.h"
#include "resources/ResourcesLoaderDataFolder.h"
#include "resources/ResourcesLoaderDefault.h"
#include "settings/OptionsProviderBase.h"

namespace dots {

namespace {

// Small screens get one quality step less.
constexpr int SmallScreenWidth = 800;

// Takes the slot's address, not the action, so what runs is whatever is set when the frame ends.
// If two focus events start two routines, the second finds the slot empty and does nothing, unless
// a new action was set.
platform::Routine RunAtEndOfFrame(std::function<void()>* slot) {
  co_await platform::WaitForEndOfFrame();
  // Taken out before it runs, so the action may set a new one.
  std::function<void()> action = std::move(*slot);
  *slot = nullptr;
  if (action) action();
}

platform::Routine WaitOneFrame() { co_await platform::NextFrame(); }

}  // namespace

void EntryPointBase::Awake() {
  InitResourcesLoader();
  platform::Application::Current().SetTargetFrameRate(60);
  if (Options != nullptr) Options->CountLaunch();
  // Only the navigation controller shows pages from here on.
  HidePages();
  if (ShowSplashScreen) CreateSplashScreen();
  CreateNotifyManagers();
  // The limit is inclusive: a width of 800 loses a level, 801 does not.
  if (platform::Screen::Current().Width() <= SmallScreenWidth) {
    platform::Application::Current().DecreaseQualityLevel();
  }
}

void EntryPointBase::InitResourcesLoader() {
  if (ResourcesLoader != nullptr) return;
  switch (LoadType) {
    case ResourcesLoadType::Bytes:
      ResourcesLoader = std::make_shared<ResourcesLoaderBytes>();
      break;
    case ResourcesLoadType::DataFolder:
      ResourcesLoader = std::make_shared<ResourcesLoaderDataFolder>();
      break;
    default:  // Default, and any value outside the three
      ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
      break;
  }
}

void EntryPointBase::Start() {
  CreateLoadingPage();
  if (NewsNotify) FetchNews();
  NavigationController = InitNavigationController();
  if (ResourcesLoader != nullptr) ResourcesLoader->SetNavigationController(NavigationController.get());
}

void EntryPointBase::OnAppStarted() {
  // The hook is optional, and calling an empty std::function would throw.
  if (AppStarted) AppStarted();
}

void EntryPointBase::OnFinishHideSplashScreen() { OnAppStarted(); }

void EntryPointBase::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && ReturnFromStoreAction) StartRoutine(RunAtEndOfFrame(&ReturnFromStoreAction));
}

void EntryPointBase::BackgroundLoadImage(const std::string& /*imageUrl*/,
                                         std::function<void(std::shared_ptr<platform::Texture>)> /*action*/) {
  StartRoutine(WaitOneFrame());
}

void EntryPointBase::Log(const std::string& text) { platform::Log::Info(text); }

std::string EntryPointBase::NewsFileUrl() const {
  return NewsUrl + "/" + BuildName + "/" + ShortName + "/" + NewsJsonFile;
}

}  // namespace dots
