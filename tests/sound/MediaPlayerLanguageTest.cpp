// The sound player with a language folder beside the English one: the
// language's clip where it has one, the English clip (with one warning that
// names both) where it lacks one.
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "resources/ResourcesLoaderDefault.h"
#include "shell/EntryPointBase.h"
#include "sound/MediaPlayer.h"
#include "sound/SoundsFolder.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestSounds.h"

namespace dots {
namespace {

using platform::AudioLogEvent;
using platform::LogLevel;
using testing::ToneWav;

// Each test gets a fresh folder tree in which n1 exists in both languages and n2 in English only,
// so n2 is the clip that has to fall back.
class MediaPlayerLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("Sounds/Dots/n1.wav", ToneWav(0.5));
    assets.Write("Sounds/Dots/n2.wav", ToneWav(0.5));
    assets.Write("Sounds_de/Dots/n1.wav", ToneWav(0.4));
    t.engine().GetResources().SetRoot(assets.Path());
    EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
    auto player = std::make_shared<MediaPlayer>(t.CreateObject("Entry"), "Sounds/");
    // The static slot keeps the player alive after SetUp returns; the fixture's own pointer does
    // not own it.
    EntryPointBase::MediaPlayer = player;
    this->player = player.get();
  }

  // The clips started, in order.
  std::vector<std::string> Started() {
    std::vector<std::string> clips;
    for (const auto& entry : t.engine().GetAudio().AudioLog()) {
      if (entry.Event == AudioLogEvent::Start) clips.push_back(entry.Clip);
    }
    return clips;
  }

  testing::TempFolder assets;
  testing::TestEngine t{0.01};
  MediaPlayer* player = nullptr;
};

TEST_F(MediaPlayerLanguageTest, TheLanguagesClipPlaysAndAMissingOneFallsBackToEnglishWithOneWarning) {
  player->SetLanguageSoundsPath("Sounds_de/");
  player->PlaySound("Dots/n1");
  // Longer than the 0.5 s tone, so each clip has ended before the next one is asked for.
  t.StepSeconds(0.6);
  player->PlaySound("Dots/n2");
  t.StepSeconds(0.6);
  player->PlaySound("Dots/n2");
  t.StepSeconds(0.6);
  EXPECT_EQ(Started(), (std::vector<std::string>{"Sounds_de/Dots/n1", "Sounds/Dots/n2", "Sounds/Dots/n2"}));
  // n2 was played twice, so the second fallback must stay quiet.
  EXPECT_EQ(t.Log().Count(LogLevel::Warning), 1) << ::testing::PrintToString(t.LogLines());
  // With one warning in the log, this check and the next must both match that same line. Neither
  // path contains the other, so both have to be written out in it.
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "Sounds_de/Dots/n2")) << ::testing::PrintToString(t.LogLines());
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "Sounds/Dots/n2")) << ::testing::PrintToString(t.LogLines());
}

TEST_F(MediaPlayerLanguageTest, SwitchingTheFolderForgetsTheClipsOfTheOldLanguage) {
  // Loads the English n1 under its name first. If the switch kept that clip, the next play would
  // log Sounds/Dots/n1 again.
  player->PlaySound("Dots/n1");
  t.StepSeconds(0.6);
  // A localizer writes the folder through the scene's SoundsFolder.
  auto* folder = t.CreateObject("Language Sounds")->AddComponent<SoundsFolder>();
  folder->SetFolder("Sounds_de/");
  player->PlaySound("Dots/n1");
  t.StepSeconds(0.6);
  // Switching back must also drop the German clip, which by now is the one loaded under this name.
  folder->SetFolder("Sounds/");
  player->PlaySound("Dots/n1");
  t.StepSeconds(0.6);
  EXPECT_EQ(Started(), (std::vector<std::string>{"Sounds/Dots/n1", "Sounds_de/Dots/n1", "Sounds/Dots/n1"}));
  EXPECT_EQ(t.Log().Count(LogLevel::Warning), 0) << ::testing::PrintToString(t.LogLines());
}

}  // namespace
}  // namespace dots
