#pragma once

#include <string>

#include "shell/EntryPointBase.h"

namespace dots {

class PuzzleScreen;

// Builds the game's scene in code, with the values an editor would set: the
// entry object (it fills the registry and starts the app) with the UI root,
// the loading and splash templates, and under it the pages: for now the
// puzzle screen, the start page, with its drawer, dot template and touch area,
// and the more-games page.
struct PuzzleScene {
  struct Options {
    std::string category;                // start here (internal name); empty: the first
    std::string puzzle;                  // and at this puzzle of it; empty: its first
    int autoplay = -1;                   // puzzles a virtual finger plays (0: each once); negative: none
    bool quitWhenNothingToPlay = false;  // see PuzzleScreen::QuitWhenNothingToPlay
    bool splash = false;                 // the splash at start (the game shows it; tests mostly do not)
    // Where the resources come from; DataFolder adds the bundles' companion (DataFolderHelper).
    EntryPointBase::ResourcesLoadType loadType = EntryPointBase::ResourcesLoadType::Default;
  };

  static PuzzleScreen* Build(const Options& options);
};

}  // namespace dots
