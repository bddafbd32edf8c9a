/*
 * Drives the scene frame by frame and takes components through their life, from Awake to
 * OnDestroy. SyncComponent is where a component goes live or stops, and it keeps _behaviours, the
 * list the frame's passes walk, in step. Hooks may enable, disable, create or destroy things while
 * such a walk is under way, so lists grow at the end, removed slots become null, and freeing waits
 * for FlushDestroyed. Destroying therefore has two stages: the object is disabled and marked dead
 * at once, and its OnDestroy and release follow later.
 */
#include "platform/core/EngineCore.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/log/RunGuarded.h"

namespace dots::platform {

namespace {

EngineCore* currentEngine = nullptr;

// A local static is built on first use, so resets can be registered during static initialisation,
// whatever the order of the source files. The list outlives each engine.
std::vector<std::function<void()>>& ClassResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

// Rounding can leave the accumulator a hair under a full step. With a step of 0.02, a sum of
// 0.0199999999999 still runs the step in this frame.
constexpr double FixedStepTolerance = 1e-9;
constexpr int TeardownRounds = 8;  // teardown hooks that keep creating objects are cut off

}  // namespace

EngineCore::EngineCore() {
  if (currentEngine != nullptr) throw std::logic_error("only one Engine may exist at a time");
  currentEngine = this;
  _sceneRoot.reset(new SceneObject("Scene", true));
  // Only the main thread may read the clock; other threads (the audio device) log unstamped.
  Log::SetClock([this](double& time, int& frame) {
    if (!IsMainThread()) return false;
    time = _time.TimeSinceStartAsDouble();
    frame = _time.FrameCount();
    return true;
  });
}

// The engine stays current during the teardown, since hooks may ask for it. The clock goes before
// the object does, because its lambda holds `this`.
EngineCore::~EngineCore() {
  TearDownScene();
  Log::SetClock(nullptr);
  currentEngine = nullptr;
}

void EngineCore::TearDownScene() {
  if (_sceneTornDown) return;
  _sceneTornDown = true;
  // OnDestroy hooks may add new objects to the root, so each round destroys what the previous one
  // left. The inner loop ends because a destroyed child is detached at once.
  for (int round = 0; round < TeardownRounds && _sceneRoot->ChildCount() > 0; ++round) {
    while (_sceneRoot->ChildCount() > 0) Object::Destroy(_sceneRoot->GetChild(0));
    FlushDestroyed();
  }
  // These lists refer to components without owning them, so they are emptied before the root frees
  // the tree.
  _routines.Clear();
  _behaviours.clear();
  _pendingStart.clear();
  _sceneRoot.reset();
  // Class-wide services go while the store and the mixer they may use still exist.
  for (const auto& reset : ClassResets()) reset();
}

EngineCore& EngineCore::Current() {
  if (currentEngine == nullptr) throw std::logic_error("no Engine is running");
  return *currentEngine;
}

EngineCore* EngineCore::CurrentOrNull() { return currentEngine; }

void EngineCore::AddClassReset(std::function<void()> reset) { ClassResets().push_back(std::move(reset)); }

Time& Time::Current() { return EngineCore::Current().GetTime(); }
Screen& Screen::Current() { return EngineCore::Current().GetScreen(); }

std::vector<SceneObject*> EngineCore::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (int i = 0; i < _sceneRoot->ChildCount(); ++i) roots.push_back(_sceneRoot->GetChild(i));
  return roots;
}

template <class Hook>
void EngineCore::ForEachStarted(Hook hook, const char* name) {
  // Components enabled during the pass wait for their Start in the next frame.
  const std::size_t count = _behaviours.size();
  // Walks by index because a hook may append to the vector and move its storage; null slots belong
  // to components that stopped being live.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _behaviours[i];
    if (component == nullptr || !component->_started) continue;
    RunGuarded([&] { hook(*component); }, [&] { return std::string(name) + " of \"" + component->Name() + "\""; });
  }
}

// Unlike ForEachStarted, this also reaches live components whose Start has not run yet.
template <class Hook>
void EngineCore::ForEachLive(Hook hook, const char* name) {
  const std::size_t count = _behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _behaviours[i];
    if (component == nullptr) continue;
    RunGuarded([&] { hook(*component); }, [&] { return std::string(name) + " of \"" + component->Name() + "\""; });
  }
}

