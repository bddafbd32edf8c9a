#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/RenderStage.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace dots::platform {

class Component;
class SceneObject;

// The scene tree and the frame: input, Start, fixed steps, Update, routines,
// LateUpdate, render, end-of-frame routines, deferred destroys, with the
// clocks, input, screen, application and random generator the scene needs.
// The engine (platform/engine) derives from it and adds the services of the
// rooms above this one; the scene's own code (objects, components, routines)
// needs only this.
class EngineCore {
 public:
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;

  static EngineCore& Current();
  static EngineCore* CurrentOrNull();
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

  SceneObject& SceneRoot() { return *_sceneRoot; }
  // Top-level objects in order.
  std::vector<SceneObject*> RootObjects() const;

  // One whole frame of `deltaSeconds` real time.
  void Frame(double deltaSeconds);
  bool InEndOfFrame() const { return _inEndOfFrame; }

  void SetRenderStage(RenderStage* stage) { _renderStage = stage; }
  // Whether the last frame drew a new picture (false without a render stage):
  // a frame that equals the one on screen is not presented.
  bool FrameDrawn() const { return _frameDrawn; }
  // For backends: the picture on screen was lost (expose, resize, restore).
  void InvalidateFrame();
  void SetSurfaceVisible(bool visible);
  void ReportRendered(SceneObject& object);
  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);

  // Runs the deferred destroys now (the frame does it at its end).
  void FlushDestroyed();

 protected:
  EngineCore();
  virtual ~EngineCore();
  // Destroys the scene and runs the class-wide resets; the engine calls it
  // before it drops the services the scene may still use. Runs once.
  void TearDownScene();
  // The last step of every frame, after the deferred destroys.
  virtual void EndFrame() {}

 private:
  friend class SceneObject;
  friend class Component;

  void SyncComponent(Component& component);
  void DestroySceneObject(SceneObject& object);
  void DestroyComponent(Component& component);
  void DisableTree(SceneObject& object);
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
  std::unique_ptr<SceneObject> _sceneRoot;

  std::vector<Component*> _behaviours;  // live components in enabling order
  bool _behavioursDirty = false;
  std::vector<Ref<Component>> _pendingStart;
  std::vector<std::unique_ptr<SceneObject>> _destroyedObjects;
  std::vector<Component*> _destroyedComponents;
  RenderStage* _renderStage = nullptr;
  bool _frameDrawn = false;
  bool _inEndOfFrame = false;
  bool _sceneTornDown = false;
};

}  // namespace dots::platform
