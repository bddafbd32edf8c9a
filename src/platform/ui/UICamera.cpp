/*
 * Turns each frame's touches and left mouse button into presses, drags, clicks and hovers for the
 * objects under them. Update of the routing camera feeds Begin, Move, End and Hover; Begin picks
 * the target by ranking the touched colliders, and Move and End keep talking to that target
 * wherever the pointer goes. Receivers may destroy objects or release pointers in the middle of a
 * notification, so targets are held as Refs and pointers are looked up again after Notify. Held
 * pointers belong to the camera, while the camera list and the current pointer sit in one static
 * state.
 */
#include "platform/ui/UICamera.h"

#include <algorithm>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/RunGuarded.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IUIEventReceiver.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

using platform::Component;
using platform::Input;
using platform::Ref;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// What the static queries answer from, one for the whole process. cameras keeps the order of
// enabling, and its front is the one that routes.
struct RouterState {
  std::vector<UICamera*> cameras;
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  // End takes the pointer off the held list before it sends OnPress(false), so a CancelClick made
  // by that handler finds no pointer; this flag carries it back to End.
  bool cancelledDuringRelease = false;
  std::uint64_t pressCount = 0;
  Ref<SceneObject> lastPressed;
};

RouterState& State() {
  static RouterState state;
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { state = RouterState{}; }), true);
  (void)resetWithEngine;
  return state;
}

void SetCurrent(int id, Vector2 position, Vector2 delta) {
  RouterState& state = State();
  state.pointerId = id;
  state.position = position;
  state.delta = delta;
}

// Tells every live receiver on `target`, in component order. The list is
// taken first: a receiver added meanwhile hears from the next notification,
// one disabled or destroyed meanwhile is skipped.
template <class Call>
void Notify(SceneObject& target, const char* what, Call call) {
  std::vector<Ref<IUIEventReceiver>> receivers;
  for (IUIEventReceiver* receiver : target.GetComponents<IUIEventReceiver>()) {
    auto* component = dynamic_cast<Component*>(receiver);
    if (component != nullptr && component->IsActiveAndEnabled()) receivers.emplace_back(receiver, *component);
  }
  for (const Ref<IUIEventReceiver>& ref : receivers) {
    IUIEventReceiver* receiver = ref.Get();
    if (receiver == nullptr || !dynamic_cast<Component*>(receiver)->IsActiveAndEnabled()) continue;
    platform::RunGuarded([&] { call(*receiver); }, [&] { return std::string(what) + " of \"" + target.Name() + "\""; });
  }
}

// Where a collider sits in the draw order; see the class comment.
struct Rank {
  const UIPanel* panel = nullptr;       // null: the implicit panel of a root
  const SceneObject* anchor = nullptr;  // the panel's object, or the root's
  int panelDepth = 0;
  bool hasWidget = false;
  int widgetDepth = 0;
  int drawOrder = -1;
  const SceneObject* object = nullptr;
};

std::vector<const SceneObject*> Chain(const SceneObject* object) {
  std::vector<const SceneObject*> chain;
  for (; object != nullptr; object = object->Parent()) chain.push_back(object);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Later in a depth-first walk of the scene (an ancestor comes first).
bool ComesAfter(const SceneObject* a, const SceneObject* b) {
  if (a == b || a == nullptr) return false;
  if (b == nullptr) return true;
  const auto chainA = Chain(a);
  const auto chainB = Chain(b);
  std::size_t i = 0;
  while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i]) ++i;
  // The chains first differ at i. If one is used up, its object is an ancestor of the other and
  // comes first; otherwise the siblings at i decide. For Root/B/Button against Root/A/Icon, i is
  // 1, so Button comes after Icon when B has index 2 and A index 1.
  if (i == chainA.size()) return false;
  if (i == chainB.size()) return true;
  return chainA[i]->GetSiblingIndex() > chainB[i]->GetSiblingIndex();
}

// Walks to the top without stopping at a hit, so a nested UIRoot gives way to the one furthest
// out; null when there is none.
const SceneObject* OutermostRoot(const SceneObject& object) {
  const SceneObject* found = nullptr;
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (o->GetComponent<UIRoot>() != nullptr) found = o;
  }
  return found;
}

