#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dots::app {

// Pixels kept clear at each edge of the screen.
struct SafeAreaInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

// What `dots` was asked to do on its command line.
struct LaunchOptions {
  bool help = false;
  bool version = false;  // --version: print it and stop
  bool headless = false;
  bool fullscreen = false;
  bool kiosk = false;   // --kiosk: full screen for classrooms, quit only after a hold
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
  int autoplay = -1;                       // puzzles the virtual finger plays; 0: each once; negative: off
  std::optional<SafeAreaInsets> safeArea;  // --safe-area L,T,R,B
  bool notch = false;                      // --notch: a phone's notch and home bar
  std::string galleryDir;                  // --gallery DIR: the widget screenshots
  bool widgets = false;                    // --widgets: the widget page instead of the game
  std::string renderer = "auto";           // --renderer auto|gl|software
  std::string loadType = "default";        // --load-type default|bytes|datafolder
  std::string dataFolder;                  // --data-folder DIR: the bundles; empty: the default
  bool splash = true;                      // --no-splash: start without the splash screen
  std::string language;                    // --language CODE: the device's language for this run; empty: the locale's
  std::string exerciseTask;                // --exercise TASK: one exercise as a host app starts it; empty: the game
  std::string exerciseValues = "numbers";  // --values KIND: its captions, a ValuesType name
};

struct ParsedLaunchOptions {
  LaunchOptions options;
  std::string error;  // empty when the command line was good
  // --exercise or --values is on the command line: a host program reads the
  // run's result, errors too, from standard output.
  bool exercise = false;
};

ParsedLaunchOptions ParseLaunchOptions(const std::vector<std::string>& arguments);
// What --notch keeps clear on a screen of this size: a phone's notch (12 % of
// the short side) at the left, or at the top when upright, and its home bar
// (6 %) at the bottom.
SafeAreaInsets NotchInsets(int width, int height);
std::string LaunchUsage();
// The game's version, as CMake's project() gives it.
std::string_view GameVersion();
// The game's name in the desktop's icon theme and software centres.
std::string_view AppId();

}  // namespace dots::app
