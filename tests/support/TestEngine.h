#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InputEvent.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/CapturingLogSink.h"

namespace dots::testing {

// An engine stepped by hand at a fixed frame delta, with injected input and
// the log captured. One per test; it tears the engine (and every class-wide
// registry) down when the test ends.
class TestEngine {
 public:
  explicit TestEngine(double frameDelta = 1.0 / 60.0, int width = 1920, int height = 1200);
  ~TestEngine();
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  platform::Engine& engine() { return _engine; }
  double FrameDelta() const { return _frameDelta; }
  void SetFrameDelta(double seconds) { _frameDelta = seconds; }

  void Step(int frames = 1);
  // Steps whole frames until at least `seconds` more game time has passed.
  void StepSeconds(double seconds);
  // Steps until `done` holds or `maxFrames` ran; returns whether it held.
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 100000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  platform::SceneObject* CreateObject(std::string name = "Test", platform::SceneObject* parent = nullptr);

  // Input arrives at the start of the next frame.
  void Push(const platform::InputEvent& event) { _engine.GetInput().Push(event); }
  void TouchDown(int finger, platform::Vector2 position);
  void TouchMove(int finger, platform::Vector2 position);
  void TouchUp(int finger, platform::Vector2 position);
  void MouseDown(platform::Vector2 position, int button = 0);
  void MouseMove(platform::Vector2 position);
  void MouseUp(platform::Vector2 position, int button = 0);
  // Press and release: the press is seen in the next frame, the release in the one after.
  void PressKey(platform::KeyCode key);
  void PressBack() { PressKey(platform::KeyCode::Escape); }

  platform::CapturingLogSink& Log() { return *_log; }
  bool HasLog(platform::LogLevel level, std::string_view text) const { return _log->Contains(level, text); }
  std::vector<std::string> LogLines() const;

 private:
  std::shared_ptr<platform::CapturingLogSink> _log;
  platform::Engine _engine;
  double _frameDelta;
};

}  // namespace dots::testing
