#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasImage.h"
#include "platform/ui/CanvasText.h"

namespace dots {

class INativePlugin;

// An app row of a more-games view: its icon, its name and the package id its
// button opens in the store (the row's UIButtonLockableCanvas calls GoToStore).
class UIMoreGamesItem : public platform::Component {
 public:
  platform::Ref<ui::CanvasText> Label;
  platform::Ref<ui::CanvasImage> Icon;

  // The sprite named exactly `iconName` among the icons of the view this row
  // is in (none when there is no such sprite); the image takes the name.
  void SetIcon(const std::string& iconName);
  void SetLabel(const std::string& text);
  void SetLink(const std::string& appId) { _appId = appId; }
  const std::string& Link() const { return _appId; }
  // The store page of the linked app.
  void GoToStore();

 protected:
  void Start() override;

 private:
  std::string _appId;
  std::shared_ptr<INativePlugin> _nativePlugin;
};

}  // namespace dots
