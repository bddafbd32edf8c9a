/*
 * Fills in the start-up steps that need pages, splash screens, notices and widgets, and decides
 * when the app counts as started. With a splash, its StartHideEvent leads to OnAppStarted; without
 * one, Start subscribes to the start page's load event instead. OnAppStarted then runs the start
 * page, shows the start-up notices and calls the AppStarted hook, once only. The base class calls
 * the creation steps from Awake, so the queues and the splash exist before Start uses them.
 */
#include "shell/application/ApplicationBase.h"

#include "layout/SceneObjectExtendetMethods.h"
#include "navigation/NavigationController.h"
#include "navigation/PageBase.h"
#include "notifications/NewsHelper.h"
#include "notifications/NotificationBase.h"
#include "notifications/NotifyManager.h"
#include "platform/log/Log.h"
#include "promotion/PromotionsHelper.h"
#include "promotion/RateThisAppHelper.h"
#include "shell/splash/LoadingPageSplashScreenBase.h"
#include "shell/splash/SplashScreenPageBase.h"
#include "widgets/UIButtonLockable.h"
#include "widgets/UIButtonSimple.h"

namespace dots {

UIButtonSimpleBase* ApplicationBase::CreateUiButtonSimple(platform::SceneObject& sceneObject) {
  return sceneObject.AddComponent<UIButtonSimple>();
}

UIButtonLockableBase* ApplicationBase::CreateUiButtonLockable(platform::SceneObject& sceneObject) {
  return sceneObject.AddComponent<UIButtonLockable>();
}

void ApplicationBase::HidePages() {
  // Clearing first keeps a repeated call from listing pages twice.
  _allPages.clear();
  for (NavigationControl* page : Owner().GetComponentsInChildren<NavigationControl>(true)) {
    _allPages.emplace_back(page);
    page->Owner().SetActive(false);
  }
}

void ApplicationBase::CreateSplashScreen() {
  platform::SceneObject* splash = SceneObjectExtendetMethods::AddChild(&Owner(), SplashScreenTemplate, true);
  auto* screen = splash != nullptr ? splash->GetComponentInChildren<SplashScreenPageBase>(true) : nullptr;
  if (screen == nullptr) {
    // Without its splash the app starts as soon as its start page has loaded.
    platform::Log::Error("ShowSplashScreen is set, but SplashScreenTemplate has no splash screen");
    if (splash != nullptr) SceneObjectExtendetMethods::Destroy(splash);
    // Start reads this flag: left set, it would return before subscribing to the start page, and
    // no splash would be there to start the app.
    ShowSplashScreen = false;
    return;
  }
  // The slot is filled and the handler added before OnSplashScreenStarted, which reads the slot
  // and calls StartHide; an event raised during that call would otherwise be missed.
  SplashScreen = screen;
  screen->StartHideEvent.Add(Owner(), "ApplicationBase", [this] { OnFinishHideSplashScreen(); });
  OnSplashScreenStarted();
}

void ApplicationBase::OnSplashScreenStarted() {
  if (SplashScreenPageBase* splash = SplashScreen.Get()) splash->StartHide();
}

void ApplicationBase::CreateLoadingPage() {
  // The loading page is optional; without a template the Loading slot is left as it was.
  if (!LoadingSplashScreenTemplate.IsSet()) return;
  platform::SceneObject* loading = LoadingSplashScreenTemplate.Instantiate();
  if (loading == nullptr) return;
  loading->SetParent(&Owner(), false);
  loading->SetName("Loading Page");
  loading->SetLocalScale(platform::Vector3::One());
  loading->SetLocalPosition(platform::Vector3::Zero());
  Loading = loading;
  auto* page = loading->GetComponentInChildren<LoadingPageSplashScreenBase>(true);
  if (page != nullptr) {
    page->Init();
  } else {
    platform::Log::Warning("The loading page template has no loading page component");
  }
  // Shown only while the navigation controller cuts behind it.
  loading->SetActive(false);
}

std::shared_ptr<NavigationControllerBase> ApplicationBase::InitNavigationController() {
  PageBase* start = StartPage.Get();
  // The class is written with its namespace because the registry slot of the same name hides it
  // here. Without a start page the controller gets a null link.
  NavigationController = std::make_shared<dots::NavigationController>(start != nullptr ? start->GetLink() : nullptr);
  return NavigationController;
}

// Must run before Start, which builds the navigation controller from this page and subscribes to
// its load event.
void ApplicationBase::SetStartPage(platform::SceneObject& sceneObject) { StartPage = sceneObject.GetComponent<PageBase>(); }

void ApplicationBase::CreateNotifyManagers() {
  NotificationBase::Options = Options;
  InitAppNotifyManager = std::make_shared<NotifyManager>();
  PromoNotifyManager = std::make_shared<NotifyManager>();
  // Both queues must exist by now, because FillNotifies pushes into them, and Init comes after so
  // that it sees the filled lists.
  FillNotifies();
  InitAppNotifyManager->Init();
  PromoNotifyManager->Init();
}

void ApplicationBase::FillNotifies() {
  constexpr std::int32_t NewsPriority = 20;
  constexpr std::int32_t RateUsPriority = 10;
  if (NewsNotify) {
    // This is the same shared instance that FetchNews starts the fetch on, so the queued notice
    // and the fetched news belong to one object.
    const std::shared_ptr<NewsHelper>& news = NewsHelper::Instance();
    news->Priority = NewsPriority;
    news->Status = NotifyStatus::Optional;
    PromoNotifyManager->Notifies.push_back(news);
  }
  if (RateUsNotify != RateUsQueue::None) {
    auto rate = std::make_shared<RateThisAppHelper>();
    rate->Priority = RateUsPriority;
    rate->Status = NotifyStatus::Optional;
    (RateUsNotify == RateUsQueue::InitApp ? InitAppNotifyManager : PromoNotifyManager)->Notifies.push_back(rate);
  }
}

void ApplicationBase::FetchNews() {
  _newsFetch = StartRoutine(NewsHelper::Instance()->FetchNotification(NewsFileUrl(), *this));
}

void ApplicationBase::Start() {
  // The back key on the start page goes to the exit promotion from now on.
  PromotionsHelper::InstallExitPromotion();
  // The base call creates the navigation controller, so it is in place before the handler below
  // can lead to RunStartPage.
  EntryPointBase::Start();
  if (ShowSplashScreen) return;
  PageBase* start = StartPage.Get();
  if (start == nullptr) return;
  start->OnPageLoaded.Add(Owner(), "ApplicationBase",
                          [this](platform::Object*, const platform::EventArgs&) { OnAppStarted(); });
}

void ApplicationBase::OnAppStarted() {
  // The start page reports itself loaded at every entry; the app starts once.
  if (_started) return;
  // Set before the calls below, so that a nested call, such as one caused by running the start
  // page, returns at once.
  _started = true;
  if (PageBase* start = StartPage.Get()) start->OnPageLoaded.Remove(Owner(), "ApplicationBase");
  if (NavigationController != nullptr) NavigationController->RunStartPage();
  if (InitAppNotifyManager != nullptr) InitAppNotifyManager->ShowPopUps();
  EntryPointBase::OnAppStarted();
}

}  // namespace dots
