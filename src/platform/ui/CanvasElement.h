#pragma once

#include <memory>

#include "platform/assets/Texture.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UIGeometry.h"

namespace dots::ui {

class Canvas;

// Something a canvas draws and EventSystem can hit: a rectangle from
// CanvasRect. Subclasses emit their quads in screen pixels (origin
// bottom-left, y up); Canvas turns them into draw-list pixels.
class CanvasElement : public platform::Component {
 public:
  platform::Color color = platform::Color::White();
  // Whether pointers stop on it (and reach its handlers).
  bool raycastTarget = true;

  // The canvas it is drawn on; null when none.
  Canvas* GetCanvas() const;
  // Its rectangle in screen pixels, origin bottom-left.
  platform::Rect ScreenRect() const;
  // Min edges inside, max edges not, as Rect::Contains.
  bool ContainsScreenPoint(platform::Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

  virtual const std::shared_ptr<platform::Texture>& MainTexture() const;
  virtual void OnFill(UIGeometry& geometry) = 0;
};

}  // namespace dots::ui
