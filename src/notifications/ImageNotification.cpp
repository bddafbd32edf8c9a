/*
 * Shows a fetched picture in a popup made by the active page and wires its two buttons. Both
 * buttons close the popup by going back through the controller, and the popup's ClosedEvent then
 * reaches OnPopUpClosed, which lets the promo queue continue. Yes also records the notice as done
 * and opens the promoted package.
 */
#include "notifications/ImageNotification.h"

#include "navigation/NavigationControl.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/log/Log.h"
#include "promotion/plugin/NativePluginFactory.h"
#include "shell/EntryPointBase.h"
#include "widgets/ImagePopUpBase.h"
#include "widgets/UIButtonLockableBase.h"
#include "widgets/UIButtonSimpleBase.h"

namespace dots {

namespace {

// The controller closes the newest popup before it leaves a page, so with the notice on top this
// closes the notice and the page stays.
void GoBack() {
  if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) controller->GoBack();
}

}  // namespace

ImageNotification::ImageNotification(const nlohmann::json& record)
    : NotificationBase(record),
      Prefix(TextAt(record, "data/prefix")),
      FreePackage(TextAt(record, "data/free_package")),
      PaidPackage(TextAt(record, "data/paid_package")),
      BackgroundUrl(TextAt(record, "data/background_x")) {
  if (Prefix.empty()) Prefix = Id;
  platform::Log::Info("News: Creating image notification id = " + Id);
}

void ImageNotification::Show(NavigationControl& page) {
  platform::Log::Info("News: Is showing");
  if (Background == nullptr) return;
  EntryPointBase* entry = EntryPointBase::Current.Get();
  ImagePopUpBase* popup = entry != nullptr ? page.CreateImagePopUp() : nullptr;
  if (popup == nullptr || !popup->CloseButton || !popup->YesButton) {
    platform::Log::Error("News: the image notice \"" + Id + "\" has no popup to show in");
    OnPopUpClosed();  // the queue goes on without it
    return;
  }
  // weak_from_this needs a notice owned by a shared_ptr, as FromRecord makes it. The handlers hold
  // it weakly so that the popup does not keep the notice alive.
  const std::weak_ptr<NotificationBase> self = weak_from_this();
  popup->ClosedEvent.Add([self] {
    if (auto notice = self.lock()) notice->OnPopUpClosed();
  });
  popup->MarginPercent = 5;
  popup->Init(Background, 1);
  popup->ShowCloseButton = true;

  UIButtonSimpleBase* close = entry->CreateUiButtonSimple(*popup->CloseButton);
  close->Click.Add([](platform::Object*, const platform::EventArgs&) {
    platform::Log::Info(" click on CloseButton");
    GoBack();
  });

  UIButtonLockableBase* yes = entry->CreateUiButtonLockable(*popup->YesButton);
  yes->UseChildLock = true;
  yes->ShowBanner = true;
  yes->Click.Add([self](platform::Object*, const platform::EventArgs&) {
    // The locked pointer keeps the notice alive to the end of the handler, even if closing the
    // popup drops the last other reference.
    auto notice = std::static_pointer_cast<ImageNotification>(self.lock());
    if (notice == nullptr) return;
    GoBack();
    notice->DoNotShowLater();
    NativePluginFactory().GetNativePlugin()->ShowOtherApp(notice->FreePackage);
  });
}

}  // namespace dots
