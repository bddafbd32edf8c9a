// The game in a web page: the engine with the browser backend, the game's
// scene, and a loop the browser drives one animation frame at a time. The
// page (web/index.html) has downloaded the resources into /assets before
// this runs. The address's query chooses what a command line would:
//   ?category=NAME&puzzle=NAME  straight to a category's puzzles (at a puzzle);  ?splash=0  no splash;
//   ?lang=de  a language other than the browser's;
//   ?test  the test mode: window.dotsTest reads the log, the audio log and
//          the page shown, what a finger can touch and the dots' places,
//          and changes a setting, for the browser tests.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "game/Application.h"
#include "game/Dot.h"
#include "game/GameTaskDrawer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/web/WebAudioDevice.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebGlRenderDevice.h"
#include "platform/backend/web/WebPreferences.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/CapturingLogSink.h"
#include "platform/log/Log.h"
#include "platform/system/SystemLanguage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "game/UICategory.h"
#include "navigation/NavigationController.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIWidget.h"
#include "scene/GameScene.h"
#include "shell/application/ApplicationBase.h"
#include "shell/splash/SplashScreenPageBase.h"
#include "shell/EntryPointBase.h"

namespace {

using namespace dots;

constexpr const char* AssetsFolder = "/assets";
constexpr const char* PreferencesKey = "dots/preferences";
constexpr std::size_t MeasuredFrames = 600;

// What the page was asked for in its address.
struct PageOptions {
  std::string category;
  std::string puzzle;
  std::string language;  // empty: the browser's
  bool splash = true;
  bool test = false;
};

// The query parameter `name` (malloc'd), or null when the address has none.
EM_JS(char*, dots_query, (const char* name), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var copy = _malloc(size);
  stringToUTF8(value, copy, size);
  return copy;
});

EM_JS(char*, dots_browser_language, (), {
  var language = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  var size = lengthBytesUTF8(language) + 1;
  var copy = _malloc(size);
  stringToUTF8(language, copy, size);
  return copy;
});

// The page (web/dots-page.js) shows these; without it, the console has them.
EM_JS(void, dots_page_notice, (const char* text), {
  var message = UTF8ToString(text);
  if (window.dotsPage) window.dotsPage.notice(message); else console.warn(message);
});

EM_JS(void, dots_page_fail, (const char* text), {
  var message = UTF8ToString(text);
  if (window.dotsPage) window.dotsPage.fail(message); else console.error(message);
});

EM_JS(void, dots_page_started, (), { if (window.dotsPage) window.dotsPage.started(); });

EM_JS(void, dots_page_ended, (), { if (window.dotsPage) window.dotsPage.ended(); });

std::optional<std::string> TakeString(char* text) {
  if (text == nullptr) return std::nullopt;
  std::string value(text);
  std::free(text);
  return value;
}

PageOptions ReadPageOptions() {
  PageOptions options;
  options.category = TakeString(dots_query("category")).value_or("");
  options.puzzle = TakeString(dots_query("puzzle")).value_or("");
  options.language = TakeString(dots_query("lang")).value_or("");
  options.splash = TakeString(dots_query("splash")).value_or("1") != "0";
  options.test = TakeString(dots_query("test")).has_value();
  return options;
}

// The one place that builds the game's scene (it speaks the browser's language: its voices and its labels).
void BuildGameScene(const PageOptions& options) {
  GameScene::Build(GameScene::Options{options.category, options.puzzle, /*autoplay=*/-1,
                                      /*quitWhenNothingToPlay=*/false, options.splash,
                                      EntryPointBase::ResourcesLoadType::Default});
}

struct WebGame {
  PageOptions options;
  std::shared_ptr<platform::CapturingLogSink> log;  // test mode only
  ui::UIRenderStage renderStage;
  platform::Engine engine;
  platform::WebBackend backend;
  platform::WebGlRenderDevice device;
  int frames = 0;
  std::deque<double> frameMs;  // test mode: what the last frames cost the page's thread
  bool firstFrameTold = false;
  bool running = true;
};

