#pragma once

#include <string>

namespace dots {

class PuzzleScreen;

// Builds the game's scene in code, with the values an editor would set: the
// entry object first (it fills the registry), then the widget tree of the
// puzzle screen, the drawer with its dot template, and the touch area.
struct PuzzleScene {
  struct Options {
    std::string category;                // start here (internal name); empty: the first
    std::string puzzle;                  // and at this puzzle of it; empty: its first
    int autoplay = -1;                   // puzzles a virtual finger plays (0: each once); negative: none
    bool quitWhenNothingToPlay = false;  // see PuzzleScreen::QuitWhenNothingToPlay
  };

  static PuzzleScreen* Build(const Options& options);
};

}  // namespace dots
