/*
 * Runs the page side of a navigation: loading and unloading pictures, reporting the page as
 * loaded, opening popups and answering the back key. OnNavigatedTo loads first and then starts a
 * routine that ends in OnOnPageLoaded, which sets IsActiv; OnNavigatedFrom clears it. Popups go
 * through OpenPopUp into PopUps, the same list the navigation controller takes them from on the
 * way back. Back key presses are passed to the controller unless ExitPromotion takes them.
 */
#include "navigation/NavigationControl.h"

#include <algorithm>
#include <chrono>

#include "layout/SceneObjectExtendetMethods.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/core/EngineCore.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Input.h"
#include "platform/log/Log.h"
#include "resources/ResourcesLoaderSettingsBase.h"
#include "shell/EntryPointBase.h"
#include "widgets/ImagePopUpBase.h"
#include "widgets/InputPopUpBase.h"
#include "widgets/SimpleImagePopUpBase.h"
#include "widgets/TextPopUpBase.h"

namespace dots {

std::function<void(NavigationControl&)> NavigationControl::ExitPromotion;

namespace {

// The comma expression makes the registration run while statics are initialised; the bool is there
// only to hold it.
const bool resetWithEngine = (platform::EngineCore::AddClassReset([] { NavigationControl::ExitPromotion = nullptr; }), true);

}  // namespace

void NavigationControl::Awake() { _resourcesLoaderSettings = Owner().GetComponent<ResourcesLoaderSettingsBase>(); }

ResourcesLoaderSettingsBase* NavigationControl::ResourceSettings() {
  // A page built in code on an awake object gets its settings after it woke.
  if (_resourcesLoaderSettings.Get() == nullptr) {
    _resourcesLoaderSettings = Owner().GetComponent<ResourcesLoaderSettingsBase>();
  }
  return _resourcesLoaderSettings.Get();
}

void NavigationControl::OnNavigatedTo(const std::any& /*arg*/) {
  if (WaitTimeLoadScreen < 0) WaitTimeLoadScreen = 1.0f;
  const auto started = std::chrono::steady_clock::now();
  LoadTexturesAndMaterials();
  // Loading time counts toward the wait: with 1 second set and 0.3 spent loading, 0.7 remain;
  // after 1.4 spent loading the rest is 0, not negative.
  const double loading = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Bound to this page: leaving it during the wait abandons the event for this entry.
  StartRoutine(ReportLoadedAfter(std::max(static_cast<double>(WaitTimeLoadScreen) - loading, 0.0)));
}

// The controller adds its OnPageLoaded handler after OnNavigatedTo returns, so the event must not
// be raised inside that call; the wait for the end of the frame keeps them apart even at 0
// seconds.
platform::Routine NavigationControl::ReportLoadedAfter(double seconds) {
  co_await platform::WaitForSeconds(seconds);
  co_await platform::WaitForEndOfFrame();
  OnOnPageLoaded();
}

void NavigationControl::OnOnPageLoaded() {
  // Set before the event, so handlers already find the page active.
  IsActiv = true;
  if (OnPageLoaded.HasHandlers()) OnPageLoaded.Raise(this, platform::EventArgs::Empty());
}

void NavigationControl::OnNavigatedFrom() {
  IsActiv = false;
  ResourcesLoaderSettingsBase* settings = ResourceSettings();
  // UnloadOnNavigateFromCompleted picks one of the two leaving hooks, so the pictures go either at
  // once or after the transition, not twice.
  if (settings != nullptr && !settings->UnloadOnNavigateFromCompleted) UnLoadTextures();
}

void NavigationControl::OnNavigatedFromCompleted() {
  ResourcesLoaderSettingsBase* settings = ResourceSettings();
  if (settings != nullptr && settings->UnloadOnNavigateFromCompleted) UnLoadTextures();
  platform::ResourceStore::Current().ReleaseUnused();
}

void NavigationControl::LoadTexturesAndMaterials() {
  ResourcesLoaderSettingsBase* settings = ResourceSettings();
  if (settings != nullptr && !settings->LoadOnEnable) settings->LoadAssets();
}

void NavigationControl::UnLoadTextures() {
  ResourcesLoaderSettingsBase* settings = ResourceSettings();
  if (settings != nullptr && !settings->UnloadOnDisable) settings->UnloadAssets();
}

// The component is looked for on the new object first, then below it. Each failure logs and
// returns null, and an object without the component is destroyed, so PopUps gains an entry only
// for a popup that was found.
template <class T>
T* NavigationControl::OpenPopUp(const platform::Template& popUpTemplate, const char* kind) {
  platform::SceneObject* child = SceneObjectExtendetMethods::AddChild(&Owner(), popUpTemplate);
  if (child == nullptr) {
    platform::Log::Error(std::string("No template for a ") + kind + " popup on page \"" + Owner().Name() + "\"");
    return nullptr;
  }
  child->SetLocalScale(platform::Vector3::One());
  child->SetLocalPosition(platform::Vector3::Zero());
  T* popUp = child->GetComponent<T>();
  if (popUp == nullptr) popUp = child->GetComponentInChildren<T>(true);
  if (popUp == nullptr) {
    platform::Log::Error(std::string("The ") + kind + " popup template has no popup component");
    SceneObjectExtendetMethods::Destroy(child);
    return nullptr;
  }
  PopUps.emplace_back(popUp);
  return popUp;
}

TextPopUpBase* NavigationControl::CreatePopUp() {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  return OpenPopUp<TextPopUpBase>(entry != nullptr ? entry->PopUpTemplate : platform::Template(), "text");
}

ImagePopUpBase* NavigationControl::CreateImagePopUp() {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  return OpenPopUp<ImagePopUpBase>(entry != nullptr ? entry->ImagePopUpTemplate : platform::Template(), "image");
}

InputPopUpBase* NavigationControl::CreateInputPopUp() {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  return OpenPopUp<InputPopUpBase>(entry != nullptr ? entry->InputPopUpTemplate : platform::Template(), "input");
}

SimpleImagePopUpBase* NavigationControl::CreateSimpleImagePopUp(const platform::Template& popUpTemplate) {
  return OpenPopUp<SimpleImagePopUpBase>(popUpTemplate, "simple image");
}

std::vector<platform::Ref<PopUpBase>>& NavigationControl::OpenPopUps() {
  // The list is cleaned in place and returned by reference, so a caller's pop_back changes the
  // page's own list.
  std::erase_if(PopUps, [](const platform::Ref<PopUpBase>& popUp) { return popUp.Get() == nullptr; });
  return PopUps;
}

void NavigationControl::Update() {
  if (!platform::Input::Current().BackKeyDown()) return;
  EntryPointBase* entry = EntryPointBase::Current.Get();
  NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
  if (controller == nullptr) return;
  // Only the page that is shown answers: during a slide two pages are active.
  if (controller->ActivPage() != this) return;
  // CanGoBack is also true while a popup is open, so on the start page the popup closes before the
  // promotion gets its turn.
  if (!controller->CanGoBack() && entry != nullptr && (entry->ShowPromotion || entry->ShowVanteloPromo) &&
      ExitPromotion) {
    // Cleared before the call, so a value the handler sets stands.
    entry->BackNavigationByEscape = false;
    ExitPromotion(*this);
    return;
  }
  if (entry == nullptr || entry->BackNavigationByEscape) GoBackByKey();
}

void NavigationControl::GoBackByKey() {
  if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) controller->GoBack();
}

}  // namespace dots
