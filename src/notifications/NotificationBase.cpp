/*
 * Turns an untrusted JSON record into a text or image notice and remembers which notices were
 * confirmed. FromRecord checks the record step by step through TextAt and IsHttpsAddress and
 * builds the matching kind, or logs one refusal and returns null. NeedShowLater and DoNotShowLater
 * read and write the same setting under NotificationId, in the class-wide Options store that the
 * engine reset lets go.
 */
#include "notifications/NotificationBase.h"

#include <algorithm>
#include <cctype>

#include "notifications/ImageNotification.h"
#include "notifications/TextNotification.h"
#include "platform/backend/host/HostActivity.h"
#include "platform/core/EngineCore.h"
#include "platform/log/Log.h"
#include "settings/OptionsProviderBase.h"

namespace dots {

std::shared_ptr<OptionsProviderBase> NotificationBase::Options;

namespace {

const bool resetWithEngine = (platform::EngineCore::AddClassReset([] { NotificationBase::Options.reset(); }), true);

// Texts from the server are shortened in the log.
std::string Shown(std::string_view text) {
  constexpr std::size_t Length = 80;
  // A text of 80 bytes is logged whole; one of 81 is cut to its first 80 with dots before the
  // closing quote.
  return "\"" + std::string(text.substr(0, Length)) + (text.size() > Length ? "...\"" : "\"");
}

void Refused(const std::string& id, const std::string& why) {
  platform::Log::Error("News: the notice " + Shown(id) + " " + why + "; it is not shown");
}

}  // namespace

NotificationBase::NotificationBase(const nlohmann::json& record)
    : Type(TextAt(record, "type")), Id(TextAt(record, "id")) {}

std::string NotificationBase::TextAt(const nlohmann::json& object, std::string_view path) {
  const nlohmann::json* at = &object;
  // Each pass takes one key off the path. For "data/title" the first pass steps into "data" and
  // leaves "title"; the second finds no slash, takes the rest as the key and empties the path. A
  // step into something that is not an object gives an empty text.
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string key(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (!at->is_object()) return {};
    const auto found = at->find(key);
    if (found == at->end()) return {};
    at = &*found;
  }
  return at->is_string() ? at->get<std::string>() : std::string();
}

bool NotificationBase::IsHttpsAddress(std::string_view url) {
  constexpr std::string_view Scheme = "https://";
  // The bare scheme is refused for having no host, and the length check also makes the index after
  // the scheme valid below.
  if (url.size() <= Scheme.size()) return false;
  std::string scheme(url.substr(0, Scheme.size()));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != Scheme || url[Scheme.size()] == '/') return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

void NotificationBase::OnPopUpClosed() { PopUpClosed.Raise(); }

std::string NotificationBase::NotificationId() const { return std::string(NotificationPrefix) + Id; }

bool NotificationBase::NeedShowLater() const {
  return Options == nullptr || Options->IsShowNotificationLater(NotificationId());
}

void NotificationBase::DoNotShowLater() {
  // False means "not later": NeedShowLater reads this setting back under the same name.
  if (Options != nullptr) Options->ShowNotificationLater(NotificationId(), false);
}

std::shared_ptr<NotificationBase> NotificationBase::FromRecord(const nlohmann::json& record) {
  if (!record.is_object()) {
    platform::Log::Error("News: a notice record is not an object; it is not shown");
    return nullptr;
  }
  // The id is checked first because the later refusals name the notice by it.
  const std::string id = TextAt(record, "id");
  if (id.empty()) {
    platform::Log::Error("News: a notice record has no \"id\"; it is not shown");
    return nullptr;
  }
  const auto data = record.find("data");
  if (data == record.end() || !data->is_object()) {
    Refused(id, "has no \"data\" object");
    return nullptr;
  }
  const std::string type = TextAt(record, "type");
  if (type == "text") {
    auto notice = std::make_shared<TextNotification>(record);
    if (notice->Title.empty() && notice->Text.empty()) {
      Refused(id, "has neither a \"title\" nor a \"text\"");
      return nullptr;
    }
    // An unusable link costs the notice only its action: the text is still worth showing, so
    // OkAction is emptied and the notice kept.
    if (!notice->OkAction.empty() && !IsHttpsAddress(notice->OkAction)) {
      platform::Log::Error("News: the notice " + Shown(id) + " links to " + Shown(notice->OkAction) +
                           ", not an https address; its OK button only closes it");
      notice->OkAction.clear();
    }
    return notice;
  }
  if (type == "image") {
    const std::string background = TextAt(record, "data/background_x");
    const std::string package = TextAt(record, "data/free_package");
    // An image notice is refused outright for a bad address or package, since it consists of just
    // the picture and the store page. Both are checked on the record before the notice is built.
    if (!IsHttpsAddress(background)) {
      Refused(id, "has no https \"background_x\" picture address");
      return nullptr;
    }
    if (!platform::HostActivity::IsPackageId(package)) {
      Refused(id, "has no store package id in \"free_package\" (" + Shown(package) + ")");
      return nullptr;
    }
    return std::make_shared<ImageNotification>(record);
  }
  Refused(id, "has the type " + Shown(type) + " (only \"text\" and \"image\" are known)");
  return nullptr;
}

}  // namespace dots
