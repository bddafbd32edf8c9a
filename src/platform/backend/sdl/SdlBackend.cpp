#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "platform/assets/StbImage.h"
#include "platform/backend/posix/StopSignals.h"
#include "platform/backend/sdl/ExternalUrlOpener.h"
#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlEventMapper.h"
#include "platform/backend/sdl/SystemLocale.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

constexpr Uint32 Subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr int DefaultFrameRate = 60;
// Hidden or without focus: slow enough to cost next to nothing, while the
// frame delta stays under Time::MaximumDeltaTime so game time keeps pace.
constexpr int BackgroundFrameRate = 12;
// A window icon bigger than this is a damaged or wrong file.
constexpr int MaximumIconSide = 1024;

std::string SdlError() { return SDL_GetError(); }

// SDL falls back to an invisible driver when there is no display; a window
// nobody can see counts as no window unless someone asked for exactly that.
bool HasVisibleDisplay() {
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (requested != nullptr && *requested != '\0') return true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return driver != "offscreen" && driver != "dummy";
}

// A plain sleep: it may wake a few hundred microseconds late, which costs
// less than keeping a core busy to be exact.
void SleepUntil(Uint64 due) {
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now >= due) return;
  const double remaining = static_cast<double>(due - now) / static_cast<double>(SDL_GetPerformanceFrequency());
  std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

// SDL's GL renderers need a window made for GL: given one without, SDL
// destroys it and opens another. The renderer SDL will pick is the one
// asked for by name, else the first accelerated one.
bool RendererWantsGlWindow() {
  const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) != 0 || info.name == nullptr) continue;
    const bool chosen = wanted != nullptr && *wanted != '\0' ? SDL_strcasecmp(info.name, wanted) == 0
                                                             : (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    if (chosen) return SDL_strncmp(info.name, "opengl", 6) == 0;
  }
  return false;
}

// SDL's software renderer by its index: a renderer named in
// SDL_RENDER_DRIVER would win over the SDL_RENDERER_SOFTWARE flag.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr && SDL_strcmp(info.name, "software") == 0) {
      return SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE);
    }
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Whether this renderer is OpenGL on a software rasteriser; its context is current.
bool DrawsGlInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || SDL_strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  constexpr unsigned int GlRendererName = 0x1F01;  // GL_RENDERER
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(GlRendererName) : nullptr;
  return name != nullptr && NamesSoftwareRasterizer(reinterpret_cast<const char*>(name));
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
  // SIGTERM and SIGINT are StopSignals', the same with or without a window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

  // With no session bus, libdbus (which SDL's video asks for one) would fork
  // dbus-launch and wait for it: about 60 ms of start-up, and a daemon left
  // running. There is no bus to talk to then, so it is told so.
  if (SDL_getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  // SDL reads these as it makes the window; one the user set wins.
  if (!_options.appId.empty()) {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", _options.appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", _options.appId.c_str(), 0);
  }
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

  // Full screen is switched on once the window is there (ToggleFullScreen),
  // which also works without a window manager.
  const GraphicsHints hints = ReadGraphicsHints();
  const bool software = DrawsInSoftware(_options.renderer, hints);
  // SDL would otherwise show a software window's frame buffer through an
  // accelerated renderer: OpenGL again, for every frame.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (_options.kiosk) flags |= SDL_WINDOW_BORDERLESS;
  const bool gl = !software && RendererWantsGlWindow();
  if (gl) {
    // Flat 2D drawing: no depth or stencil buffer to allocate and clear.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  }
  _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                             _options.height, gl ? flags | SDL_WINDOW_OPENGL : flags);
  // A video driver without GL (dummy) refuses such a window; the renderer then draws in software.
  if (_window == nullptr && gl) {
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, flags);
  }
  if (_window == nullptr) {
    error = "Could not open a window: " + SdlError();
    Close();
    return false;
  }
  SetIcon();
  SDL_SetWindowMinimumSize(_window, std::min(MinimumWidth, _options.width), std::min(MinimumHeight, _options.height));
  if (!software) {
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (_renderer == nullptr) {
      Log::Info("No accelerated renderer (" + SdlError() + "); drawing in software");
    } else if (_options.renderer == RendererChoice::Automatic && hints.renderDriver.empty() &&
               DrawsGlInSoftware(_renderer)) {
      // A GPU node was there, but OpenGL rasterises on the CPU all the same.
      Log::Info("OpenGL draws in software here; SDL's software renderer draws instead");
      SDL_DestroyRenderer(_renderer);
      _renderer = nullptr;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  if (_renderer == nullptr) _renderer = CreateSoftwareRenderer(_window);
  if (_renderer == nullptr) {
    error = "Could not create a renderer: " + SdlError();
    Close();
    return false;
  }

  _mapper->SetKiosk(_options.kiosk);
  if (_options.fullScreen || _options.kiosk) {
    ToggleFullScreen(engine);
  } else {
    RefreshScreen(engine);
  }
  if (_options.kiosk) {
    // Alt+F4 and the like then reach the game (and its hold) instead of the window manager.
    SDL_SetWindowKeyboardGrab(_window, SDL_TRUE);
    if (SDL_GetNumTouchDevices() > 0) HidePointerOnTouchScreens();
  }
  Application& application = engine.GetApplication();
  application.SetSystemLanguage(DetectSystemLanguage());
  application.SetUrlOpener(ExternalUrlOpener(_options.urlOpenerProgram));
  _hasPreviousFrame = false;
  return true;
}

void SdlBackend::Close() {
  // Sound is not held for a window that is gone.
  SdlAudioDevice::SetAllPaused(false);
  if (_pointerHidden) SDL_ShowCursor(SDL_ENABLE);
  _pointerHidden = false;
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
  StopSignals::Forward(engine.GetApplication());
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    const SdlEventOutcome outcome = _mapper->Dispatch(event, _metrics, engine);
    if (outcome.toggleFullScreen && !_options.kiosk) {
      ToggleFullScreen(engine);
      if (_options.fullScreenChanged) _options.fullScreenChanged(engine.GetScreen().FullScreen());
    }
    if (outcome.closeIgnored) Log::Info("Kiosk mode: the window stays open; hold Ctrl+Q for two seconds to quit");
    // Measured at once: the events after it in this batch use the new size.
    if (outcome.windowChanged) RefreshScreen(engine);
    if (event.type == SDL_WINDOWEVENT && PictureMayBeLost(event.window.event)) engine.InvalidateFrame();
  }
  if (_mapper->QuitHeldLongEnough(SDL_GetTicks())) {
    Log::Info("Kiosk mode: the quit keys were held for two seconds; quitting");
    engine.GetApplication().Quit();
  }
  // Out of sight, sound waits where it was.
  SdlAudioDevice::SetAllPaused(!_mapper->HasFocus() || _mapper->Paused());
  if (_options.kiosk && _mapper->TouchSeen()) HidePointerOnTouchScreens();
  const Uint32 state = SDL_GetWindowFlags(_window);
  _visible = (state & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
  engine.SetSurfaceVisible(_visible);
}

bool SdlBackend::PictureMayBeLost(std::uint8_t windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return true;
    default:
      return false;
  }
}