// Strict, so of two equal ranks neither is above the other. In one panel, a collider with draw
// order 12 beats one with 7 even if its widget depth is lower; if either is -1, having a widget
// and then its depth decide.
bool Above(const Rank& a, const Rank& b) {
  if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
  if (a.panel != b.panel) {
    if (a.anchor != b.anchor) return ComesAfter(a.anchor, b.anchor);
    return a.panel != nullptr;  // a real panel comes after the implicit one of its own root
  }
  if (a.drawOrder >= 0 && b.drawOrder >= 0) return a.drawOrder > b.drawOrder;
  if (a.hasWidget != b.hasWidget) return a.hasWidget;
  if (a.hasWidget && a.widgetDepth != b.widgetDepth) return a.widgetDepth > b.widgetDepth;
  return ComesAfter(a.object, b.object);
}

// Whether `collider` takes a pointer at `world`; fills its rank when it does.
bool Touchable(BoxCollider& collider, const Vector3& world, Rank* rank) {
  if (!collider.IsActiveAndEnabled() || !collider.ContainsWorldPoint(world)) return false;
  SceneObject& object = collider.Owner();
  UIPanel* panel = UIPanel::Find(object);
  // A panel nested in a disabled one is hidden with it, so the whole line of parent panels has to
  // be enabled.
  for (const UIPanel* p = panel; p != nullptr; p = p->ParentPanel()) {
    if (!p->Enabled()) return false;
  }
  if (panel != nullptr && !panel->IsVisible(world)) return false;
  if (rank == nullptr) return true;
  rank->panel = panel;
  rank->anchor = panel != nullptr ? &panel->Owner() : OutermostRoot(object);
  rank->panelDepth = panel != nullptr ? panel->depth : 0;
  rank->object = &object;
  // Without an enabled widget the fields keep their defaults, so the caller has to hand in a fresh
  // Rank.
  if (const UIWidget* widget = collider.Widget(); widget != nullptr && widget->Enabled()) {
    rank->hasWidget = true;
    rank->widgetDepth = widget->depth;
    rank->drawOrder = widget->LastDrawOrder();
  }
  return true;
}

}  // namespace

UICamera::~UICamera() { Unlist(); }

UICamera* UICamera::Current() {
  const auto& cameras = State().cameras;
  return cameras.empty() ? nullptr : cameras.front();
}

BoxCollider* UICamera::Raycast(Vector2 screenPoint) {
  const Vector3 world = UIRoot::ScreenPointToWorld(screenPoint);
  BoxCollider* best = nullptr;
  Rank bestRank;
  for (BoxCollider* collider : BoxCollider::List()) {
    Rank rank;
    if (!Touchable(*collider, world, &rank)) continue;
    if (best == nullptr || Above(rank, bestRank)) {
      best = collider;
      bestRank = rank;
    }
  }
  return best;
}

int UICamera::CurrentTouchId() { return State().pointerId; }
Vector2 UICamera::CurrentPosition() { return State().position; }
Vector2 UICamera::CurrentDelta() { return State().delta; }

// While the pointer is held the mark stays on it until End reads it; during its release it is
// already off the list and the flag in the state is used instead.
void UICamera::CancelClick() {
  RouterState& state = State();
  UICamera* camera = Current();
  if (Pointer* pointer = camera != nullptr ? camera->Find(state.pointerId) : nullptr; pointer != nullptr) {
    pointer->clickCancelled = true;
  } else {
    state.cancelledDuringRelease = true;
  }
}

bool UICamera::IsPressed(const SceneObject& object) {
  const UICamera* camera = Current();
  if (camera == nullptr) return false;
  return std::any_of(camera->_pointers.begin(), camera->_pointers.end(),
                     [&](const Pointer& p) { return p.pressed.Get() == &object; });
}

SceneObject* UICamera::PressedObject(int pointerId) {
  UICamera* camera = Current();
  const Pointer* pointer = camera != nullptr ? camera->Find(pointerId) : nullptr;
  return pointer != nullptr ? pointer->pressed.Get() : nullptr;
}

