#pragma once

#include <cstdint>
#include <memory>

#include "notifications/NotifyStatus.h"
#include "platform/core/Event.h"

namespace dots {

// One source of a start-up popup (the news, the rate prompt, ...) as a
// NotifyManager queues it: a priority (higher first), a status, and a popup
// it shows when asked, raising PopUpClosedEvent when that popup has closed.
// Helpers are held by shared_ptr: a shown one has left its queue, and its
// popup's buttons keep it alive (shared_from_this) until the popup is gone.
class NotifyHelperBase : public std::enable_shared_from_this<NotifyHelperBase> {
 public:
  std::int32_t Priority = 0;
  NotifyStatus Status = NotifyStatus::Optional;
  platform::Event<> PopUpClosedEvent;

  virtual ~NotifyHelperBase() = default;
  NotifyHelperBase(const NotifyHelperBase&) = delete;
  NotifyHelperBase& operator=(const NotifyHelperBase&) = delete;

  // Prepares the helper; the manager calls it once.
  virtual void Init() = 0;
  // Shows the popup; false when none could be shown.
  virtual bool ShowPopUp() = 0;
  virtual bool NeedShowPopUp() const = 0;
  // The queue is done without this helper's popup: let go of what it holds.
  virtual void UnloadResoursesIfNotShowed() = 0;
  virtual void OnPopUpClosedEvent();

 protected:
  NotifyHelperBase() = default;
};

}  // namespace dots
