#pragma once

#include "game/ModuleStarterBase.h"

namespace dots {

// The dots game as a host app's module: it reads its exercises from the
// resource store it already has, so it asks for no bundles.
class ModuleStarter final : public ModuleStarterBase {
 public:
  std::vector<std::string> GetModuleBundles(const std::string& /*appName*/, const std::string& /*exerciseName*/,
                                            const nlohmann::json& /*parameters*/) override {
    return {};
  }
};

}  // namespace dots
