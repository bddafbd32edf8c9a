#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace dots {

// One puzzle of the catalogue. Its dots stay as read (a JSON array) until the
// puzzle is drawn.
struct TaskModel {
  TaskModel(std::string backgroundName, std::string categoryName, std::string thingName, nlohmann::json dots)
      : BackgroundName(std::move(backgroundName)),
        ThingName(std::move(thingName)),
        CategoryName(std::move(categoryName)),
        Dots(std::move(dots)) {}

  std::string BackgroundName;
  std::string ThingName;
  std::string CategoryName;
  nlohmann::json Dots;
};

}  // namespace dots
