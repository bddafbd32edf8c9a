#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace dots::ui {

class CanvasElement;

// Pointer input for the canvas UI. Each frame the current event system
// raycasts the canvas elements topmost first (the reverse of the draw
// order; only raycastTarget elements stop pointers) for every touch and the
// mouse, and tells the handlers (IPointer...Handler components):
//   enter / exit: as the element under a pointer changes, every object from
//     the element up to its canvas that the pointer leaves is told exit
//     (deepest first), then every one it comes into is told enter (deepest
//     first). The mouse hovers at any time; a finger enters on touching and
//     exits when lifted;
//   down: on a press, to the nearest down handler at or above the element;
//   up: on the release, to the nearest up handler above the pressed element;
//   click: after up, to the nearest click handler above the pressed element
//     when the released element leads to the same one.
// A finger that is cancelled gets up and exit but no click.
//
// `current` is the earliest enabled event system still live; null when
// none. Only it routes. While it is live, presses that start over one of
// its elements do not reach the widget UI (UICamera).
class EventSystem : public platform::Component {
 public:
  ~EventSystem() override;

  inline static EventSystem* current = nullptr;

  bool useTouch = true;
  bool useMouse = true;

  // The topmost canvas element that stops pointers at an input position
  // (screen pixels, origin bottom-left); null when none.
  static CanvasElement* Raycast(platform::Vector2 screenPoint);
  // Whether the current event system takes a pointer at that position.
  static bool IsPointerOverCanvas(platform::Vector2 screenPoint);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Pointer {
    int id = 0;
    platform::Vector2 position;
    platform::Vector2 pressPosition;
    bool pressed = false;
    platform::Ref<platform::SceneObject> hovered;
    platform::Ref<platform::SceneObject> upTarget;
    platform::Ref<platform::SceneObject> clickTarget;
    platform::Ref<platform::SceneObject> pressTarget;
  };

  void Unlist();
  Pointer* Find(int id);
  Pointer& Get(int id);
  static PointerEventData Data(const Pointer& pointer, platform::Vector2 delta);
  void Drop(int id);
  void Hover(int id, platform::SceneObject* object);
  void Press(int id, platform::Vector2 position);
  void Move(int id, platform::Vector2 position);
  void Release(int id, platform::Vector2 position, bool mayClick, bool leaves);

  std::vector<Pointer> _pointers;
  bool _listed = false;
};

}  // namespace dots::ui
