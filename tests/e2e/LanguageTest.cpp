// The game in the child's language, through the real executable: --language
// stands in for the device's, every voice comes from that language's folder,
// and options stored out of range play with their defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/DotsRun.h"
#include "game/OptionsProvider.h"
#include "platform/backend/sqlite/OpenPreferences.h"
#include "platform/prefs/Preferences.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using e2e::ReadText;
using e2e::RunDots;

// The clips the audio log says started, in order.
std::vector<std::string> StartedClips(const std::string& audioLog) {
  std::vector<std::string> clips;
  std::istringstream lines(ReadText(audioLog));
  // A line holds three fields parted by tabs: time, clip, event. The last getline has no delimiter
  // and takes the rest of the line, so the event must be exactly "start". A line with fewer
  // fields, such as an empty one, is passed over.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string time, clip, event;
    if (std::getline(fields, time, '\t') && std::getline(fields, clip, '\t') && std::getline(fields, event) &&
        event == "start") {
      clips.push_back(clip);
    }
  }
  return clips;
}

// Every case is a run of its own with the same seed. Its audio log is checked twice: each started
// clip must lie in the expected folder, and three kinds of clip must turn up at least once.
TEST(Languages, EachLanguagePlaysOnlyItsOwnVoices) {
  struct Case {
    const char* code;
    const char* folder;
  };
  // The last case asks for Italian and expects the same folder as English, still with no warning
  // in the log.
  for (const Case& c : {Case{"de", "Sounds_de/"}, Case{"fr", "Sounds_fr/"}, Case{"es", "Sounds_es/"},
                        Case{"en", "Sounds/"}, Case{"it", "Sounds/"}}) {
    SCOPED_TRACE(c.code);
    // Made anew in each pass, so no settings or logs of one language reach the next run.
    testing::TempFolder folder;
    const std::string audioLog = (folder.Path() / "audio.log").string();
    const std::string log = (folder.Path() / "run.log").string();
    const auto run = RunDots(std::string("--headless --autoplay 1 --seed 3 --language ") + c.code + " --audio-log " +
                                 audioLog + " --log " + log,
                             (folder.Path() / "data").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> clips = StartedClips(audioLog);
    bool caption = false, cheer = false, picture = false;
    for (const std::string& clip : clips) {
      // rfind with position 0 can match at the start only, which makes it a prefix test. The slash
      // that ends the folder's name matters: "Sounds_de/Dots/n1" does not begin with "Sounds/", so
      // a German clip fails the English case.
      EXPECT_EQ(clip.rfind(c.folder, 0), 0u) << clip;
      // Cuts at the first slash only: "Sounds_fr/Dots/n1" becomes "Dots/n1", so the same names
      // serve every language.
      const std::string name = clip.substr(clip.find('/') + 1);
      caption |= name == "Dots/n1";
      cheer |= name.rfind("Corrects/correct", 0) == 0;
      picture |= name.rfind("Things/", 0) == 0;
    }
    // Without this an empty audio log would pass, since the loop above would have had nothing to
    // check.
    EXPECT_TRUE(caption && cheer && picture) << ::testing::PrintToString(clips);
    // Nothing fell back to English, nothing is missing.
    const std::string text = ReadText(log);
    EXPECT_EQ(text.find("warning:"), std::string::npos) << text;
    EXPECT_EQ(text.find("error:"), std::string::npos) << text;
  }
}

TEST(Languages, ALanguageCodeTheGameCannotReadStopsTheStartInOneLine) {
  testing::TempFolder folder;
  const auto run = RunDots("--headless --frames 2 --language klingon", (folder.Path() / "data").string());
  EXPECT_EQ(run.status, 2) << run.output;
  // The whole output is compared, not searched, so any further line printed before or after the
  // message fails the test.
  EXPECT_EQ(run.output,
            "dots: option --language needs a language code such as en, de, fr or es, not 'klingon' "
            "(see dots --help)\n");
}

TEST(Languages, OptionsStoredOutOfRangePlayWithTheirDefaultsAndSaySo) {
  testing::TempFolder folder;
  const std::string dataDir = (folder.Path() / "data").string();
  {
    // The block ends this engine before the game is started on the same data folder.
    testing::TestEngine t;
    t.engine().SetPreferences(platform::OpenPreferences(dataDir));
    platform::Preferences& prefs = t.engine().GetPreferences();
    // Each setting is stored under two keys, its name followed by "Value" and by "Type": here
    // CaptionModeValue is 7 and CaptionModeType is "Int". The type is a proper one, so only the
    // number is out of range.
    for (const auto& [name, value] : {std::pair{"CaptionMode", 7}, std::pair{"HintMode", -5}}) {
      prefs.SetInt(std::string(name) + "Value", value);
      prefs.SetString(std::string(name) + "Type", "Int");
    }
    prefs.Save();
  }
  const std::string audioLog = (folder.Path() / "audio.log").string();
  const std::string log = (folder.Path() / "run.log").string();
  const auto run = RunDots("--headless --autoplay 1 --seed 3 --audio-log " + audioLog + " --log " + log, dataDir);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> clips = StartedClips(audioLog);
  // Numbers, the default captions, are spoken.
  EXPECT_NE(std::find(clips.begin(), clips.end(), "Sounds/Dots/n1"), clips.end()) << ::testing::PrintToString(clips);
  const std::string text = ReadText(log);
  // The log must name the setting and the number it held. For HintMode this line is the only
  // check, while CaptionMode's default is also heard in the clips above.
  EXPECT_NE(text.find("Setting CaptionMode holds 7, which is no EnumCaption; using its default"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Setting HintMode holds -5, which is no EnumHint; using its default"), std::string::npos) << text;
}

}  // namespace
}  // namespace dots
