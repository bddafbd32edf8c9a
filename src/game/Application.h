#pragma once

#include <memory>

#include "game/OptionsProvider.h"
#include "shell/application/ApplicationBase.h"

namespace dots {

// The game's entry object: creates the sound player and the game options and
// publishes them before the framework's start-up runs.
class Application final : public ApplicationBase {
 public:
  static constexpr const char* SoundsPath = "Sounds/";

  // The same object as Options, typed as the game's options.
  static std::shared_ptr<OptionsProvider> AppOptions;

 protected:
  void Awake() override;
};

}  // namespace dots