WebGame* game = nullptr;

// Ends the run with the page's message: nothing is left to carry on with.
void Fail(const std::string& text) {
  platform::Log::Error(text);
  dots_page_fail(text.c_str());
}

bool StepGuarded() {
  // The engine catches what its hooks throw; this is for what escapes it.
  try {
    return game->engine.Step(game->backend, {}, game->frames);
  } catch (const std::exception& fault) {
    Fail(std::string("The game stopped: ") + fault.what());
  } catch (...) {
    Fail("The game stopped at an unknown fault");
  }
  return false;
}

void Tick(void* /*unused*/) {
  if (game == nullptr || !game->running) return;
  if (!game->backend.FrameDue(game->engine, emscripten_get_now())) return;
  const double begun = emscripten_get_now();
  if (StepGuarded()) {
    ++game->frames;
    if (game->options.test) {
      game->frameMs.push_back(emscripten_get_now() - begun);
      if (game->frameMs.size() > MeasuredFrames) game->frameMs.pop_front();
    }
    if (!game->firstFrameTold && game->engine.FrameDrawn()) {
      game->firstFrameTold = true;
      dots_page_started();
    }
    return;
  }
  // The back key on the start page, with nothing to go back to: the game has ended.
  game->running = false;
  emscripten_cancel_main_loop();
  platform::Log::Info("Stopped after " + std::to_string(game->frames) + " frames");
  game->backend.Close();
  dots_page_ended();
}

// The page's CSS pixels of a screen point, from the top-left, as touches are given.
nlohmann::json CssPoint(platform::Vector2 screen) {
  const double ratio = game->backend.PixelRatio();
  const int height = game->engine.GetScreen().Height();
  return {{"x", screen.x / ratio}, {"y", (height - screen.y) / ratio}};
}

nlohmann::json DotPlaces() {
  nlohmann::json places = nlohmann::json::array();
  auto* drawer = game->engine.SceneRoot().GetComponentInChildren<GameTaskDrawer>();
  if (drawer == nullptr) return places;
  for (const auto& dot : drawer->PointsList) {
    if (dot.Get() == nullptr) continue;
    nlohmann::json place = CssPoint(ui::UIRoot::WorldToScreenPoint(dot->Owner().Position()));
    const ui::UILabel* label = dot->MyCaptionLabel.Get();
    place["caption"] = label != nullptr ? label->text : std::string();
    places.push_back(std::move(place));
  }
  return places;
}

// What a finger can touch now: every live collider's middle, by name (a
// category's icon as "category:" and its internal name).
nlohmann::json Targets() {
  nlohmann::json targets = nlohmann::json::object();
  for (const ui::BoxCollider* collider : ui::BoxCollider::List()) {
    const platform::SceneObject& object = collider->Owner();
    if (object.GetComponent<ui::UIWidget>() == nullptr || !object.ActiveInHierarchy()) continue;
    std::string name = object.Name();
    if (const auto* icon = object.GetComponent<UICategory>(); icon != nullptr && icon->Model != nullptr) {
      name = "category:" + icon->Model->InternalName;
    }
    targets[name] = CssPoint(ui::UIRoot::ScreenPointOf(object));
  }
  return targets;
}

// The page shown, its transition over and nothing over it (the splash takes the first touches): its
// object's name; empty while none is.
std::string ShownPage() {
  const auto* app = dynamic_cast<const ApplicationBase*>(EntryPointBase::Current.Get());
  if (app == nullptr || !app->IsStarted() || app->SplashScreen) return {};
  NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
  NavigationControl* page = controller != nullptr ? controller->ActivPage() : nullptr;
  return page != nullptr && NavigationController::IsShown(page) ? page->Owner().Name() : std::string();
}

}  // namespace

