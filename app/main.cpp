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
#include "SettingsFolder.h"
#include "WindowSettings.h"
#include "layout/SimulatedSafeArea.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/posix/ProcessPaths.h"
#include "platform/backend/posix/StopSignals.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlRenderDevice.h"
#include "platform/backend/sdl/SystemLocale.h"
#include "platform/backend/sqlite/OpenPreferences.h"
#include "platform/engine/Engine.h"
#include "platform/log/FileLogSink.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/PreferencesLocation.h"
#include "platform/render/FrameCapture.h"
#include "platform/system/MemoryReturn.h"
#include "platform/system/ResourceLocation.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIRenderStage.h"
#include "scene/ExerciseHost.h"
#include "scene/ExitStatus.h"
#include "scene/GameScene.h"
#include "scene/WidgetGallery.h"
#include "scene/WidgetPage.h"
#include "shell/EntryPointBase.h"

namespace {

using dots::ExitStatus;
constexpr std::size_t LargePicturePixels = 1u << 20;

// The packed bundles: --data-folder, else $DOTS_DATA_FOLDER, else bundles/ beside the executable (where the
// build packs them).
std::filesystem::path DataFolder(const std::string& option) {
  if (!option.empty()) return option;
  if (const auto variable = dots::platform::ResourceLocation::ProcessEnvironment("DOTS_DATA_FOLDER");
      variable && !variable->empty()) {
    return *variable;
  }
  const auto executable = dots::platform::ProcessPaths::Executable();
  return executable ? executable->parent_path() / "bundles" : std::filesystem::path("bundles");
}

// --exercise: a host program reads the run's result from standard output, a failed start too.
bool failuresToHost = false;

int Fail(int status, const std::string& message) {
  if (failuresToHost) dots::ExerciseHost::ReportError("start", message, status);
  std::fprintf(stderr, "dots: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dots;
  // Pictures freed (the splash's, a page's) give their memory back at once.
  platform::MemoryReturn::ReturnLargeBlocks();
  const auto parsed = app::ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    const std::string message = parsed.error + " (see dots --help)";
    if (parsed.exercise) ExerciseHost::ReportError("command_line", message, ExitStatus::BadStart);
    return Fail(ExitStatus::BadStart, message);
  }
  failuresToHost = parsed.exercise;
  const app::LaunchOptions& options = parsed.options;
  if (options.help) {
    std::fputs(app::LaunchUsage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("dots %s\n", std::string(app::GameVersion()).c_str());
    return 0;
  }

  std::shared_ptr<platform::FileLogSink> fileLog;
  if (!options.logFile.empty()) {
    fileLog = std::make_shared<platform::FileLogSink>(options.logFile);
    if (!fileLog->IsOpen()) return Fail(ExitStatus::BadStart, "cannot write the log file '" + options.logFile + "'");
    platform::Log::AddSink(fileLog);
  }

  if (!options.audioLog.empty() && !std::ofstream(options.audioLog, std::ios::app)) {
    return Fail(ExitStatus::BadStart, "cannot write the audio log '" + options.audioLog + "'");
  }
  // Else $DOTS_ASSETS, else beside the executable: installed or in its build folder.
  const std::filesystem::path assets =
      platform::ResourceLocation::AssetsFolder(options.assetsDir, platform::ProcessPaths::Executable());
  if (std::error_code error; !std::filesystem::is_directory(assets, error)) {
    return Fail(ExitStatus::BadStart, "the assets folder '" + assets.string() + "' does not exist");
  }
  const EntryPointBase::ResourcesLoadType loadType =
      options.loadType == "bytes"        ? EntryPointBase::ResourcesLoadType::Bytes
      : options.loadType == "datafolder" ? EntryPointBase::ResourcesLoadType::DataFolder
                                         : EntryPointBase::ResourcesLoadType::Default;
  const std::filesystem::path dataFolder = DataFolder(options.dataFolder);
  if (std::error_code error;
      loadType == EntryPointBase::ResourcesLoadType::DataFolder && !std::filesystem::is_directory(dataFolder, error)) {
    return Fail(ExitStatus::BadStart, "the data folder '" + dataFolder.string() + "' does not exist");
  }

  // The backend and the render device outlive the engine: teardown hooks may
  // still use the window.
  std::unique_ptr<platform::Backend> backend;
  std::unique_ptr<platform::RenderDevice> device;
  platform::FrameCapture capture(
      platform::FrameCapture::Options{options.screenshot, options.screenshotsDir, options.every});
  if (std::string error; !capture.CheckWritable(error)) {
    return Fail(ExitStatus::BadStart, "cannot write the screenshots: " + error);
  }
  // From here on a stop signal ends the run as closing the window does.
  platform::StopSignals::Install();
  ui::UIRenderStage renderStage;
  platform::Engine engine;
  engine.SetRenderStage(&renderStage);
  if (options.seed) engine.GetRandom().SetSeed(*options.seed);
  // --language stands in for the device's language (tests, screenshots).
  engine.GetApplication().SetSystemLanguage(options.language.empty()
                                                ? platform::DetectSystemLanguage()
                                                : platform::SystemLanguageFromLocale(options.language));
  engine.GetResources().SetRoot(assets);
  engine.GetResources().SetDataFolder(dataFolder);
  if (const auto note = platform::ResourceLocation::VersionMismatch(assets, app::GameVersion())) {
    platform::Log::Warning(*note);
  }
  // The same face as the game's own font, from the system, for when that one is missing or damaged.
  ui::UIFont::SetFallbackFiles({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  // The gallery leaves the player's settings (and launch count) alone.
  const bool gallery = !options.galleryDir.empty();
  if (gallery) {
    engine.SetPreferences(std::make_unique<platform::MemoryPreferences>());
  } else {
    engine.SetPreferences(platform::OpenPreferences(app::SettingsFolder(
        options.dataDir, platform::PreferencesLocation::ProcessEnvironment, platform::ProcessPaths::UserDatabaseHome)));
  }
  if (!options.audioLog.empty()) engine.GetAudio().SetLogFile(options.audioLog);

  // Large pictures are decoded when first drawn — in a window on worker
  // threads, joining the picture when ready; headless at once, so every
  // written frame is exact — so the first frame is not held up by pictures it
  // does not show, and a picture not shown yet costs only its file's bytes.
  engine.GetResources().SetDeferredDecodePixels(LargePicturePixels);

  // The gallery sizes the screen for each shot: only a headless run can follow.
  const bool headless = options.headless || gallery;
  if (headless) {
    backend = std::make_unique<platform::HeadlessBackend>(options.width, options.height);
    // Headless frames are drawn only when they are written.
    if (capture.IsEnabled()) device = std::make_unique<platform::OffscreenRenderDevice>(options.width, options.height);
    renderStage.SetShouldDraw([&capture](int frame) { return capture.WantsFrame(frame); });
  } else {
    platform::SdlBackend::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullScreen = options.fullscreen || app::WindowSettings().FullScreen();
    windowOptions.kiosk = options.kiosk;
    windowOptions.appId = app::AppId();
    windowOptions.iconFile =
        platform::ResourceLocation::IconFile(app::AppId(), platform::ProcessPaths::Executable()).value_or("").string();
    windowOptions.fullScreenChanged = [](bool fullScreen) { app::WindowSettings().SetFullScreen(fullScreen); };
    windowOptions.renderer = options.renderer == "gl"         ? platform::RendererChoice::Accelerated
                             : options.renderer == "software" ? platform::RendererChoice::Software
                                                              : platform::RendererChoice::Automatic;
    auto window = std::make_unique<platform::SdlBackend>(windowOptions);
    std::string error;
    if (!window->Open(engine, error)) {
      return Fail(ExitStatus::Failed, error + "; to run without a window, use --headless");
    }
    device = std::make_unique<platform::SdlRenderDevice>(window->Renderer(), platform::SdlRenderDevice::Target::Window);
    backend = std::move(window);
    // Without a sound card the game runs silently; UseDevice says so once.
    engine.GetAudio().UseDevice(std::make_unique<platform::SdlAudioDevice>());
  }

  renderStage.SetDevice(device.get());
  // The window reads the device's language as it opens; --language still wins.
  if (!options.language.empty()) {
    engine.GetApplication().SetSystemLanguage(platform::SystemLanguageFromLocale(options.language));
  }
  renderStage.SetAfterDraw([&capture](int frame, platform::RenderDevice& drawn) {
    if (capture.WantsFrame(frame)) capture.Capture(frame, drawn);
  });

  // Nobody watches a headless or autoplay run: with nothing to play it ends.
  // The scene is built for the screen it starts on; headless, that is the asked size from the first frame on.
  if (headless) engine.GetScreen().SetSize(options.width, options.height);
  // Before the scene, so that its layouts start inside the simulated safe area.
  if (!gallery && (options.safeArea || options.notch)) {
    const platform::Screen& screen = engine.GetScreen();
    const app::SafeAreaInsets insets = options.safeArea ? *options.safeArea
                                       : headless       ? app::NotchInsets(options.width, options.height)
                                                        : app::NotchInsets(screen.Width(), screen.Height());
    auto* safeArea = platform::SceneObject::Create("Safe Area")->AddComponent<SimulatedSafeArea>();
    safeArea->Left = insets.left;
    safeArea->Top = insets.top;
    safeArea->Right = insets.right;
    safeArea->Bottom = insets.bottom;
    safeArea->Apply();
  }
  if (gallery) {
    WidgetGallery::Build(
        options.galleryDir,
        [](int width, int height) { return std::make_unique<platform::OffscreenRenderDevice>(width, height); },
        &renderStage);
  } else if (options.widgets) {
    WidgetPage::Build(/*live=*/true);
  } else {
    GameScene::Options scene{options.puzzleCategory, options.puzzleName,
                             options.autoplay,       options.headless || options.autoplay >= 0,
                             options.splash,         loadType};
    if (!options.exerciseTask.empty()) {
      scene.exercise = GameScene::Exercise{
          options.exerciseTask, ValuesTypeFromName(options.exerciseValues).value_or(ValuesType::numbers), {}};
    }
    GameScene::Build(scene);
  }
  const int frames = engine.Run(*backend, platform::RunLimits{options.frames, options.seconds});
  if (capture.WantsFinal() && device != nullptr) {
    // The last frame was built but perhaps not drawn: draw its list once more.
    capture.RequestFinal();
    device->Draw(renderStage.LastDrawList());
    capture.Capture(engine.GetTime().FrameCount(), *device);
  }
  int status = engine.GetApplication().ExitCode();
  if (status == ExitStatus::Clean && capture.WriteFailed()) status = ExitStatus::Failed;
  platform::Log::Info("Stopped after " + std::to_string(frames) + " frames" +
                      (status == ExitStatus::Clean ? std::string() : ", exit status " + std::to_string(status)));
  if (fileLog) platform::Log::RemoveSink(fileLog);
  return status;
}
