// The `dots` executable: reads the command line, sets up the engine and a
// backend (a window, or headless), builds the scene and runs it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/FileLogSink.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SystemLocale.h"
#include "scene/DemoScene.h"

namespace {

constexpr int BadUsage = 2;
constexpr int CannotStart = 1;

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "dots: %s\n", message.c_str());
  return status;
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

  // The backend outlives the engine: teardown hooks may still use the window.
  std::unique_ptr<platform::Backend> backend;
  platform::Engine engine;
  if (options.seed) engine.GetRandom().SetSeed(*options.seed);
  engine.GetApplication().SetSystemLanguage(platform::DetectSystemLanguage());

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
  }

  DemoScene::Build();
  const int frames = engine.Run(*backend, platform::RunLimits{options.frames, options.seconds});
  platform::Log::Info("Stopped after " + std::to_string(frames) + " frames");
  if (fileLog) platform::Log::RemoveSink(fileLog);
  return 0;
}
