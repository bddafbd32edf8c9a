// The game's sounds as they ship in assets/: every caption any caption mode
// can produce with the largest outline, every letter and letter sound, the
// cheers and the interface clicks are there and decode to short clips.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "support/TestEngine.h"

namespace {

constexpr int MaxDots = 30;

std::set<std::string> NeededSounds() {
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
  return sounds;
}

TEST(SoundContent, EveryNeededSoundShipsAndIsShort) {
  dots::testing::TestEngine t;
  auto& store = t.engine().GetResources();
  store.SetRoot(DOTS_ASSETS_DIR);
  for (const std::string& name : NeededSounds()) {
    const auto clip = store.LoadAudioClip("Sounds/" + name);
    ASSERT_NE(clip, nullptr) << "missing or unplayable: Sounds/" << name;
    EXPECT_GT(clip->Length(), 0.03f) << name;
    EXPECT_LT(clip->Length(), 2.5f) << name;  // a child waits for nothing
    store.Release(*clip);
  }
  EXPECT_EQ(t.Log().Count(dots::platform::LogLevel::Warning), 0);
}

}  // namespace
