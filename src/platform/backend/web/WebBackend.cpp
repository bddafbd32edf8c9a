#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/web/WebAudioDevice.h"
#include "platform/backend/web/WebGlRenderDevice.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

constexpr int DefaultFrameRate = 60;
// A frame that comes this early still runs: animation frames wobble around the display's rate.
constexpr double FrameSlackMs = 2.0;
// Beyond this a drawing buffer costs more than it shows, even on a tablet's sharpest screen.
constexpr int MaximumCanvasSide = 4096;

// The browser's back goes to an entry of our own first: the page hears it
// as popstate, counts it as a back key and puts the entry back. An entry
// found on a reload is ours already.
EM_JS(void, dots_back_install, (), {
  Module.dotsBackPresses = 0;
  if (!(history.state && history.state.dotsBack)) history.pushState({dotsBack : true}, "");
  Module.dotsBackListener = function() {
    Module.dotsBackPresses++;
    history.pushState({dotsBack : true}, "");
  };
  window.addEventListener('popstate', Module.dotsBackListener);
});

EM_JS(int, dots_back_take, (), {
  var presses = Module.dotsBackPresses || 0;
  Module.dotsBackPresses = 0;
  return presses;
});

// The game has ended: the browser's back leaves the page again.
EM_JS(void, dots_back_release, (), {
  if (!Module.dotsBackListener) return;
  window.removeEventListener('popstate', Module.dotsBackListener);
  Module.dotsBackListener = null;
  if (history.state && history.state.dotsBack) history.back();
});

// noopener: the new tab cannot reach back into the game, and window.open then returns null.
EM_JS(int, dots_open_url, (const char* url), {
  try {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
  } catch (e) {
    return 0;
  }
});

// The insets of the page's safe area in CSS pixels: top, right, bottom, left.
EM_JS(void, dots_safe_area, (const char* probe, double* insets), {
  var element = document.getElementById(UTF8ToString(probe));
  var style = element ? getComputedStyle(element) : null;
  var sides = [ 'paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft' ];
  for (var i = 0; i < 4; i++) HEAPF64[(insets >> 3) + i] = style ? (parseFloat(style[sides[i]]) || 0) : 0;
});

EM_JS(void, dots_reload_page, (), { location.reload(); });

EM_JS(int, dots_full_screen, (), {
  var standalone = window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)');
  return document.fullscreenElement || (standalone && standalone.matches) ? 1 : 0;
});

// The length of `text`'s first UTF-8 character, when that is all of it.
bool IsOneCharacter(const char* text) {
  const auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x20 || first == 0x7F) return false;
  const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
  return std::strlen(text) == length;
}

KeyCode Key(const char* key) {
  struct Name {
    const char* key;
    KeyCode code;
  };
  static constexpr Name Names[] = {
      {"Escape", KeyCode::Escape},   {"BrowserBack", KeyCode::Back}, {"GoBack", KeyCode::Back},
      {"ArrowLeft", KeyCode::Left},  {"ArrowRight", KeyCode::Right}, {"ArrowUp", KeyCode::Up},
      {"ArrowDown", KeyCode::Down},  {" ", KeyCode::Space},          {"Enter", KeyCode::Return},
      {"Tab", KeyCode::Tab},         {"Backspace", KeyCode::Backspace},
  };
  for (const Name& name : Names) {
    if (std::strcmp(name.key, key) == 0) return name.code;
  }
  return KeyCode::None;
}

EM_BOOL TouchCallback(int eventType, const EmscriptenTouchEvent* event, void* backend) {
  static_cast<WebBackend*>(backend)->OnTouch(eventType, *event);
  return EM_TRUE;  // no scrolling, zooming or copied mouse events
}

EM_BOOL MouseCallback(int eventType, const EmscriptenMouseEvent* event, void* backend) {
  static_cast<WebBackend*>(backend)->OnMouse(eventType, *event);
  return eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;  // no text selection by dragging
}

