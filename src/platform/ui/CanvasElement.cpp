/*
 * Supplies what canvas elements share: the canvas they belong to, their rectangle scaled from
 * canvas units to screen pixels, and a null default texture.
 */
#include "platform/ui/CanvasElement.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRect.h"

namespace dots::ui {

Canvas* CanvasElement::GetCanvas() const { return Canvas::Find(Owner()); }

platform::Rect CanvasElement::ScreenRect() const {
  const Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return {};
  const platform::Rect rect = CanvasRect::RectOf(Owner());
  const float scale = canvas->EffectiveScale();
  return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

const std::shared_ptr<platform::Texture>& CanvasElement::MainTexture() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::shared_ptr<platform::Texture> none;
  return none;
}

}  // namespace dots::ui
