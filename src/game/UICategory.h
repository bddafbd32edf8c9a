#pragma once

#include <memory>

#include "game/CategoryModel.h"
#include "layout/StripItem.h"
#include "platform/core/Event.h"
#include "platform/core/EventArgs.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace dots {

namespace ui {
class UITexture;
class UIWidget;
}  // namespace ui

// What a tap on a category icon tells.
struct ClickEventArgs : platform::EventArgs {
  std::shared_ptr<CategoryModel> Category;
};

// One category's icon in a strip: the icon, a highlight behind it for the
// current category, and its click.
class UICategory : public StripItem {
 public:
  std::shared_ptr<CategoryModel> Model;
  platform::Ref<ui::UIWidget> Selected;
  platform::Ref<ui::UITexture> Texture;
  platform::Vector2 IconSize{256, 256};
  platform::Event<platform::Object*, const ClickEventArgs&> ClickEvent;

  void Init(std::shared_ptr<CategoryModel> model) { Model = std::move(model); }
  // The icon from `pathPrefix` + the category's internal name, sized and drawn
  // above `baseDepthWidget`; the touch area widened by `colliderExtensionPercent`.x percent.
  void Draw(platform::Vector2 colliderExtensionPercent, const std::string& pathPrefix,
            const ui::UIWidget* baseDepthWidget);
  void MarkAsSelected(bool status);
  // The toolkit's click on the icon.
  void OnClick() override { OnClickEvent(); }

 protected:
  void Awake() override;
  virtual void OnClickEvent();
};

}  // namespace dots
