#include "platform/backend/sdl/SdlEventMapper.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace dots::platform {

namespace {

// Mouse events use window coordinates with y down; the game wants drawable
// pixels with y up.
Vector2 FromWindowCoordinates(int x, int y, const SdlWindowMetrics& window) {
  const int width = std::max(window.windowWidth, 1);
  const int height = std::max(window.windowHeight, 1);
  const float scaleX = static_cast<float>(window.pixelWidth) / static_cast<float>(width);
  const float scaleY = static_cast<float>(window.pixelHeight) / static_cast<float>(height);
  return {static_cast<float>(x) * scaleX, static_cast<float>(height - 1 - y) * scaleY};
}

// Finger events are normalised to the window, y down.
Vector2 FromNormalised(float x, float y, const SdlWindowMetrics& window) {
  return {x * static_cast<float>(window.pixelWidth), (1.0f - y) * static_cast<float>(window.pixelHeight)};
}

std::optional<int> MouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return std::nullopt;
  }
}

KeyCode Key(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    default:
      return KeyCode::None;
  }
}

}  // namespace

SdlEventOutcome SdlEventMapper::Map(const SDL_Event& event, const SdlWindowMetrics& window) {
  SdlEventOutcome outcome;
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      MapFinger(event.tfinger, window, outcome);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL's mouse copy of a real touch: the finger events carry it already.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (const auto button = MouseButton(event.button.button)) {
        outcome.inputs.push_back(MouseButtonInput{*button, event.type == SDL_MOUSEBUTTONDOWN,
                                                  FromWindowCoordinates(event.button.x, event.button.y, window)});
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      outcome.inputs.push_back(MouseMoveInput{FromWindowCoordinates(event.motion.x, event.motion.y, window)});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      MapKey(event.key, outcome);
      break;
    case SDL_TEXTINPUT:
      // SDL keeps text input on for desktop windows; it arrives as UTF-8.
      if (event.text.text[0] != '\0') outcome.inputs.push_back(TextInput{event.text.text});
      break;
    case SDL_WINDOWEVENT:
      MapWindow(event.window, outcome);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetPaused(true, outcome);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, outcome);
      break;
    case SDL_QUIT:
      // The window's close button, or Alt+F4 through the window manager.
      if (_kiosk) {
        outcome.closeIgnored = true;
      } else {
        outcome.quit = true;
      }
      break;
    case SDL_APP_TERMINATING:
      outcome.quit = true;
      break;
    default:
      break;
  }
  return outcome;
}

SdlEventOutcome SdlEventMapper::Dispatch(const SDL_Event& event, const SdlWindowMetrics& window, Engine& engine) {
  SdlEventOutcome outcome = Map(event, window);
  for (const InputEvent& input : outcome.inputs) engine.GetInput().Push(input);
  if (outcome.focus) engine.NotifyFocus(*outcome.focus);
  if (outcome.pause) engine.NotifyPause(*outcome.pause);
  if (outcome.quit) engine.GetApplication().Quit();
  return outcome;
}

void SdlEventMapper::MapFinger(const SDL_TouchFingerEvent& finger, const SdlWindowMetrics& window,
                               SdlEventOutcome& outcome) {
  // SDL's touch copy of the mouse: the mouse events carry it already.
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  _touchSeen = true;
  const Vector2 position = FromNormalised(finger.x, finger.y, window);
  auto tracked = std::find_if(_fingers.begin(), _fingers.end(), [&](const TrackedFinger& f) {
    return f.touch == finger.touchId && f.finger == finger.fingerId;
  });
  if (finger.type == SDL_FINGERDOWN) {
    // A second "down" for a finger we hold: its "up" was lost; keep its id.
    if (tracked == _fingers.end()) {
      _fingers.push_back(TrackedFinger{finger.touchId, finger.fingerId, FreeFingerId(), position});
      tracked = std::prev(_fingers.end());
    }
    tracked->position = position;
    outcome.inputs.push_back(FingerInput{tracked->id, FingerAction::Down, position});
    return;
  }
  // Motion or lift of a finger that went down before we looked, or was cancelled.
  if (tracked == _fingers.end()) return;
  tracked->position = position;
  if (finger.type == SDL_FINGERMOTION) {
    outcome.inputs.push_back(FingerInput{tracked->id, FingerAction::Move, position});
  } else {
    outcome.inputs.push_back(FingerInput{tracked->id, FingerAction::Up, position});
    _fingers.erase(tracked);
  }
}

void SdlEventMapper::MapKey(const SDL_KeyboardEvent& key, SdlEventOutcome& outcome) {
  if (key.repeat != 0) return;
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (down && (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER)))) {
    // A window shortcut, not a key press the game sees. Releases still go
    // through: Input drops those of keys it does not hold, and none sticks.
    outcome.toggleFullScreen = true;
    return;
  }
  const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
  if (down && ((control && code == SDLK_q) || (alt && code == SDLK_F4))) {
    if (!_kiosk) {
      outcome.quit = true;
    } else if (!_quitHeldSince) {
      _quitHeldSince = key.timestamp;
    }
    return;
  }
  // Letting go of either key of the pair ends the hold.
  if (!down && (code == SDLK_q || code == SDLK_F4 || code == SDLK_LCTRL || code == SDLK_RCTRL || code == SDLK_LALT ||
                code == SDLK_RALT)) {
    _quitHeldSince.reset();
  }
  const KeyCode mapped = Key(code);
  if (mapped != KeyCode::None) outcome.inputs.push_back(KeyInput{mapped, down});
}

bool SdlEventMapper::QuitHeldLongEnough(Uint32 now) const {
  return _kiosk && _quitHeldSince && now - *_quitHeldSince >= QuitHoldMilliseconds;
}

void SdlEventMapper::MapWindow(const SDL_WindowEvent& window, SdlEventOutcome& outcome) {
  switch (window.event) {
    case SDL_WINDOWEVENT_LEAVE:
      outcome.inputs.push_back(MouseLeaveInput{});
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocus(true, outcome);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocus(false, outcome);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(true, outcome);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      SetPaused(false, outcome);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      outcome.windowChanged = true;
      break;
    default:
      break;
  }
}

void SdlEventMapper::SetFocus(bool hasFocus, SdlEventOutcome& outcome) {
  if (hasFocus == _hasFocus) return;
  _hasFocus = hasFocus;
  outcome.focus = hasFocus;
  if (!hasFocus) {
    CancelFingers(outcome);
    // The keys' release goes to whichever window has focus now.
    _quitHeldSince.reset();
  }
}

void SdlEventMapper::SetPaused(bool paused, SdlEventOutcome& outcome) {
  if (paused == _paused) return;
  _paused = paused;
  outcome.pause = paused;
  if (paused) CancelFingers(outcome);
}

void SdlEventMapper::CancelFingers(SdlEventOutcome& outcome) {
  // Fingers on the screen as the game goes out of sight may never report
  // their lift; end them now so that they do not stay held.
  for (const TrackedFinger& finger : _fingers) {
    outcome.inputs.push_back(FingerInput{finger.id, FingerAction::Cancel, finger.position});
  }
  _fingers.clear();
}

int SdlEventMapper::FreeFingerId() const {
  int id = 0;
  while (std::any_of(_fingers.begin(), _fingers.end(), [&](const TrackedFinger& f) { return f.id == id; })) ++id;
  return id;
}

}  // namespace dots::platform
