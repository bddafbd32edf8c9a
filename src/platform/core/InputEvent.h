#pragma once

#include <string>
#include <variant>

#include "platform/core/KeyCode.h"
#include "platform/math/Vector2.h"

namespace dots::platform {

// Raw input as backends and scripts deliver it, between frames. Positions are
// screen pixels with the origin at the bottom-left.
enum class FingerAction { Down, Move, Up, Cancel };

struct FingerInput {
  int fingerId = 0;
  FingerAction action = FingerAction::Down;
  Vector2 position;
};

struct MouseButtonInput {
  int button = 0;  // 0 left, 1 right, 2 middle
  bool down = true;
  Vector2 position;
};

struct MouseMoveInput {
  Vector2 position;
};

// The mouse left the window: it has no position over the game any more.
struct MouseLeaveInput {};

struct KeyInput {
  KeyCode key = KeyCode::None;
  bool down = true;
};

// Text the keyboard typed (UTF-8), apart from the keys that typed it.
struct TextInput {
  std::string text;
};

using InputEvent = std::variant<FingerInput, MouseButtonInput, MouseMoveInput, MouseLeaveInput, KeyInput, TextInput>;

}  // namespace dots::platform
