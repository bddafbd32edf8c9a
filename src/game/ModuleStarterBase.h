#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace dots {

class EntryPointBase;

// How a host learning app starts the game as one of its modules: the bundles
// it must load for an exercise, the app prepared before its start-up, the
// exercise started. Each game brings its own (ModuleStarter).
class ModuleStarterBase {
 public:
  virtual ~ModuleStarterBase() = default;

  // `parameters`: a JSON object of the host's.
  virtual void StartModule(const std::string& /*appName*/, const std::string& /*exerciseName*/,
                           const nlohmann::json& /*parameters*/) {}
  // The names of the packed asset bundles the exercise needs.
  virtual std::vector<std::string> GetModuleBundles(const std::string& appName, const std::string& exerciseName,
                                                    const nlohmann::json& parameters) = 0;
  // The host shows its own start: no splash screen, no loading page. Only
  // before the entry object's start-up does this take effect.
  virtual void PrepareApp(EntryPointBase& entryPointBase);
};

}  // namespace dots
