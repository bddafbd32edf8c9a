#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/backend/sdl/SdlWindowMetrics.h"
#include "platform/core/InputEvent.h"

namespace dots::platform {

class Engine;

// What one SDL event means for the game.
struct SdlEventOutcome {
  std::vector<InputEvent> inputs;
  std::optional<bool> focus;  // set only when focus changed
  std::optional<bool> pause;  // set only when the pause state changed
  bool quit = false;
  bool closeIgnored = false;   // kiosk: a request to close the window, refused
  bool windowChanged = false;  // new size or display: measure the window again
  bool toggleFullScreen = false;
};

// Turns SDL events into the engine's input and notifications. Touch and
// mouse are kept apart: SDL's copies of one as the other are dropped, so a
// finger never counts twice. Finger ids are small numbers, the lowest free
// one first, free again once the finger lifts.
//
// The quit keys (Ctrl+Q, and Alt+F4 where no window manager takes it) quit
// at once. In kiosk mode they quit only once held for QuitHoldMilliseconds,
// as long as the child lock's hold, and closing the window is refused.
class SdlEventMapper {
 public:
  static constexpr Uint32 QuitHoldMilliseconds = 2000;

  void SetKiosk(bool kiosk) { _kiosk = kiosk; }
  // Kiosk: whether the quit keys have been held down long enough by `now`
  // (SDL ticks in milliseconds).
  bool QuitHeldLongEnough(Uint32 now) const;

  SdlEventOutcome Map(const SDL_Event& event, const SdlWindowMetrics& window);
  // Maps the event and hands input, focus, pause and quit to the engine; the
  // outcome tells the backend what is left for the window to do.
  SdlEventOutcome Dispatch(const SDL_Event& event, const SdlWindowMetrics& window, Engine& engine);

  bool HasFocus() const { return _hasFocus; }
  bool Paused() const { return _paused; }
  // A finger of a touch screen has been seen.
  bool TouchSeen() const { return _touchSeen; }

 private:
  struct TrackedFinger {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int id;
    Vector2 position;
  };

  void MapFinger(const SDL_TouchFingerEvent& finger, const SdlWindowMetrics& window, SdlEventOutcome& outcome);
  void MapKey(const SDL_KeyboardEvent& key, SdlEventOutcome& outcome);
  void MapWindow(const SDL_WindowEvent& window, SdlEventOutcome& outcome);
  void SetFocus(bool hasFocus, SdlEventOutcome& outcome);
  void SetPaused(bool paused, SdlEventOutcome& outcome);
  void CancelFingers(SdlEventOutcome& outcome);
  int FreeFingerId() const;

  std::vector<TrackedFinger> _fingers;
  // The window starts in front and running; only changes are reported.
  bool _hasFocus = true;
  bool _paused = false;
  bool _kiosk = false;
  bool _touchSeen = false;
  std::optional<Uint32> _quitHeldSince;
};

}  // namespace dots::platform
