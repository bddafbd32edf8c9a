#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shell/EntryPointBase.h"

namespace dots {

class NavigationControl;
class PageBase;
class SplashScreenPageBase;

// The layer between the framework's entry object and a game's own: the start
// page, the navigation controller, the splash and loading overlays, and the
// factories of the framework's buttons. It knows the framework's pages,
// overlays and concrete widgets, so it lives above them, apart from the
// start-up code in shell/.
class ApplicationBase : public EntryPointBase {
 public:
  // The page the app starts on and goes back to (set by the scene or SetStartPage).
  platform::Ref<PageBase> StartPage;
  // The splash while it is up.
  platform::Ref<SplashScreenPageBase> SplashScreen;

  // Where FillNotifies queues the rate-this-app prompt (priority 10,
  // optional): nowhere (the menu's rate-us button rates), in the start-up
  // queue, or in the promo queue.
  enum class RateUsQueue : std::int32_t { None = 0, InitApp = 1, Promo = 2 };
  RateUsQueue RateUsNotify = RateUsQueue::None;

  // A UIButtonSimple on `sceneObject`.
  UIButtonSimpleBase* CreateUiButtonSimple(platform::SceneObject& sceneObject) override;
  // A UIButtonLockable on `sceneObject`; set UseChildLock (and ShowBanner)
  // in the same frame, before the button starts.
  UIButtonLockableBase* CreateUiButtonLockable(platform::SceneObject& sceneObject) override;

  std::shared_ptr<NavigationControllerBase> InitNavigationController() override;
  void SetStartPage(platform::SceneObject& sceneObject) override;
  // Runs the start page, shows the start-up notice queue, then AppStarted; once per run.
  void OnAppStarted() override;
  // OnAppStarted has run: the start page runs and takes touches.
  bool IsStarted() const { return _started; }
  void OnSplashScreenStarted() override;

  // Every page under the entry object, found at creation.
  const std::vector<platform::Ref<NavigationControl>>& AllPages() const { return _allPages; }
  // The news fetch started at start (none when NewsNotify is off).
  platform::RoutineHandle NewsFetch() const { return _newsFetch; }

 protected:
  ApplicationBase() = default;

  // Without a splash, the app starts when the start page reports itself loaded.
  void Start() override;
  void HidePages() override;
  void CreateSplashScreen() override;
  void CreateLoadingPage() override;
  void CreateNotifyManagers() override;
  // The news helper into the promo queue (priority 20, optional) when
  // NewsNotify is on; the rate prompt where RateUsNotify says.
  void FillNotifies() override;
  void FetchNews() override;

  std::vector<platform::Ref<NavigationControl>> _allPages;

 private:
  bool _started = false;
  platform::RoutineHandle _newsFetch;
};

}  // namespace dots
