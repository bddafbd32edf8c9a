#include "scene/ExerciseHost.h"

#include <array>
#include <cstdio>

#include "game/CategoriesPanel.h"
#include "game/CategoryModel.h"
#include "game/ConnectDotsPage.h"
#include "game/IExerciseHost.h"
#include "game/VanteloTasksManager.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "scene/ExitStatus.h"
#include "shell/application/ApplicationBase.h"

namespace dots {

namespace {

using JsonLine = nlohmann::ordered_json;
using Report = std::function<void(const JsonLine&)>;

constexpr std::array<const char*, 6> PositionNames = {"LeftTop",     "RightTop",   "LeftBottom",
                                                      "RightBottom", "LeftMiddle", "RightMiddle"};

std::string NameOf(Position position) {
  const auto index = static_cast<std::size_t>(position);
  return index < PositionNames.size() ? PositionNames[index] : std::to_string(static_cast<std::int32_t>(position));
}

// A name from the command line need not be UTF-8: the line still is.
std::string Text(const JsonLine& line) { return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Where the lines go: to `lines`, else standard output.
Report ReportTo(ExerciseHost::Output lines) {
  return [lines = std::move(lines)](const JsonLine& line) {
    if (lines) {
      lines(Text(line));
    } else {
      ExerciseHost::WriteLine(line);
    }
  };
}

JsonLine ErrorLine(std::string_view error, std::string_view message, int status) {
  return JsonLine{{"event", "error"}, {"error", error}, {"message", message}, {"status", status}};
}

// The host's side of the plain hooks: each call is told to the host program.
class ReportedHooks final : public IExerciseHost {
 public:
  ReportedHooks(Report report, JsonLine completion) : _report(std::move(report)), _completion(std::move(completion)) {}

  void InitRepeatAssignmentButton(std::function<void()> /*action*/, platform::SceneObject* /*scene*/,
                                  Position buttonPosition) override {
    _report(JsonLine{{"event", "InitRepeatAssignmentButton"}, {"position", NameOf(buttonPosition)}});
  }
  void InitHomeButton(platform::SceneObject* /*scene*/, Position buttonPosition) override {
    _report(JsonLine{{"event", "InitHomeButton"}, {"position", NameOf(buttonPosition)}});
  }
  void CompleteExercise() override { _report(_completion); }

 private:
  Report _report;
  JsonLine _completion;
};

// The exercise's manager as the host gives it: OnGameFinish is heard before it goes on to CompleteExercise.
class ReportedTasksManager final : public VanteloTasksManager {
 public:
  explicit ReportedTasksManager(Report report) : _report(std::move(report)) {}

  void OnGameFinish() override {
    _report(JsonLine{{"event", "OnGameFinish"}});
    VanteloTasksManager::OnGameFinish();
  }

 private:
  Report _report;
};

}  // namespace

ExerciseHost& ExerciseHost::Attach(ApplicationBase& app, ConnectDotsPage& page, std::string task, ValuesType values,
                                   Output lines) {
  auto* host = app.Owner().AddComponent<ExerciseHost>();
  host->Task = std::move(task);
  host->Values = values;
  host->App = &app;
  host->PuzzlePage = &page;
  host->Lines = std::move(lines);
  host->Starter->PrepareApp(app);
  // The host's exercise shows no advertising of the game's, and no way into the game's other categories.
  app.ShowPromotion = false;
  app.ShowVanteloPromo = false;
  if (CategoriesPanel* panel = page.CategoriesPanel.Get()) {
    platform::SceneObject* space = panel->Owner().Parent();
    platform::Object::Destroy(space != nullptr && space != &page.Owner() ? space : &panel->Owner());
    page.CategoriesPanel = nullptr;
  }
  return *host;
}

void ExerciseHost::WriteLine(const nlohmann::ordered_json& line) {
  static bool failureTold = false;
  const bool written = std::fputs((Text(line) + "\n").c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written && !failureTold) {
    failureTold = true;  // a host that stopped reading hears nothing more; the exercise goes on
    platform::Log::Warning("ExerciseHost: the host's report cannot be written (its reader has gone)");
  }
}

void ExerciseHost::ReportError(std::string_view error, std::string_view message, int status) {
  WriteLine(ErrorLine(error, message, status));
}

void ExerciseHost::Awake() {
  const Report report = ReportTo(Lines);
  const std::string values(ValuesTypeName(Values));
  auto manager = std::make_shared<ReportedTasksManager>(report);
  manager->Task = Task;
  manager->Values = Values;

  const std::optional<std::string> category = VanteloTasksManager::GetCategoryByTask(Task);
  if (!category) {
    Refuse(UnknownTask, "the exercise catalogue " + std::string(VanteloTasksManager::JsonPath) +
                            " has no puzzle named \"" + Task + "\"");
    return;
  }
  const std::shared_ptr<CategoryModel> model = manager->GetCategory({});
  if (model == nullptr) {
    Refuse(UnknownCategory, "the exercise \"" + Task + "\" is in the category \"" + *category +
                                "\", which the game's catalogue does not have");
    return;
  }
  if (manager->GetTasks(*model).empty()) {
    Refuse(UnplayableTask, "the exercise \"" + Task + "\" of the category \"" + *category +
                               "\" is damaged in the exercise catalogue and cannot be played");
    return;
  }

  const nlohmann::json parameters{{"values", values}};
  Starter->StartModule(AppName, Task, parameters);
  report(JsonLine{{"event", "StartModule"},
                  {"app", AppName},
                  {"exercise", Task},
                  {"parameters", parameters},
                  {"bundles", Starter->GetModuleBundles(AppName, Task, parameters)}});
  manager->Host = std::make_shared<ReportedHooks>(
      report, JsonLine{{"event", "CompleteExercise"}, {"exercise", Task}, {"category", *category}, {"values", values}});
  ConnectDotsPage* page = PuzzlePage.Get();
  ApplicationBase* app = App.Get();
  if (page != nullptr) page->SetTasksManager(manager);
  // Straight to the exercise: the page is where the app starts, and back from it leaves the exercise.
  if (page != nullptr && app != nullptr) app->StartPage = page;
  _category = *category;
  _started = true;
  platform::Log::Info("Exercise: " + Task + " (" + *category + ") with " + values);
}

void ExerciseHost::Refuse(const char* error, const std::string& message) {
  platform::Log::Error("Exercise: " + message);
  ReportTo(Lines)(ErrorLine(error, message, ExitStatus::BadStart));
  // Before the first frame: nothing of the game is shown.
  platform::Application::Current().Quit(ExitStatus::BadStart);
}

}  // namespace dots
