/*
 * Turns the command line into a ParsedLaunchOptions and supplies the help text, the version, the
 * application id and the notch insets. ParseLaunchOptions first scans for the exercise options,
 * then walks the arguments from left to right and returns at the first bad one with its message.
 * Rules that tie two options together run after the walk, so their order on the command line does
 * not matter. Paths are stored as typed; whether they exist is left to the caller.
 */
#include "LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "game/ValuesType.h"
#include "platform/system/SystemLanguage.h"

#if !defined(DOTS_VERSION) || !defined(DOTS_APP_ID)
#error "CMake hands the version and the application id to this file"
#endif

namespace dots::app {

namespace {

// Succeeds only when the whole text is one number: std::from_chars skips no leading space, takes
// no plus sign and reports overflow in ec, and ptr must reach the end. "12px" fails at the p, but
// value already holds 12 by then, so it must not be used after false.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Screenshots are written as PNG only, so a name must say so.
bool NamesPng(std::string_view name) {
  // Keeps size() - 4 from wrapping around below zero, which would make substr throw.
  if (name.size() < 4) return false;
  std::string extension(name.substr(name.size() - 4));
  // std::tolower is undefined for most negative values, so each byte goes through unsigned char
  // first. "SHOT.PNG" passes too.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".png";
}

// Splits at the first lower-case x, so "1280x800" gives 1280 and 800, while "1x2x3" fails because
// "2x3" is not a number. The outputs can be changed even when the result is false.
bool ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 64 &&
         height >= 64 && width <= 16384 && height <= 16384;
}

bool ParseInsets(std::string_view text, SafeAreaInsets& insets) {
  int* fields[] = {&insets.left, &insets.top, &insets.right, &insets.bottom};
  for (std::size_t i = 0; i < 4; ++i) {
    // The last field takes all the remaining text, so a fifth number is caught: "1,2,3,4,5" leaves
    // "4,5", which ParseNumber refuses. With fewer than four numbers the search for a comma fails.
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return false;
    if (!ParseNumber(text.substr(0, comma), *fields[i]) || *fields[i] < 0 || *fields[i] > 16384) return false;
    text = i < 3 ? text.substr(comma + 1) : std::string_view();
  }
  return true;
}

// "numbers, letters, ... or numbers_count_by_10"
std::string ValuesKinds() {
  std::string kinds;
  for (std::size_t i = 0; i < ValuesTypeNames.size(); ++i) {
    // With three names, the second gets ", " before it (2 < 3) and the third " or " (3 < 3 fails).
    // The names come from the table, so the error text follows it when kinds are added.
    if (i > 0) kinds += i + 1 < ValuesTypeNames.size() ? ", " : " or ";
    kinds += ValuesTypeNames[i];
  }
  return kinds;
}

// Matches "--values" and "--values=letters", but not a longer name such as "--valuesx", because
// the character after the name must be =.
bool IsOption(std::string_view argument, std::string_view option) {
  return argument == option ||
         (argument.starts_with(option) && argument.size() > option.size() && argument[option.size()] == '=');
}

}  // namespace

// Adding 50 before dividing by 100 rounds to the nearest pixel. For 1280x805 the short side is
// 805: (9660 + 50) / 100 = 97 and (4830 + 50) / 100 = 48, giving {97, 0, 0, 48}; upright, the 97
// moves to the top. A square screen counts as lying on its side.
SafeAreaInsets NotchInsets(int width, int height) {
  const int shortSide = std::min(width, height);
  const int notch = (shortSide * 12 + 50) / 100;
  const int homeBar = (shortSide * 6 + 50) / 100;
  if (width >= height) return {notch, 0, 0, homeBar};
  return {0, notch, 0, homeBar};
}

