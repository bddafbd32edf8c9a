// The game's sounds as they ship in assets/, in every language it speaks:
// every caption any caption mode can produce with the largest outline, every
// letter and letter sound, the cheers, the reversed mode's intro, the name of
// every picture and the interface clicks are there, decode to short clips
// that start and end without a pause (nothing 40 dB under their peak
// for more than 50 ms), and never reach full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/assets/TextAsset.h"
#include "platform/audio/AudioClip.h"
#include "settings/localizer/GameLanguages.h"
#include "support/TestEngine.h"

namespace {

constexpr int MaxDots = 30;
// Quieter than this part of a clip's peak (-40 dB) counts as silence.
constexpr float Silence = 0.01f;
constexpr double MaxPauseSeconds = 0.05;
// Below full scale, with room for the mixer's resampling.
constexpr float MaxPeak = 0.98f;

std::set<std::string> NeededSounds(dots::platform::ResourceStore& store) {
  std::set<std::string> sounds;
  for (int i = 0; i < MaxDots; ++i) {
    sounds.insert("Dots/n" + std::to_string(1 + i));        // natural, and reversed
    sounds.insert("Dots/n" + std::to_string(1 + 2 * i));    // odd
    sounds.insert("Dots/n" + std::to_string(2 + 2 * i));    // even
    sounds.insert("Dots/n" + std::to_string(10 + 10 * i));  // counting by 10
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    sounds.insert(std::string("Dots/") + letter);
    sounds.insert(std::string("Dots/LetterSounds/") + letter);
  }
  for (int i = 1; i <= 26; ++i) sounds.insert("Corrects/correct" + std::to_string(i));
  sounds.insert("dots_intro_reverse");
  for (const char* click : {"UI/click1", "UI/click2", "UI/lock_tick"}) sounds.insert(click);
  const auto catalogue = store.LoadText("dots_1250x750");
  if (catalogue != nullptr) {
    for (const auto& category : nlohmann::json::parse(catalogue->Text())) {
      for (const auto& picture : category.at("objects")) {
        sounds.insert("Things/" + category.at("category").get<std::string>() + "/" +
                      picture.at("name").get<std::string>());
      }
    }
  }
  return sounds;
}

TEST(SoundContent, EveryLanguageHasEveryNeededSoundShortTightAndBelowFullScale) {
  dots::testing::TestEngine t;
  auto& store = t.engine().GetResources();
  store.SetRoot(DOTS_ASSETS_DIR);
  const std::set<std::string> needed = NeededSounds(store);
  ASSERT_GT(needed.size(), 200u);  // the catalogue's 36 pictures are among them
  for (const dots::GameLanguage& language : dots::GameLanguages::All()) {
    SCOPED_TRACE(std::string(language.soundsFolder));
    for (const std::string& name : needed) {
      const std::string path = std::string(language.soundsFolder) + name;
      const auto clip = store.LoadAudioClip(path);
      ASSERT_NE(clip, nullptr) << "missing or unplayable: " << path;
      EXPECT_GT(clip->Length(), 0.03f) << path;
      EXPECT_LT(clip->Length(), 2.5f) << path;  // a child waits for nothing
      const std::vector<float>& samples = clip->Samples();
      float peak = 0.0f;
      for (float s : samples) peak = std::max(peak, std::fabs(s));
      const auto loud = [&](float s) { return std::fabs(s) >= Silence * peak; };
      const auto first = std::find_if(samples.begin(), samples.end(), loud);
      const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
      const double rate = static_cast<double>(clip->Frequency() * clip->Channels());
      EXPECT_LT(static_cast<double>(first - samples.begin()) / rate, MaxPauseSeconds) << path << " starts late";
      EXPECT_LT(static_cast<double>(last - samples.rbegin()) / rate, MaxPauseSeconds) << path << " ends late";
      EXPECT_LT(peak, MaxPeak) << path;
      store.Release(*clip);
    }
  }
  EXPECT_EQ(t.Log().Count(dots::platform::LogLevel::Warning), 0);
}

}  // namespace
