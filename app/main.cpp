// The `dots` executable: reads the command line, sets up the engine and a
// backend (a window, or headless), builds the scene and runs it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LaunchOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlRenderDevice.h"
#include "platform/backend/sdl/SystemLocale.h"
#include "platform/backend/sqlite/OpenPreferences.h"
#include "platform/engine/Engine.h"
#include "platform/log/FileLogSink.h"
#include "platform/log/Log.h"
#include "platform/render/FrameCapture.h"
#include "platform/ui/UIRenderStage.h"
#include "scene/PuzzleScene.h"

namespace {

constexpr int BadUsage = 2;
constexpr int CannotStart = 1;

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "dots: %s\n", message.c_str());
  return status;
}

// --assets, else $DOTS_ASSETS, else the assets folder beside the build
// folder of the executable, else ./assets.
std::filesystem::path AssetsRoot(const std::string& option, const char* argv0) {
  if (!option.empty()) return option;
  if (const char* variable = std::getenv("DOTS_ASSETS"); variable != nullptr && *variable != '\0') return variable;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::canonical(argv0, error);
  if (!error) {
    const std::filesystem::path beside = executable.parent_path().parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
  return "assets";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dots;
  const auto parsed = app::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return Fail(BadUsage, parsed.error + " (see dots --help)");
  const app::LaunchOptions& options = parsed.options;
  if (options.help) {
    std::fputs(app::LaunchUsage().c_str(), stdout);
    return 0;
  }

  std::shared_ptr<platform::FileLogSink> fileLog;
  if (!options.logFile.empty()) {
    fileLog = std::make_shared<platform::FileLogSink>(options.logFile);
    if (!fileLog->IsOpen()) return Fail(BadUsage, "cannot write the log file '" + options.logFile + "'");
    platform::Log::AddSink(fileLog);
  }

  if (!options.audioLog.empty() && !std::ofstream(options.audioLog, std::ios::app)) {
    return Fail(BadUsage, "cannot write the audio log '" + options.audioLog + "'");
  }
  const std::filesystem::path assets = AssetsRoot(options.assetsDir, argv[0]);
  if (std::error_code error; !std::filesystem::is_directory(assets, error)) {
    return Fail(BadUsage, "the assets folder '" + assets.string() + "' does not exist");
  }

  // The backend and the render device outlive the engine: teardown hooks may
  // still use the window.
  std::unique_ptr<platform::Backend> backend;
  std::unique_ptr<platform::RenderDevice> device;
  platform::FrameCapture capture(
      platform::FrameCapture::Options{options.screenshot, options.screenshotsDir, options.every});
  ui::UIRenderStage renderStage;
  platform::Engine engine;
  engine.SetRenderStage(&renderStage);
  if (options.seed) engine.GetRandom().SetSeed(*options.seed);
  engine.GetApplication().SetSystemLanguage(platform::DetectSystemLanguage());
  engine.GetResources().SetRoot(assets);
  engine.SetPreferences(platform::OpenPreferences(options.dataDir));
  if (!options.audioLog.empty()) engine.GetAudio().SetLogFile(options.audioLog);

  if (options.headless) {
    backend = std::make_unique<platform::HeadlessBackend>(options.width, options.height);
    // Headless frames are drawn only when they are written.
    if (capture.IsEnabled()) device = std::make_unique<platform::OffscreenRenderDevice>(options.width, options.height);
    renderStage.SetShouldDraw([&capture](int frame) { return capture.WantsFrame(frame); });
  } else {
    platform::SdlBackend::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullScreen = options.fullscreen;
    auto window = std::make_unique<platform::SdlBackend>(windowOptions);
    std::string error;
    if (!window->Open(engine, error)) {
      return Fail(CannotStart, error + "; to run without a window, use --headless");
    }
    device = std::make_unique<platform::SdlRenderDevice>(window->Renderer());
    backend = std::move(window);
    // Without a sound card the game runs silently; UseDevice says so once.
    engine.GetAudio().UseDevice(std::make_unique<platform::SdlAudioDevice>());
  }

  renderStage.SetDevice(device.get());
  renderStage.SetAfterDraw([&capture](int frame, platform::RenderDevice& drawn) {
    if (capture.WantsFrame(frame)) capture.Capture(frame, drawn);
  });

  PuzzleScene::Build(PuzzleScene::Options{options.puzzleCategory, options.puzzleName, options.autoplay});
  const int frames = engine.Run(*backend, platform::RunLimits{options.frames, options.seconds});
  if (capture.WantsFinal() && device != nullptr) {
    // The last frame was built but perhaps not drawn: draw its list once more.
    capture.RequestFinal();
    device->Draw(renderStage.LastDrawList());
    capture.Capture(engine.GetTime().FrameCount(), *device);
  }
  platform::Log::Info("Stopped after " + std::to_string(frames) + " frames");
  if (fileLog) platform::Log::RemoveSink(fileLog);
  return 0;
}
