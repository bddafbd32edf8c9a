#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Application.h"
#include "platform/AudioSystem.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/ResourceStore.h"
#include "platform/RoutineScheduler.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace dots::platform {

class Backend;
class Component;
class SceneObject;

// Draws the frame; the engine calls it between LateUpdate and the end of the
// frame. It reports each object it drew through Engine::ReportRendered.
class RenderStage {
 public:
  virtual ~RenderStage() = default;
  virtual void Render(class Engine& engine) = 0;
};

struct RunLimits {
  int frames = -1;      // stop after this many frames (-1: no limit)
  double seconds = -1;  // stop once this much game time has passed
};

// The one engine of the process: owns the scene tree and the services, and
// runs the frame: input, Start, fixed steps, Update, routines, LateUpdate,
// render, end-of-frame routines, deferred destroys.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();
  // The engine and all game code live on the thread that created the engine.
  bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

  // Class-wide state (registries, shared instances, counters) registers a
  // reset here once; every engine teardown runs them all, so each engine
  // starts clean.
  static void AddClassReset(std::function<void()> reset);

  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  Screen& GetScreen() { return _screen; }
  Input& GetInput() { return _input; }
  Application& GetApplication() { return _application; }
  const Application& GetApplication() const { return _application; }
  Random& GetRandom() { return _random; }
  RoutineScheduler& Routines() { return _routines; }
  // In memory until the game installs the persistent store.
  Preferences& GetPreferences() { return *_preferences; }
  void SetPreferences(std::unique_ptr<Preferences> preferences);
  ResourceStore& GetResources() { return *_resources; }
  AudioSystem& GetAudio() { return *_audio; }

  SceneObject& SceneRoot() { return *_sceneRoot; }
  // Top-level objects in order.
  std::vector<SceneObject*> RootObjects() const;

  // One whole frame of `deltaSeconds` real time.
  void Frame(double deltaSeconds);
  // Runs frames from the backend until the game quits or a limit is reached;
  // returns the number of frames run.
  int Run(Backend& backend, const RunLimits& limits = {});
  bool InEndOfFrame() const { return _inEndOfFrame; }

  void SetRenderStage(RenderStage* stage) { _renderStage = stage; }
  void ReportRendered(SceneObject& object);
  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);

  // Runs the deferred destroys now (the frame does it at its end).
  void FlushDestroyed();

 private:
  friend class SceneObject;
  friend class Component;

  void SyncComponent(Component& component);
  void DestroySceneObject(SceneObject& object);
  void DestroyComponent(Component& component);
  void MarkTreeDead(SceneObject& object);
  void CallOnDestroy(SceneObject& object);
  void Unregister(Component& component);
  void CompactBehaviours();
  template <class Hook>
  void ForEachStarted(Hook hook, const char* name);
  template <class Hook>
  void ForEachLive(Hook hook, const char* name);

  std::thread::id _mainThread = std::this_thread::get_id();
  Time _time;
  Screen _screen;
  Input _input;
  Application _application;
  Random _random;
  RoutineScheduler _routines;
  std::unique_ptr<Preferences> _preferences;
  std::unique_ptr<ResourceStore> _resources;
  std::unique_ptr<AudioSystem> _audio;
  std::unique_ptr<SceneObject> _sceneRoot;

  std::vector<Component*> _behaviours;  // live components in enabling order
  bool _behavioursDirty = false;
  std::vector<Ref<Component>> _pendingStart;
  std::vector<std::unique_ptr<SceneObject>> _destroyedObjects;
  std::vector<Component*> _destroyedComponents;
  RenderStage* _renderStage = nullptr;
  bool _inEndOfFrame = false;
  bool _tearingDown = false;
};

}  // namespace dots::platform
