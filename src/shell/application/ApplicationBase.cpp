#include "shell/application/ApplicationBase.h"

#include "layout/SceneObjectExtendetMethods.h"
#include "navigation/NavigationController.h"
#include "navigation/PageBase.h"
#include "platform/log/Log.h"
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
    ShowSplashScreen = false;
    return;
  }
  SplashScreen = screen;
  screen->StartHideEvent.Add(Owner(), "ApplicationBase", [this] { OnFinishHideSplashScreen(); });
  OnSplashScreenStarted();
}

void ApplicationBase::OnSplashScreenStarted() {
  if (SplashScreenPageBase* splash = SplashScreen.Get()) splash->StartHide();
}

void ApplicationBase::CreateLoadingPage() {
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
  NavigationController = std::make_shared<dots::NavigationController>(start != nullptr ? start->GetLink() : nullptr);
  return NavigationController;
}

void ApplicationBase::SetStartPage(platform::SceneObject& sceneObject) { StartPage = sceneObject.GetComponent<PageBase>(); }

void ApplicationBase::Start() {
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
  _started = true;
  if (PageBase* start = StartPage.Get()) start->OnPageLoaded.Remove(Owner(), "ApplicationBase");
  if (NavigationController != nullptr) NavigationController->RunStartPage();
  EntryPointBase::OnAppStarted();
}

}  // namespace dots
