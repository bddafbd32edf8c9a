#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <thread>

#include "platform/backend/sdl/ExternalUrlOpener.h"
#include "platform/backend/sdl/SdlEventMapper.h"
#include "platform/backend/sdl/SystemLocale.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

constexpr Uint32 Subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr double DefaultFrameDelta = 1.0 / 60.0;
// SDL_Delay may oversleep by about a scheduler tick; the last stretch is spun.
constexpr double SpinSeconds = 0.002;

std::string SdlError() { return SDL_GetError(); }

// SDL falls back to an invisible driver when there is no display; a window
// nobody can see counts as no window unless someone asked for exactly that.
bool HasVisibleDisplay() {
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (requested != nullptr && *requested != '\0') return true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return driver != "offscreen" && driver != "dummy";
}

void SleepUntil(Uint64 due) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now >= due) return;
  const double remaining = static_cast<double>(due - now) / frequency;
  if (remaining > SpinSeconds) SDL_Delay(static_cast<Uint32>((remaining - SpinSeconds) * 1000.0));
  while (SDL_GetPerformanceCounter() < due) std::this_thread::yield();
}

}  // namespace

SdlBackend::SdlBackend() : SdlBackend(Options{}) {}

SdlBackend::SdlBackend(Options options) : _options(std::move(options)), _mapper(std::make_unique<SdlEventMapper>()) {}

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(Engine& engine, std::string& error) {
  if (IsOpen()) return true;
  // Touch and mouse are handled as separate streams: SDL should not make up
  // one from the other (the mapper drops such copies all the same).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Frames are paced by WaitForNextFrame, not by the display.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");

  if (SDL_InitSubSystem(Subsystems) != 0) {
    error = "Could not start SDL video: " + SdlError();
    Close();
    return false;
  }
  _videoStarted = true;
  if (!HasVisibleDisplay()) {
    error = "No display to open a window on (DISPLAY and WAYLAND_DISPLAY lead to none)";
    Close();
    return false;
  }

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (_options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                             _options.height, flags);
  if (_window == nullptr) {
    error = "Could not open a window: " + SdlError();
    Close();
    return false;
  }
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (_renderer == nullptr) {
    Log::Info("No accelerated renderer (" + SdlError() + "); drawing in software");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (_renderer == nullptr) {
    error = "Could not create a renderer: " + SdlError();
    Close();
    return false;
  }

  RefreshScreen(engine);
  Application& application = engine.GetApplication();
  application.SetSystemLanguage(DetectSystemLanguage());
  application.SetUrlOpener(ExternalUrlOpener(_options.urlOpenerProgram));
  _hasPreviousFrame = false;
  return true;
}

void SdlBackend::Close() {
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  _renderer = nullptr;
  _window = nullptr;
  if (!_videoStarted) return;
  SDL_QuitSubSystem(Subsystems);
  _videoStarted = false;
  // Audio may still be running through SDL; the last one out shuts it down.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlBackend::PollEvents(Engine& engine) {
  if (!IsOpen()) {
    // Running without a window would spin unseen forever.
    engine.GetApplication().Quit();
    return;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    const SdlEventOutcome outcome = _mapper->Dispatch(event, _metrics, engine);
    if (outcome.toggleFullScreen) ToggleFullScreen(engine);
    // Measured at once: the events after it in this batch use the new size.
    if (outcome.windowChanged) RefreshScreen(engine);
  }
}

double SdlBackend::WaitForNextFrame(Engine& engine) {
  const int fps = engine.GetApplication().TargetFrameRate();
  Uint64 now = SDL_GetPerformanceCounter();
  double delta = fps > 0 ? 1.0 / fps : DefaultFrameDelta;
  if (_hasPreviousFrame) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    if (fps > 0) {
      SleepUntil(_previousFrame + frequency / static_cast<Uint64>(fps));
      now = SDL_GetPerformanceCounter();
    }
    delta = static_cast<double>(now - _previousFrame) / static_cast<double>(frequency);
  }
  _previousFrame = now;
  _hasPreviousFrame = true;
  // The engine draws the frame right after this returns.
  return delta;
}

void SdlBackend::Present(Engine& /*engine*/) {
  if (_renderer != nullptr) SDL_RenderPresent(_renderer);
}

void SdlBackend::RefreshScreen(Engine& engine) {
  SDL_GetWindowSize(_window, &_metrics.windowWidth, &_metrics.windowHeight);
  if (SDL_GetRendererOutputSize(_renderer, &_metrics.pixelWidth, &_metrics.pixelHeight) != 0) {
    _metrics.pixelWidth = _metrics.windowWidth;
    _metrics.pixelHeight = _metrics.windowHeight;
  }
  Screen& screen = engine.GetScreen();
  screen.SetSize(_metrics.pixelWidth, _metrics.pixelHeight);
  screen.SetFullScreen((SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0);
  // Many drivers cannot tell; the screen keeps its default then.
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(_window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) screen.SetDpi(dpi);
}

void SdlBackend::ToggleFullScreen(Engine& engine) {
  const bool fullScreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) == 0;
  if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("Could not switch full screen " + std::string(fullScreen ? "on" : "off") + ": " + SdlError());
  }
  RefreshScreen(engine);
}

}  // namespace dots::platform