EM_BOOL KeyCallback(int eventType, const EmscriptenKeyboardEvent* event, void* backend) {
  return static_cast<WebBackend*>(backend)->OnKey(eventType, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL FocusCallback(int eventType, const EmscriptenFocusEvent* /*event*/, void* backend) {
  static_cast<WebBackend*>(backend)->OnFocus(eventType == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

EM_BOOL VisibilityCallback(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event, void* backend) {
  static_cast<WebBackend*>(backend)->OnVisibility(event->hidden != 0);
  return EM_FALSE;
}

EM_BOOL ResizeCallback(int /*eventType*/, const EmscriptenUiEvent* /*event*/, void* backend) {
  static_cast<WebBackend*>(backend)->MarkResized();
  return EM_FALSE;
}

EM_BOOL OrientationCallback(int /*eventType*/, const EmscriptenOrientationChangeEvent* /*event*/, void* backend) {
  static_cast<WebBackend*>(backend)->MarkResized();
  return EM_FALSE;
}

EM_BOOL ContextLostCallback(int /*eventType*/, const void* /*reserved*/, void* backend) {
  static_cast<WebBackend*>(backend)->OnContextLost();
  return EM_TRUE;  // asks the browser to give the context back
}

EM_BOOL ContextRestoredCallback(int /*eventType*/, const void* /*reserved*/, void* backend) {
  static_cast<WebBackend*>(backend)->OnContextRestored();
  return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend() : WebBackend(Options{}) {}

WebBackend::WebBackend(Options options) : _options(std::move(options)) {}

WebBackend::~WebBackend() { Close(); }

bool WebBackend::Open(Engine& engine, std::string& error) {
  if (_open) return true;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;  // the page never shows through the game
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // as the desktop draws; software WebGL pays dearly for it
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(_options.canvas.c_str(), &attributes);
  if (context <= 0) {
    error = "This browser cannot draw with WebGL (it is missing or turned off)";
    return false;
  }
  emscripten_webgl_make_context_current(context);
  _context = context;
  _engine = &engine;
  _open = true;

  const char* canvas = _options.canvas.c_str();
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, TouchCallback);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, TouchCallback);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, TouchCallback);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, TouchCallback);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, MouseCallback);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, MouseCallback);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, MouseCallback);
  emscripten_set_mouseleave_callback(canvas, this, EM_TRUE, MouseCallback);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyCallback);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, KeyCallback);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, FocusCallback);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, FocusCallback);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, VisibilityCallback);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, ResizeCallback);
  // Not every browser reports orientation; the resize that comes with a turn is enough then.
  emscripten_set_orientationchange_callback(this, EM_TRUE, OrientationCallback);
  emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, ContextLostCallback);
  emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, ContextRestoredCallback);
  dots_back_install();

  engine.GetApplication().SetUrlOpener([](const std::string& url) { return dots_open_url(url.c_str()) != 0; });
  EmscriptenVisibilityChangeEvent visibility{};
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) _hidden = visibility.hidden != 0;
  RefreshScreen(engine);
  return true;
}

void WebBackend::Close() {
  if (!_open) return;
  _open = false;
  emscripten_html5_remove_all_event_listeners();
  dots_back_release();
}

void WebBackend::SetRenderDevice(WebGlRenderDevice* device) {
  _device = device;
  if (_device != nullptr) _device->SetSize(_pixelWidth, _pixelHeight);
}

bool WebBackend::PrepareAudio(std::string& error) {
  if (!WebAudioDevice::Prepare(error)) return false;
  _pendingAudio = std::make_unique<WebAudioDevice>();
  return true;
}

bool WebBackend::FrameDue(const Engine& engine, double nowMs) {
  const int fps = engine.GetApplication().TargetFrameRate();
  const double interval = 1000.0 / (fps > 0 ? fps : DefaultFrameRate);
  if (_lastRunMs > 0 && nowMs - _lastRunMs < interval - FrameSlackMs) return false;
  _lastRunMs = nowMs;
  return true;
}

