/*
 * Keeps a list of the enabled colliders and answers whether a point lies in one. Enabling adds a
 * collider and disabling or destroying it removes it, so the raw pointers in the list do not
 * outlive their objects. Hit tests turn screen points into world points and compare them with the
 * box's corners after the object's transform, refitting the box to its widget first when it
 * follows one.
 */
#include "platform/ui/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

using platform::Vector2;
using platform::Vector3;

namespace {

std::vector<BoxCollider*>& Colliders() {
  static std::vector<BoxCollider*> colliders;
  // A static initializer runs once, so the clearing callback is registered on the first call and
  // not again.
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { colliders.clear(); }), true);
  (void)resetWithEngine;
  return colliders;
}

// Twice the signed area of the triangle a, b, p: positive when p is left of the line from a to b,
// zero when on it.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

BoxCollider::~BoxCollider() { Unlist(); }

const std::vector<BoxCollider*>& BoxCollider::List() { return Colliders(); }

UIWidget* BoxCollider::Widget() const {
  // An empty reference is looked up again on the next call, so a widget added later is still
  // found.
  if (!_widget) _widget = GetComponent<UIWidget>();
  return _widget.Get();
}

bool BoxCollider::FitToWidget() {
  const UIWidget* widget = Widget();
  if (widget == nullptr) return false;
  const auto corners = widget->LocalCorners();
  const Vector3 min = corners[0];
  // Opposite corners: (-50, 0) and (50, 40) give size 100 by 40 and center (0, 20).
  const Vector3 max = corners[2];
  size = {max.x - min.x, max.y - min.y, 0.0f};
  center = {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, center.z};
  return true;
}

bool BoxCollider::ContainsWorldPoint(const Vector3& world) {
  if (autoResizeBoxCollider) FitToWidget();
  // Written as a negated "greater than" so that NaN sizes are rejected too.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return false;
  const float halfX = size.x * 0.5f;
  const float halfY = size.y * 0.5f;
  const platform::Matrix4x4& toWorld = Owner().LocalToWorld();
  Vector2 c[4];
  const Vector3 local[4] = {{center.x - halfX, center.y - halfY, center.z},
                            {center.x - halfX, center.y + halfY, center.z},
                            {center.x + halfX, center.y + halfY, center.z},
                            {center.x + halfX, center.y - halfY, center.z}};
  for (int i = 0; i < 4; ++i) c[i] = static_cast<Vector2>(toWorld.MultiplyPoint3x4(local[i]));
  // A box turned edge-on (or scaled to nothing) covers no area.
  const float area = Cross(c[0], c[1], c[2]);
  if (std::abs(area) < 1e-6f) return false;
  const Vector2 p{world.x, world.y};
  // The corners run clockwise, so an upright box has a negative area and a mirrored one a positive
  // area. Multiplying by the sign lets one test serve both.
  const float sign = area > 0.0f ? 1.0f : -1.0f;
  for (int i = 0; i < 4; ++i) {
    // On an edge the product is zero, which passes.
    if (Cross(c[i], c[(i + 1) % 4], p) * sign < 0.0f) return false;
  }
  return true;
}

bool BoxCollider::ContainsScreenPoint(Vector2 screenPoint) {
  return ContainsWorldPoint(UIRoot::ScreenPointToWorld(screenPoint));
}

void BoxCollider::Awake() {
  // Without a widget yet the size stays zero, and Start tries again.
  if (size.x == 0.0f && size.y == 0.0f) FitToWidget();
}

void BoxCollider::OnEnable() {
  if (!_listed) Colliders().push_back(this);
  _listed = true;
}

void BoxCollider::Start() {
  // The widget may have been added after the collider.
  if (autoResizeBoxCollider || (size.x == 0.0f && size.y == 0.0f)) FitToWidget();
}

void BoxCollider::Update() {
  if (autoResizeBoxCollider) FitToWidget();
}

void BoxCollider::OnDisable() { Unlist(); }

void BoxCollider::Unlist() {
  // Both OnDisable and the destructor come here; the flag makes the second call do nothing.
  if (!_listed) return;
  auto& colliders = Colliders();
  colliders.erase(std::remove(colliders.begin(), colliders.end(), this), colliders.end());
  _listed = false;
}

}  // namespace dots::ui
