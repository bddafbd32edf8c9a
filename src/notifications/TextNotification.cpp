/*
 * Fills a two-button text popup from a JSON record and wires it to the notice. Show asks the page
 * for a popup, subscribes to its closing, sets the texts and then gives each button its click
 * handler. Both buttons close by going back in the navigation, and ClosedEvent reports the closing
 * to the notice. The handlers hold the notice weakly, so they do not prolong its life.
 */
#include "notifications/TextNotification.h"

#include "navigation/NavigationControl.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/core/Application.h"
#include "platform/log/Log.h"
#include "shell/EntryPointBase.h"
#include "widgets/TextPopUpBase.h"
#include "widgets/UIButtonLockableBase.h"
#include "widgets/UIButtonSimpleBase.h"

namespace dots {

namespace {

void GoBack() {
  if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) controller->GoBack();
}

}  // namespace

TextNotification::TextNotification(const nlohmann::json& record)
    : NotificationBase(record),
      Title(TextAt(record, "data/title")),
      Text(TextAt(record, "data/text")),
      OkText(TextAt(record, "data/ok_button/text")),
      OkAction(TextAt(record, "data/ok_button/action")),
      CancelText(TextAt(record, "data/cancel_button/text")) {}

void TextNotification::Show(NavigationControl& page) {
  EntryPointBase* entry = EntryPointBase::Current.Get();
  // Without an entry point no popup is requested, since the buttons below are created through it.
  TextPopUpBase* popup = entry != nullptr ? page.CreatePopUp() : nullptr;
  if (popup == nullptr || !popup->OkButton || !popup->CancelButton) {
    platform::Log::Error("News: the text notice \"" + Id + "\" has no popup to show in");
    OnPopUpClosed();  // the queue goes on without it
    return;
  }
  const std::weak_ptr<NotificationBase> self = weak_from_this();
  popup->ClosedEvent.Add([self] {
    if (auto notice = self.lock()) notice->OnPopUpClosed();
  });
  popup->SetTitle(Title);
  popup->SetMessage(Text);
  popup->SetButtonsCount(2, false);
  popup->SetCancelButtonLable(CancelText);
  popup->SetOkButtonLable(OkText);

  UIButtonSimpleBase* cancel = entry->CreateUiButtonSimple(*popup->CancelButton);
  cancel->Click.Add([](platform::Object*, const platform::EventArgs&) { GoBack(); });

  UIButtonLockableBase* ok = entry->CreateUiButtonLockable(*popup->OkButton);
  ok->UseChildLock = true;
  ok->ShowBanner = true;
  ok->Click.Add([self](platform::Object*, const platform::EventArgs&) {
    // The lock keeps the notice alive through this handler, so OkAction can still be read after
    // GoBack even if closing drops the other references.
    auto notice = std::static_pointer_cast<TextNotification>(self.lock());
    if (notice == nullptr) return;
    // Marked before GoBack, so the mark is made before closing begins.
    notice->DoNotShowLater();
    GoBack();
    // Only https addresses are kept (FromRecord); Application refuses anything else again.
    if (!notice->OkAction.empty()) platform::Application::Current().OpenURL(notice->OkAction);
  });
}

}  // namespace dots
