#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace dots {

class NavigationControl;
class OptionsProviderBase;

// A notice from the maker's news server, built from one JSON record and
// shown as a popup whose confirming button needs the two-second hold. The
// record: {"id": text, "type": "text" | "image", "data": {the kind's fields}};
// a notice file carries {"notifications": [record, ...]} (NewsHelper). A
// notice confirmed once is not shown again: its "NotificationLater" setting.
class NotificationBase : public std::enable_shared_from_this<NotificationBase> {
 public:
  static constexpr std::string_view NotificationPrefix = "notification_";

  // The settings store; the entry object sets it at start (class-wide).
  static std::shared_ptr<OptionsProviderBase> Options;

  std::string Type;
  std::string Id;
  // Raised when the notice's popup has closed.
  platform::Event<> PopUpClosed;

  virtual ~NotificationBase() = default;
  NotificationBase(const NotificationBase&) = delete;
  NotificationBase& operator=(const NotificationBase&) = delete;

  virtual void OnPopUpClosed();
  // Opens the notice's popup on `page`.
  virtual void Show(NavigationControl& page) = 0;

  // "notification_" + Id: the notice's name in the settings.
  std::string NotificationId() const;
  // Not confirmed yet (true without a settings store).
  bool NeedShowLater() const;
  void DoNotShowLater();

  // The notice a record describes, by its "type"; null, with one line in the
  // log, for a record that cannot make a notice worth showing (no id, an
  // unknown type, no "data", nothing to show). Its popup's buttons hold it
  // weakly: a notice that is gone when they act does nothing.
  static std::shared_ptr<NotificationBase> FromRecord(const nlohmann::json& record);

  // The text at `path` below `object` ("data/title"); empty when absent or not a text.
  static std::string TextAt(const nlohmann::json& object, std::string_view path);
  // An https address with a host and no blanks or control characters: the only kind a notice opens.
  static bool IsHttpsAddress(std::string_view url);

 protected:
  explicit NotificationBase(const nlohmann::json& record);
};

}  // namespace dots
