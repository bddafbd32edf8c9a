#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "shell/registry/EntryPointSlots.h"

namespace dots {

namespace platform {
class Texture;
}

// The framework's buttons (widgets/); known here by name only, so that the
// shell stays below the widgets that read its configuration.
class UIButtonSimpleBase;
class UIButtonLockableBase;
// The notice queues (notifications/), made by the application layer.
class NotifyManager;

// The entry object: created first, it fills the service registry (its static
// slots, EntryPointSlots, read by every part of the game), creates the
// resource loader and runs the start-up steps. It also carries the
// application's configuration, which the scene sets as an editor would.
class EntryPointBase : public platform::Component, public EntryPointSlots {
 public:
  enum class ResourcesLoadType : std::int32_t { Default = 0, Bytes = 1, DataFolder = 2 };
  enum class GoBackType : std::int32_t { DefaultType = 0, ChildrenButtonBackType = 1, NavigateToType = 2 };

  // Configuration (editor values; these are the defaults).
  std::string NewsUrl = "https://news.dots-game.org/notices";
  std::string NewsJsonFile = "notification.json";
  LoadPage LoadTypeBase = LoadPage::Scrolling;
  GoBackType GoBackLoadType = GoBackType::DefaultType;
  std::string ShortName;
  std::string BuildName;
  bool NewsNotify = true;
  platform::Template RateUsTemplate;
  bool ShowPromotion = false;
  bool ShowExternalLinks = true;
  bool ShowVanteloPromo = false;
  platform::Template VanteloPopUpTemplate;
  bool BackNavigationByEscape = true;
  platform::Template LoadingSplashScreenTemplate;
  platform::Template ChildLockTemplate;
  platform::Template MoreGamesTemplate;
  platform::Template ImagePopUpTemplate;
  platform::Template InputPopUpTemplate;
  platform::Template PopUpTemplate;
  platform::Template SettingsTemplate;
  bool ShowSplashScreen = false;
  platform::Template SplashScreenTemplate;
  ResourcesLoadType LoadType = ResourcesLoadType::Default;
  std::vector<std::string> Promos;
  std::function<void()> AppStarted;

  // The notice queues: the start-up one is shown when the app has started,
  // the promo one when the categories menu has finished appearing.
  std::shared_ptr<NotifyManager> InitAppNotifyManager;
  std::shared_ptr<NotifyManager> PromoNotifyManager;

  // Run at most once, at the end of the frame in which the app regains focus
  // (after a store page was opened); a later call replaces an earlier action.
  std::function<void()> ReturnFromStoreAction;

  void SetReturnFromStoreAction(std::function<void()> action) { ReturnFromStoreAction = std::move(action); }
  // Starts the routine for a news picture. There is no download behind it: it
  // waits one frame and ends without calling `action`.
  void BackgroundLoadImage(const std::string& imageUrl, std::function<void(std::shared_ptr<platform::Texture>)> action);
  virtual void Log(const std::string& text);
  // The news server's notice file for this build and app: NewsUrl/BuildName/ShortName/NewsJsonFile.
  std::string NewsFileUrl() const;

  // Add a tap button, or a button that can demand a hold (the child lock),
  // to `sceneObject` and return it, so that callers need not know the toolkit.
  virtual UIButtonSimpleBase* CreateUiButtonSimple(platform::SceneObject& sceneObject) = 0;
  virtual UIButtonLockableBase* CreateUiButtonLockable(platform::SceneObject& sceneObject) = 0;

  // Makes the navigation controller from the start page and puts it in the
  // registry's NavigationController slot.
  virtual std::shared_ptr<NavigationControllerBase> InitNavigationController() = 0;
  // The page component on `sceneObject` becomes the start page.
  virtual void SetStartPage(platform::SceneObject& sceneObject) = 0;

  // Keeps a loader already in the registry; otherwise makes one by LoadType.
  virtual void InitResourcesLoader();
  // The app has started: AppStarted runs (the application runs its start page first).
  virtual void OnAppStarted();
  // The splash began to fade: the app starts under it.
  virtual void OnFinishHideSplashScreen();
  // The splash is up: its timer starts.
  virtual void OnSplashScreenStarted() {}

 protected:
  EntryPointBase() = default;

  // The creation step, in this order: loader, frame rate, launch counter,
  // the pages hidden (HidePages), the splash (CreateSplashScreen), the notice
  // queues (CreateNotifyManagers), quality.
  void Awake() override;
  // Once before the first frame: the loading page (CreateLoadingPage), the
  // news fetch when NewsNotify is on (FetchNews), then the navigation
  // controller, handed to the resource loader.
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

  // The steps that need the page and overlay layers above the shell; the
  // application layer (ApplicationBase) fills them in.
  virtual void HidePages() {}
  virtual void CreateSplashScreen() {}
  virtual void CreateLoadingPage() {}
  // Makes both queues, fills them (FillNotifies) and prepares them.
  virtual void CreateNotifyManagers() {}
  // Puts the notice helpers into the queues.
  virtual void FillNotifies() {}
  // Starts the news helper's fetch routine with NewsFileUrl().
  virtual void FetchNews() {}
};

}  // namespace dots
