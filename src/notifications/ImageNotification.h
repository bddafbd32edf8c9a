#pragma once

#include <memory>
#include <string>

#include "notifications/NotificationBase.h"
#include "platform/assets/Texture.h"

namespace dots {

// A notice of a picture fetched from BackgroundUrl, promoting an app: the
// close button closes it, Yes (held two seconds) marks it done, closes it
// and opens the store page of FreePackage. Record "data": "prefix" (the id
// when absent), "free_package", "paid_package", "background_x".
class ImageNotification final : public NotificationBase {
 public:
  std::string Prefix;
  std::string FreePackage;
  std::string PaidPackage;
  std::string BackgroundUrl;
  // None until fetched; without it nothing is shown.
  std::shared_ptr<platform::Texture> Background;

  explicit ImageNotification(const nlohmann::json& record);

  void Show(NavigationControl& page) override;
};

}  // namespace dots
