#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dots::app {

// What `dots` was asked to do on its command line.
struct LaunchOptions {
  bool help = false;
  bool headless = false;
  bool fullscreen = false;
  int frames = -1;      // stop after this many frames
  double seconds = -1;  // stop after this much game time
  int width = 1280;
  int height = 800;
  std::optional<std::uint64_t> seed;
  std::string logFile;
  std::optional<std::string> dataDir;  // where the preferences live
  std::string assetsDir;               // the resource store root; empty: the default
  std::string audioLog;                // a line per sound start and stop
  std::string screenshot;              // the last frame, as PNG
  std::string screenshotsDir;          // every N-th frame, as PNG
  int every = 1;
  std::string puzzleCategory;  // --puzzle CATEGORY[/NAME]
  std::string puzzleName;
  int autoplay = -1;  // puzzles the virtual finger plays; 0: each once; negative: off
};

struct ParsedLaunchOptions {
  LaunchOptions options;
  std::string error;  // empty when the command line was good
};

ParsedLaunchOptions ParseLaunchOptions(const std::vector<std::string>& arguments);
std::string LaunchUsage();

}  // namespace dots::app