void WebBackend::PollEvents(Engine& engine) {
  if (!_open) {
    engine.GetApplication().Quit();
    return;
  }
  if (_resized) RefreshScreen(engine);
  for (int presses = dots_back_take(); presses > 0; --presses) {
    _pending.push_back(KeyInput{KeyCode::Back, true});
    _pending.push_back(KeyInput{KeyCode::Back, false});
  }
  while (!_pending.empty()) {
    engine.GetInput().Push(_pending.front());
    _pending.pop_front();
  }
  if (_pendingAudio != nullptr && WebAudioDevice::Running()) {
    const WebAudioDevice* device = _pendingAudio.get();
    if (engine.GetAudio().UseDevice(std::move(_pendingAudio))) _audioDevice = device;
  }
  engine.SetSurfaceVisible(!_hidden && !_contextLost);
}

double WebBackend::WaitForNextFrame(Engine& engine) {
  // The browser has paced the frame already; this only measures it.
  const double now = emscripten_get_now();
  const int fps = engine.GetApplication().TargetFrameRate();
  double delta = 1.0 / (fps > 0 ? fps : DefaultFrameRate);
  if (_hasPreviousFrame) delta = std::max(0.0, (now - _previousFrameMs) / 1000.0);
  _previousFrameMs = now;
  _hasPreviousFrame = true;
  return delta;
}

void WebBackend::RefreshScreen(Engine& engine) {
  _resized = false;
  const char* canvas = _options.canvas.c_str();
  double width = 0;
  double height = 0;
  if (emscripten_get_element_css_size(canvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width <= 0 ||
      height <= 0) {
    return;
  }
  _pixelRatio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
  // A screen sharper than the largest buffer is drawn at a lower density, whole.
  const double largest = std::max(width, height) * _pixelRatio;
  if (largest > MaximumCanvasSide) _pixelRatio *= MaximumCanvasSide / largest;
  _cssWidth = width;
  _cssHeight = height;
  _pixelWidth = std::max(1, static_cast<int>(std::lround(width * _pixelRatio)));
  _pixelHeight = std::max(1, static_cast<int>(std::lround(height * _pixelRatio)));
  emscripten_set_canvas_element_size(canvas, _pixelWidth, _pixelHeight);
  if (_device != nullptr) _device->SetSize(_pixelWidth, _pixelHeight);

  Screen& screen = engine.GetScreen();
  screen.SetSize(_pixelWidth, _pixelHeight);
  screen.SetDpi(static_cast<float>(96.0 * _pixelRatio));
  screen.SetFullScreen(dots_full_screen() != 0);
  double insets[4] = {};  // top, right, bottom, left
  dots_safe_area(_options.safeAreaProbe.c_str(), insets);
  const auto pixels = [this](double css) { return static_cast<float>(css * _pixelRatio); };
  const float left = pixels(insets[3]);
  const float bottom = pixels(insets[2]);
  screen.SetSafeArea({left, bottom, std::max(0.0f, static_cast<float>(_pixelWidth) - left - pixels(insets[1])),
                      std::max(0.0f, static_cast<float>(_pixelHeight) - bottom - pixels(insets[0]))});
  engine.InvalidateFrame();
}

Vector2 WebBackend::ToScreen(double cssX, double cssY) const {
  const double scaleX = _cssWidth > 0 ? _pixelWidth / _cssWidth : 1.0;
  const double scaleY = _cssHeight > 0 ? _pixelHeight / _cssHeight : 1.0;
  return {static_cast<float>(cssX * scaleX), static_cast<float>(_pixelHeight - cssY * scaleY)};
}

void WebBackend::OnTouch(int eventType, const EmscriptenTouchEvent& event) {
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event.touches[i];
    if (!touch.isChanged) continue;
    const Vector2 position = ToScreen(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
    auto tracked = std::find_if(_fingers.begin(), _fingers.end(),
                                [&](const TrackedFinger& f) { return f.identifier == touch.identifier; });
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // A second start for a finger we hold: its end was lost; it keeps its id.
      if (tracked == _fingers.end()) {
        _fingers.push_back(TrackedFinger{touch.identifier, FreeFingerId(), position});
        tracked = std::prev(_fingers.end());
      }
      tracked->position = position;
      _pending.push_back(FingerInput{tracked->id, FingerAction::Down, position});
      continue;
    }
    if (tracked == _fingers.end()) continue;  // it went down before the game looked
    tracked->position = position;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      _pending.push_back(FingerInput{tracked->id, FingerAction::Move, position});
      continue;
    }
    const FingerAction action = eventType == EMSCRIPTEN_EVENT_TOUCHEND ? FingerAction::Up : FingerAction::Cancel;
    _pending.push_back(FingerInput{tracked->id, action, position});
    _fingers.erase(tracked);
  }
}

