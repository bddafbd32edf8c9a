/*
 * Turns touches and the mouse into handler calls on canvas objects, keeping one record per
 * pointer. Update feeds presses, moves and releases; these find the element under the pointer and
 * leave the exit and enter calls to Hover. A press stores the objects that will take its up and
 * click, so the release can reach them wherever the pointer has gone. Handlers may change the
 * pointer list, so records are looked up again by id after calling them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/RunGuarded.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasElement.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/PointerEventData.h"

namespace dots::ui {

using platform::Component;
using platform::Ref;
using platform::SceneObject;
using platform::Vector2;

namespace {

std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> systems;
  // Registered once, on the first call, so an engine reset empties the list and clears `current`
  // together.
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] {
                                         systems.clear();
                                         EventSystem::current = nullptr;
                                       }),
                                       true);
  (void)resetWithEngine;
  return systems;
}

// Handler interfaces are not components themselves, so a cast across to Component tells whether
// one is live. An object with only disabled handlers does not count, and the search goes on to its
// parent.
template <class Handler>
bool HasHandler(const SceneObject& object) {
  for (Handler* handler : object.GetComponents<Handler>()) {
    const auto* component = dynamic_cast<const Component*>(handler);
    if (component != nullptr && component->IsActiveAndEnabled()) return true;
  }
  return false;
}

// The nearest object from `from` up to its canvas with a live handler.
template <class Handler>
SceneObject* FindHandler(SceneObject* from) {
  for (SceneObject* object = from; object != nullptr; object = object->Parent()) {
    if (HasHandler<Handler>(*object)) return object;
    // Tested after the handler check, so a handler on the canvas's own object is still found. With
    // nested canvases the innermost one ends the search.
    if (object->GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

// Tells the live handlers on `target`; the list is taken first.
template <class Handler, class Call>
void Execute(SceneObject& target, const char* what, Call call) {
  std::vector<Ref<Handler>> handlers;
  for (Handler* handler : target.GetComponents<Handler>()) {
    auto* component = dynamic_cast<Component*>(handler);
    if (component != nullptr && component->IsActiveAndEnabled()) handlers.emplace_back(handler, *component);
  }
  // A handler may destroy or disable a later one, so each is checked again just before its call.
  for (const Ref<Handler>& ref : handlers) {
    Handler* handler = ref.Get();
    if (handler == nullptr || !dynamic_cast<Component*>(handler)->IsActiveAndEnabled()) continue;
    platform::RunGuarded([&] { call(*handler); }, [&] { return std::string(what) + " of \"" + target.Name() + "\""; });
  }
}

// From the element's object up to its canvas's object, deepest first.
std::vector<Ref<SceneObject>> ChainToCanvas(SceneObject* object) {
  // The canvas's object is included as the last entry.
  std::vector<Ref<SceneObject>> chain;
  for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
    chain.emplace_back(o);
    if (o->GetComponent<Canvas>() != nullptr) break;
  }
  return chain;
}

// A dead Ref reads as null and would match a null `object`, so callers test for a live object
// first.
bool Contains(const std::vector<Ref<SceneObject>>& chain, const SceneObject* object) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<SceneObject>& o) { return o.Get() == object; });
}

}  // namespace

// Unlisting here as well keeps a destroyed system out of the list; it does nothing when OnDisable
// already did it.
EventSystem::~EventSystem() { Unlist(); }

CanvasElement* EventSystem::Raycast(Vector2 screenPoint) {
  const std::vector<CanvasElement*> elements = Canvas::ElementsInDrawOrder();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if ((*it)->raycastTarget && (*it)->ContainsScreenPoint(screenPoint)) return *it;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverCanvas(Vector2 screenPoint) {
  return current != nullptr && current->IsActiveAndEnabled() && Raycast(screenPoint) != nullptr;
}

// New systems join at the back, so `current` stays the earliest one. A system that is disabled and
// enabled again loses its place.
void EventSystem::OnEnable() {
  auto& systems = Systems();
  if (!_listed) systems.push_back(this);
  _listed = true;
  current = systems.front();
}

void EventSystem::OnDisable() {
  // The ids are copied first because Release erases records. Held pointers get up and exit but no
  // click, and this happens before the system is unlisted.
  std::vector<int> ids;
  for (const Pointer& p : _pointers) ids.push_back(p.id);
  for (int id : ids) Release(id, Find(id) != nullptr ? Find(id)->position : Vector2{}, false, true);
  _pointers.clear();
  Unlist();
}

void EventSystem::Unlist() {
  if (!_listed) return;
  auto& systems = Systems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
  _listed = false;
  current = systems.empty() ? nullptr : systems.front();
}

// The returned pointer holds only until the list changes: Get may move the records by adding one,
// and Drop shifts them.
EventSystem::Pointer* EventSystem::Find(int id) {
  auto it = std::find_if(_pointers.begin(), _pointers.end(), [&](const Pointer& p) { return p.id == id; });
  return it == _pointers.end() ? nullptr : &*it;
}

EventSystem::Pointer& EventSystem::Get(int id) {
  if (Pointer* found = Find(id); found != nullptr) return *found;
  _pointers.push_back(Pointer{});
  _pointers.back().id = id;
  return _pointers.back();
}

void EventSystem::Drop(int id) {
  std::erase_if(_pointers, [&](const Pointer& p) { return p.id == id; });
}

// Takes a snapshot of the record as it is now, so callers must build it before they clear the
// press targets.
PointerEventData EventSystem::Data(const Pointer& pointer, Vector2 delta) {
  PointerEventData data;
  data.pointerId = pointer.id;
  data.position = pointer.position;
  data.delta = delta;
  data.pressPosition = pointer.pressPosition;
  data.pointerEnter = pointer.hovered.Get();
  data.pointerPress = pointer.pressTarget.Get();
  return data;
}

void EventSystem::Update() {
  if (current != this) return;
  const platform::Input& input = platform::Input::Current();
  if (useTouch) {
    for (const platform::Touch& touch : input.Touches()) {
      switch (touch.phase) {
        case platform::TouchPhase::Began:
          Press(touch.fingerId, touch.position);
          break;
        case platform::TouchPhase::Moved:
          Move(touch.fingerId, touch.position);
          break;
        // A resting finger is not raycast again, so content moving under it changes nothing until
        // the finger moves.
        case platform::TouchPhase::Stationary:
          break;
        case platform::TouchPhase::Ended:
          Release(touch.fingerId, touch.position, true, true);
          break;
        case platform::TouchPhase::Canceled:
          Release(touch.fingerId, touch.position, false, true);
          break;
      }
    }
    // A finger with a record but no touch this frame has vanished without an end, so it is treated
    // as cancelled. The records are copied because Release erases from _pointers.
    std::vector<Pointer> lost;
    const auto touches = input.Touches();
    for (const Pointer& p : _pointers) {
      if (p.id != PointerEventData::MouseId &&
          std::none_of(touches.begin(), touches.end(), [&](const platform::Touch& t) { return t.fingerId == p.id; })) {
        lost.push_back(p);
      }
    }
    for (const Pointer& p : lost) Release(p.id, p.position, false, true);
  }
  if (useMouse) {
    constexpr int Mouse = PointerEventData::MouseId;
    const Vector2 mouse = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
      Press(Mouse, mouse);
    } else if (input.GetMouseButtonUp(0)) {
      // The mouse stays after its release, so its record and hover are kept, unlike a lifted
      // finger's.
      Release(Mouse, mouse, true, false);
    } else if (input.MouseOverWindow() || input.GetMouseButton(0)) {
      // Raycast every frame: the content may move under a resting mouse.
      Get(Mouse).position = mouse;
      CanvasElement* hit = Raycast(mouse);
      Hover(Mouse, hit != nullptr ? &hit->Owner() : nullptr);
    } else if (Find(Mouse) != nullptr) {
      // Outside the window with no button held, the mouse is over nothing; its record stays for
      // its return.
      Hover(Mouse, nullptr);
    }
  }
}

void EventSystem::Hover(int id, SceneObject* object) {
  Pointer* pointer = Find(id);
  if (pointer == nullptr || pointer->hovered.Get() == object) return;
  // Both chains are taken before any handler runs, so a handler that moves objects about cannot
  // change who is told. Going from one button to another in the same panel, the panel is in both
  // chains and hears nothing.
  const auto left = ChainToCanvas(pointer->hovered.Get());
  const auto entered = ChainToCanvas(object);
  // Set before the calls, so a nested Hover sees the new state. The exit data therefore already
  // names the new object in pointerEnter.
  pointer->hovered = object;
  const PointerEventData data = Data(*pointer, {});
  for (const Ref<SceneObject>& o : left) {
    if (o && !Contains(entered, o.Get())) {
      Execute<IPointerExitHandler>(*o, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
  }
  for (const Ref<SceneObject>& o : entered) {
    if (o && !Contains(left, o.Get())) {
      Execute<IPointerEnterHandler>(*o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
  }
}

void EventSystem::Press(int id, Vector2 position) {
  // A press still held here never got its release: it is finished with up but no click, so that
  // each press is closed before the next.
  if (const Pointer* stale = Find(id); stale != nullptr && stale->pressed) Release(id, stale->position, false, false);
  Pointer& pointer = Get(id);
  const Vector2 delta = position - pointer.position;
  pointer.position = position;
  pointer.pressPosition = position;
  CanvasElement* hit = Raycast(position);
  SceneObject* object = hit != nullptr ? &hit->Owner() : nullptr;
  Hover(id, object);
  // Hover may have run handlers that changed the list, so `pointer` can no longer be used; if the
  // record is gone, the press is given up.
  Pointer* held = Find(id);
  if (held == nullptr) return;
  SceneObject* down = FindHandler<IPointerDownHandler>(object);
  // All targets are stored before the down call, and even when there is no down handler, so up and
  // click still work. An object with only a click handler becomes pressTarget through the
  // fallback.
  held->pressed = true;
  held->upTarget = FindHandler<IPointerUpHandler>(object);
  held->clickTarget = FindHandler<IPointerClickHandler>(object);
  held->pressTarget = down != nullptr ? down : held->clickTarget.Get();
  if (down == nullptr) return;
  const PointerEventData data = Data(*held, delta);
  Execute<IPointerDownHandler>(*down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(int id, Vector2 position) {
  Pointer* pointer = Find(id);
  if (pointer == nullptr) {
    if (id != PointerEventData::MouseId) return;  // a finger we never saw go down
    pointer = &Get(id);
  }
  // An unmoved pointer skips the raycast, so releasing at the last known position changes no
  // hover.
  if (pointer->position == position) return;
  pointer->position = position;
  CanvasElement* hit = Raycast(position);
  Hover(id, hit != nullptr ? &hit->Owner() : nullptr);
}

void EventSystem::Release(int id, Vector2 position, bool mayClick, bool leaves) {
  // Moving first brings position and hover up to the release point before up is told. An unknown
  // finger still has no record afterwards, so its release ends here.
  Move(id, position);
  Pointer* pointer = Find(id);
  if (pointer == nullptr) return;
  if (pointer->pressed) {
    // The targets are copied out and the record cleared before any call, so a handler that causes
    // another release cannot bring a second up. The data is built between the two, while
    // pressTarget is still set.
    const Ref<SceneObject> up = pointer->upTarget;
    const Ref<SceneObject> click = pointer->clickTarget;
    const PointerEventData data = Data(*pointer, {});
    pointer->pressed = false;
    pointer->upTarget.Reset();
    pointer->clickTarget.Reset();
    pointer->pressTarget.Reset();
    if (up) Execute<IPointerUpHandler>(*up, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // `click` is tested after the up call, which may have destroyed it. The raycast is also made
    // afresh, since up handlers can change what lies there. Pressing a button's label and
    // releasing on its icon still clicks, as both lead to the same button.
    if (mayClick && click) {
      CanvasElement* hit = Raycast(position);
      if (FindHandler<IPointerClickHandler>(hit != nullptr ? &hit->Owner() : nullptr) == click.Get()) {
        Execute<IPointerClickHandler>(*click, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
      }
    }
  }
  if (!leaves) return;
  // Exits are told while the record still exists; Drop then removes it by id, since `pointer` may
  // be stale.
  Hover(id, nullptr);
  Drop(id);
}

}  // namespace dots::ui
