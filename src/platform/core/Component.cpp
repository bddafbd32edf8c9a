/*
 * Passes a component's requests on to the running engine, which decides on hooks, routines and
 * destruction from the flags kept here.
 */
#include "platform/core/Component.h"

#include "platform/core/EngineCore.h"
#include "platform/log/Log.h"

namespace dots::platform {

Component::~Component() = default;

const std::string& Component::Name() const { return _owner->Name(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Without an owner only the flag changes; otherwise OnEnable or OnDisable may run before this
  // call returns.
  if (_owner != nullptr && !_destroyPending) EngineCore::Current().SyncComponent(*this);
}

void Component::RequestDestroy() { EngineCore::Current().DestroyComponent(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (_destroyPending || _owner == nullptr || !_owner->ActiveInHierarchy()) {
    Log::Warning("Routine not started: \"" + (_owner != nullptr ? _owner->Name() : std::string()) +
                 "\" is inactive or destroyed");
    return {};
  }
  return EngineCore::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle) EngineCore::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  // The count spares components without routines the engine lookup, which throws when no engine
  // exists.
  if (_routineCount > 0) EngineCore::Current().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return handle && EngineCore::Current().Routines().IsRunning(handle);
}

}  // namespace dots::platform
