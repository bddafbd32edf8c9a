#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace dots::ui {

class BoxCollider;

// Routes touches and the left mouse button to the topmost collider under
// each pointer, and tells the receivers on that collider's object
// (IUIEventReceiver: UIEventListener, toggles, sliders, scroll views, game
// components): OnPress(true) when a pointer goes down on it, OnDrag with the
// movement of each frame while it is held, OnDragOut / OnDragOver when the
// held pointer leaves its collider or comes back, OnPress(false) when it is
// lifted (wherever), then OnClick if it was lifted over the same collider
// and no scroll view took the drag. Each finger is routed on its own; the
// mouse is pointer MouseId and also gets OnHover while no button is held. A
// cancelled touch releases without a click.
//
// Put one on the UI root. With several, the earliest enabled one routes.
// Routing runs in its Update and ranks by the most recent frame drawn, which
// is what the player sees.
//
// Topmost: colliders are ranked as the render stage draws. First the panel
// (the nearest one above the collider's object): higher depth on top, ties
// by hierarchy order, objects without a panel under a root counting as that
// root's implicit panel of depth 0 below its real ones. Within one panel,
// when both widgets were drawn in the last frame, the later LastDrawOrder
// wins; otherwise widget depth, then hierarchy order (later is on top). A
// collider without a widget (or with a disabled one) lies beneath every
// widget of its panel. Not hit: a collider under a disabled panel (it is
// hidden), one whose hit point lies outside its panel's clip
// (UIPanel::IsVisible), one that is disabled, and presses that start over a
// canvas element of the current EventSystem (the canvas is drawn on top).
class UICamera : public platform::Component {
 public:
  static constexpr int MouseId = -1;

  ~UICamera() override;

  bool useTouch = true;
  bool useMouse = true;

  // The camera that routes; null when none is live.
  static UICamera* Current();

  // The topmost collider under an input position (screen pixels, origin
  // bottom-left); null when none.
  static BoxCollider* Raycast(platform::Vector2 screenPoint);

  // During a notification: its pointer (a finger id or MouseId), the
  // pointer's position and its movement since the previous notification.
  // Outside one: the last pointer routed.
  static int CurrentTouchId();
  static platform::Vector2 CurrentPosition();
  static platform::Vector2 CurrentDelta();
  // Keeps the current pointer's press from ending in a click (scroll views
  // call it once they scroll).
  static void CancelClick();

  // Whether any pointer holds a press that started on `object`.
  static bool IsPressed(const platform::SceneObject& object);
  // The object pressed by a pointer; null when it presses nothing.
  static platform::SceneObject* PressedObject(int pointerId);
  // The object under the mouse (no button held); null when none.
  static platform::SceneObject* HoveredObject();
  // Presses routed so far, and the object of the latest (null when it hit
  // nothing), so a component can notice a press elsewhere.
  static std::uint64_t PressCount();
  static platform::SceneObject* LastPressedObject();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Pointer {
    int id = 0;
    platform::Vector2 position;
    platform::Ref<platform::SceneObject> pressed;
    platform::Ref<BoxCollider> collider;
    bool over = false;
    bool clickCancelled = false;
  };

  void Unlist();
  Pointer* Find(int id);
  void Begin(int id, platform::Vector2 position);
  void Move(int id, platform::Vector2 position);
  void End(int id, platform::Vector2 position, bool mayClick);
  void Hover(platform::SceneObject* object, platform::Vector2 mouse);
  void ReleaseAll();

  std::vector<Pointer> _pointers;  // held ones
  platform::Ref<platform::SceneObject> _hovered;
  platform::Vector2 _mouse;
  bool _listed = false;
};

}  // namespace dots::ui
