#pragma once

namespace dots {

// What the `dots` process's exit status says; the README's options table
// lists the same.
struct ExitStatus {
  static constexpr int Clean = 0;   // the run ended as asked, or was closed or stopped by a signal
  static constexpr int Failed = 1;  // no window could be opened, or a screenshot could not be written
  // A bad command line, an output file that cannot be written, no assets
  // folder, (headless or autoplay) no puzzle to play, or an exercise
  // (--exercise) that cannot be played.
  static constexpr int BadStart = 2;
  static constexpr int Unfinished = 3;  // --autoplay: a puzzle did not finish
};

}  // namespace dots
