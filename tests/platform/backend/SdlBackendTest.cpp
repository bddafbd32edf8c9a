#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "XWindowArea.h"
#include "XWindowIdentity.h"
#include "XWindowPixel.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/posix/StopSignals.h"
#include "platform/backend/sdl/ExternalUrlOpener.h"
#include "platform/assets/Texture.h"
#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlRenderDevice.h"
#include "platform/backend/sdl/SystemLocale.h"
#include "platform/core/RenderStage.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace dots::platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (_old) {
      setenv(_name.c_str(), _old->c_str(), 1);
    } else {
      unsetenv(_name.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string _name;
  std::optional<std::string> _old;
};

class SdlBackendTest : public ::testing::Test {
 protected:
  // A window on an invisible driver: dummy first (no GL libraries to load), offscreen where that is missing.
  std::unique_ptr<SdlBackend> OpenBackend(const SdlBackend::Options& options = SdlBackend::Options()) {
    std::string error;
    for (const char* driver : {"dummy", "offscreen"}) {
      _driver.emplace("SDL_VIDEODRIVER", driver);
      auto backend = std::make_unique<SdlBackend>(options);
      if (backend->Open(_test.engine(), error)) return backend;
    }
    _failure = error;
    return nullptr;
  }

  Engine& engine() { return _test.engine(); }

  dots::testing::TestEngine _test;
  std::optional<ScopedEnvironment> _driver;
  std::string _failure;
};

#define OPEN_OR_SKIP(backend, ...)         \
  auto backend = OpenBackend(__VA_ARGS__); \
  if (!backend) GTEST_SKIP() << "neither the offscreen nor the dummy SDL video driver opened: " << _failure

TEST_F(SdlBackendTest, RunsFramesAndSizesTheScreen) {
  OPEN_OR_SKIP(backend, SdlBackend::Options{640, 480});
  ASSERT_NE(backend->Window(), nullptr);
  ASSERT_NE(backend->Renderer(), nullptr);
  EXPECT_EQ(engine().GetScreen().Width(), 640);
  EXPECT_EQ(engine().GetScreen().Height(), 480);
  EXPECT_FALSE(engine().GetScreen().FullScreen());

  EXPECT_EQ(engine().Run(*backend, RunLimits{5}), 5);
  EXPECT_EQ(engine().GetTime().FrameCount(), 5);
  EXPECT_GT(engine().GetTime().TimeSinceStart(), 0);
}

TEST_F(SdlBackendTest, PushedQuitEndsRun) {
  OPEN_OR_SKIP(backend);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
  EXPECT_EQ(engine().Run(*backend, RunLimits{50}), 0);
  EXPECT_TRUE(engine().GetApplication().QuitRequested());
}

// SDL would turn the signal into its own quit event, but only if it found the
// default handler; the window must read the same flag as headless runs.
TEST_F(SdlBackendTest, AStopSignalEndsRunLikeClosingTheWindow) {
  OPEN_OR_SKIP(backend);
  StopSignals::Install();
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EXPECT_EQ(engine().Run(*backend, RunLimits{50}), 0);
  EXPECT_TRUE(engine().GetApplication().QuitRequested());
  EXPECT_TRUE(_test.HasLog(LogLevel::Info, "Stopping: SIGTERM received"));
  StopSignals::Reset();
}

TEST_F(SdlBackendTest, WindowChangesAndKeysReachTheEngine) {
  OPEN_OR_SKIP(backend, SdlBackend::Options{640, 480});
  SDL_SetWindowSize(backend->Window(), 800, 500);
  SDL_Event escape{};
  escape.key.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&escape), 1) << SDL_GetError();
  engine().Run(*backend, RunLimits{1});
  EXPECT_EQ(engine().GetScreen().Width(), 800);
  EXPECT_EQ(engine().GetScreen().Height(), 500);
  EXPECT_TRUE(engine().GetInput().BackKeyDown());

  SDL_Event f11{};
  f11.key.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  ASSERT_EQ(SDL_PushEvent(&f11), 1) << SDL_GetError();
  backend->PollEvents(engine());
  EXPECT_TRUE(engine().GetScreen().FullScreen());
  EXPECT_NE(SDL_GetWindowFlags(backend->Window()) & SDL_WINDOW_FULLSCREEN, 0u);
}

