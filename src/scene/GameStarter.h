#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace dots {

namespace ui {
class UILabel;
}

class ConnectDotsPage;

// What the game does once it has started, on the entry object: with no
// puzzle in the catalogue it says so on the start page (and ends a run nobody
// watches); launched straight into a puzzle (a category, and perhaps a puzzle
// name) it opens the puzzle page there.
class GameStarter : public platform::Component {
 public:
  static constexpr const char* NothingToPlayText =
      "There are no puzzles to play.\nThe game's files are missing or damaged.";

  std::string StartCategory;  // internal name; empty: the game starts at its menu
  std::string StartPuzzle;    // a puzzle of StartCategory; empty: its first
  // For runs nobody watches (headless, autoplay): with no puzzle to play,
  // quit with ExitStatus::BadStart instead of showing the message forever.
  bool QuitWhenNothingToPlay = false;
  platform::Ref<ConnectDotsPage> PuzzlePage;
  platform::Ref<ui::UILabel> Message;

  // No category holds a puzzle (no catalogue, a damaged one, or only empty categories).
  bool NothingToPlay() const { return _nothingToPlay; }
  // Every puzzle of every category, once.
  static int PuzzleCount();

 protected:
  void Start() override;

 private:
  platform::Routine Begin();
  void ShowNothingToPlay();

  bool _nothingToPlay = false;
};

}  // namespace dots
