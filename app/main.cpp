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
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/FileLogSink.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SystemLocale.h"
#include "platform/backend/sqlite/OpenPreferences.h"
#include "scene/DemoScene.h"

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

  // The backend outlives the engine: teardown hooks may still use the window.
  std::unique_ptr<platform::Backend> backend;
  platform::Engine engine;
  if (options.seed) engine.GetRandom().SetSeed(*options.seed);
  engine.GetApplication().SetSystemLanguage(platform::DetectSystemLanguage());
  engine.GetResources().SetRoot(assets);
  engine.SetPreferences(platform::OpenPreferences(options.dataDir));
  if (!options.audioLog.empty()) engine.GetAudio().SetLogFile(options.audioLog);

  if (options.headless) {
    backend = std::make_unique<platform::HeadlessBackend>(options.width, options.height);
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
    backend = std::move(window);
    // Without a sound card the game runs silently; UseDevice says so once.
    engine.GetAudio().UseDevice(std::make_unique<platform::SdlAudioDevice>());
  }

  DemoScene::Build();
  const int frames = engine.Run(*backend, platform::RunLimits{options.frames, options.seconds});
  platform::Log::Info("Stopped after " + std::to_string(frames) + " frames");
  if (fileLog) platform::Log::RemoveSink(fileLog);
  return 0;
}
