#pragma once

#include <cstddef>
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
  // Far above any real puzzle (tens of dots) and catalogue (tens of puzzles),
  // low enough that a hostile file cannot take the memory or the time of the
  // game: each dot becomes scene objects, each puzzle a model.
  static constexpr std::size_t MaxDotsPerPuzzle = 1000;
  static constexpr std::size_t MaxPuzzles = 10000;
  // Stepping to a category reads the catalogue again, once per empty one passed.
  static constexpr std::size_t MaxCategories = 100;

  struct CategoryObject {
    std::string name;
    const nlohmann::json* object = nullptr;
  };

  // The parsed array; none (logged) when the asset is missing or is not a JSON array.
  // Categories after the first MaxCategories and puzzles after the first
  // MaxPuzzles are dropped (logged).
  static std::optional<nlohmann::json> Load(std::string_view path);
  // The same for a catalogue's text; `path` names it in messages.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view path);
  // The elements that are objects with a "category" text, in file order.
  static std::vector<CategoryObject> Categories(const nlohmann::json& root, std::string_view path);
  // Appends a TaskModel for each well-formed puzzle of the category object
  // (that `accept` takes, if given), in file order. A puzzle of more than
  // MaxDotsPerPuzzle dots is skipped (logged).
  static void AppendTasks(const CategoryObject& category, const std::string& categoryName, std::string_view path,
                          std::vector<TaskModel>& tasks,
                          const std::function<bool(const nlohmann::json& puzzle)>& accept = {});
  // The text form of element `index` of a point, as a dot reads it: a number as
  // written, a text as it is; nothing for anything else or a missing element.
  static std::string CoordinateText(const nlohmann::json& point, std::size_t index);
};

}  // namespace dots
