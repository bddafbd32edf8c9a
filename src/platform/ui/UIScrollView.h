#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/ui/IUIEventReceiver.h"

namespace dots::ui {

class UIPanel;
class UISlider;

// Drag-to-scroll for the content of the panel on its own object (a clipping
// panel, or ConstrainButDontClip). Scrolling moves the panel's object and
// its clipOffset in opposite directions, so the content moves under a
// window that stays put. Presses and drags come from a collider on this
// object or from UIDragScrollView components on the items.
//
// The content's bounds are its widgets' rectangles; they are measured again
// every frame while the view is not held. A drag moves the content only
// once the pointer has travelled dragThreshold pixels along an axis it may
// move on; from then on the press no longer ends in a click. On release
// the content keeps some speed (momentumAmount; 0 turns it off) and, with
// restrictWithinPanel, springs back until the window lies within the
// content (content smaller than the window sits at its top-left). One
// pointer drives it at a time. Animation uses unscaled time.
//
// Scroll values run from 0 (left, top) to 1 (right, bottom); the scroll
// bars, when set, show them and scroll the view when moved.
class UIScrollView : public platform::Component, public IUIEventReceiver {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement movement = Movement::Vertical;
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  float dragThreshold = 10.0f;  // screen pixels
  float momentumAmount = 1.0f;
  float dampenStrength = 9.0f;   // per second: how quickly momentum dies
  float springStrength = 13.0f;  // per second: how quickly it springs back
  platform::Ref<UISlider> horizontalScrollBar;
  platform::Ref<UISlider> verticalScrollBar;

  // The panel on this object; null (with one error logged) when there is none.
  UIPanel* Panel() const;
  bool IsPressed() const { return _pressed; }
  bool IsDragging() const { return _dragging; }
  platform::Vector3 CurrentMomentum() const { return _velocity; }

  // The content's (left, bottom, right, top) in the panel's local units;
  // all zero when it has no widgets.
  platform::Vector4 Bounds();
  // The move of the content (panel local units) that brings the window
  // within the content; zero when it is within. Only movable axes count.
  platform::Vector3 ConstrainOffset();
  // Springs back (or jumps back when `instant`); false when nothing was out.
  bool RestrictWithinBounds(bool instant);

  // Moves the content by a delta in the panel's local units, or in world
  // (UI) units.
  void MoveRelative(const platform::Vector3& localDelta);
  void MoveAbsolute(const platform::Vector3& worldDelta);
  // Scrolls so that the scroll values become (x, y), each clamped to 0..1;
  // axes it may not move on stay.
  void SetDragAmount(float x, float y);
  // Back to the top-left, stopping any motion.
  void ResetPosition();
  platform::Vector2 ScrollValue();
  // Measures the content again and moves the scroll bars to the scroll values.
  void UpdateScrollbars();

  // What UIDragScrollView forwards; the same as this object's own notifications.
  void Press(bool pressed);
  void Drag(platform::Vector2 delta);
  void OnPress(bool pressed) override { Press(pressed); }
  void OnDrag(platform::Vector2 delta) override { Drag(delta); }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool MovesX() const { return movement != Movement::Vertical; }
  bool MovesY() const { return movement != Movement::Horizontal; }
  platform::Vector4 MeasureContent() const;
  platform::Vector4 Window() const;  // (left, bottom, right, top) in panel local units
  // Follows the scroll bars set now, so that moving one scrolls the view.
  void Listen();
  void OnScrollBar(bool horizontal, float value);

  mutable platform::Ref<UIPanel> _panel;
  mutable bool _warned = false;
  platform::Vector4 _bounds;
  bool _hasContent = false;
  bool _pressed = false;
  bool _dragging = false;
  int _pointer = 0;
  platform::Vector2 _travel;
  platform::Vector3 _frameMove;  // panel local units moved by drags this frame
  platform::Vector3 _velocity;   // panel local units per second
  bool _updatingScrollbars = false;
  platform::Ref<UISlider> _listenedHorizontal;
  platform::Ref<UISlider> _listenedVertical;
};

}  // namespace dots::ui