int SdlBackend::FrameRate(const Engine& engine) const {
  if (!_visible || !_mapper->HasFocus()) return BackgroundFrameRate;
  const int fps = engine.GetApplication().TargetFrameRate();
  return fps > 0 ? fps : DefaultFrameRate;
}

double SdlBackend::WaitForNextFrame(Engine& engine) {
  // Never unpaced: a game that asks for no frame rate still gets a sleeping loop.
  const int fps = FrameRate(engine);
  Uint64 now = SDL_GetPerformanceCounter();
  double delta = 1.0 / fps;
  if (_hasPreviousFrame) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    SleepUntil(_previousFrame + frequency / static_cast<Uint64>(fps));
    now = SDL_GetPerformanceCounter();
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

void SdlBackend::SetIcon() {
  if (_options.iconFile.empty()) return;
  const auto refuse = [&](const std::string& why) {
    Log::Warning("The window's icon " + _options.iconFile + " " + why + "; the window has the system's");
  };
  std::ifstream file(_options.iconFile, std::ios::binary);
  if (!file) return refuse("cannot be read");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string error;
  std::optional<StbImage::Image> image = StbImage::Decode(bytes, MaximumIconSide, error);
  if (!image) return refuse("is not a picture the game reads (" + error + ")");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->Rgba.data(), image->Width, image->Height, 32,
                                                            image->Width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return refuse("could not be used: " + SdlError());
  SDL_SetWindowIcon(_window, surface);
  SDL_FreeSurface(surface);
}

void SdlBackend::HidePointerOnTouchScreens() {
  if (_pointerHidden) return;
  SDL_ShowCursor(SDL_DISABLE);
  _pointerHidden = true;
}

// Without a window manager nobody acts on SDL's full-screen request: the
// window keeps its size while SDL reports the display's, and the picture is
// cropped. So the window is first moved and sized to the display (and put
// back afterwards) by itself, which works with or without a manager.
void SdlBackend::ToggleFullScreen(Engine& engine) {
  const bool fullScreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) == 0;
  SDL_Rect display{};
  if (fullScreen && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(_window), &display) == 0) {
    SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(_window, &_windowed.w, &_windowed.h);
    SDL_SetWindowPosition(_window, display.x, display.y);
    SDL_SetWindowSize(_window, display.w, display.h);
  }
  if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("Could not switch full screen " + std::string(fullScreen ? "on" : "off") + ": " + SdlError());
  }
  if (!fullScreen) {
    // A window that started in full screen goes back to the size it was asked for.
    if (_windowed.w <= 0 || _windowed.h <= 0) {
      _windowed = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width, _options.height};
    }
    SDL_SetWindowSize(_window, _windowed.w, _windowed.h);
    SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
  }
  RefreshScreen(engine);
}

}  // namespace dots::platform