// The test mode's view of the game, as JSON; "{}" outside it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dots_test_state() {
  static std::string text;
  if (game == nullptr || !game->options.test) return "{}";
  nlohmann::json state;
  state["frames"] = game->frames;
  state["running"] = game->running;
  state["time"] = game->engine.GetTime().TimeSinceStartAsDouble();
  state["screen"] = {game->engine.GetScreen().Width(), game->engine.GetScreen().Height()};
  nlohmann::json log = nlohmann::json::array();
  for (const platform::LogEntry& entry : game->log->Entries()) {
    log.push_back({{"level", std::string(platform::LogLevelName(entry.level))}, {"text", entry.text}});
  }
  state["log"] = std::move(log);
  nlohmann::json audio = nlohmann::json::array();
  for (const platform::AudioLogEntry& entry : game->engine.GetAudio().AudioLog()) {
    audio.push_back({{"ms", entry.TimeMs},
                     {"clip", entry.Clip},
                     {"event", std::string(platform::AudioLogEventName(entry.Event))}});
  }
  state["audio"] = std::move(audio);
  if (const platform::WebAudioDevice* device = game->backend.AudioDevice()) {
    state["webAudio"] = {{"framesPlayed", device->FramesPlayed()}, {"peak", device->Peak()}};
  } else {
    state["webAudio"] = nullptr;
  }
  state["dots"] = DotPlaces();
  state["page"] = ShownPage();
  NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
  NavigationControl* shown = controller != nullptr ? controller->ActivPage() : nullptr;
  state["popups"] = shown != nullptr ? shown->OpenPopUps().size() : 0;
  state["targets"] = Targets();
  state["frameMs"] = game->frameMs;
  if (const auto& options = Application::AppOptions) {
    state["captionMode"] = static_cast<int>(options->CaptionMode());
    state["launchCount"] = options->LaunchCount();
  }
  text = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}

// The test mode's way to change a setting as the settings page would.
extern "C" EMSCRIPTEN_KEEPALIVE int dots_test_set_caption_mode(int mode) {
  if (game == nullptr || !game->options.test || !Application::AppOptions) return 0;
  if (mode < 0 || mode > static_cast<int>(OptionsProvider::EnumCaption::Numbers)) return 0;
  Application::AppOptions->SetCaptionMode(static_cast<OptionsProvider::EnumCaption>(mode));
  return 1;
}

int Start() {
  game = new WebGame();
  game->options = ReadPageOptions();
  if (game->options.test) {
    game->log = std::make_shared<platform::CapturingLogSink>();
    platform::Log::AddSink(game->log);
  }
  platform::Engine& engine = game->engine;
  engine.SetRenderStage(&game->renderStage);
  const std::string locale =
      game->options.language.empty() ? TakeString(dots_browser_language()).value_or("en") : game->options.language;
  engine.GetApplication().SetSystemLanguage(platform::SystemLanguageFromLocale(locale));
  engine.GetResources().SetRoot(AssetsFolder);
  engine.SetPreferences(platform::WebPreferences::Open(
      PreferencesKey, [](const std::string& text) { dots_page_notice(text.c_str()); }));

  std::string error;
  if (!game->backend.Open(engine, error) || !game->device.Open(error)) {
    Fail(error);
    return 0;
  }
  game->backend.SetRenderDevice(&game->device);
  game->renderStage.SetDevice(&game->device);
  if (!game->backend.PrepareAudio(error)) {
    platform::Log::Warning("No sound: " + error + "; the game goes on silently");
    dots_page_notice(("No sound: " + error + ". The game plays on silently.").c_str());
  }

  try {
    BuildGameScene(game->options);
  } catch (const std::exception& fault) {
    Fail(std::string("The game could not start: ") + fault.what());
    return 0;
  }
  // Animation frames: the browser paces them and stops them while the page is hidden.
  emscripten_set_main_loop_arg(Tick, nullptr, 0, /*simulate_infinite_loop=*/0);
  return 0;
}

int main() {
  try {
    return Start();
  } catch (const std::exception& fault) {
    Fail(std::string("The game could not start: ") + fault.what());
  } catch (...) {
    Fail("The game could not start: an unknown fault");
  }
  return 0;
}
