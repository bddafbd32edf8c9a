/*
 * Asks for a store rating at start-up and remembers the answer. Init fetches the plugin that Yes
 * needs, NeedShowPopUp tests the stored flag and the launch count, and ShowPopUp opens the popup
 * and wires its buttons. The flag carries the outcome between launches: opening the popup sets it
 * and Later clears it. Closing the popup releases its template.
 */
#include "promotion/RateThisAppHelper.h"

#include "navigation/NavigationControl.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/assets/ResourceStore.h"
#include "platform/log/Log.h"
#include "promotion/plugin/NativePluginFactory.h"
#include "settings/OptionsProviderBase.h"
#include "shell/EntryPointBase.h"
#include "widgets/SimpleImagePopUpBase.h"

namespace dots {

namespace {

void GoBack() {
  if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) controller->GoBack();
}

}  // namespace

RateThisAppHelper::RateThisAppHelper() : _options(EntryPointBase::Options) {}

void RateThisAppHelper::Init() { _nativePlugin = NativePluginFactory().GetNativePlugin(); }

bool RateThisAppHelper::NeedShowPopUp() const {
  if (_options == nullptr || _options->MbRateWasShowed()) return false;
  const int launches = _options->LaunchCount();
  if (launches < 0) {
    platform::Log::Warning("The stored launch count is negative (" + std::to_string(launches) +
                           "): the rate prompt waits until it has counted past " +
                           std::to_string(LaunchesBeforePrompt));
  }
  // A count of 3 gives false and 4 gives true. A negative count fails this test by itself, so the
  // branch above only logs.
  return launches > LaunchesBeforePrompt;
}

bool RateThisAppHelper::ShowPopUp() {
  EntryPointBase* entry = EntryPointBase::Current.Get();
  NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
  NavigationControl* page = controller != nullptr ? controller->ActivPage() : nullptr;
  SimpleImagePopUpBase* popup =
      entry != nullptr && page != nullptr ? page->CreateSimpleImagePopUp(entry->RateUsTemplate) : nullptr;
  if (popup == nullptr || _options == nullptr) {
    platform::Log::Error("The rate prompt has no page or no RateUsTemplate to show in; it is asked again next time");
    return false;
  }
  // Set as soon as the popup exists, so closing it without a button, or the app ending meanwhile,
  // counts as an answer.
  _options->SetMbRateWasShowed(true);
  // The prompt has left its queue: its buttons keep it until the popup is gone.
  auto self = std::static_pointer_cast<RateThisAppHelper>(shared_from_this());
  popup->ClosedEvent.Add([self] {
    UnloadResources();
    self->OnPopUpClosedEvent();
  });
  if (UIButtonLockableBase* yes = popup->YesButton.Get()) {
    yes->Click.Add([self](platform::Object*, const platform::EventArgs&) {
      if (self->_nativePlugin != nullptr) self->_nativePlugin->RateThisApp();
      GoBack();
      self->_options->SetMbRateWasShowed(true);
    });
  }
  if (UIButtonSimpleBase* later = popup->LaterButton.Get()) {
    later->Click.Add([self](platform::Object*, const platform::EventArgs&) {
      GoBack();
      // Takes back the mark made on opening, so NeedShowPopUp can pass again at a later start.
      self->_options->SetMbRateWasShowed(false);
    });
  }
  if (UIButtonSimpleBase* cancel = popup->CancelButton.Get()) {
    cancel->Click.Add([self](platform::Object*, const platform::EventArgs&) {
      GoBack();
      self->_options->SetMbRateWasShowed(true);
    });
  }
  return true;
}

void RateThisAppHelper::UnloadResources() {
  // The template is dropped first: while the entry object still held it, ReleaseUnused would find
  // its pictures in use.
  if (EntryPointBase* entry = EntryPointBase::Current.Get()) entry->RateUsTemplate = platform::Template();
  platform::ResourceStore::Current().ReleaseUnused();
}

}  // namespace dots
