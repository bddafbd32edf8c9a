#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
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

  // A UIButtonSimple on `sceneObject`.
  UIButtonSimpleBase* CreateUiButtonSimple(platform::SceneObject& sceneObject) override;
  // A UIButtonLockable on `sceneObject`; set UseChildLock (and ShowBanner)
  // in the same frame, before the button starts.
  UIButtonLockableBase* CreateUiButtonLockable(platform::SceneObject& sceneObject) override;

  std::shared_ptr<NavigationControllerBase> InitNavigationController() override;
  void SetStartPage(platform::SceneObject& sceneObject) override;
  // Runs the start page, then AppStarted; once per run.
  void OnAppStarted() override;
  void OnSplashScreenStarted() override;

  // Every page under the entry object, found at creation.
  const std::vector<platform::Ref<NavigationControl>>& AllPages() const { return _allPages; }

 protected:
  ApplicationBase() = default;

  // Without a splash, the app starts when the start page reports itself loaded.
  void Start() override;
  void HidePages() override;
  void CreateSplashScreen() override;
  void CreateLoadingPage() override;

  std::vector<platform::Ref<NavigationControl>> _allPages;

 private:
  bool _started = false;
};

}  // namespace dots
