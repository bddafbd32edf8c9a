#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "notifications/NotificationBase.h"
#include "notifications/NotifyHelperBase.h"
#include "platform/core/Routine.h"

namespace dots {

class EntryPointBase;
class ImageNotification;
class NavigationControl;

// The news feed's place in the promo queue: it would show, once per start, a
// notice published on the maker's news server. The fetch makes no request:
// it waits one frame and ends, so no notice arrives and the helper never
// asks to be shown. TakeNotices is what a delivered notice file would go
// through.
class NewsHelper final : public NotifyHelperBase {
 public:
  // The one helper, made on first use (and anew after the engine is torn down).
  static const std::shared_ptr<NewsHelper>& Instance();

  // A notice (and, for an image notice, its picture) has arrived.
  bool IsFetched = false;
  bool IsShowed = false;
  std::shared_ptr<NotificationBase> Notification;

  // Started by the entry object with the notice file's address: resumes once, in the next frame, and ends.
  platform::Routine FetchNotification(std::string url, EntryPointBase& applicationBase);
  // Asks the entry object for the notice's picture; the answer makes the helper fetched.
  void FetchBackgroundImage(const std::shared_ptr<ImageNotification>& notification, EntryPointBase& applicationBase);
  bool ShowNotification(NavigationControl& page);

  // A notice file {"notifications": [record, ...]}: the first record that
  // makes a notice not confirmed before becomes Notification (a text notice
  // is fetched at once, an image notice once its picture came). False, with
  // a line in the log, when none does.
  bool TakeNotices(std::string_view document, EntryPointBase& applicationBase);

  void Init() override {}
  // ShowNotification on the navigation controller's active page.
  bool ShowPopUp() override;
  bool NeedShowPopUp() const override;
  void UnloadResoursesIfNotShowed() override {}
};

}  // namespace dots
