/*
 * Drives an engine frame by frame for tests, turning short calls into input events and capturing
 * the log. Events are pushed to the engine's input and take effect when a later Step runs a frame.
 */
#include "support/TestEngine.h"

namespace dots::testing {

using platform::FingerAction;
using platform::FingerInput;
using platform::KeyInput;
using platform::MouseButtonInput;
using platform::MouseMoveInput;
using platform::Vector2;

TestEngine::TestEngine(double frameDelta, int width, int height)
    : _log(std::make_shared<platform::CapturingLogSink>()), _frameDelta(frameDelta) {
  platform::Log::AddSink(_log);
  _engine.GetScreen().SetSize(width, height);
}

// Runs before the members are destroyed, so messages logged while the engine is torn down are not
// captured.
TestEngine::~TestEngine() { platform::Log::RemoveSink(_log); }

void TestEngine::Step(int frames) {
  for (int i = 0; i < frames; ++i) _engine.Frame(_frameDelta);
}

void TestEngine::StepSeconds(double seconds) {
  // The small allowance absorbs rounding: sixty steps of 1/60 may add up to just under 1, and
  // StepSeconds(1) would otherwise run a 61st frame.
  const double end = _engine.GetTime().TimeSinceStartAsDouble() + seconds - 1e-9;
  while (_engine.GetTime().TimeSinceStartAsDouble() < end) Step();
}

platform::SceneObject* TestEngine::CreateObject(std::string name, platform::SceneObject* parent) {
  return platform::SceneObject::Create(std::move(name), parent);
}

void TestEngine::TouchDown(int finger, Vector2 position) { Push(FingerInput{finger, FingerAction::Down, position}); }
void TestEngine::TouchMove(int finger, Vector2 position) { Push(FingerInput{finger, FingerAction::Move, position}); }
void TestEngine::TouchUp(int finger, Vector2 position) { Push(FingerInput{finger, FingerAction::Up, position}); }
void TestEngine::MouseDown(Vector2 position, int button) { Push(MouseButtonInput{button, true, position}); }
void TestEngine::MouseMove(Vector2 position) { Push(MouseMoveInput{position}); }
void TestEngine::MouseUp(Vector2 position, int button) { Push(MouseButtonInput{button, false, position}); }

void TestEngine::PressKey(platform::KeyCode key) {
  Push(KeyInput{key, true});
  Push(KeyInput{key, false});
}

std::vector<std::string> TestEngine::LogLines() const {
  // Holds the texts of all levels, as copies that stay valid after the log is cleared.
  std::vector<std::string> lines;
  for (const auto& entry : _log->Entries()) lines.push_back(entry.text);
  return lines;
}

}  // namespace dots::testing