SceneObject* UICamera::HoveredObject() {
  const UICamera* camera = Current();
  return camera != nullptr ? camera->_hovered.Get() : nullptr;
}

std::uint64_t UICamera::PressCount() { return State().pressCount; }
SceneObject* UICamera::LastPressedObject() { return State().lastPressed.Get(); }

void UICamera::OnEnable() {
  if (!_listed) State().cameras.push_back(this);
  _listed = true;
}

void UICamera::OnDisable() {
  // Done while still listed, so that a routing camera is still Current when the handlers run.
  ReleaseAll();
  Unlist();
}

void UICamera::Unlist() {
  if (!_listed) return;
  auto& cameras = State().cameras;
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
  _listed = false;
}

UICamera::Pointer* UICamera::Find(int id) {
  auto it = std::find_if(_pointers.begin(), _pointers.end(), [&](const Pointer& p) { return p.id == id; });
  return it == _pointers.end() ? nullptr : &*it;
}

void UICamera::Update() {
  if (Current() != this) return;
  const Input& input = Input::Current();
  if (useTouch) {
    for (const platform::Touch& touch : input.Touches()) {
      switch (touch.phase) {
        case platform::TouchPhase::Began:
          Begin(touch.fingerId, touch.position);
          break;
        case platform::TouchPhase::Moved:
        case platform::TouchPhase::Stationary:
          Move(touch.fingerId, touch.position);
          break;
        case platform::TouchPhase::Ended:
          End(touch.fingerId, touch.position, true);
          break;
        case platform::TouchPhase::Canceled:
          End(touch.fingerId, touch.position, false);
          break;
      }
    }
    // A finger that vanished without ending (the input was reset) lets go without a click.
    std::vector<Pointer> lost;
    // Collected as copies first, because End erases from _pointers. With fingers 3 and 5 held and
    // only 5 reported, 3 is ended at its last position.
    const auto touches = input.Touches();
    for (const Pointer& p : _pointers) {
      if (p.id != MouseId &&
          std::none_of(touches.begin(), touches.end(), [&](const platform::Touch& t) { return t.fingerId == p.id; })) {
        lost.push_back(p);
      }
    }
    for (const Pointer& p : lost) End(p.id, p.position, false);
  }
  if (useMouse) {
    const Vector2 mouse = input.MousePosition();
    _mouse = mouse;
    if (input.GetMouseButtonDown(0)) {
      Begin(MouseId, mouse);
    } else if (input.GetMouseButtonUp(0)) {
      End(MouseId, mouse, true);
    } else if (input.GetMouseButton(0)) {
      Move(MouseId, mouse);
    }
    // Runs after the release above, so on the frame the button goes up OnPress(false) and OnClick
    // come before OnHover.
    if (!input.GetMouseButton(0)) {
      BoxCollider* hit = input.MouseOverWindow() ? Raycast(mouse) : nullptr;
      Hover(hit != nullptr ? &hit->Owner() : nullptr, mouse);
    }
  }
}

void UICamera::Begin(int id, Vector2 position) {
  // The id is still held, so its end was not seen. Ending it at its own last position gives a zero
  // movement and hence no drag.
  if (Pointer* stale = Find(id); stale != nullptr) End(id, stale->position, false);
  Pointer pointer;
  pointer.id = id;
  pointer.position = position;
  BoxCollider* hit = EventSystem::IsPointerOverCanvas(position) ? nullptr : Raycast(position);
  if (hit != nullptr) {
    pointer.pressed = &hit->Owner();
    pointer.collider = hit;
    pointer.over = true;
  }
  // Stored before the notification, so that the OnPress handler can already use IsPressed,
  // PressedObject and CancelClick for this pointer.
  _pointers.push_back(pointer);
  RouterState& state = State();
  state.pressCount++;
  state.lastPressed = pointer.pressed;
  if (hit == nullptr) return;
  SetCurrent(id, position, {});
  Notify(hit->Owner(), "OnPress", [](IUIEventReceiver& r) { r.OnPress(true); });
}

