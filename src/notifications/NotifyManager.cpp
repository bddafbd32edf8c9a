/*
 * Runs a chain of popups, one at a time. Init subscribes to the closing event of each queued
 * helper, ShowPopUps takes the best helper out of the queue and shows it, and the closing event
 * leads back into ShowPopUps for the next. Init has to come before the first show, or a closing
 * popup would not continue the chain.
 */
#include "notifications/NotifyManager.h"

#include <algorithm>

#include "platform/core/EngineCore.h"

namespace dots {

bool NotifyManager::PopUpIsShowing = false;

namespace {

const bool resetWithEngine = (platform::EngineCore::AddClassReset([] { NotifyManager::PopUpIsShowing = false; }), true);

}  // namespace

NotifyManager::~NotifyManager() {
  // Helpers can outlive the queue (the news helper is shared): they must not call back into it.
  for (const Subscription& subscription : _subscriptions) {
    if (std::shared_ptr<NotifyHelperBase> helper = subscription.helper.lock()) {
      helper->PopUpClosedEvent.Remove(subscription.token);
    }
  }
}

void NotifyManager::Init() {
  _showedOptionalSequentallyCount = 1;
  for (const std::shared_ptr<NotifyHelperBase>& helper : Notifies) {
    if (helper == nullptr) continue;
    helper->Init();
    _subscriptions.push_back({helper, helper->PopUpClosedEvent.Add([this] { OnPopUpClosed(); })});
  }
}

// Passes false because the first show has set _isFirstPopupShown, and true would return at once.
void NotifyManager::OnPopUpClosed() {
  PopUpIsShowing = false;
  ShowPopUps(false);
}

void NotifyManager::ShowPopUps(bool runOnlyOnce) {
  if (runOnlyOnce && _isFirstPopupShown) return;
  _isFirstPopupShown = true;

  auto best = Notifies.end();
  for (auto it = Notifies.begin(); it != Notifies.end(); ++it) {
    if (*it == nullptr || !(*it)->NeedShowPopUp()) continue;
    // ">=": of equal priorities, the one registered last.
    if (best == Notifies.end() || (*it)->Priority >= (*best)->Priority) best = it;
  }
  // The count starts at 1, so one optional popup makes it 2, above the limit of 1, and the next
  // call ends here.
  if (best == Notifies.end() || _showedOptionalSequentallyCount > MaxOptionalSequentCount) {
    for (const std::shared_ptr<NotifyHelperBase>& helper : Notifies) {
      if (helper != nullptr) helper->UnloadResoursesIfNotShowed();
    }
    return;
  }
  // Copied before the erase, which invalidates `best` and drops the queue's own reference.
  const std::shared_ptr<NotifyHelperBase> helper = *best;
  Notifies.erase(best);
  if (!helper->ShowPopUp()) {
    PopUpIsShowing = false;
    ShowPopUps(false);
    return;
  }
  PopUpIsShowing = true;
  if (helper->Status == NotifyStatus::Optional) ++_showedOptionalSequentallyCount;
}

}  // namespace dots
