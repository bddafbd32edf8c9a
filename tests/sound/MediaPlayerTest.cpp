/*
 * Plays generated tones through MediaPlayer and checks the timed events that the audio system logs
 * for them. A test asks for sounds, steps simulated time in 10 ms frames, and compares the sorted
 * log or the state of the sources in NameSoundMap. Time moves only when the engine is stepped, so
 * start and end times can be compared exactly. The fixture holds the sound folder, the engine and
 * the player, and frees the player while the engine still lives.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "resources/ResourcesLoaderDefault.h"
#include "shell/EntryPointBase.h"
#include "sound/MediaPlayer.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestSounds.h"

namespace dots {
namespace {

using platform::AudioLogEvent;
using platform::TimeSpan;

using testing::ToneWav;

// The parts of an audio log entry that the tests compare. Equality is exact, also for the time in
// milliseconds.
struct LogLine {
  double ms;
  std::string clip;
  AudioLogEvent event;
  bool operator==(const LogLine&) const = default;
};

// Lets the test library print readable lines when two logs differ.
std::ostream& operator<<(std::ostream& out, const LogLine& line) {
  return out << line.ms << " " << line.clip << " " << platform::AudioLogEventName(line.event);
}

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("Sounds/long.wav", ToneWav(1.2));
    assets.Write("Sounds/short.wav", ToneWav(0.8));
    assets.Write("Sounds/Dots/n1.wav", ToneWav(0.5));
    // The file exists but is no valid WAV, so loading fails at a later point than for a name with
    // no file.
    assets.Write("Sounds/broken.wav", "RIFF not really");
    t.engine().GetResources().SetRoot(assets.Path());
    EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
    player = std::make_unique<MediaPlayer>(t.CreateObject("Entry"), "Sounds/");
  }
  void TearDown() override { player.reset(); }

  // In time order; lines of the same sample by clip name, as the mixer's order among them is its own.
  std::vector<LogLine> AudioLog() {
    std::vector<LogLine> lines;
    for (const auto& entry : t.engine().GetAudio().AudioLog()) lines.push_back({entry.TimeMs, entry.Clip, entry.Event});
    // Capitals sort before small letters, so at 500 ms Sounds/Dots/n1 comes before Sounds/long and
    // Sounds/short. Being stable, the sort keeps the logged order of two events of one clip at the
    // same time.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LogLine& a, const LogLine& b) { return a.ms != b.ms ? a.ms < b.ms : a.clip < b.clip; });
    return lines;
  }

  testing::TempFolder assets;
  testing::TestEngine t{0.01};
  std::unique_ptr<MediaPlayer> player;
};

TEST_F(MediaPlayerTest, LineStartsEachSoundAnOffsetAfterThePreviousEnded) {
  player->PlaySoundsLine({"long", "short"});
  t.StepSeconds(3);
  // The offset is 500 ms: long ends at 1200, short starts at 1700 and, lasting 800, ends at 2500.
  EXPECT_EQ(AudioLog(), (std::vector<LogLine>{{0, "Sounds/long", AudioLogEvent::Start},
                                              {1200, "Sounds/long", AudioLogEvent::End},
                                              {1700, "Sounds/short", AudioLogEvent::Start},
                                              {2500, "Sounds/short", AudioLogEvent::End}}));
}

TEST_F(MediaPlayerTest, DeferredPlayStartsLaterUnlessEverythingIsStopped) {
  player->PlaySound("long");
  player->DeferredSoundPlay("short", 750, false);
  t.StepSeconds(0.5);
  // Due at 500 + 750 = 1250 ms, while short is still due at 750, so both are waiting when
  // everything is stopped.
  player->DeferredSoundPlay("Dots/n1", 750, false);
  player->StopAllSounds();
  t.StepSeconds(2);
  // A sound that had started is logged as stopped, one that was still waiting as cancelled. The
  // two seconds run after the stop pass both due times and show that nothing starts late.
  EXPECT_EQ(AudioLog(), (std::vector<LogLine>{{0, "Sounds/long", AudioLogEvent::Start},
                                              {500, "Sounds/Dots/n1", AudioLogEvent::Cancel},
                                              {500, "Sounds/long", AudioLogEvent::Stop},
                                              {500, "Sounds/short", AudioLogEvent::Cancel}}));
}

TEST_F(MediaPlayerTest, DeferredPlayHitsItsSampleWithoutStoppingOthers) {
  player->PlaySound("long");
  player->DeferredSoundPlay("short", 750, false);
  t.StepSeconds(2);
  // short runs from 750 to 750 + 800 = 1550 ms, and long still reaches its own end at 1200 because
  // the last argument was false.
  EXPECT_EQ(AudioLog(), (std::vector<LogLine>{{0, "Sounds/long", AudioLogEvent::Start},
                                              {750, "Sounds/short", AudioLogEvent::Start},
                                              {1200, "Sounds/long", AudioLogEvent::End},
                                              {1550, "Sounds/short", AudioLogEvent::End}}));
}

TEST_F(MediaPlayerTest, PlaySoundStopsOthersByDefaultAndRestarts) {
  player->PlaySound("long");
  t.StepSeconds(0.2);
  player->PlaySound("short", false);  // both play
  t.StepSeconds(0.2);
  player->PlaySound("long");  // stops short, restarts long
  t.StepSeconds(0.1);
  int starts = 0;
  // Each comparison adds 0 or 1. The restart of long logs a start of its own, which makes three.
  for (const LogLine& line : AudioLog()) starts += line.event == AudioLogEvent::Start;
  EXPECT_EQ(starts, 3);
  EXPECT_TRUE(player->NameSoundMap.at("long")->IsPlaying());
  EXPECT_FALSE(player->NameSoundMap.at("short")->IsPlaying());
}

TEST_F(MediaPlayerTest, MutingStopsAndStartsNothing) {
  player->PlaySound("long");
  // Lets the first play begin, so that muting has a started sound to stop.
  t.Step();
  player->SetIsMuted(true);
  EXPECT_FALSE(player->NameSoundMap.at("long")->IsPlaying());
  player->PlaySound("short");
  player->DeferredSoundPlay("long", 100, false);
  // Passes the 100 ms at which the deferred sound would have been due.
  t.StepSeconds(0.5);
  const auto log = AudioLog();
  // A deferred sound asked for while muted is not even queued, or a cancel or start would be
  // logged too.
  ASSERT_EQ(log.size(), 2u);  // the start and stop of the first play only
  EXPECT_EQ(log[1].event, AudioLogEvent::Stop);
  player->SetIsMuted(false);
  // Unmuting does not bring back what was asked for while muted; the sound has to be played again.
  player->PlaySound("short");
  t.Step();
  EXPECT_TRUE(player->NameSoundMap.at("short")->IsPlaying());
}

TEST_F(MediaPlayerTest, StopSoundsLineOnlyForLinesItKnows) {
  const auto line = player->PlaySoundsLine({"short", "long"});
  t.StepSeconds(0.1);
  player->StopAllSounds();
  // short also belongs to the old line, so a stop that still acted on that line would silence this
  // play.
  player->PlaySound("short", false);
  player->StopSoundsLine(line);  // forgotten by StopAllSounds: does nothing
  t.Step();
  EXPECT_TRUE(player->NameSoundMap.at("short")->IsPlaying());

  const auto second = player->PlaySoundsLine({"long"});
  // Here the line is still known, so it is stopped even before its first step.
  player->StopSoundsLine(second);
  t.Step();
  EXPECT_FALSE(player->NameSoundMap.at("long")->IsPlaying());
}

TEST_F(MediaPlayerTest, OneSourcePerNameAndDurations) {
  player->LoadSound("long");
  player->LoadSound("long");
  player->PlaySound("long");
  EXPECT_EQ(player->NameSoundMap.size(), 1u);
  // The sources are components of the Entry object that the fixture creates, and loading twice and
  // then playing must share one.
  EXPECT_EQ(t.engine().RootObjects()[0]->GetComponents<platform::AudioSource>().size(), 1u);
  // Neither of these names was loaded before, so asking for a duration is enough to have it read.
  EXPECT_EQ(player->GetSoundDuration("short"), TimeSpan::FromMilliseconds(800));
  EXPECT_EQ(player->GetSoundDuration("Dots/n1"), TimeSpan::FromMilliseconds(500));
}

TEST_F(MediaPlayerTest, MissingOrBrokenSoundsPlaySilentlyWithOneWarning) {
  for (const char* name : {"missing", "broken"}) {
    player->PlaySound(name);
    player->PlaySound(name);
    EXPECT_EQ(player->GetSoundDuration(name), TimeSpan::Zero()) << name;
    EXPECT_FALSE(player->NameSoundMap.at(name)->IsPlaying()) << name;
  }
  t.Step();
  EXPECT_TRUE(AudioLog().empty());
  // Silent sounds still get one source per name, even when played twice.
  EXPECT_EQ(t.engine().RootObjects()[0]->GetComponents<platform::AudioSource>().size(), 2u);
  int warningsAboutMissing = 0;
  for (const auto& entry : t.Log().Entries())
    warningsAboutMissing += entry.text.find("Sounds/missing") != std::string::npos;
  EXPECT_EQ(warningsAboutMissing, 1);
  // A line with a silent sound goes on as if it lasted no time.
  player->PlaySoundsLine({"missing", "short"});
  t.StepSeconds(1);
  ASSERT_FALSE(AudioLog().empty());
  // One step of 10 ms has passed when the line begins. The silent sound adds 0 and the offset 500,
  // so short starts at 510 ms.
  EXPECT_NEAR(AudioLog().front().ms, 0.01 * 1000 + 500, 1e-6) << "starts the offset after the silent one";
}

TEST_F(MediaPlayerTest, ClearDestroysTheSources) {
  player->PlaySound("long");
  // Taken before Clear empties the map. The reference turns false once its source is destroyed,
  // which must have happened without another step.
  platform::Ref<platform::AudioSource> source = player->NameSoundMap.at("long");
  player->Clear();
  EXPECT_FALSE(source);
  EXPECT_TRUE(player->NameSoundMap.empty());
}

}  // namespace
}  // namespace dots
