#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/CategoryModel.h"
#include "game/ICaptionStrategy.h"
#include "game/OptionsProvider.h"
#include "game/TaskModel.h"
#include "game/TasksManagerBase.h"

namespace dots {

// The stand-alone game's puzzles: the categories of the catalogue, their
// puzzles (read afresh at every call) and the captions the options ask for.
class DotsTasksManager : public TasksManagerBase {
 public:
  // The first category with that internal name; none when there is none.
  virtual std::shared_ptr<CategoryModel> GetCategory(std::string_view argument);
  // Every puzzle of every category object with the category's name, in file order.
  virtual std::vector<TaskModel> GetTasks(const CategoryModel& category);
  virtual std::shared_ptr<ICaptionStrategy> GetValuesType(const OptionsProvider& options);

 protected:
  static std::vector<TaskModel> GetGameTasksFromJson(std::string_view path, const CategoryModel& category);
};

}  // namespace dots