// The literals join into one string. Defaults and accepted words are typed here by hand, so a
// change in LaunchOptions or in the parser needs the same change here.
std::string LaunchUsage() {
  return "Usage: dots [options]\n"
         "A connect-the-dots game for small children.\n"
         "\n"
         "  --headless          run without a window (fixed 60 fps game time)\n"
         "  --fullscreen        start in full screen (F11 switches, and the game remembers it)\n"
         "  --kiosk             full screen for classrooms and small children: no window decorations,\n"
         "                      no way out of full screen, the pointer hidden on touch screens, and\n"
         "                      the quit keys (Ctrl+Q, Alt+F4) work only when held for two seconds\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --size WxH          window or headless screen size in pixels (default 1280x800)\n"
         "  --seed N            seed the random generator, for repeatable runs\n"
         "  --log FILE          also write the log to FILE\n"
         "  --data-dir DIR      keep the settings in DIR (default: $DOTS_DATA_DIR, else ~/.local/share/dots)\n"
         "  --assets DIR        read the game's resources from DIR (default: $DOTS_ASSETS, else\n"
         "                      ../share/dots beside the executable, else assets/)\n"
         "  --audio-log FILE    write one line per sound start and stop to FILE\n"
         "  --screenshot FILE   write the last frame to FILE (PNG: the name ends in .png)\n"
         "  --screenshots DIR   write frames to DIR (PNG), every N-th with --every N (default 1)\n"
         "  --puzzle CAT[/NAME] start at this category (and puzzle), e.g. animals/cat\n"
         "  --autoplay [N]      a virtual finger plays N puzzles (default: each once), then the game quits\n"
         "                      (with --exercise: the exercise's one puzzle)\n"
         "  --exercise TASK     play one exercise as a host learning app starts it: the puzzle named\n"
         "                      TASK in the exercise catalogue (e.g. cat), without splash, next, previous\n"
         "                      or home; the host's hooks (StartModule, InitHomeButton, OnGameFinish,\n"
         "                      CompleteExercise) and errors are JSON lines on standard output\n"
         "  --values KIND       the exercise's captions: numbers (default), letters,\n"
         "                      letters_UpperCase_LetterName, letters_UpperCase_LetterSound,\n"
         "                      letters_LowerCase_LetterSound, numbers_reversed or numbers_count_by_10\n"
         "  --safe-area L,T,R,B keep L, T, R, B pixels clear at the left, top, right and bottom edges,\n"
         "                      as a phone's notch and home bar do (widgets keep inside)\n"
         "  --notch             the same with a phone's notch: 12 % of the short side at the left\n"
         "                      (at the top when upright) and 6 % at the bottom\n"
         "  --widgets           show the widget page (buttons, child lock, popups, progress bar,\n"
         "                      corner layout) instead of the game\n"
         "  --gallery DIR       write screenshots of every widget in its states to DIR, and a\n"
         "                      contact sheet DIR/widgets.png, then quit (always headless)\n"
         "  --no-splash         start without the splash screen (the start page runs once it has loaded)\n"
         "  --renderer KIND     how the window draws: auto (default: OpenGL where there is a GPU,\n"
         "                      else SDL's software renderer), gl or software\n"
         "  --load-type KIND    where the game's pictures, sounds and data come from: default (the\n"
         "                      assets folder), bytes (the assets folder's picture files decoded and\n"
         "                      cut into sprites by the game) or datafolder (the packed bundles of\n"
         "                      the data folder, made by tools/bundles/pack.py)\n"
         "  --data-folder DIR   the data folder of --load-type datafolder (default: $DOTS_DATA_FOLDER,\n"
         "                      else bundles/ beside the executable)\n"
         "  --language CODE     play in this language instead of the system's: en, de, fr or es (any\n"
         "                      other language code plays in English)\n"
         "  --version           print the version\n"
         "  --help              show this help\n"
         "\n"
         "Exit status: 0 a clean run (also when closed, or stopped by SIGTERM or SIGINT);\n"
         "1 no window could be opened, or a screenshot could not be written; 2 a bad\n"
         "command line, an output file that cannot be written, no assets folder,\n"
         "(headless or autoplay) no puzzle to play, or an exercise that cannot be played;\n"
         "3 --autoplay: a puzzle did not finish.\n";
}

std::string_view GameVersion() { return DOTS_VERSION; }

std::string_view AppId() { return DOTS_APP_ID; }

