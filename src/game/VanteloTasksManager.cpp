/*
 * Finds one puzzle by name in the exercise catalogue and turns it into the category, tasks and
 * captions the game runs on. Task drives both lookups: GetCategory maps it to a category name and
 * then to the game's CategoryModel, and GetTasks takes such a model and picks the puzzles named
 * Task from that category. Each lookup asks PuzzleCatalogue for the data itself and keeps no
 * result, so Task must be set before the first and stay the same between them.
 */
#include "game/VanteloTasksManager.h"

#include "game/EnumSequenceExtensions.h"
#include "game/LettersCaptionStrategy.h"
#include "game/NumbersBy10CaptionStrategy.h"
#include "game/NumbersCaptionStrategy.h"
#include "game/NumbersReversedCaptionStrategy.h"
#include "game/PuzzleCatalogue.h"
#include "platform/core/SceneObject.h"

namespace dots {

namespace {

// An entry that is not an object, or whose name is absent or not a string, just does not match.
// The is_string test must come before get_ref, which throws on a value of another type.
bool Named(const nlohmann::json& puzzle, std::string_view name) {
  if (!puzzle.is_object()) return false;
  const auto found = puzzle.find("name");
  return found != puzzle.end() && found->is_string() && found->get_ref<const std::string&>() == name;
}

}  // namespace

std::optional<std::string> VanteloTasksManager::GetCategoryByTask(std::string_view task) {
  const auto root = PuzzleCatalogue::Load(JsonPath);
  if (!root) return std::nullopt;
  for (const auto& category : PuzzleCatalogue::Categories(*root, JsonPath)) {
    const auto objects = category.object->find("objects");
    // A category without an array of objects is passed over, and the search goes on with the next.
    if (objects == category.object->end() || !objects->is_array()) continue;
    for (const nlohmann::json& puzzle : *objects) {
      if (Named(puzzle, task)) return category.name;
    }
  }
  return std::nullopt;
}

std::shared_ptr<CategoryModel> VanteloTasksManager::GetCategory(std::string_view /*argument*/) {
  const std::optional<std::string> name = GetCategoryByTask(Task);
  if (!name) return nullptr;
  // The catalogue gives only a name; the result is the game's own model with that InternalName, or
  // null when the game has none.
  for (const auto& category : CategoryModel::Categories()) {
    if (category->InternalName == *name) return category;
  }
  return nullptr;
}

std::vector<TaskModel> VanteloTasksManager::GetTasks(const CategoryModel& category) {
  std::vector<TaskModel> tasks;
  const auto root = PuzzleCatalogue::Load(JsonPath);
  if (!root) return tasks;
  for (const auto& object : PuzzleCatalogue::Categories(*root, JsonPath)) {
    // There is no break after a match, so catalogue entries that share a category name all add
    // their tasks.
    if (object.name != category.InternalName) continue;
    PuzzleCatalogue::AppendTasks(object, category.InternalName, JsonPath, tasks,
                                 [this](const nlohmann::json& puzzle) { return Named(puzzle, Task); });
  }
  return tasks;
}

std::shared_ptr<ICaptionStrategy> VanteloTasksManager::GetValuesType(const OptionsProvider& options) {
  const auto sequence = options.SequenceMode();
  const std::int32_t offset = EnumSequenceExtensions::GetOffset(sequence);
  const std::int32_t step = EnumSequenceExtensions::GetStep(sequence);
  // In the letter cases the first flag is set for the upper-case kinds and the second for the
  // letter-sound kinds; plain letters sets neither.
  switch (Values) {
    case ValuesType::letters:
      return std::make_shared<LettersCaptionStrategy>(false, false);
    case ValuesType::letters_UpperCase_LetterName:
      return std::make_shared<LettersCaptionStrategy>(true, false);
    case ValuesType::letters_UpperCase_LetterSound:
      return std::make_shared<LettersCaptionStrategy>(true, true);
    case ValuesType::letters_LowerCase_LetterSound:
      return std::make_shared<LettersCaptionStrategy>(false, true);
    case ValuesType::numbers_reversed:
      return std::make_shared<NumbersReversedCaptionStrategy>(offset, step);
    case ValuesType::numbers_count_by_10:
      // The step is fixed at 10, so of the options' sequence only the offset counts here.
      return std::make_shared<NumbersBy10CaptionStrategy>(offset, 10);
    default:  // numbers, and any value outside the enumeration
      return std::make_shared<NumbersCaptionStrategy>(offset, step);
  }
}

void VanteloTasksManager::SetNavigationButtons(const std::vector<platform::SceneObject*>& buttons,
                                               platform::SceneObject* scene, Position homeButtonPosition) {
  for (platform::SceneObject* button : buttons) {
    if (button != nullptr) button->SetActive(false);
  }
  InitHomeButton(scene, homeButtonPosition);
}

void VanteloTasksManager::OnGameFinish() { CompleteExercise(); }

}  // namespace dots
