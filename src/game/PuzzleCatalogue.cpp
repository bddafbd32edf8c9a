/*
 * Turns the text of a puzzle catalogue into task models in steps, logging what it has to leave
 * out. Load() fetches the asset and hands its text to Parse(), which checks the top level and
 * trims the array to the limits. Categories() then lists the usable categories of that array, and
 * AppendTasks() makes the models of one of them. The listed categories point into the parsed
 * array, so it must stay alive and unchanged until the last AppendTasks() call; the models
 * themselves hold copies.
 */
#include "game/PuzzleCatalogue.h"

#include <algorithm>

#include "platform/assets/TextAsset.h"
#include "platform/log/Log.h"
#include "resources/JsonReader.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/EntryPointBase.h"

namespace dots {

namespace {

void Problem(std::string_view path, const std::string& what) {
  platform::Log::Error("Puzzle catalogue " + std::string(path) + ": " + what);
}

// False for a missing key, for a value of another type and for an object that is no JSON object;
// an empty text counts as text.
bool HasText(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string();
}

// The "objects" array of a category that Categories() and AppendTasks() read, or null.
nlohmann::json* PuzzleArray(nlohmann::json& category) {
  if (!category.is_object() || !HasText(category, "category")) return nullptr;
  const auto objects = category.find("objects");
  return objects != category.end() && objects->is_array() ? &*objects : nullptr;
}

// Drops the categories after the first MaxCategories and the puzzles after
// the first MaxPuzzles, so that no later step holds more.
void KeepLimits(nlohmann::json& root, std::string_view path) {
  // Exactly MaxCategories is still allowed. This cut comes before the puzzles are counted, so
  // those of dropped categories do not use up the puzzle limit.
  if (root.size() > PuzzleCatalogue::MaxCategories) {
    Problem(path, "it holds " + std::to_string(root.size()) + " categories, more than the " +
                      std::to_string(PuzzleCatalogue::MaxCategories) + " a catalogue may have; only the first " +
                      std::to_string(PuzzleCatalogue::MaxCategories) + " are played");
    root.erase(root.begin() + static_cast<std::ptrdiff_t>(PuzzleCatalogue::MaxCategories), root.end());
  }
  // Counts array elements as they stand; malformed puzzles, which AppendTasks() skips later, count
  // too.
  std::size_t total = 0;
  for (nlohmann::json& category : root) {
    if (nlohmann::json* objects = PuzzleArray(category)) total += objects->size();
  }
  if (total <= PuzzleCatalogue::MaxPuzzles) return;
  Problem(path, "it holds " + std::to_string(total) + " puzzles, more than the " +
                    std::to_string(PuzzleCatalogue::MaxPuzzles) + " a catalogue may have; only the first " +
                    std::to_string(PuzzleCatalogue::MaxPuzzles) + " are played");
  std::size_t kept = 0;
  for (nlohmann::json& category : root) {
    nlohmann::json* objects = PuzzleArray(category);
    if (objects == nullptr) continue;
    // The subtraction cannot wrap, as kept never exceeds MaxPuzzles. Categories of 6000, 5000 and
    // 200 puzzles keep 6000, 4000 and 0; the last one stays in the catalogue with an empty array.
    const std::size_t keep = std::min(objects->size(), PuzzleCatalogue::MaxPuzzles - kept);
    objects->erase(objects->begin() + static_cast<std::ptrdiff_t>(keep), objects->end());
    kept += keep;
  }
}

}  // namespace

std::optional<nlohmann::json> PuzzleCatalogue::Load(std::string_view path) {
  ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
  std::shared_ptr<platform::TextAsset> asset = loader != nullptr ? loader->Load<platform::TextAsset>(path) : nullptr;
  if (asset == nullptr) {
    Problem(path, "not found or not readable; there are no puzzles");
    return std::nullopt;
  }
  auto root = Parse(asset->Text(), path);
  // Only after Parse(), which reads the asset's text through a view. The loader cannot be null
  // here, since without one the asset would be null and the function would have returned.
  loader->Unload(asset);
  return root;
}

std::optional<nlohmann::json> PuzzleCatalogue::Parse(std::string_view text, std::string_view path) {
  JsonReader::Result parsed = JsonReader::Parse(text);
  if (parsed.value.is_discarded()) {
    Problem(path, "not valid JSON; there are no puzzles");
    return std::nullopt;
  }
  // A cut is only reported: what was read is still used if it is an array.
  if (parsed.cut) Problem(path, JsonReader::CutProblem());
  if (!parsed.value.is_array()) {
    Problem(path, "the top level is not an array of categories; there are no puzzles");
    return std::nullopt;
  }
  KeepLimits(parsed.value, path);
  // The move is spelled out because a member of a local is not moved implicitly; without it the
  // whole catalogue would be copied.
  return std::move(parsed.value);
}

std::vector<PuzzleCatalogue::CategoryObject> PuzzleCatalogue::Categories(const nlohmann::json& root,
                                                                         std::string_view path) {
  std::vector<CategoryObject> categories;
  // Relies on root being an array, which Parse() has made sure of. The index in the message is the
  // position in the file's array, counted from 0 with skipped elements included.
  for (std::size_t i = 0; i < root.size(); ++i) {
    const nlohmann::json& element = root[i];
    if (!element.is_object() || !HasText(element, "category")) {
      Problem(path, "category " + std::to_string(i) + " is not an object with a \"category\" text; skipped");
      continue;
    }
    categories.push_back({element["category"].get<std::string>(), &element});
  }
  return categories;
}

void PuzzleCatalogue::AppendTasks(const CategoryObject& category, const std::string& categoryName,
                                  std::string_view path, std::vector<TaskModel>& tasks,
                                  const std::function<bool(const nlohmann::json&)>& accept) {
  const auto objects = category.object->find("objects");
  if (objects == category.object->end() || !objects->is_array()) {
    Problem(path, "category \"" + category.name + "\" has no \"objects\" array; it has no puzzles");
    return;
  }
  for (std::size_t i = 0; i < objects->size(); ++i) {
    const nlohmann::json& puzzle = (*objects)[i];
    // The order matters: reading a missing key of a const JSON object with [] is undefined, so
    // contains() must come before puzzle["dots"].
    const bool wellFormed = puzzle.is_object() && HasText(puzzle, "bg") && HasText(puzzle, "name") &&
                            puzzle.contains("dots") && puzzle["dots"].is_array();
    if (!wellFormed) {
      Problem(path, "puzzle " + std::to_string(i) + " of \"" + category.name +
                        "\" needs \"bg\" and \"name\" texts and a \"dots\" array; skipped");
      continue;
    }
    // A puzzle of 1000 dots is taken, one of 1001 is skipped whole rather than shortened.
    if (const std::size_t dots = puzzle["dots"].size(); dots > MaxDotsPerPuzzle) {
      Problem(path, "puzzle " + std::to_string(i) + " of \"" + category.name + "\" has " + std::to_string(dots) +
                        " dots, more than the " + std::to_string(MaxDotsPerPuzzle) + " a puzzle may have; skipped");
      continue;
    }
    // Asked only about well-formed puzzles, so accept may read "bg", "name" and "dots" unchecked.
    // A refusal is not logged.
    if (accept && !accept(puzzle)) continue;
    // The model gets the caller's categoryName, which may differ from the catalogue's own name
    // used in the messages. TaskModel takes background, category, thing, in that order.
    tasks.emplace_back(puzzle["bg"].get<std::string>(), categoryName, puzzle["name"].get<std::string>(),
                       puzzle["dots"]);
  }
}

std::string PuzzleCatalogue::CoordinateText(const nlohmann::json& point, std::size_t index) {
  // For the point [12, "7.5"], index 0 gives "12", index 1 gives "7.5" and index 2 an empty text.
  if (!point.is_array() || index >= point.size()) return {};
  const nlohmann::json& value = point[index];
  if (value.is_number()) return value.dump();
  if (value.is_string()) return value.get<std::string>();
  return {};
}

}  // namespace dots
