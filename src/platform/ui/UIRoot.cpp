/*
 * Keeps the list of enabled roots and converts between world, draw-list and screen points.
 * ResetTransform holds each root at the origin, unscaled and unrotated, and the conversions
 * likewise take one world unit as one pixel with the origin at the screen's centre. Enabling lists
 * a root; disabling or destroying it goes through Unlist.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

using platform::Vector2;
using platform::Vector3;

namespace {

// The first call creates the list and registers its reset, once; the comma expression only turns
// that call into an initialiser.
std::vector<UIRoot*>& Roots() {
  static std::vector<UIRoot*> roots;
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { roots.clear(); }), true);
  (void)resetWithEngine;
  return roots;
}

Vector2 HalfScreen() {
  const platform::Screen& screen = platform::Screen::Current();
  return {static_cast<float>(screen.Width()) * 0.5f, static_cast<float>(screen.Height()) * 0.5f};
}

}  // namespace

UIRoot::~UIRoot() { Unlist(); }

const std::vector<UIRoot*>& UIRoot::List() { return Roots(); }

UIRoot* UIRoot::Find(const platform::SceneObject& object) { return object.GetComponentInParent<UIRoot>(); }

Vector2 UIRoot::WorldToDrawPixel(const Vector3& world) {
  const Vector2 half = HalfScreen();
  return {world.x + half.x, half.y - world.y};
}

// z is not kept by the pixel, so the result lies in the plane z = 0.
Vector3 UIRoot::DrawPixelToWorld(Vector2 pixel) {
  const Vector2 half = HalfScreen();
  return {pixel.x - half.x, half.y - pixel.y, 0.0f};
}

Vector2 UIRoot::ScreenPointOf(const platform::SceneObject& object) {
  if (const auto* widget = object.GetComponent<UIWidget>()) {
    // Opposite corners, so their midpoint is the widget's centre whatever its pivot.
    const auto corners = widget->WorldCorners();
    return WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
  }
  return WorldToScreenPoint(object.Position());
}

// Here y grows upwards: at 800 x 600, world (100, 50) is screen point (500, 350) but draw pixel
// (500, 250).
Vector2 UIRoot::WorldToScreenPoint(const Vector3& world) {
  const Vector2 half = HalfScreen();
  return {world.x + half.x, world.y + half.y};
}

Vector3 UIRoot::ScreenPointToWorld(Vector2 screenPoint) {
  const Vector2 half = HalfScreen();
  return {screenPoint.x - half.x, screenPoint.y - half.y, 0.0f};
}

void UIRoot::Awake() { ResetTransform(); }

void UIRoot::OnEnable() {
  // The flag keeps a root from being listed twice.
  if (!_listed) Roots().push_back(this);
  _listed = true;
  ResetTransform();
}

void UIRoot::OnDisable() { Unlist(); }

void UIRoot::Update() { ResetTransform(); }

// Repeated after Update, to undo what other components moved in between.
void UIRoot::LateUpdate() { ResetTransform(); }

void UIRoot::Unlist() {
  // Makes the destructor's call harmless after OnDisable has already removed the root.
  if (!_listed) return;
  auto& roots = Roots();
  roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  _listed = false;
}

// Only writes when something moved: every write invalidates the whole tree's transforms.
void UIRoot::ResetTransform() {
  platform::SceneObject& object = Owner();
  if (object.Position() != Vector3::Zero()) object.SetPosition(Vector3::Zero());
  if (object.LocalScale() != Vector3::One()) object.SetLocalScale(Vector3::One());
  if (!platform::Quaternion::ApproximatelyEqual(object.Rotation(), platform::Quaternion::Identity())) {
    object.SetRotation(platform::Quaternion::Identity());
  }
}

}  // namespace dots::ui
