#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dots::ui {

class UIWidget;

// The touchable area of an object: a box of `size` around `center`, in the
// object's local units (z is ignored: the UI is flat). UICamera routes
// pointers to the topmost live collider under them.
//
// A collider whose size is zero when it starts takes its widget's rectangle
// once; with autoResizeBoxCollider it follows the widget's size and pivot
// from then on, every frame and at every hit test.
class BoxCollider : public platform::Component {
 public:
  ~BoxCollider() override;

  platform::Vector3 size;
  platform::Vector3 center;
  bool autoResizeBoxCollider = false;

  // Live colliders, in the order they became live.
  static const std::vector<BoxCollider*>& List();

  // The widget on the same object; null when none.
  UIWidget* Widget() const;
  // Takes the widget's rectangle as size and center; false (and no change)
  // without a widget.
  bool FitToWidget();
  // Whether a world (UI) point lies in the box, seen along the view axis.
  // Edges are inside; an empty box contains nothing.
  bool ContainsWorldPoint(const platform::Vector3& world);
  // The same for input positions (screen pixels, origin bottom-left).
  bool ContainsScreenPoint(platform::Vector2 screenPoint);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Unlist();

  mutable platform::Ref<UIWidget> _widget;
  bool _listed = false;
};

}  // namespace dots::ui
