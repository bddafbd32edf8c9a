/*
 * Places the child objects of a component in a row or a column, taking the x and y of their box
 * colliders as widths and heights. Start and Update both lead to OnReposition, which walks the
 * list from Children and keeps two running offsets, v and h. Until Start has run, a request only
 * sets Reposition, so nothing is placed before then.
 */
#include "layout/UIList.h"

#include <algorithm>
#include <cctype>

#include "platform/core/SceneObject.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIScrollView.h"

namespace dots {

using platform::SceneObject;
using platform::Vector3;

bool UIList::SortByName(const SceneObject* a, const SceneObject* b) {
  const std::string& x = a->Name();
  const std::string& y = b->Name();
  const auto folded = [](unsigned char c) { return std::tolower(c); };
  const std::size_t n = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int cx = folded(static_cast<unsigned char>(x[i]));
    const int cy = folded(static_cast<unsigned char>(y[i]));
    if (cx != cy) return cx < cy;
  }
  if (x.size() != y.size()) return x.size() < y.size();
  // Same letters: lower case first, at the first place they differ.
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return std::islower(static_cast<unsigned char>(x[i])) != 0;
  }
  // Equal names must give false both ways, as std::stable_sort needs a strict ordering; such
  // children keep their hierarchy order.
  return false;
}

void UIList::Start() {
  mStarted = true;
  OnReposition();
}

void UIList::Update() {
  if (!RunOnlyOnce || Reposition) OnReposition();
}

std::vector<SceneObject*> UIList::Children() const {
  std::vector<SceneObject*> children;
  const SceneObject& owner = Owner();
  for (int i = 0; i < owner.ChildCount(); ++i) {
    SceneObject* child = owner.GetChild(i);
    if (sorted && hideInactive && !child->ActiveSelf()) continue;
    children.push_back(child);
  }
  if (sorted) std::stable_sort(children.begin(), children.end(), SortByName);
  return children;
}

void UIList::OnReposition() {
  if (!mStarted) {
    Reposition = true;
    return;
  }
  Reposition = false;
  float v = 0.0f;  // downwards
  float h = 0.0f;  // rightwards
  bool first = true;
  for (SceneObject* child : Children()) {
    if (hideInactive && !child->ActiveSelf()) continue;
    const ui::BoxCollider* collider = child->GetComponent<ui::BoxCollider>();
    if (collider == nullptr) continue;
    const float a = collider->size.x;
    const float b = collider->size.y;
    // The first child placed is centred on the origin along the list, even
    // when children before it take no place.
    if (first) {
      if (arrangement == Arrangement::Vertical) {
        v -= b * 0.5f;
      } else {
        h -= a * 0.5f;
      }
      first = false;
    }
    // In a vertical list with heights 40 and 20, v starts at -20, so the first y is 0; v then
    // becomes 20 and the second y is -(10 + 20) = -30, which leaves the two edges touching at -20.
    child->SetLocalPosition(Vector3(a * 0.5f + h, -(b * 0.5f + v), child->LocalPosition().z));
    if (arrangement == Arrangement::Vertical) {
      v += b;
    } else {
      h += a;
    }
  }
  // Told last, once the children have their new positions; the search begins at the list's parent.
  if (const SceneObject* parent = Owner().Parent()) {
    if (ui::UIScrollView* scrollView = parent->GetComponentInParent<ui::UIScrollView>()) scrollView->UpdateScrollbars();
  }
}

}  // namespace dots
