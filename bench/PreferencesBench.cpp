// A preference save as the settings store does it: two entries set and one
// durable Save, on a real file. The budget is a few milliseconds at p99.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/sqlite/SqlitePreferences.h"

namespace {

using dots::platform::SqlitePreferences;

// Nearest-rank percentile of sorted samples.
double Percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void PreferenceSave(benchmark::State& state) {
  std::string folderName = (std::filesystem::temp_directory_path() / "dots-prefs-bench-XXXXXX").string();
  if (mkdtemp(folderName.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = folderName;
  auto store = SqlitePreferences::Open(folder / "preferences.sqlite3");
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int round = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Values change every round, so every Save really writes.
    store->SetInt("SoundVolume", round % 11);
    store->SetString("Language", round % 2 == 0 ? "English" : "Deutsch");
    if (!store->Save()) state.SkipWithError("Save failed");
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    ++round;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = micros.empty() ? 0 : micros.back();
  store.reset();
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(PreferenceSave)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
