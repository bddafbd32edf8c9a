#pragma once

namespace dots::platform {

enum class KeyCode {
  None,
  Escape,
  Back,  // the Android back button
  Left,
  Right,
  Up,
  Down,
  Space,
  Return,
  Tab,
  Backspace,
};

}  // namespace dots::platform
