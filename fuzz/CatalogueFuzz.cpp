// libFuzzer target: any text given as a puzzle catalogue must give puzzles,
// fewer puzzles or a logged refusal, and every dot of every puzzle must read
// as a position or as unreachable: never a crash, an overrun or a hang. What
// it gives stays within the reader's limits: nesting, dots and puzzles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/DotModel.h"
#include "game/PuzzleCatalogue.h"
#include "platform/log/Log.h"
#include "resources/JsonReader.h"

namespace {

// How deep `value` nests, walked with a stack of our own so that the check
// cannot itself overflow on what it is looking for.
int Depth(const nlohmann::json& value) {
  int deepest = 0;
  std::vector<std::pair<const nlohmann::json*, int>> pending = {{&value, 0}};
  while (!pending.empty()) {
    const auto [current, depth] = pending.back();
    pending.pop_back();
    if (!current->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const nlohmann::json& child : *current) pending.emplace_back(&child, depth + 1);
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dots::platform::Log::SetStandardErrorEnabled(false);  // one error per damaged part would drown the fuzzer
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dots;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto root = PuzzleCatalogue::Parse(text, "fuzz");
  if (!root) return 0;
  if (Depth(*root) > JsonReader::MaxDepth) __builtin_trap();
  std::vector<TaskModel> tasks;
  for (const auto& category : PuzzleCatalogue::Categories(*root, "fuzz")) {
    PuzzleCatalogue::AppendTasks(category, category.name, "fuzz", tasks);
  }
  if (tasks.size() > PuzzleCatalogue::MaxPuzzles) __builtin_trap();
  const std::vector<TaskModel> copies = tasks;  // as the puzzle list is handed on
  for (const TaskModel& task : copies) {
    if (!task.Dots.is_array() || task.Dots.size() > PuzzleCatalogue::MaxDotsPerPuzzle) __builtin_trap();
    std::int32_t index = 0;
    for (const auto& point : task.Dots) {
      const DotModel dot(PuzzleCatalogue::CoordinateText(point, 0), PuzzleCatalogue::CoordinateText(point, 1), index++,
                         "1");
      if (!std::isfinite(dot.X) || !std::isfinite(dot.Y)) __builtin_trap();
      if ((dot.X == DotModel::Unreachable) != (dot.Y == DotModel::Unreachable)) __builtin_trap();
    }
  }
  return 0;
}
