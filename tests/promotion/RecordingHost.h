/*
 * Stands in for the host activity in tests, keeping every call in order and replying with prepared
 * values. A test fills `answers`, `apiLevel` and `stats` first, runs the code that talks to the
 * host, then inspects `calls` or the ids drawn from them.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/host/HostActivity.h"

namespace dots::promotion::testing {

// A host activity that notes every call and answers from `answers`.
class RecordingHost final : public platform::HostActivity {
 public:
  struct Made {
    std::string method;
    std::vector<platform::HostValue> arguments;
  };

  std::vector<Made> calls;
  // The transparent comparison lets Call look up a string_view directly.
  std::map<std::string, platform::HostValue, std::less<>> answers;
  std::int32_t apiLevel = 30;
  std::optional<platform::FileSystemStats> stats;

  platform::HostValue Call(std::string_view method, const std::vector<platform::HostValue>& arguments) override {
    // Noted before the lookup, so calls without an answer are recorded too.
    calls.push_back({std::string(method), arguments});
    const auto found = answers.find(method);
    return found != answers.end() ? found->second : platform::HostValue();
  }
  std::int32_t ApiLevel() const override { return apiLevel; }
  std::optional<platform::FileSystemStats> PersistentDataStats() const override { return stats; }

  // The package ids the store methods were asked to open, in order.
  std::vector<std::string> StorePages() const {
    std::vector<std::string> pages;
    for (const Made& call : calls) {
      if (call.method.starts_with("openAppIn") && !call.arguments.empty()) {
        // A first argument that is not a string is skipped.
        if (const auto* id = std::get_if<std::string>(&call.arguments.front())) pages.push_back(*id);
      }
    }
    return pages;
  }
};

}  // namespace dots::promotion::testing
