#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/render/DrawList.h"

namespace dots::platform {
class EngineCore;
}

namespace dots::ui {

class CanvasElement;

// The root of the second, minimal UI: a screen-space surface whose elements
// (CanvasImage, CanvasText) are placed by CanvasRect, not by their objects'
// transforms. Canvas units are screen pixels over scaleFactor, origin at the
// bottom-left, y up. Canvases draw above the whole widget UI, in
// sortingOrder (ties in the order they were enabled); within a canvas,
// elements in hierarchy order (later on top). A canvas inside another
// draws its own subtree. EventSystem routes pointers to its elements.
//
// Drawing: the widget render stage knows nothing of canvases yet; whoever
// builds the frame's draw list calls AppendToDrawList after the widgets.
class Canvas : public platform::Component {
 public:
  ~Canvas() override;

  int sortingOrder = 0;
  float scaleFactor = 1.0f;  // screen pixels per canvas unit

  // Live canvases, in the order they were enabled.
  static const std::vector<Canvas*>& List();
  // The nearest live canvas at or above `object`; null when none.
  static Canvas* Find(const platform::SceneObject& object);

  // scaleFactor, or 1 when it is not a positive number.
  float EffectiveScale() const;
  // The screen in canvas units.
  platform::Vector2 Size() const;

  // Every live element of every live canvas, in draw order.
  static std::vector<CanvasElement*> ElementsInDrawOrder();
  // Appends every canvas's quads to `list` after what it holds, in draw-list
  // pixels (origin top-left), reporting each drawn object to `reportTo`
  // when given; then puts new glyphs into the font pictures.
  static void AppendToDrawList(platform::DrawList& list, platform::EngineCore* reportTo = nullptr);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unlist();

  bool _listed = false;
};

}  // namespace dots::ui
