/*
 * Places objects by anchors relative to their parent's rectangle, working from the canvas down and
 * recomputing the chain on each call.
 */
#include "platform/ui/CanvasRect.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace dots::ui {

using platform::Rect;
using platform::SceneObject;
using platform::Vector2;

// The pivot can stay: with no offset and no extra size it cancels out in Compute.
void CanvasRect::FillParent() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {};
  sizeDelta = {};
}

Rect CanvasRect::Compute(const Rect& parent) const {
  const Vector2 origin = parent.Position();
  const Vector2 span = parent.Size();
  const Vector2 low = origin + Vector2::Scale(anchorMin, span);
  const Vector2 high = origin + Vector2::Scale(anchorMax, span);
  const Vector2 size = (high - low) + sizeDelta;
  const Vector2 at = low + Vector2::Scale(high - low, pivot) + anchoredPosition;
  // In a 200 by 100 parent at the origin, anchors and pivot of 0.5 and sizeDelta (40, 20) put the
  // pivot at (100, 50) and the corner at (80, 40).
  return {at - Vector2::Scale(size, pivot), size};
}

Rect CanvasRect::RectOf(const SceneObject& object) {
  const Canvas* canvas = Canvas::Find(object);
  if (canvas == nullptr) return {};
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o != nullptr && o != &canvas->Owner(); o = o->Parent()) chain.push_back(o);
  Rect rect{{0.0f, 0.0f}, canvas->Size()};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // Objects without a CanvasRect pass their parent's rectangle on unchanged.
    if (const auto* placed = (*it)->GetComponent<CanvasRect>(); placed != nullptr) rect = placed->Compute(rect);
  }
  return rect;
}

}  // namespace dots::ui
