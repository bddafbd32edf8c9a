/*
 * Records engine hook calls as text, so that a test can compare their order across components
 * sharing one journal. The hooks report through Note, and the counters rise whether or not frame
 * hooks are written down.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace dots::testing {

// A component that writes "<tag>.<Hook>" into a shared journal for every
// hook the engine calls, and can run extra code inside any of them.
class HookRecorder : public platform::Component {
 public:
  HookRecorder(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}

  std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
  // When false, FixedUpdate, Update and LateUpdate stay out of the journal, but onUpdate still
  // runs and AfterRender is still noted.
  bool recordFrameHooks = true;

  int updates = 0;
  int fixedUpdates = 0;
  int renders = 0;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (recordFrameHooks) Note("FixedUpdate", nullptr);
  }
  void Update() override {
    ++updates;
    if (recordFrameHooks)
      Note("Update", onUpdate);
    else if (onUpdate)
      onUpdate();
  }
  void LateUpdate() override {
    if (recordFrameHooks) Note("LateUpdate", nullptr);
  }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus", nullptr); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume", nullptr); }
  void OnAfterRender() override {
    ++renders;
    Note("AfterRender", nullptr);
  }

 private:
  // Writes the entry before running the extra code, so hooks set off by that code appear after the
  // hook that caused them.
  void Note(const char* hook, const std::function<void()>& extra) {
    _journal.push_back(_tag + "." + hook);
    if (extra) extra();
  }

  // A reference, so the journal must outlive the component, including its OnDestroy call.
  std::vector<std::string>& _journal;
  std::string _tag;
};

}  // namespace dots::testing
