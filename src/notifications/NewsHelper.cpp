/*
 * Holds at most one notice and offers it to the promo queue. TakeNotices picks the notice from a
 * document and marks it fetched, directly for text or through FetchBackgroundImage for a picture.
 * NeedShowPopUp then lets the queue call ShowPopUp, which shows the notice on the active page, and
 * the notice's PopUpClosed is passed on as the helper's own closing event.
 */
#include "notifications/NewsHelper.h"

#include "navigation/NavigationControl.h"
#include "navigation/NavigationControllerBase.h"
#include "notifications/ImageNotification.h"
#include "platform/assets/Texture.h"
#include "platform/core/EngineCore.h"
#include "platform/log/Log.h"
#include "resources/JsonReader.h"
#include "shell/EntryPointBase.h"

namespace dots {

namespace {

// A function-local static is built on first call, so the slot is ready for use even during the
// start-up of other static objects.
std::shared_ptr<NewsHelper>& Slot() {
  static std::shared_ptr<NewsHelper> instance;
  return instance;
}

const bool resetWithEngine = (platform::EngineCore::AddClassReset([] { Slot().reset(); }), true);

}  // namespace

const std::shared_ptr<NewsHelper>& NewsHelper::Instance() {
  // After the engine reset empties the slot, the next call makes a fresh helper with its flags
  // cleared. A caller that kept the old shared_ptr still holds the old helper.
  if (Slot() == nullptr) Slot() = std::make_shared<NewsHelper>();
  return Slot();
}

platform::Routine NewsHelper::FetchNotification(std::string /*url*/, EntryPointBase& /*applicationBase*/) {
  // Nothing goes on the network: there is no news server to ask.
  co_await platform::NextFrame();
}

void NewsHelper::FetchBackgroundImage(const std::shared_ptr<ImageNotification>& notification,
                                      EntryPointBase& applicationBase) {
  platform::Log::Info("News: Starting fetching background image...");
  // The answer may come late: it finds the helper and the notice only if they are still there.
  const std::weak_ptr<NotifyHelperBase> self = weak_from_this();
  const std::weak_ptr<ImageNotification> notice = notification;
  applicationBase.BackgroundLoadImage(
      notification->BackgroundUrl, [self, notice](std::shared_ptr<platform::Texture> texture) {
        platform::Log::Info("News: Background is fetched. Image = " + (texture != nullptr ? texture->Name() : "null"));
        if (texture != nullptr) {
          // Notice and helper are locked separately, as either may be gone without the other.
          if (auto image = notice.lock()) image->Background = texture;
        }
        if (auto helper = std::static_pointer_cast<NewsHelper>(self.lock())) helper->IsFetched = true;
      });
}

bool NewsHelper::ShowNotification(NavigationControl& page) {
  if (Notification == nullptr) return false;
  // Set before the popup opens, so NeedShowPopUp turns false even when opening fails and the same
  // notice is not offered again.
  IsShowed = true;
  // Followed before it shows, so that a notice that cannot open its popup still lets the queue go on.
  const std::weak_ptr<NotifyHelperBase> self = weak_from_this();
  Notification->PopUpClosed.Add([self] {
    if (std::shared_ptr<NotifyHelperBase> helper = self.lock()) helper->OnPopUpClosedEvent();
  });
  Notification->Show(page);
  return true;
}

bool NewsHelper::ShowPopUp() {
  NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
  NavigationControl* page = controller != nullptr ? controller->ActivPage() : nullptr;
  return page != nullptr && ShowNotification(*page);
}

bool NewsHelper::NeedShowPopUp() const {
  const NewsHelper& instance = *Instance();
  return instance.IsFetched && !instance.IsShowed && instance.Notification != nullptr;
}

bool NewsHelper::TakeNotices(std::string_view document, EntryPointBase& applicationBase) {
  const JsonReader::Result parsed = JsonReader::Parse(document);
  // Stays null for a document that is no object, a missing key and a value that is no array, so
  // one message covers all three. It points into `parsed`, which must therefore outlive the loop.
  // An empty array passes this check and ends at the last log line.
  const nlohmann::json* records = nullptr;
  if (parsed.value.is_object()) {
    const auto found = parsed.value.find("notifications");
    if (found != parsed.value.end() && found->is_array()) records = &*found;
  }
  if (records == nullptr) {
    platform::Log::Error("News: the notice file is not an object with a \"notifications\" array; nothing is shown");
    return false;
  }
  for (const nlohmann::json& record : *records) {
    std::shared_ptr<NotificationBase> notice = NotificationBase::FromRecord(record);
    // A bad or already confirmed record does not stop the search. With a malformed first record, a
    // confirmed second and a new third, the third is taken and the rest are not looked at.
    if (notice == nullptr || !notice->NeedShowLater()) continue;
    Notification = std::move(notice);
    if (auto image = std::dynamic_pointer_cast<ImageNotification>(Notification)) {
      FetchBackgroundImage(image, applicationBase);
    } else {
      IsFetched = true;
    }
    return true;
  }
  platform::Log::Info("News: the notice file has no notice to show");
  return false;
}

}  // namespace dots
