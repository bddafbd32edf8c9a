#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dots::ui {

// The top of a widget tree. It keeps its object at the world origin with
// scale 1, so that world (UI) units are screen pixels from the screen centre,
// y up. The render stage draws the trees of every active root.
class UIRoot : public platform::Component {
 public:
  ~UIRoot() override;

  // Enabled roots, in the order they were enabled.
  static const std::vector<UIRoot*>& List();
  // The root at or above `object`; null when none.
  static UIRoot* Find(const platform::SceneObject& object);

  // World (UI) units and the draw list's pixels (top-left origin, y down)
  // for the current screen.
  static platform::Vector2 WorldToDrawPixel(const platform::Vector3& world);
  static platform::Vector3 DrawPixelToWorld(platform::Vector2 pixel);
  // World units and input positions (screen pixels, bottom-left origin).
  static platform::Vector2 WorldToScreenPoint(const platform::Vector3& world);
  static platform::Vector3 ScreenPointToWorld(platform::Vector2 screenPoint);
  // Where a finger touches `object`, as an input position: the middle of its
  // widget, else its origin.
  static platform::Vector2 ScreenPointOf(const platform::SceneObject& object);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ResetTransform();
  void Unlist();

  bool _listed = false;
};

}  // namespace dots::ui