// What the backend tells the render stage about the window.
class RecordingStage final : public RenderStage {
 public:
  void Render(EngineCore& /*engine*/) override {}
  bool Drew() const override { return false; }
  void Invalidate() override { ++invalidated; }
  void SetSurfaceVisible(bool shown) override { visible = shown; }
  int invalidated = 0;
  bool visible = true;
};

TEST_F(SdlBackendTest, AHiddenWindowIsNotDrawnAndOneShownOrExposedIsDrawnAgain) {
  OPEN_OR_SKIP(backend);
  RecordingStage stage;
  engine().SetRenderStage(&stage);
  engine().Run(*backend, RunLimits{2});
  EXPECT_TRUE(stage.visible);
  stage.invalidated = 0;

  SDL_HideWindow(backend->Window());
  engine().Run(*backend, RunLimits{2});
  EXPECT_FALSE(stage.visible);
  SDL_ShowWindow(backend->Window());
  engine().Run(*backend, RunLimits{2});
  EXPECT_TRUE(stage.visible);
  EXPECT_GE(stage.invalidated, 1);

  stage.invalidated = 0;
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(backend->Window());
  ASSERT_EQ(SDL_PushEvent(&exposed), 1) << SDL_GetError();
  engine().Run(*backend, RunLimits{1});
  EXPECT_EQ(stage.invalidated, 1);
  engine().SetRenderStage(nullptr);
}

TEST_F(SdlBackendTest, InstallsTheUrlOpenerAndTheSystemLanguage) {
  const ScopedEnvironment lcAll("LC_ALL", nullptr);
  const ScopedEnvironment lcMessages("LC_MESSAGES", nullptr);
  const ScopedEnvironment lang("LANG", "de_DE.UTF-8");
  SdlBackend::Options options;
  options.urlOpenerProgram = "dots-test-no-such-program";
  OPEN_OR_SKIP(backend, options);
  EXPECT_EQ(engine().GetApplication().GetSystemLanguage(), SystemLanguage::German);
  // The stand-in program is missing, so only the installed opener can say no.
  EXPECT_FALSE(engine().GetApplication().OpenURL("https://example.org/"));
  EXPECT_TRUE(_test.HasLog(LogLevel::Warning, "Could not open https://example.org/"));
}

TEST_F(SdlBackendTest, WithoutADisplayOpenFailsWithAReason) {
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
    GTEST_SKIP() << "this machine has a display";
  }
  const ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
  SdlBackend backend;
  std::string error;
  EXPECT_FALSE(backend.Open(engine(), error));
  EXPECT_FALSE(backend.IsOpen());
  EXPECT_NE(error.find("display"), std::string::npos) << error;
  // A caller that runs it anyway gets no frames instead of an endless unseen loop.
  EXPECT_EQ(engine().Run(backend, RunLimits{50}), 0);
}

SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void PushWindowEvent(SDL_Window* window, Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  event.window.windowID = SDL_GetWindowID(window);
  Push(event);
}

