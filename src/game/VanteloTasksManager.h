#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/DotsTasksManager.h"
#include "game/ValuesType.h"

namespace dots {

// The task manager of a host app's exercise: one puzzle, named by Task, from
// the exercise catalogue, with the captions Values asks for, in the category
// of the game's catalogue that holds it. The page's next, previous and home
// buttons give way to the host's own.
class VanteloTasksManager : public DotsTasksManager {
 public:
  static constexpr std::string_view JsonPath = "VanteloDotsJson/vantelo_dots_1250x751";

  ValuesType Values = ValuesType::numbers;
  std::string Task;  // matched against the puzzles' "name"

  // The argument is not read: the category is Task's.
  std::shared_ptr<CategoryModel> GetCategory(std::string_view argument) override;
  // The exercise catalogue's puzzles named Task in that category, in file order.
  std::vector<TaskModel> GetTasks(const CategoryModel& category) override;
  // The captions by Values; numbers take the options' sequence.
  std::shared_ptr<ICaptionStrategy> GetValuesType(const OptionsProvider& options) override;
  // Hides every button given, then lets the host place its home button.
  void SetNavigationButtons(const std::vector<platform::SceneObject*>& buttons, platform::SceneObject* scene,
                            Position homeButtonPosition) override;
  void OnGameFinish() override;

  // The "category" of the first category object of the exercise catalogue
  // that holds a puzzle named `task`; none when no puzzle has that name.
  static std::optional<std::string> GetCategoryByTask(std::string_view task);
};

}  // namespace dots
