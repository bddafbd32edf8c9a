#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/InputEvent.h"
#include "platform/engine/Backend.h"

// html5.h's own names; its header stays out of the backend's users.
struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace dots::platform {

class WebAudioDevice;
class WebGlRenderDevice;

// The game in a web page, over Emscripten's html5.h: a WebGL 1 context on
// the page's canvas, which fills the page at the device's pixel density;
// touches, the mouse and keys on it; the browser's back (and the Android
// back gesture) as the back key; resize and orientation; the page hidden as
// pause and the window's focus as focus; links opened in a new tab; and
// Web Audio, handed to the audio system once the first gesture started it.
//
// The browser owns the loop: the page calls the engine once per animation
// frame (Engine::Step), and FrameDue skips the frames of a display faster
// than the game's frame rate. A hidden page gets no frames at all.
class WebBackend final : public Backend {
 public:
  struct Options {
    std::string canvas = "#canvas";  // a CSS selector
    // The page's element whose padding is the safe area: env(safe-area-inset-*).
    std::string safeAreaProbe = "safe-area";
  };

  WebBackend();
  explicit WebBackend(Options options);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Makes the WebGL context and listens to the page; false, with `error`
  // saying why in one line, when the browser has no WebGL.
  bool Open(Engine& engine, std::string& error);
  // The device that draws on the canvas: it is told the canvas's size.
  void SetRenderDevice(WebGlRenderDevice* device);
  // Makes the page's Web Audio context; the first gesture starts it, and
  // the next PollEvents hands it to the engine's audio. False, with `error`,
  // in a browser without Web Audio: the game then plays silently.
  bool PrepareAudio(std::string& error);

  // Whether an animation frame at `nowMs` (performance.now) should run one.
  bool FrameDue(const Engine& engine, double nowMs);

  void PollEvents(Engine& engine) override;
  double WaitForNextFrame(Engine& engine) override;

  // The run is over: stops listening, and gives back the browser's back.
  void Close();

  // For the page's test mode.
  const WebAudioDevice* AudioDevice() const { return _audioDevice; }
  double PixelRatio() const { return _pixelRatio; }

  // For html5.h's callbacks.
  void OnTouch(int eventType, const EmscriptenTouchEvent& event);
  void OnMouse(int eventType, const EmscriptenMouseEvent& event);
  bool OnKey(int eventType, const EmscriptenKeyboardEvent& event);
  void OnFocus(bool hasFocus);
  void OnVisibility(bool hidden);
  void OnContextLost();
  void OnContextRestored();
  void MarkResized() { _resized = true; }

 private:
  struct TrackedFinger {
    long identifier;
    int id;
    Vector2 position;
  };

  void RefreshScreen(Engine& engine);
  Vector2 ToScreen(double cssX, double cssY) const;
  void CancelFingers();
  int FreeFingerId() const;

  Options _options;
  Engine* _engine = nullptr;
  std::intptr_t _context = 0;
  WebGlRenderDevice* _device = nullptr;
  std::unique_ptr<WebAudioDevice> _pendingAudio;  // until the first gesture starts the context
  const WebAudioDevice* _audioDevice = nullptr;   // once the engine's audio has it
  std::deque<InputEvent> _pending;
  std::vector<TrackedFinger> _fingers;
  double _pixelRatio = 1;
  double _cssWidth = 0;
  double _cssHeight = 0;
  int _pixelWidth = 0;
  int _pixelHeight = 0;
  double _previousFrameMs = 0;
  bool _hasPreviousFrame = false;
  double _lastRunMs = 0;
  bool _resized = true;
  bool _hidden = false;
  bool _hasFocus = true;
  bool _mouseHeld = false;
  bool _contextLost = false;
  bool _open = false;
};

}  // namespace dots::platform
