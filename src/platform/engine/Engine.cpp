/*
 * Owns the preferences, resource store and audio system, and publishes them through ServiceSlot so
 * their users need not know the engine. Run repeats Step, which polls events, checks the limits,
 * runs a frame and presents it if something was drawn. Teardown starts with the scene, then
 * empties each slot before destroying its service.
 */
#include "platform/engine/Engine.h"

#include "platform/core/ServiceSlot.h"
#include "platform/engine/Backend.h"
#include "platform/prefs/MemoryPreferences.h"

namespace dots::platform {

namespace {

constexpr double FixedStepTolerance = 1e-9;

}  // namespace

Engine::Engine() {
  _preferences = std::make_unique<MemoryPreferences>();
  _resources = std::make_unique<ResourceStore>();
  _audio = std::make_unique<AudioSystem>(GetTime());
  ServiceSlot<Preferences>::Set(_preferences.get());
  ServiceSlot<ResourceStore>::Set(_resources.get());
  // The resource store fills two slots, so both must be emptied before it is destroyed.
  ServiceSlot<AssetCache>::Set(_resources.get());
  ServiceSlot<AudioSystem>::Set(_audio.get());
}

Engine::~Engine() {
  TearDownScene();
  ServiceSlot<AudioSystem>::Set(nullptr);
  _audio.reset();  // after the scene: its sources send their last stops
  ServiceSlot<ResourceStore>::Set(nullptr);
  ServiceSlot<AssetCache>::Set(nullptr);
  _resources.reset();
  ServiceSlot<Preferences>::Set(nullptr);
  _preferences.reset();
}

Engine& Engine::Current() { return static_cast<Engine&>(EngineCore::Current()); }

// Every EngineCore is an Engine: the core's constructor is protected.
Engine* Engine::CurrentOrNull() { return static_cast<Engine*>(EngineCore::CurrentOrNull()); }

void Engine::SetPreferences(std::unique_ptr<Preferences> preferences) {
  if (preferences == nullptr) return;
  _preferences = std::move(preferences);
  ServiceSlot<Preferences>::Set(_preferences.get());
}

void Engine::EndFrame() { _audio->EndFrame(); }  // mixes offline up to this frame's time

int Engine::Run(Backend& backend, const RunLimits& limits) {
  int frames = 0;
  while (Step(backend, limits, frames)) ++frames;
  return frames;
}

bool Engine::Step(Backend& backend, const RunLimits& limits, int framesRun) {
  // Polled before the checks, so a quit request arriving now ends the run without another frame.
  backend.PollEvents(*this);
  if (GetApplication().QuitRequested()) return false;
  if (limits.frames >= 0 && framesRun >= limits.frames) return false;
  if (limits.seconds >= 0 && GetTime().TimeSinceStartAsDouble() + FixedStepTolerance >= limits.seconds) return false;
  Frame(backend.WaitForNextFrame(*this));
  if (FrameDrawn()) backend.Present(*this);
  return true;
}

}  // namespace dots::platform
