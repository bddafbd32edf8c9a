#pragma once

#include <string>

#include "notifications/NotificationBase.h"

namespace dots {

// A notice of words: a title, a message, Cancel (closes it) and OK (held two
// seconds: marks the notice done, closes it and opens OkAction in the browser).
// Record "data": "title", "text", "ok_button": {"text", "action"}, "cancel_button": {"text"}.
class TextNotification final : public NotificationBase {
 public:
  std::string Title;
  std::string Text;
  std::string OkText;
  std::string OkAction;
  std::string CancelText;

  explicit TextNotification(const nlohmann::json& record);

  void Show(NavigationControl& page) override;
};

}  // namespace dots
