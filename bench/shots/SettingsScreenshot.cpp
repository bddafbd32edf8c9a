// Draws the parents' settings page headless and writes it as a PNG, the way
// the game shows it on a fresh install (every option at its default):
//   settings_screenshot [--language CODE] [--size WxH] [--captions letters] FILE.png
// docs/settings-en.png and docs/settings-de.png are made with --size 1280x800.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "game/Application.h"
#include "game/OptionsProvider.h"
#include "game/SettingsPage.h"
#include "platform/backend/sdl/OffscreenRenderDevice.h"
#include "platform/core/Application.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/FrameCapture.h"
#include "platform/system/SystemLanguage.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "scene/EntryTemplates.h"
#include "scene/SettingsPageTemplate.h"
#include "settings/localizer/GameLanguages.h"

namespace {

using namespace dots;

constexpr double FrameSeconds = 1.0 / 60.0;
// Past the page's one-second load wait, with the list laid out and drawn.
constexpr int Frames = 90;

int Usage(const char* problem) {
  std::fprintf(stderr,
               "settings_screenshot: %s\nusage: settings_screenshot [--language CODE] [--size WxH] "
               "[--captions letters] FILE.png\n",
               problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string language = "en";
  int width = 1280;
  int height = 800;
  bool letters = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--language" && i + 1 < argc) {
      language = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 64 || height < 64 || width > 4096 ||
          height > 4096) {
        return Usage("--size takes WxH, each from 64 to 4096");
      }
    } else if (arg == "--captions" && i + 1 < argc && std::string_view(argv[i + 1]) == "letters") {
      letters = true;
      ++i;
    } else if (!arg.starts_with("--") && file.empty()) {
      file = arg;
    } else {
      return Usage(("unknown argument '" + std::string(arg) + "'").c_str());
    }
  }
  if (file.empty()) return Usage("no output file");

  platform::FrameCapture capture(platform::FrameCapture::Options{file, {}, 1});
  if (std::string error; !capture.CheckWritable(error)) return Usage(error.c_str());
  platform::OffscreenRenderDevice device(width, height);
  ui::UIRenderStage stage;
  platform::Engine engine;
  engine.SetRenderStage(&stage);
  engine.GetScreen().SetSize(width, height);
  engine.GetResources().SetRoot(DOTS_ASSETS_DIR);
  engine.GetApplication().SetSystemLanguage(platform::SystemLanguageFromLocale(language));
  stage.SetDevice(&device);
  stage.SetShouldDraw([&capture](int frame) { return capture.WantsFrame(frame); });
  stage.SetAfterDraw([&capture](int frame, platform::RenderDevice& drawn) {
    if (capture.WantsFrame(frame)) capture.Capture(frame, drawn);
  });

  // The game's entry object with the settings page as the page it starts on.
  platform::SceneObject* root = platform::SceneObject::Create("Dots");
  root->SetActive(false);
  auto* app = root->AddComponent<Application>();
  EntryTemplates::Fill(*app);
  app->NewsNotify = false;
  root->AddComponent<ui::UIRoot>();
  root->AddComponent<ui::UICamera>();
  app->StartPage = SettingsPageTemplate::Build(*root, *app);
  root->SetActive(true);
  GameLanguages::Attach(*root);
  if (letters) Application::AppOptions->SetCaptionMode(OptionsProvider::EnumCaption::UpperCase);

  for (int frame = 1; frame <= Frames; ++frame) {
    if (frame == Frames) capture.RequestFinal();
    engine.Frame(FrameSeconds);
  }
  engine.SetRenderStage(nullptr);
  if (capture.WantsFinal() || capture.WriteFailed()) {
    std::fprintf(stderr, "settings_screenshot: %s was not written\n", file.c_str());
    return 1;
  }
  return 0;
}
