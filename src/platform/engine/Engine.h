#pragma once

#include <memory>

#include "platform/assets/ResourceStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineCore.h"
#include "platform/prefs/Preferences.h"

namespace dots::platform {

class Backend;

struct RunLimits {
  int frames = -1;      // stop after this many frames (-1: no limit)
  double seconds = -1;  // stop once this much game time has passed
};

// The one engine of the process: the scene and its frame (EngineCore) with
// the services of the rooms above the core, the resource store, the audio
// system and the preferences, which it owns and tears down after the scene.
// A backend drives it.
class Engine : public EngineCore {
 public:
  Engine();
  ~Engine() override;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // In memory until the game installs the persistent store.
  Preferences& GetPreferences() { return *_preferences; }
  void SetPreferences(std::unique_ptr<Preferences> preferences);
  ResourceStore& GetResources() { return *_resources; }
  AudioSystem& GetAudio() { return *_audio; }

  // Runs frames from the backend until the game quits or a limit is reached;
  // returns the number of frames run.
  int Run(Backend& backend, const RunLimits& limits = {});
  // One turn of Run's loop, for hosts that own the loop (a browser calls it
  // once per animation frame): the backend's events, then a frame unless the
  // game asked to quit or `limits` are reached after `framesRun` frames.
  // False, with no frame run, once the run is over.
  bool Step(Backend& backend, const RunLimits& limits = {}, int framesRun = 0);

 protected:
  void EndFrame() override;

 private:
  std::unique_ptr<Preferences> _preferences;
  std::unique_ptr<ResourceStore> _resources;
  std::unique_ptr<AudioSystem> _audio;
};

}  // namespace dots::platform
