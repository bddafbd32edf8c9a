#include "scene/CornerButton.h"

#include "layout/BoxColliderExtension.h"
#include "layout/NotchLayoutUi.h"
#include "layout/UICornerLayout.h"
#include "platform/math/Vector2.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"

namespace dots {

namespace {

constexpr platform::Vector2 ReferenceScreen{1920.0f, 1200.0f};
// On the reference screen: 150 px buttons 28 px from the edges, touchable over the margin too.
constexpr platform::Vector2 ButtonSize{150.0f, 150.0f};
constexpr platform::Vector2 ButtonMargin{28.0f, 28.0f};
constexpr float NotchClearance = 12.0f;

}  // namespace

platform::SceneObject* CornerButton::Make(platform::SceneObject& page, const std::shared_ptr<ui::UIAtlas>& atlas,
                                          const char* sprite, Position corner) {
  platform::SceneObject* object = platform::SceneObject::Create(sprite, &page);
  auto* face = object->AddComponent<ui::UISprite>();
  face->atlas = atlas;
  face->spriteName = sprite;
  face->depth = 10;
  object->AddComponent<ui::BoxCollider>();
  auto* layout = object->AddComponent<UICornerLayout>();
  layout->PositionLayout = corner;
  layout->StandardScreenSizes = ReferenceScreen;
  layout->DefaultSize = ButtonSize;
  layout->DefaultMarginSize = ButtonMargin;
  layout->ColliderExtensionMode = BoxColliderExtension::FillCorner;
  // After the layout, so that it pushes the widget from where the layout put it.
  auto* notch = object->AddComponent<NotchLayoutUi>();
  notch->Widget = face;
  notch->Offset = NotchClearance;
  return object;
}

}  // namespace dots
