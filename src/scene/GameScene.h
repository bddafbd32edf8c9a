#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/CategoriesMenuPage.h"
#include "game/ConnectDotsPage.h"
#include "game/MenuPage.h"
#include "game/ValuesType.h"
#include "platform/core/SceneObject.h"
#include "shell/EntryPointBase.h"

namespace dots {

class ExerciseHost;
class GameStarter;
class MoreGamesPage;
class SettingsPage;

// Builds the game's scene in code, with the values an editor would set: the
// entry object (it fills the registry and starts the app) with the UI root
// and the templates, and under it the pages: the main menu (the start page),
// the category menu, the puzzle page, the parents' settings page and the
// more-games page.
struct GameScene {
  // One exercise of a host app instead of the whole game, started as the host would (ExerciseHost).
  struct Exercise {
    std::string task;  // a puzzle's name in the exercise catalogue
    ValuesType values = ValuesType::numbers;
    std::function<void(const std::string& line)> lines;  // the host's JSON lines; empty: standard output
  };

  struct Options {
    std::string category;                // launch straight into this category (internal name); empty: the menu
    std::string puzzle;                  // and at this puzzle of it; empty: its first
    int autoplay = -1;                   // puzzles a virtual finger plays (0: each once); negative: none
    bool quitWhenNothingToPlay = false;  // see GameStarter::QuitWhenNothingToPlay
    bool splash = false;                 // the splash at start (the game shows it; tests mostly do not)
    // Where the resources come from; DataFolder adds the bundles' companion (DataFolderHelper).
    EntryPointBase::ResourcesLoadType loadType = EntryPointBase::ResourcesLoadType::Default;
    std::optional<Exercise> exercise = std::nullopt;  // the app starts on its puzzle; category and puzzle are not read
  };

  struct Pages {
    MenuPage* menu = nullptr;
    platform::SceneObject* play = nullptr;  // the menu's play button
    CategoriesMenuPage* categories = nullptr;
    ConnectDotsPage* puzzle = nullptr;
    MoreGamesPage* moreGames = nullptr;
    SettingsPage* settings = nullptr;
    GameStarter* starter = nullptr;
    ExerciseHost* exercise = nullptr;
  };

  static Pages Build(const Options& options);
};

}  // namespace dots
