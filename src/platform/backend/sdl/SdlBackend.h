#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlWindowMetrics.h"
#include "platform/engine/Backend.h"

// SDL's own names; SDL headers stay out of the backend's users.
struct SDL_Window;
struct SDL_Renderer;

namespace dots::platform {

class SdlEventMapper;

// A desktop window through SDL2: input from its events, frames paced to the
// application's target frame rate by sleeping (60 fps when it sets none, 12
// while the window is hidden or has no focus), and an SDL_Renderer that the
// renderer draws with: an accelerated one, or SDL's software renderer on the
// window's frame buffer where OpenGL would rasterise on the CPU anyway
// (RendererChoice). A hidden window is not drawn; one exposed, resized or
// restored is drawn again in full. Audio is opened elsewhere; its devices
// pause while the window is minimised or without focus.
class SdlBackend final : public Backend {
 public:
  // The smallest window the player can shrink it to (or the asked size, if smaller).
  static constexpr int MinimumWidth = 640;
  static constexpr int MinimumHeight = 400;

  struct Options {
    int width = 1280;  // window size before any high-DPI scaling
    int height = 800;
    bool fullScreen = false;
    std::string title = "Dots";
    std::string urlOpenerProgram = "xdg-open";
    RendererChoice renderer = RendererChoice::Automatic;
    // For classrooms: full screen without decorations and no way out of it,
    // the keyboard kept from the window manager, closing refused and the quit
    // keys held for two seconds (SdlEventMapper), the pointer hidden on touch screens.
    bool kiosk = false;
    std::string iconFile{};  // a PNG for the window's icon; empty: the system's
    // The desktop entry's name, by which the desktop matches the window with
    // its menu entry and icon (the window class on X11, the app id on Wayland).
    std::string appId{};
    // After the player switched full screen on or off, to remember it.
    std::function<void(bool fullScreen)> fullScreenChanged{};
  };

  SdlBackend();
  explicit SdlBackend(Options options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the window and its renderer and tells the engine's screen and
  // application about them (size, DPI, language, URL opener). On failure
  // `error` says why in one line, and nothing stays open. A machine with no
  // display fails unless an offscreen driver was asked for in SDL_VIDEODRIVER.
  bool Open(Engine& engine, std::string& error);
  bool IsOpen() const { return _window != nullptr; }

  // For the renderer: the engine's RenderStage draws the whole frame on it
  // (clearing it first), and Present shows it.
  SDL_Window* Window() const { return _window; }
  SDL_Renderer* Renderer() const { return _renderer; }
  const SdlWindowMetrics& Metrics() const { return _metrics; }

  void PollEvents(Engine& engine) override;
  double WaitForNextFrame(Engine& engine) override;
  void Present(Engine& engine) override;

 private:
  void Close();
  static bool PictureMayBeLost(std::uint8_t windowEvent);
  int FrameRate(const Engine& engine) const;
  void RefreshScreen(Engine& engine);
  void ToggleFullScreen(Engine& engine);
  void SetIcon();
  void HidePointerOnTouchScreens();

  Options _options;
  std::unique_ptr<SdlEventMapper> _mapper;
  SdlWindowMetrics _metrics;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  bool _videoStarted = false;
  struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
  };
  WindowPlace _windowed;  // where the window was before full screen
  std::uint64_t _previousFrame = 0;
  bool _hasPreviousFrame = false;
  bool _visible = true;
  bool _pointerHidden = false;
};

}  // namespace dots::platform
