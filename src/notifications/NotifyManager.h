#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "notifications/NotifyHelperBase.h"
#include "platform/core/Event.h"

namespace dots {

// A queue of start-up notices. Asked to show, it shows the pending helper of
// the highest priority (the later registered of equal ones) and, when that
// popup closes, the next. After one optional notice it stops, whatever
// comes after, and the helpers left let go of their resources. A helper
// shown, or one that could not show, leaves the queue for this run.
//   manager.Notifies.push_back(helper);  // FillNotifies
//   manager.Init();
//   manager.ShowPopUps();                 // when its moment comes
class NotifyManager {
 public:
  static constexpr std::int32_t MaxOptionalSequentCount = 1;

  // True while a popup of any queue is up (class-wide).
  static bool PopUpIsShowing;

  // In registration order.
  std::vector<std::shared_ptr<NotifyHelperBase>> Notifies;

  NotifyManager() = default;
  virtual ~NotifyManager();
  NotifyManager(const NotifyManager&) = delete;
  NotifyManager& operator=(const NotifyManager&) = delete;

  // Prepares every helper registered so far and follows its popup's closing.
  void Init();
  // Only the first call of a trigger shows anything (a menu that appears again shows nothing).
  void ShowPopUps() { ShowPopUps(true); }
  virtual void ShowPopUps(bool runOnlyOnce);
  void ResetShowsCounter() { _showedOptionalSequentallyCount = 1; }

 private:
  struct Subscription {
    std::weak_ptr<NotifyHelperBase> helper;
    platform::EventToken token;
  };

  void OnPopUpClosed();

  std::int32_t _showedOptionalSequentallyCount = 1;
  bool _isFirstPopupShown = false;
  std::vector<Subscription> _subscriptions;
};

}  // namespace dots
