// libFuzzer target: any text given as a puzzle catalogue must give puzzles,
// fewer puzzles or a logged refusal, and every dot of every puzzle must read
// as a position or as unreachable: never a crash, an overrun or a hang.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/DotModel.h"
#include "game/PuzzleCatalogue.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dots::platform::Log::SetStandardErrorEnabled(false);  // one error per damaged part would drown the fuzzer
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dots;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto root = PuzzleCatalogue::Parse(text, "fuzz");
  if (!root) return 0;
  std::vector<TaskModel> tasks;
  for (const auto& category : PuzzleCatalogue::Categories(*root, "fuzz")) {
    PuzzleCatalogue::AppendTasks(category, category.name, "fuzz", tasks);
  }
  for (const TaskModel& task : tasks) {
    if (!task.Dots.is_array()) __builtin_trap();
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
