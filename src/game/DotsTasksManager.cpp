/*
 * Looks up the stand-alone game's categories, loads their puzzles and picks the caption strategy.
 * GetTasks passes the main catalogue path to GetGameTasksFromJson, which keeps no state between
 * calls. GetValuesType depends only on the options it is given.
 */
#include "game/DotsTasksManager.h"

#include "game/EnumSequenceExtensions.h"
#include "game/LettersCaptionStrategy.h"
#include "game/NumbersCaptionStrategy.h"
#include "game/PuzzleCatalogue.h"

namespace dots {

std::shared_ptr<CategoryModel> DotsTasksManager::GetCategory(std::string_view argument) {
  for (const auto& category : CategoryModel::Categories()) {
    if (category->InternalName == argument) return category;
  }
  return nullptr;
}

std::vector<TaskModel> DotsTasksManager::GetTasks(const CategoryModel& category) {
  return GetGameTasksFromJson(PuzzleCatalogue::MainPath, category);
}

std::vector<TaskModel> DotsTasksManager::GetGameTasksFromJson(std::string_view path, const CategoryModel& category) {
  std::vector<TaskModel> tasks;
  const auto root = PuzzleCatalogue::Load(path);
  // A catalogue that fails to load gives an empty list, which callers cannot tell from a category
  // without puzzles.
  if (!root) return tasks;
  for (const auto& object : PuzzleCatalogue::Categories(*root, path)) {
    if (object.name == category.InternalName) PuzzleCatalogue::AppendTasks(object, category.InternalName, path, tasks);
  }
  return tasks;
}

std::shared_ptr<ICaptionStrategy> DotsTasksManager::GetValuesType(const OptionsProvider& options) {
  switch (options.CaptionMode()) {
    case OptionsProvider::EnumCaption::UpperCase:
      // The second argument turns letter sounds off, so the sound name is the lower-case letter
      // itself.
      return std::make_shared<LettersCaptionStrategy>(true, false);
    case OptionsProvider::EnumCaption::LowerCase:
      return std::make_shared<LettersCaptionStrategy>(false, false);
    // Any other caption mode means numbers: an Even sequence starts at 2 with step 2, Odd at 1
    // with step 2.
    default: {
      const auto sequence = options.SequenceMode();
      return std::make_shared<NumbersCaptionStrategy>(EnumSequenceExtensions::GetOffset(sequence),
                                                      EnumSequenceExtensions::GetStep(sequence));
    }
  }
}

}  // namespace dots
