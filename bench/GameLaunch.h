#pragma once

#include <string>

#include "game/ConnectDotsPage.h"
#include "navigation/NavigationController.h"
#include "platform/engine/Engine.h"
#include "scene/GameScene.h"

namespace dots::bench {

// The game launched straight into a category (and puzzle), stepped until the
// puzzle page is shown and takes touches; null when it never is.
inline ConnectDotsPage* LaunchIntoPuzzle(platform::Engine& engine, const std::string& category,
                                         const std::string& puzzle = {}) {
  ConnectDotsPage* page = GameScene::Build({category, puzzle, -1}).puzzle;
  for (int frame = 0; frame < 600 && !NavigationController::IsShown(page); ++frame) engine.Frame(1.0 / 60.0);
  return NavigationController::IsShown(page) ? page : nullptr;
}

}  // namespace dots::bench