// For a classroom: full screen without decorations from the start and no way
// out of it, closing refused, the pointer hidden once the touch screen is
// used, and the quit keys working only when held for two seconds.
TEST_F(SdlBackendTest, AKioskWindowStaysFullScreenAndOpenUntilTheQuitKeysAreHeld) {
  SdlBackend::Options options{640, 400};
  options.kiosk = true;
  int remembered = 0;
  options.fullScreenChanged = [&](bool) { ++remembered; };
  OPEN_OR_SKIP(backend, options);
  EXPECT_NE(SDL_GetWindowFlags(backend->Window()) & SDL_WINDOW_BORDERLESS, 0u);
  EXPECT_TRUE(engine().GetScreen().FullScreen());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);  // no touch screen so far

  Push(KeyDown(SDLK_F11));
  SDL_Event close{};
  close.type = SDL_QUIT;
  Push(close);
  SDL_Event finger{};
  finger.tfinger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  Push(finger);
  EXPECT_EQ(engine().Run(*backend, RunLimits{3}), 3);
  EXPECT_FALSE(engine().GetApplication().QuitRequested());
  EXPECT_TRUE(engine().GetScreen().FullScreen());
  EXPECT_EQ(remembered, 0);
  EXPECT_TRUE(_test.HasLog(LogLevel::Info, "hold Ctrl+Q for two seconds to quit"));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

  // Held for two seconds of the wall clock: about 120 frames, far fewer than the limit.
  Push(KeyDown(SDLK_q, KMOD_LCTRL));
  const int frames = engine().Run(*backend, RunLimits{600});
  EXPECT_LT(frames, 600);
  EXPECT_TRUE(engine().GetApplication().QuitRequested());
  EXPECT_TRUE(_test.HasLog(LogLevel::Info, "the quit keys were held for two seconds"));
  backend.reset();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(SdlBackendTest, SwitchingFullScreenIsReportedSoThatItCanBeRemembered) {
  std::vector<bool> reported;
  SdlBackend::Options options{640, 400, /*fullScreen=*/true};
  options.fullScreenChanged = [&](bool fullScreen) { reported.push_back(fullScreen); };
  OPEN_OR_SKIP(backend, options);
  EXPECT_TRUE(reported.empty()) << "starting in full screen is no change";
  for (int press = 0; press < 2; ++press) {
    Push(KeyDown(SDLK_F11));
    backend->PollEvents(engine());
  }
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

TEST_F(SdlBackendTest, TheWindowKeepsAMinimumSizeUnlessAskedForLess) {
  struct Case {
    int width, height, minimumWidth, minimumHeight;
  };
  for (const Case& c :
       {Case{1280, 800, SdlBackend::MinimumWidth, SdlBackend::MinimumHeight}, Case{320, 200, 320, 200}}) {
    OPEN_OR_SKIP(backend, SdlBackend::Options{c.width, c.height});
    SDL_SetWindowSize(backend->Window(), 100, 100);
    int width = 0, height = 0;
    SDL_GetWindowSize(backend->Window(), &width, &height);
    EXPECT_EQ(width, c.minimumWidth);
    EXPECT_EQ(height, c.minimumHeight);
  }
}

// SDL's disk driver plays in real time into a file: the mixer's clock is how
// far the device has played.
TEST_F(SdlBackendTest, SoundWaitsWhileTheWindowIsMinimisedOrWithoutFocus) {
  const dots::testing::TempFolder folder;
  const std::string played = (folder / "played.raw").string();
  const ScopedEnvironment audio("SDL_AUDIODRIVER", "disk");
  const ScopedEnvironment file("SDL_DISKAUDIOFILE", played.c_str());
  OPEN_OR_SKIP(backend);
  AudioMixer mixer;
  SdlAudioDevice device;
  std::string error;
  ASSERT_TRUE(device.Start(mixer, error)) << error;
  const auto plays = [&] {
    const std::int64_t from = mixer.Clock();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.Clock() == from && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return mixer.Clock() != from;
  };
  ASSERT_TRUE(plays());
  struct Case {
    const char* name;
    Uint8 away, back;
  };
  for (const Case& c : {Case{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                        Case{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
    SCOPED_TRACE(c.name);
    PushWindowEvent(backend->Window(), c.away);
    backend->PollEvents(engine());
    EXPECT_TRUE(SdlAudioDevice::AllPaused());
    const std::int64_t held = mixer.Clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // several of the device's blocks
    EXPECT_EQ(mixer.Clock(), held);
    PushWindowEvent(backend->Window(), c.back);
    backend->PollEvents(engine());
    EXPECT_FALSE(SdlAudioDevice::AllPaused());
    EXPECT_TRUE(plays());
  }
}

TEST_F(SdlBackendTest, AnIconThatCannotBeShownIsSaidOnceAndTheWindowOpens) {
  const dots::testing::TempFolder folder;
  struct Case {
    std::string file;
    const char* said;  // nullptr: nothing
  };
  const Case cases[] = {
      {folder.Write("icon.png", dots::testing::TwoPixelPng()).string(), nullptr},
      {folder.Write("icon-text.png", "not a picture").string(), "is not a picture the game reads"},
      {(folder / "missing.png").string(), "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    _test.Log().Clear();
    SdlBackend::Options options;
    options.iconFile = c.file;
    OPEN_OR_SKIP(backend, options);
    EXPECT_EQ(_test.HasLog(LogLevel::Warning, "The window's icon"), c.said != nullptr);
    if (c.said != nullptr) {
      EXPECT_TRUE(_test.HasLog(LogLevel::Warning, c.said));
    }
  }
}

// An X server of the test's own with no window manager, as on a kiosk
// machine; not running when Xvfb is not installed.
class BareXServer {
 public:
  BareXServer() {
    // A display number of its own: the first free one from a place that
    // depends on the process, so parallel tests do not meet.
    for (int attempt = 0; attempt < 10 && _display.empty(); ++attempt) {
      const int number = 200 + static_cast<int>(getpid() % 500) + attempt * 7;
      const std::string name = ":" + std::to_string(number);
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      if (access(socket.c_str(), F_OK) == 0 || access(lock.c_str(), F_OK) == 0) continue;
      const char* argv[] = {"Xvfb",      name.c_str(), "-screen",  "0",    "1280x800x24",
                            "-nolisten", "tcp",        "-noreset", nullptr};
      if (posix_spawnp(&_pid, "Xvfb", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return;
      for (int waited = 0; waited < 500; ++waited) {  // up to 5 s for its socket
        if (access(socket.c_str(), F_OK) == 0) {
          _display = name;
          break;
        }
        if (waitpid(_pid, nullptr, WNOHANG) == _pid) {  // it gave up on that number
          _pid = -1;
          break;
        }
        usleep(10000);
      }
      if (_display.empty()) Stop();
    }
  }
  ~BareXServer() { Stop(); }
  BareXServer(const BareXServer&) = delete;
  BareXServer& operator=(const BareXServer&) = delete;

  const std::string& Display() const { return _display; }  // empty: none

 private:
  void Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
  }

  pid_t _pid = -1;
  std::string _display;
};

// With no window manager SDL's full-screen request is acted on by nobody:
// SDL reports the display's size, the window keeps its own, and the game,
// laid out for the display, is cropped to the old window.
// Xlib keeps a few blocks for the life of the process, and SDL unloads it at
// the end, so the leak checker can no longer see who holds them.
class XlibKeepsItsBlocks {
 public:
#if defined(__SANITIZE_ADDRESS__)
  XlibKeepsItsBlocks() { __lsan_disable(); }
  ~XlibKeepsItsBlocks() { __lsan_enable(); }
#endif
};

TEST(SdlFullScreenWithoutAWindowManager, FillsTheDisplayAndComesBack) {
  const BareXServer server;
  if (server.Display().empty()) GTEST_SKIP() << "no Xvfb could be started";
  [[maybe_unused]] const XlibKeepsItsBlocks xlib;
  const ScopedEnvironment display("DISPLAY", server.Display().c_str());
  const ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
  // The window's size is the point, not how it is drawn: software drawing
  // keeps the GL driver, and what it never frees, out of the sanitizer build.
  const ScopedEnvironment renderer("SDL_RENDER_DRIVER", "software");
  struct Expected {
    int width, height;
    bool fullScreen;
  };
  const Expected full{1280, 800, true};
  const Expected windowed{640, 400, false};
  for (const bool startFullScreen : {false, true}) {
    SCOPED_TRACE(startFullScreen ? "--fullscreen, then F11" : "F11, then F11 again");
    dots::testing::TestEngine test;
    Engine& engine = test.engine();
    SdlBackend backend(SdlBackend::Options{640, 400, startFullScreen});
    std::string error;
    ASSERT_TRUE(backend.Open(engine, error)) << error;
    engine.Run(backend, RunLimits{3});
    const auto check = [&](const Expected& expected) {
      const SDL_Rect real = XWindowArea(backend.Window());
      EXPECT_EQ(real.w, expected.width);
      EXPECT_EQ(real.h, expected.height);
      EXPECT_EQ(engine.GetScreen().Width(), real.w);
      EXPECT_EQ(engine.GetScreen().Height(), real.h);
      EXPECT_EQ(engine.GetScreen().FullScreen(), expected.fullScreen);
    };
    const auto pressF11 = [&] {
      SDL_Event f11{};
      f11.key.type = SDL_KEYDOWN;
      f11.key.keysym.sym = SDLK_F11;
      ASSERT_EQ(SDL_PushEvent(&f11), 1) << SDL_GetError();
      engine.Run(backend, RunLimits{10});  // and the events that follow
    };
    if (startFullScreen) {
      check(full);
    } else {
      pressF11();
      check(full);
    }
    pressF11();
    check(windowed);
  }
}

TEST(SdlRendererChoice, DrawsInSoftwareWhereOpenGlWouldRasteriseOnTheCpu) {
  struct Case {
    RendererChoice choice;
    GraphicsHints hints;
    bool software;
  };
  const GraphicsHints gpu{"", "", true};
  const Case cases[] = {
      {RendererChoice::Automatic, gpu, false},
      {RendererChoice::Automatic, {"", "", false}, true},         // no GPU: llvmpipe
      {RendererChoice::Automatic, {"", "1", true}, true},         // Mesa told to rasterise on the CPU
      {RendererChoice::Automatic, {"", "true", true}, true},
      {RendererChoice::Automatic, {"", "0", true}, false},
      {RendererChoice::Automatic, {"", "false", true}, false},
      {RendererChoice::Automatic, {"opengl", "", false}, false},  // the user named a renderer
      {RendererChoice::Automatic, {"Software", "", true}, true},
      {RendererChoice::Software, gpu, true},
      {RendererChoice::Software, {"opengl", "", true}, true},
      {RendererChoice::Accelerated, {"software", "1", false}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawsInSoftware(c.choice, c.hints), c.software)
        << static_cast<int>(c.choice) << " '" << c.hints.renderDriver << "' '" << c.hints.libglAlwaysSoftware << "' "
        << c.hints.hasRenderNode;
  }
  for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "Gallium 0.4 on softpipe", "Software Rasterizer",
                          "Mesa X11 swrast"}) {
    EXPECT_TRUE(NamesSoftwareRasterizer(cpu)) << cpu;
  }
  for (const char* gpuName : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600", ""}) {
    EXPECT_FALSE(NamesSoftwareRasterizer(gpuName)) << gpuName;
  }
}

// The software renderer draws onto the window's own frame buffer: what it
// draws is on the X server after Present, with no OpenGL window or renderer,
// even when SDL_RENDER_DRIVER names OpenGL.
TEST(SdlSoftwareWindow, ShowsWhatItDrewWithoutOpenGl) {
  const BareXServer server;
  if (server.Display().empty()) GTEST_SKIP() << "no Xvfb could be started";
  [[maybe_unused]] const XlibKeepsItsBlocks xlib;
  const ScopedEnvironment display("DISPLAY", server.Display().c_str());
  const ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
  const ScopedEnvironment renderer("SDL_RENDER_DRIVER", "opengl");
  dots::testing::TestEngine test;
  Engine& engine = test.engine();
  SdlBackend::Options options;
  options.width = 320;
  options.height = 200;
  options.renderer = RendererChoice::Software;
  SdlBackend backend(options);
  std::string error;
  ASSERT_TRUE(backend.Open(engine, error)) << error;
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(backend.Renderer(), &info), 0) << SDL_GetError();
  EXPECT_STREQ(info.name, "software");
  EXPECT_EQ(SDL_GetWindowFlags(backend.Window()) & SDL_WINDOW_OPENGL, 0u);

  SdlRenderDevice device(backend.Renderer(), SdlRenderDevice::Target::Window);
  DrawList list;
  list.clearColor = Color{0, 0, 1, 1};
  // Twice, so that the second picture is not what the first left behind.
  for (const auto& [colour, shown] : {std::pair{Color{1, 0, 0, 1}, 0xFF0000}, std::pair{Color{0, 1, 0, 1}, 0x00FF00}}) {
    list.batches.assign(1, DrawBatch{});
    list.batches[0].AppendQuad(Rect{100, 50, 60, 40}, colour);
    engine.Run(backend, RunLimits{2});  // the window's events, as a frame would
    device.Draw(list);
    backend.Present(engine);
    EXPECT_EQ(XWindowPixel(backend.Window(), 130, 70), shown);
    EXPECT_EQ(XWindowPixel(backend.Window(), 10, 10), 0x0000FF);
  }

  // A picture with transparent parts keeps them, in the window's format too;
  // one reaching past the window's edges is drawn where it shows.
  auto picture = Texture::Create("half", 2, 1);
  picture->SetPixel(0, 0, Color{1, 0, 0, 0});
  picture->SetPixel(1, 0, Color{1, 0, 0, 1});
  picture->SetFilterMode(FilterMode::Point);
  list.batches.assign(1, DrawBatch{});
  list.batches[0].texture = picture;
  list.batches[0].AppendQuad(Rect{-40, -20, 400, 240}, Color::White());
  device.Draw(list);
  backend.Present(engine);
  EXPECT_EQ(XWindowPixel(backend.Window(), 100, 100), 0x0000FF) << "the transparent half shows what is below";
  EXPECT_EQ(XWindowPixel(backend.Window(), 250, 100), 0xFF0000);
}

// What the desktop knows the window by: the class that its menu entry is
// matched with, and the game's icon.
TEST(SdlWindowIdentity, TheWindowCarriesTheGamesClassAndIcon) {
  const BareXServer server;
  if (server.Display().empty()) GTEST_SKIP() << "no Xvfb could be started";
  [[maybe_unused]] const XlibKeepsItsBlocks xlib;
  const ScopedEnvironment display("DISPLAY", server.Display().c_str());
  const ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
  const ScopedEnvironment renderer("SDL_RENDER_DRIVER", "software");
  const ScopedEnvironment windowClass("SDL_VIDEO_X11_WMCLASS", nullptr);
  const dots::testing::TempFolder folder;
  dots::testing::TestEngine test;
  SdlBackend::Options options;
  options.width = 320;
  options.height = 200;
  options.appId = "org.example.game";
  options.iconFile = folder.Write("icon.png", dots::testing::TwoPixelPng()).string();
  SdlBackend backend(options);
  std::string error;
  ASSERT_TRUE(backend.Open(test.engine(), error)) << error;
  const XWindowIdentity identity = ReadXWindowIdentity(backend.Window());
  EXPECT_EQ(identity.windowClass, "org.example.game");
  EXPECT_EQ(identity.iconWidth, 2);
  EXPECT_EQ(identity.iconHeight, 1);
}

TEST(SdlSystemLocaleTest, TakesTheFirstSetVariable) {
  struct Case {
    std::map<std::string, std::string> environment;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "de_DE"}}, SystemLanguage::French},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "de_DE"}}, SystemLanguage::Russian},
      {{{"LC_MESSAGES", ""}, {"LANG", "nb_NO.UTF-8"}}, SystemLanguage::Norwegian},
      {{{"LANG", "tlh"}}, SystemLanguage::Unknown},
      {{}, SystemLanguage::English},
  };
  for (const Case& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DetectSystemLanguage(lookup), c.expected) << SystemLanguageName(c.expected);
  }
}

