#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace dots::platform {

class SceneObject;

// A piece of behaviour on a scene object. The engine calls the hooks:
// Awake when the object is first active, OnEnable/OnDisable as the component
// becomes live or stops being live (enabled on an object active in the
// hierarchy), Start once before the first Update, then every frame
// FixedUpdate (per fixed step), Update and LateUpdate; OnDestroy at the end
// of the frame in which it was destroyed (only after Awake).
class Component : public Object {
 public:
  ~Component() override;

  SceneObject& Owner() const { return *_owner; }
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _live; }

  template <class T>
  T* GetComponent() const;

  // Runs the routine until its first wait. Routines are abandoned when this
  // component is destroyed or its object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // After the renderer drew this component's object in the frame.
  virtual void OnAfterRender() {}

 private:
  friend class SceneObject;
  friend class EngineCore;
  friend class RoutineScheduler;

  void RequestDestroy() override;

  static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

  SceneObject* _owner = nullptr;
  std::size_t _behaviourSlot = NoSlot;
  int _routineCount = 0;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;
  bool _destroyPending = false;
  bool _destroyHandled = false;
};

}  // namespace dots::platform

#include "platform/core/SceneObject.h"

namespace dots::platform {

template <class T>
T* Component::GetComponent() const {
  return _owner->GetComponent<T>();
}

}  // namespace dots::platform
