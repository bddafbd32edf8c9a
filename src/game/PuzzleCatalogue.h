#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/TaskModel.h"

namespace dots {

// Reads a puzzle catalogue: a text asset holding a JSON array of category
// objects ({"category": name, "objects": [{"bg", "name", "dots"}, ...]}).
// A damaged part is skipped with one error naming the file and the problem;
// the rest is still played.
class PuzzleCatalogue {
 public:
  static constexpr std::string_view MainPath = "dots_1250x750";

  struct CategoryObject {
    std::string name;
    const nlohmann::json* object = nullptr;
  };

  // The parsed array; none (logged) when the asset is missing or is not a JSON array.
  static std::optional<nlohmann::json> Load(std::string_view path);
  // The same for a catalogue's text; `path` names it in messages.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view path);
  // The elements that are objects with a "category" text, in file order.
  static std::vector<CategoryObject> Categories(const nlohmann::json& root, std::string_view path);
  // Appends a TaskModel for each well-formed puzzle of the category object
  // (that `accept` takes, if given), in file order.
  static void AppendTasks(const CategoryObject& category, const std::string& categoryName, std::string_view path,
                          std::vector<TaskModel>& tasks,
                          const std::function<bool(const nlohmann::json& puzzle)>& accept = {});
  // The text form of element `index` of a point, as a dot reads it: a number as
  // written, a text as it is; nothing for anything else or a missing element.
  static std::string CoordinateText(const nlohmann::json& point, std::size_t index);
};

}  // namespace dots
