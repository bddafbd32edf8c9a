#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace dots {

class PuzzleScreen;

// A virtual finger that solves puzzles at a child's pace: down on the first
// dot, a drag from dot to dot, up after the last; it waits for the puzzle to
// finish, logs it and goes on to the next puzzle (through every category).
// After Count puzzles (0: every puzzle once) it quits the app, with
// ExitStatus::Unfinished when any of them did not finish.
class Autoplay : public platform::Component {
 public:
  static constexpr double LookSeconds = 0.6;        // before the first touch
  static constexpr double SecondsPerSegment = 0.4;  // the drag from one dot to the next
  static constexpr double PauseAtDotSeconds = 0.1;
  static constexpr double GiveUpSeconds = 20.0;  // after the finger is lifted

  int Count = 0;
  platform::Ref<PuzzleScreen> Screen;

 protected:
  void Start() override;

 private:
  platform::Routine Play();

  bool _completed = false;  // the puzzle being played has reported completion
};

}  // namespace dots