void EngineCore::Frame(double deltaSeconds) {
  const double unscaled = std::clamp(deltaSeconds, 0.0, Time::MaximumDeltaTime);
  // Time scale affects the scaled clock and the fixed steps only: at 0.5, a frame of 0.02 s adds
  // 0.02 to unscaled time and 0.01 to scaled time.
  const double scaled = unscaled * _time._timeScale;
  ++_time._frameCount;
  _time._unscaledDeltaTime = unscaled;
  _time._deltaTime = scaled;
  _time._unscaledTime += unscaled;
  _time._time += scaled;

  _input.BeginFrame();

  // The size is read again on each turn, so a component enabled by another's Start is started in
  // this same frame. One disabled before its turn is dropped here and queued again when enabled.
  // That can queue it twice, and _started makes the second entry harmless.
  for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* component = _pendingStart[i].Get();
    if (component == nullptr || !component->_live || component->_started) continue;
    component->_started = true;
    RunGuarded([&] { component->Start(); }, [&] { return "Start of \"" + component->Name() + "\""; });
  }
  _pendingStart.clear();

  _time._fixedAccumulator += scaled;
  const double step = _time._fixedDeltaTime;
  // The remainder carries over: 0.05 with a step of 0.02 runs two steps and leaves 0.01 for the
  // next frame.
  while (_time._fixedAccumulator + FixedStepTolerance >= step) {
    _time._fixedAccumulator -= step;
    _time._fixedTime += step;
    _time._inFixedStep = true;
    ForEachStarted([](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
    _time._inFixedStep = false;
  }

  ForEachStarted([](Component& c) { c.Update(); }, "Update");
  // Routines resume between the two passes, so LateUpdate sees what they changed.
  _routines.ResumeFrame(_time._frameCount, _time._time);
  ForEachStarted([](Component& c) { c.LateUpdate(); }, "LateUpdate");

  _frameDrawn = false;
  if (_renderStage != nullptr) {
    RunGuarded([&] { _renderStage->Render(*this); }, [] { return "Render"; });
    _frameDrawn = _renderStage->Drew();
  }

  _inEndOfFrame = true;
  _routines.ResumeEndOfFrame(_time._frameCount);
  _inEndOfFrame = false;

  // Flushing can leave null slots, so compaction comes after it, when none of this frame's passes
  // is still using the indexes.
  FlushDestroyed();
  CompactBehaviours();
  EndFrame();
}

void EngineCore::InvalidateFrame() {
  if (_renderStage != nullptr) _renderStage->Invalidate();
}

void EngineCore::SetSurfaceVisible(bool visible) {
  if (_renderStage != nullptr) _renderStage->SetSurfaceVisible(visible);
}

void EngineCore::ReportRendered(SceneObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component* component = object._components[i].get();
    if (!component->_live) continue;
    RunGuarded([&] { component->OnAfterRender(); }, [&] { return "OnAfterRender of \"" + component->Name() + "\""; });
  }
}

void EngineCore::NotifyFocus(bool hasFocus) {
  ForEachLive([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); }, "OnApplicationFocus");
}

void EngineCore::NotifyPause(bool paused) {
  ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); }, "OnApplicationPause");
}

// Compares what a component should be with what it is and runs the hooks for the difference, so a
// call without a change does nothing. Awake depends on the owner being active, not on the
// component being enabled. Routines likewise survive disabling and stop when the owner is inactive
// or the component is being destroyed.
void EngineCore::SyncComponent(Component& component) {
  SceneObject& owner = *component._owner;
  const bool ownerActive = owner._activeInHierarchy;
  if (!ownerActive || component._destroyPending) {
    if (component._routineCount > 0) _routines.StopAll(component);
  }
  if (ownerActive && !component._awoken && !component._destroyPending) {
    // Flags are set before their hooks run, here and below: a hook that calls SetEnabled comes
    // back into this method and must find the new state, or Awake and OnEnable could run twice.
    component._awoken = true;
    RunGuarded([&] { component.Awake(); }, [&] { return "Awake of \"" + owner.Name() + "\""; });
  }
  // Awake may have changed everything; look again.
  const bool shouldBeLive = component._enabled && owner._activeInHierarchy && !component._destroyPending;
  if (shouldBeLive && !component._live) {
    component._live = true;
    component._behaviourSlot = _behaviours.size();
    _behaviours.push_back(&component);
    if (!component._started) _pendingStart.emplace_back(&component);
    RunGuarded([&] { component.OnEnable(); }, [&] { return "OnEnable of \"" + owner.Name() + "\""; });
  } else if (!shouldBeLive && component._live) {
    component._live = false;
    Unregister(component);
    RunGuarded([&] { component.OnDisable(); }, [&] { return "OnDisable of \"" + owner.Name() + "\""; });
  }
}

