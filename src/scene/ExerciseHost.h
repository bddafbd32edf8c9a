#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/ModuleStarter.h"
#include "game/ValuesType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace dots {

class ApplicationBase;
class ConnectDotsPage;

// The host learning app's part, played by the game itself (`dots --exercise`)
// so that a host program can drive one exercise and read its result. Before
// the entry object starts it prepares the app (PrepareApp: no splash, no
// loading page; and none of the game's promotions or category panel in the
// host's exercise). As the entry object wakes, when its loader can read the
// catalogues, it checks the exercise, starts the module and hands the puzzle
// page a VanteloTasksManager; the app then starts on that page. Each hook the
// game calls on its host, and a refused exercise, is one JSON line:
//   {"event": "StartModule", "app": "dots", "exercise": TASK, "parameters": {"values": KIND}, "bundles": []}
//   {"event": "InitHomeButton", "position": "LeftTop"}
//   {"event": "OnGameFinish"}
//   {"event": "CompleteExercise", "exercise": TASK, "category": CATEGORY, "values": KIND}
//   {"event": "error", "error": KIND, "message": TEXT, "status": 2}
class ExerciseHost : public platform::Component {
 public:
  static constexpr const char* AppName = "dots";  // the module's name for the host
  // The "error" of a refused exercise.
  static constexpr const char* UnknownTask = "unknown_task";          // no puzzle of the exercise catalogue
  static constexpr const char* UnknownCategory = "unknown_category";  // its category is not the game's
  static constexpr const char* UnplayableTask = "unplayable_task";    // its entry is damaged

  using Output = std::function<void(const std::string& line)>;

  std::string Task;
  ValuesType Values = ValuesType::numbers;
  platform::Ref<ApplicationBase> App;
  platform::Ref<ConnectDotsPage> PuzzlePage;
  std::shared_ptr<ModuleStarterBase> Starter = std::make_shared<ModuleStarter>();
  Output Lines;  // each JSON line, without its newline; empty: standard output

  // Adds the host beside the entry object, which must not have woken yet, and prepares the app.
  static ExerciseHost& Attach(ApplicationBase& app, ConnectDotsPage& page, std::string task, ValuesType values,
                              Output lines = {});
  // One line on standard output, flushed at once, for a host reading as the game runs.
  static void WriteLine(const nlohmann::ordered_json& line);
  // {"event": "error", ...} on standard output (a run refused before its scene).
  static void ReportError(std::string_view error, std::string_view message, int status);

  // The exercise was found, the module started and the page has its manager.
  bool Started() const { return _started; }
  // The game's category that holds the exercise; empty until it has started.
  const std::string& Category() const { return _category; }

 protected:
  void Awake() override;

 private:
  void Refuse(const char* error, const std::string& message);

  bool _started = false;
  std::string _category;
};

}  // namespace dots