void UICamera::Move(int id, Vector2 position) {
  Pointer* pointer = Find(id);
  if (pointer == nullptr) return;
  // From (100, 40) to (104, 37) the drag is (4, -3); a pointer at rest sends nothing.
  const Vector2 delta = position - pointer->position;
  if (delta == Vector2::Zero()) return;
  pointer->position = position;
  // Copies, since the OnDrag handler may release this pointer and leave the address dangling.
  const Ref<SceneObject> pressed = pointer->pressed;
  const Ref<BoxCollider> collider = pointer->collider;
  if (!pressed) return;
  SetCurrent(id, position, delta);
  Notify(*pressed, "OnDrag", [&](IUIEventReceiver& r) { r.OnDrag(delta); });

  BoxCollider* box = collider.Get();
  // Tests the pressed collider alone instead of raycasting, so something lying on top of it does
  // not count as leaving it.
  const bool over = box != nullptr && Touchable(*box, UIRoot::ScreenPointToWorld(position), nullptr);
  pointer = Find(id);  // the notification may have released it
  if (pointer == nullptr || pointer->over == over || !pressed) return;
  pointer->over = over;
  SetCurrent(id, position, delta);
  if (over) {
    Notify(*pressed, "OnDragOver", [](IUIEventReceiver& r) { r.OnDragOver(); });
  } else {
    Notify(*pressed, "OnDragOut", [](IUIEventReceiver& r) { r.OnDragOut(); });
  }
}

void UICamera::End(int id, Vector2 position, bool mayClick) {
  // The last stretch goes out as a drag first, which gives a scroll view its chance to cancel the
  // click. Its handlers may end the pointer, hence the lookup after it.
  Move(id, position);
  Pointer* pointer = Find(id);
  if (pointer == nullptr) return;
  // Copied and then erased before OnPress(false) goes out, so IsPressed no longer counts this
  // pointer there and a nested release cannot end it twice.
  const Pointer released = *pointer;
  _pointers.erase(_pointers.begin() + (pointer - _pointers.data()));
  SceneObject* target = released.pressed.Get();
  if (target == nullptr) return;
  RouterState& state = State();
  state.cancelledDuringRelease = false;
  SetCurrent(id, position, {});
  Notify(*target, "OnPress", [](IUIEventReceiver& r) { r.OnPress(false); });
  // The last test drops the click when the OnPress(false) handler destroyed the object.
  if (!mayClick || released.clickCancelled || state.cancelledDuringRelease || !released.pressed) return;
  // A fresh raycast, not the over flag: the collider has to be the topmost one at the release, so
  // anything raised above it meanwhile prevents the click.
  BoxCollider* hit = Raycast(position);
  if (hit == nullptr || hit != released.collider.Get()) return;
  SetCurrent(id, position, {});
  Notify(*target, "OnClick", [](IUIEventReceiver& r) { r.OnClick(); });
}

void UICamera::Hover(SceneObject* object, Vector2 mouse) {
  if (_hovered.Get() == object) return;
  const Ref<SceneObject> previous = _hovered;
  _hovered = object;
  if (previous) {
    SetCurrent(MouseId, mouse, {});
    Notify(*previous, "OnHover", [](IUIEventReceiver& r) { r.OnHover(false); });
  }
  // The first handler may have destroyed the object or changed the hover; either way _hovered no
  // longer yields object and OnHover(true) is left out.
  if (object != nullptr && _hovered.Get() == object) {
    SetCurrent(MouseId, mouse, {});
    Notify(*object, "OnHover", [](IUIEventReceiver& r) { r.OnHover(true); });
  }
}

void UICamera::ReleaseAll() {
  std::vector<Pointer> held;
  // Empties the held list first, so a handler that causes another release finds nothing left to
  // release. No click follows.
  held.swap(_pointers);
  for (const Pointer& p : held) {
    if (SceneObject* target = p.pressed.Get(); target != nullptr) {
      SetCurrent(p.id, p.position, {});
      Notify(*target, "OnPress", [](IUIEventReceiver& r) { r.OnPress(false); });
    }
  }
  Hover(nullptr, _mouse);
}

}  // namespace dots::ui