void EngineCore::Unregister(Component& component) {
  if (component._behaviourSlot == Component::NoSlot) return;
  // The slot is emptied, not erased, so a running pass keeps its place. If A's Update disables B
  // in [A, B, C], the list becomes [A, null, C] and C still gets its turn at index 2.
  _behaviours[component._behaviourSlot] = nullptr;
  component._behaviourSlot = Component::NoSlot;
  _behavioursDirty = true;
}

void EngineCore::CompactBehaviours() {
  if (!_behavioursDirty) return;
  std::erase(_behaviours, nullptr);
  // Slots must match positions again, or a later Unregister would clear another component's entry:
  // in [A, null, C], C moves from slot 2 to 1.
  for (std::size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_behaviourSlot = i;
  _behavioursDirty = false;
}

void EngineCore::DestroySceneObject(SceneObject& object) {
  if (object._destroyPending || object._isSceneRoot) return;
  object._destroyPending = true;
  // Detached at once: the parent's child count drops now.
  _destroyedObjects.push_back(object.DetachFromParent());
  object.RefreshActive();  // OnDisable for everything that was live
  // A destroy from an OnDisable of this tree's own deactivation: that walk
  // skips what is dead from here on, so the rest is disabled now.
  DisableTree(object);
  MarkTreeDead(object);
}

void EngineCore::DisableTree(SceneObject& object) {
  object._activeInHierarchy = false;
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    if (component._live) SyncComponent(component);
  }
  for (std::size_t i = 0; i < object._children.size(); ++i) DisableTree(*object._children[i]);
}

void EngineCore::MarkTreeDead(SceneObject& object) {
  object.MarkDead();
  for (auto& component : object._components) {
    // Marking the components too makes a later DestroyComponent on them return early;
    // CallOnDestroy handles them with their object.
    component->_destroyPending = true;
    component->MarkDead();
  }
  for (auto& child : object._children) MarkTreeDead(*child);
}

void EngineCore::DestroyComponent(Component& component) {
  if (component._destroyPending) return;
  // Set first, so that SyncComponent stops the routines and runs OnDisable; the component is
  // marked dead only after that hook.
  component._destroyPending = true;
  SyncComponent(component);
  component.MarkDead();
  _destroyedComponents.push_back(&component);
}

void EngineCore::CallOnDestroy(SceneObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component* component = object._components[i].get();
    // A component that never awoke gets no OnDestroy, and _destroyHandled keeps the call to one.
    // Parents come before their children.
    if (!component->_awoken || component->_destroyHandled) continue;
    component->_destroyHandled = true;
    RunGuarded([&] { component->OnDestroy(); }, [&] { return "OnDestroy of \"" + object.Name() + "\""; });
  }
  for (std::size_t i = 0; i < object._children.size(); ++i) CallOnDestroy(*object._children[i]);
}

void EngineCore::FlushDestroyed() {
  while (true) {
    // Components first: their owners may be queued too, and must outlive them.
    for (std::size_t i = 0; i < _destroyedComponents.size(); ++i) {
      Component* component = _destroyedComponents[i];
      if (component->_awoken && !component->_destroyHandled) {
        component->_destroyHandled = true;
        RunGuarded([&] { component->OnDestroy(); }, [&] { return "OnDestroy of \"" + component->Name() + "\""; });
      }
      Unregister(*component);
      auto& list = component->_owner->_components;
      // This frees the component, so the pointer must not be used afterwards.
      std::erase_if(list, [&](const auto& owned) { return owned.get() == component; });
    }
    _destroyedComponents.clear();
    if (_destroyedObjects.empty()) break;
    // One object per turn, oldest first: components queued by its hooks are handled before the
    // next object is released. The object itself is freed at the end of the turn, after its
    // OnDestroy hooks.
    std::unique_ptr<SceneObject> object = std::move(_destroyedObjects.front());
    _destroyedObjects.erase(_destroyedObjects.begin());
    CallOnDestroy(*object);
  }
}

}  // namespace dots::platform