// Expects the arguments without the program name. On failure the options may be half filled, so
// the caller must look at error first. A repeated option overwrites the earlier value, and --help
// does not end the walk: a bad option after it is still an error.
ParsedLaunchOptions ParseLaunchOptions(const std::vector<std::string>& arguments) {
  ParsedLaunchOptions parsed;
  LaunchOptions& o = parsed.options;
  // Known before anything is parsed, so that even the first bad option reaches the host program.
  for (const std::string& argument : arguments) {
    parsed.exercise = parsed.exercise || IsOption(argument, "--exercise") || IsOption(argument, "--values");
  }
  // exerciseValues starts as "numbers", so its text cannot tell an explicit "--values numbers"
  // from no option at all.
  bool valuesGiven = false;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view arg = arguments[i];
    std::string inlineValue;
    bool hasInlineValue = false;
    if (arg.starts_with("--")) {
      if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        // Only the first = splits, so "--log=a=b.txt" names the file a=b.txt. The separate flag
        // keeps "--log=", whose value is empty, apart from "--log", whose value is the next
        // argument.
        inlineValue = std::string(arg.substr(eq + 1));
        hasInlineValue = true;
        arg = arg.substr(0, eq);
      }
    }
    // Takes the part after = or else the next argument, stepping i so that the loop does not read
    // it as an option. The next argument is taken even if it starts with dashes: "--log --kiosk"
    // logs to a file named --kiosk. False means that the arguments ran out.
    auto value = [&](std::string& out) -> bool {
      if (hasInlineValue) {
        out = inlineValue;
        return true;
      }
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    // A switch is on by being present, so "--kiosk=no" is refused rather than read as on.
    auto flag = [&](bool& out) -> bool {
      if (hasInlineValue) return false;
      out = true;
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      if (!flag(o.help)) return fail("option --help takes no value");
    } else if (arg == "--version") {
      if (!flag(o.version)) return fail("option --version takes no value");
    } else if (arg == "--kiosk") {
      if (!flag(o.kiosk)) return fail("option --kiosk takes no value");
    } else if (arg == "--headless") {
      if (!flag(o.headless)) return fail("option --headless takes no value");
    } else if (arg == "--fullscreen") {
      if (!flag(o.fullscreen)) return fail("option --fullscreen takes no value");
    } else if (arg == "--frames") {
      if (!value(v)) return fail("option --frames needs a number of frames");
      if (!ParseNumber(std::string_view(v), o.frames) || o.frames < 0) {
        return fail("option --frames needs a whole number of frames, not '" + v + "'");
      }
    } else if (arg == "--seconds") {
      if (!value(v)) return fail("option --seconds needs a number of seconds");
      // std::from_chars reads "inf" and "nan" as numbers, and nan < 0 is false, so the isfinite
      // test is needed to stop them. Fractions such as 2.5 are accepted.
      if (!ParseNumber(std::string_view(v), o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0) {
        return fail("option --seconds needs a number of seconds, not '" + v + "'");
      }
    } else if (arg == "--size") {
      if (!value(v)) return fail("option --size needs WIDTHxHEIGHT");
      if (!ParseSize(v, o.width, o.height)) {
        return fail("option --size needs WIDTHxHEIGHT between 64 and 16384, not '" + v + "'");
      }
    } else if (arg == "--seed") {
      if (!value(v)) return fail("option --seed needs a number");
      // Parsed into a local first, so that the optional is filled only by a good number. A seed of
      // 0 still counts as given, and "-5" is refused because the type is unsigned.
      std::uint64_t seed = 0;
      if (!ParseNumber(std::string_view(v), seed)) return fail("option --seed needs a whole number, not '" + v + "'");
      o.seed = seed;
    } else if (arg == "--log") {
      if (!value(v) || v.empty()) return fail("option --log needs a file name");
      o.logFile = v;
    } else if (arg == "--data-dir") {
      if (!value(v) || v.empty()) return fail("option --data-dir needs a folder");
      o.dataDir = v;
    } else if (arg == "--assets") {
      if (!value(v) || v.empty()) return fail("option --assets needs a folder");
      o.assetsDir = v;
    } else if (arg == "--screenshot") {
      if (!value(v) || v.empty()) return fail("option --screenshot needs a file name");
      if (!NamesPng(v)) return fail("option --screenshot writes PNG only: the name must end in .png, not '" + v + "'");
      o.screenshot = v;
    } else if (arg == "--screenshots") {
      if (!value(v) || v.empty()) return fail("option --screenshots needs a folder");
      o.screenshotsDir = v;
    } else if (arg == "--every") {
      if (!value(v)) return fail("option --every needs a number of frames");
      if (!ParseNumber(std::string_view(v), o.every) || o.every < 1) {
        return fail("option --every needs a whole number of frames above 0, not '" + v + "'");
      }
    } else if (arg == "--audio-log") {
      if (!value(v) || v.empty()) return fail("option --audio-log needs a file name");
      o.audioLog = v;
    } else if (arg == "--puzzle") {
      // A leading slash would leave the category empty, and the checks after the loop take an
      // empty category to mean that --puzzle was not given.
      if (!value(v) || v.empty() || v.front() == '/') return fail("option --puzzle needs CATEGORY or CATEGORY/NAME");
      const auto slash = v.find('/');
      // "animals/cat" has its slash at 7, giving "animals" and "cat". Without a slash, substr with
      // npos takes the whole text and the name stays empty.
      o.puzzleCategory = v.substr(0, slash);
      o.puzzleName = slash == std::string::npos ? std::string() : v.substr(slash + 1);
    } else if (arg == "--autoplay") {
      // Set first, so that no count means each puzzle once. Without = the next argument is only
      // looked at: in "--autoplay --kiosk" it is not a number, so it is left for the next round. A
      // number below 1 is an error, not left over.
      o.autoplay = 0;
      // The count is optional: only a following whole number is taken as it.
      int count = 0;
      if (hasInlineValue) {
        if (!ParseNumber(std::string_view(inlineValue), count) || count < 1) {
          return fail("option --autoplay takes a whole number of puzzles above 0, not '" + inlineValue + "'");
        }
        o.autoplay = count;
      } else if (i + 1 < arguments.size() && ParseNumber(std::string_view(arguments[i + 1]), count)) {
        if (count < 1)
          return fail("option --autoplay takes a whole number of puzzles above 0, not '" + arguments[i + 1] + "'");
        o.autoplay = count;
        ++i;
      }
    } else if (arg == "--safe-area") {
      if (!value(v)) return fail("option --safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels");
      // Filled apart from the options, so that safeArea is set only when all four numbers are
      // good.
      SafeAreaInsets insets;
      if (!ParseInsets(v, insets)) {
        return fail("option --safe-area needs four whole numbers LEFT,TOP,RIGHT,BOTTOM from 0 to 16384, not '" + v +
                    "'");
      }
      o.safeArea = insets;
    } else if (arg == "--notch") {
      // May be combined with --safe-area; main then uses the explicit insets and not the notch.
      if (!flag(o.notch)) return fail("option --notch takes no value");
    } else if (arg == "--widgets") {
      if (!flag(o.widgets)) return fail("option --widgets takes no value");
    } else if (arg == "--no-splash") {
      // The option turns a field off while flag can only set true, so flag writes to a throwaway
      // and "--no-splash=x" is still refused.
      bool noSplash = false;
      if (!flag(noSplash)) return fail("option --no-splash takes no value");
      o.splash = false;
    } else if (arg == "--renderer") {
      if (!value(v) || (v != "auto" && v != "gl" && v != "software")) {
        return fail("option --renderer needs auto, gl or software" + (v.empty() ? std::string() : ", not '" + v + "'"));
      }
      o.renderer = v;
    } else if (arg == "--load-type") {
      if (!value(v) || (v != "default" && v != "bytes" && v != "datafolder")) {
        return fail("option --load-type needs default, bytes or datafolder" +
                    (v.empty() ? std::string() : ", not '" + v + "'"));
      }
      o.loadType = v;
    } else if (arg == "--language") {
      // The lookup here only tests the code. The text itself is stored, and main looks it up again
      // when it sets the language.
      if (!value(v) || platform::SystemLanguageFromLocale(v) == platform::SystemLanguage::Unknown) {
        return fail("option --language needs a language code such as en, de, fr or es" +
                    (v.empty() ? std::string() : ", not '" + v + "'"));
      }
      o.language = v;
    } else if (arg == "--data-folder") {
      if (!value(v) || v.empty()) return fail("option --data-folder needs a folder");
      o.dataFolder = v;
    } else if (arg == "--exercise") {
      if (!value(v) || v.empty()) return fail("option --exercise needs the name of a puzzle of the exercise catalogue");
      o.exerciseTask = v;
    } else if (arg == "--values") {
      if (!value(v) || !ValuesTypeFromName(v)) {
        return fail("option --values needs " + ValuesKinds() + (v.empty() ? std::string() : ", not '" + v + "'"));
      }
      o.exerciseValues = v;
      valuesGiven = true;
    } else if (arg == "--gallery") {
      if (!value(v) || v.empty()) return fail("option --gallery needs a folder");
      o.galleryDir = v;
    } else {
      // Quotes arguments[i] and not arg, which has lost everything from = on.
      return fail("unknown option '" + std::string(arguments[i]) + "'");
    }
  }
  // An empty task means that --exercise was not given, because the option refuses an empty name.
  // Checked after the loop, so that "--values letters --exercise cat" works in either order.
  if (valuesGiven && o.exerciseTask.empty()) return fail("option --values goes with --exercise TASK");
  if (!o.exerciseTask.empty() && !o.puzzleCategory.empty()) {
    return fail("options --exercise and --puzzle do not go together: an exercise is its own puzzle");
  }
  // main builds the gallery or the widget page in place of the game, so the exercise would never
  // start.
  if (!o.exerciseTask.empty() && (o.widgets || !o.galleryDir.empty())) {
    return fail("option --exercise plays the game: it does not go with --widgets or --gallery");
  }
  return parsed;
}

}  // namespace dots::app