TEST(SdlExternalUrlOpenerTest, RefusesAnythingButWebAddressesWithoutStartingAProgram) {
  dots::testing::TestEngine test;
  // If it started the program, the missing one would show as "Could not open".
  const ExternalUrlOpener opener("dots-test-no-such-program");
  for (const char* url :
       {"ftp://example.org/", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.org",
        "httpx://example.org", "https:/example.org", "", "https://example.org/\n--help", "-https://example.org"}) {
    EXPECT_FALSE(opener.Open(url)) << url;
  }
  EXPECT_FALSE(test.HasLog(LogLevel::Warning, "Could not open"));
  EXPECT_TRUE(test.HasLog(LogLevel::Warning, "not http or https: javascript:alert(1)"));
}

TEST(SdlExternalUrlOpenerTest, StartsTheProgramOrSaysWhyNot) {
  dots::testing::TestEngine test;
  EXPECT_TRUE(ExternalUrlOpener("true").Open("https://example.org/a?b=c&d"));
  EXPECT_TRUE(ExternalUrlOpener("true").Open("HTTP://EXAMPLE.ORG"));
  EXPECT_FALSE(test.HasLog(LogLevel::Warning, "Could not open"));

  EXPECT_FALSE(ExternalUrlOpener("dots-test-no-such-program").Open("https://example.org/"));
  EXPECT_TRUE(test.HasLog(LogLevel::Warning, "Could not open https://example.org/: No such file or directory"));
}

}  // namespace
}  // namespace dots::platform