void WebBackend::OnMouse(int eventType, const EmscriptenMouseEvent& event) {
  const Vector2 position = ToScreen(static_cast<double>(event.targetX), static_cast<double>(event.targetY));
  // The page's buttons: 0 left, 1 middle, 2 right; the game's: 0 left, 1 right, 2 middle.
  const int button = event.button == 1 ? 2 : event.button == 2 ? 1 : event.button;
  switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (button < 0 || button > 2) return;
      if (button == 0) _mouseHeld = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;
      _pending.push_back(MouseButtonInput{button, eventType == EMSCRIPTEN_EVENT_MOUSEDOWN, position});
      return;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      _pending.push_back(MouseMoveInput{position});
      return;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      // The release outside the canvas never comes here: a drag ends at the edge.
      if (_mouseHeld) _pending.push_back(MouseButtonInput{0, false, position});
      _mouseHeld = false;
      _pending.push_back(MouseLeaveInput{});
      return;
    default:
      return;
  }
}

bool WebBackend::OnKey(int eventType, const EmscriptenKeyboardEvent& event) {
  const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
  const KeyCode key = Key(event.key);
  if (key != KeyCode::None) {
    if (!event.repeat) _pending.push_back(KeyInput{key, down});
    return true;  // Tab, Space and the arrows would scroll or move the page's focus
  }
  if (down && !event.ctrlKey && !event.metaKey && IsOneCharacter(event.key)) {
    _pending.push_back(TextInput{event.key});
    return true;
  }
  return false;  // the browser's own keys (reload, zoom, ...) stay the browser's
}

void WebBackend::OnFocus(bool hasFocus) {
  if (hasFocus == _hasFocus || _engine == nullptr) return;
  _hasFocus = hasFocus;
  if (!hasFocus) CancelFingers();
  _engine->NotifyFocus(hasFocus);
}

void WebBackend::OnVisibility(bool hidden) {
  if (hidden == _hidden || _engine == nullptr) return;
  _hidden = hidden;
  // Told at once: a hidden page gets no animation frame to hear it in.
  if (hidden) CancelFingers();
  WebAudioDevice::SetPaused(hidden);
  _engine->NotifyPause(hidden);
  _engine->SetSurfaceVisible(!hidden && !_contextLost);
  // The time away is no frame's delta.
  _hasPreviousFrame = false;
  if (!hidden) _engine->InvalidateFrame();
}

void WebBackend::OnContextLost() {
  _contextLost = true;
  Log::Warning("The browser took the game's WebGL context away; the game waits for it to come back");
}

void WebBackend::OnContextRestored() {
  // Uploaded pictures have let go of their pixels, so they cannot be sent
  // again: the page starts over, with the settings it saved.
  Log::Info("The WebGL context is back; the page reloads to draw again");
  dots_reload_page();
}

void WebBackend::CancelFingers() {
  // Fingers on the screen as the game goes out of sight may never report their lift.
  for (const TrackedFinger& finger : _fingers) {
    _pending.push_back(FingerInput{finger.id, FingerAction::Cancel, finger.position});
  }
  _fingers.clear();
}

int WebBackend::FreeFingerId() const {
  int id = 0;
  while (std::any_of(_fingers.begin(), _fingers.end(), [&](const TrackedFinger& f) { return f.id == id; })) ++id;
  return id;
}

}  // namespace dots::platform
