#pragma once

#include <array>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "platform/core/InputEvent.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Touch.h"
#include "platform/math/Vector2.h"

namespace dots::platform {

// The frame's view of touches, mouse and keys. Raw events are queued by the
// backend and applied at the start of each frame. A finger, button or key
// changes state at most once per frame: a press and release that arrive
// together are seen in two frames, as on a real device.
class Input {
 public:
  static Input& Current();

  void Push(const InputEvent& event) { _queue.push_back(event); }
  // Applies the queued events; called by the engine at the start of a frame.
  void BeginFrame();

  int TouchCount() const { return static_cast<int>(_touches.size()); }
  const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }
  std::span<const Touch> Touches() const { return _touches; }

  Vector2 MousePosition() const { return _mousePosition; }
  bool MouseOverWindow() const { return _mouseOverWindow; }
  bool GetMouseButton(int button) const { return Valid(button) && _mouseHeld[Index(button)]; }
  bool GetMouseButtonDown(int button) const { return Valid(button) && _mouseDown[Index(button)]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && _mouseUp[Index(button)]; }

  bool GetKey(KeyCode key) const { return _keyHeld[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return _keyDown[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return _keyUp[Index(key)]; }
  // The text typed since the previous frame (UTF-8); empty when none.
  const std::string& InputString() const { return _inputString; }
  // Escape on a desktop, the back button on a phone.
  bool BackKeyDown() const { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }

  void Reset();

 private:
  static constexpr int MouseButtons = 3;
  static constexpr int Keys = static_cast<int>(KeyCode::Backspace) + 1;
  static bool Valid(int button) { return button >= 0 && button < MouseButtons; }
  static std::size_t Index(int value) { return static_cast<std::size_t>(value); }
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

  // Returns false when the event must wait for the next frame.
  bool Apply(const InputEvent& event);
  static int SourceOf(const InputEvent& event);
  bool ApplyFinger(const FingerInput& finger);
  Touch* FindTouch(int fingerId);

  std::deque<InputEvent> _queue;
  std::vector<Touch> _touches;
  std::vector<int> _fingersChanged;  // fingers that began or ended this frame

  Vector2 _mousePosition;
  bool _mouseOverWindow = false;
  std::array<bool, MouseButtons> _mouseHeld{}, _mouseDown{}, _mouseUp{};
  std::array<bool, Keys> _keyHeld{}, _keyDown{}, _keyUp{};
  std::string _inputString;
};

}  // namespace dots::platform
