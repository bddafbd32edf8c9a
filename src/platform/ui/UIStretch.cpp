/*
 * Computes a target size in world units from a container widget or the screen, then converts it
 * back into widget units or a local scale. Start records initialSize before the first Apply,
 * because Apply overwrites the size it is taken from.
 */
#include "platform/ui/UIStretch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

using platform::Mathf;
using platform::Vector2;
using platform::Vector3;

namespace {

// With a scale near zero the value is returned undivided, which avoids infinite or huge sizes.
float SafeDivide(float value, float by) { return std::abs(by) > 1e-6f ? value / by : value; }

}  // namespace

void UIStretch::Apply() {
  if (style == Style::None) return;
  Vector2 containerSize;
  if (const UIWidget* box = container.Get(); box != nullptr) {
    const auto corners = box->WorldCorners();
    // Side lengths between corners, so a rotated container still gives its true width and height.
    containerSize = {(corners[3] - corners[0]).Magnitude(), (corners[1] - corners[0]).Magnitude()};
  } else {
    const platform::Screen& screen = platform::Screen::Current();
    containerSize = {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  }
  const Vector2 target = Vector2::Scale(containerSize, relativeSize);

  platform::SceneObject& object = Owner();
  UIWidget* widget = GetComponent<UIWidget>();
  // World units per unit of size.
  const Vector3 unit = widget != nullptr
                           ? object.LossyScale()
                           : (object.Parent() != nullptr ? object.Parent()->LossyScale() : Vector3::One());
  // A widget's size is scaled by its own object; without a widget the local scale is itself the
  // size, so only the parent's scale applies. An axis the style leaves alone goes to world units
  // and back unchanged.
  Vector2 current = widget != nullptr ? widget->LocalSize() : Vector2{object.LocalScale().x, object.LocalScale().y};
  current = Vector2::Scale(current, {unit.x, unit.y});

  Vector2 size = current;
  switch (style) {
    case Style::None:
      return;
    case Style::Horizontal:
      size.x = target.x;
      break;
    case Style::Vertical:
      size.y = target.y;
      break;
    case Style::Both:
      size = target;
      break;
    case Style::BasedOnHeight:
      size = {containerSize.y * relativeSize.x, target.y};
      break;
    case Style::FillKeepingRatio:
    case Style::FitInternalKeepingRatio: {
      // Written as a negation so that NaN returns here as well as zero and negative sizes.
      if (!(initialSize.x > 0.0f) || !(initialSize.y > 0.0f)) return;
      const float kx = target.x / initialSize.x;
      const float ky = target.y / initialSize.y;
      // For a target of 800 x 600 and an initial size of 400 x 200 the factors are 2 and 3:
      // filling takes 3 and gives 1200 x 600, fitting takes 2 and gives 800 x 400.
      const float k = style == Style::FillKeepingRatio ? std::max(kx, ky) : std::min(kx, ky);
      size = initialSize * k;
      break;
    }
  }
  size = {SafeDivide(size.x, unit.x), SafeDivide(size.y, unit.y)};
  if (widget != nullptr) {
    widget->SetDimensions(Mathf::RoundToInt(size.x), Mathf::RoundToInt(size.y));
  } else {
    object.SetLocalScale({size.x, size.y, object.LocalScale().z});
  }
}

void UIStretch::Start() {
  if (initialSize.x == 0.0f && initialSize.y == 0.0f) {
    if (const UIWidget* widget = GetComponent<UIWidget>(); widget != nullptr) {
      initialSize = widget->LocalSize();
    } else {
      initialSize = {Owner().LocalScale().x, Owner().LocalScale().y};
    }
  }
  Apply();
}

void UIStretch::Update() {
  if (!runOnlyOnce) Apply();
}

}  // namespace dots::ui
