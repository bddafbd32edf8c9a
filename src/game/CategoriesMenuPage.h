#pragma once

#include <string>

#include "navigation/PageBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace dots {

namespace ui {
class UIWidget;
}

class ConnectDotsPage;
class StripManager;

// The category menu: a strip of the catalogue's category icons; a tap on one
// opens the puzzle page with that category.
class CategoriesMenuPage : public PageBase {
 public:
  platform::Ref<ConnectDotsPage> GamePage;
  platform::Ref<dots::StripManager> StripManager;
  platform::Template UICategoryTemplate;
  platform::Ref<platform::SceneObject> TextureBackground;  // carries a Scaler
  platform::Ref<ui::UIWidget> StripBaseDepthWidget;
  std::string PathForImages;
  float ColliderExtensionForItem = 12;

  void OnNavigatedToCompleted() override;

 protected:
  void Start() override;
};

}  // namespace dots
