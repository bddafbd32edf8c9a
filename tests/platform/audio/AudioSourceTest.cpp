/*
 * Tests audio sources inside a small engine where stepping game time also mixes the sound, so
 * results are exact to the sample and need no waiting. A test gives a source a clip, calls it as
 * game code would and steps the engine; it then reads the audio log, the captured output or the
 * source's own state. One step of 1/60 s is 800 frames at 48 kHz, from which the expected numbers
 * follow. Capture is switched on before the sound it should record.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using dots::testing::TestEngine;

// A constant level instead of a wave: the very first sample is already non-zero, so FirstSound
// finds the true start. Adding 0.5 rounds to the nearest frame, so 0.1 s is 4800 frames even if
// the product falls a hair short.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds, float level = 0.5f) {
  const auto frames = static_cast<std::size_t>(seconds * AudioClip::MixRate + 0.5);
  return AudioClip::FromSamples(name, std::vector<float>(frames, level), 1);
}

// The parts of a log entry that the tests compare; the default equality lets gMock's matchers use
// it.
struct Line {
  std::int64_t sample;
  std::string clip;
  AudioLogEvent event;
  bool operator==(const Line&) const = default;
};

// GoogleTest finds this by the argument's namespace and prints readable lines when a match fails.
void PrintTo(const Line& line, std::ostream* out) {
  *out << line.sample << " " << line.clip << " " << AudioLogEventName(line.event);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  TestEngine t{1.0 / 60.0};
  // Refers into the engine owned by `t`, so `t` must stay declared before it.
  AudioSystem& audio = t.engine().GetAudio();

  // Each call makes a new object with one source; the clip may be null.
  AudioSource* Source(std::shared_ptr<AudioClip> clip, const std::string& name = "Source") {
    auto* source = t.CreateObject(name)->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }

  std::vector<Line> Lines() {
    std::vector<Line> lines;
    for (const auto& entry : audio.AudioLog()) lines.push_back({entry.Sample, entry.Clip, entry.Event});
    return lines;
  }

  // Adds the frame at which capture began, so the result is on the mixer's clock and can be
  // compared with log entries; -1 means silence.
  std::int64_t FirstSound() const {
    const auto& out = audio.CapturedOutput();
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] != 0.0f) return audio.CaptureStartFrame() + static_cast<std::int64_t>(i / 2);
    }
    return -1;
  }
};

// 60 steps of 800 frames make 48000. After the change a step is 1600 frames, and 90 of them add
// 144000, so the clock follows the step length and not the number of steps.
TEST_F(AudioSourceTest, OfflineMixingFollowsGameTimeToTheFrame) {
  t.Step(60);
  EXPECT_EQ(audio.Mixer().Clock(), 48000);
  t.SetFrameDelta(1.0 / 30.0);
  t.Step(90);
  EXPECT_EQ(audio.Mixer().Clock(), 48000 * 4);
}

TEST_F(AudioSourceTest, DelayedStartBeginsAtTheExactSample) {
  audio.CaptureOutput(48000);
  AudioSource* source = Source(Tone("beep", 0.1));
  // 0.7501 * 48000 is 36004.8, rounded to 36005. That is 5 frames into a step, so the start is not
  // tied to step borders.
  source->PlayDelayed(0.7501);
  EXPECT_TRUE(source->IsPlaying());  // pending counts as playing
  t.StepSeconds(1);
  EXPECT_EQ(FirstSound(), 36005);
  EXPECT_THAT(Lines(), ::testing::ElementsAre(Line{36005, "beep", AudioLogEvent::Start},
                                              Line{36005 + 4800, "beep", AudioLogEvent::End}));
}

TEST_F(AudioSourceTest, DelayCountsFromTheFrameOfTheCall) {
  AudioSource* source = Source(Tone("beep", 0.1));
  t.Step(3);  // 0.05 s: frame 2400
  source->PlayDelayed(0.75);
  t.StepSeconds(1);
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().front(), (Line{2400 + 36000, "beep", AudioLogEvent::Start}));
  // 2400 + 36000 = 38400 frames, which is 800 ms on the log's clock.
  EXPECT_DOUBLE_EQ(audio.AudioLog().front().TimeMs, 800.0);
}

TEST_F(AudioSourceTest, LogsALineOfTwoSoundsWithTheirTimes) {
  AudioSource* first = Source(Tone("Sounds/one", 1.2), "one");
  AudioSource* second = Source(Tone("Sounds/two", 0.8), "two");
  first->Play();
  // Both calls are made at time 0, so the second delay spans the first clip's 1.2 s plus a pause
  // of 0.5 s.
  second->PlayDelayed(1.2 + 0.5);
  t.StepSeconds(3);
  std::vector<std::pair<double, std::string>> times;
  for (const auto& entry : audio.AudioLog()) {
    times.emplace_back(entry.TimeMs, entry.Clip + " " + std::string(AudioLogEventName(entry.Event)));
  }
  EXPECT_THAT(times, ::testing::ElementsAre(std::pair{0.0, std::string("Sounds/one start")},
                                            std::pair{1200.0, std::string("Sounds/one end")},
                                            std::pair{1700.0, std::string("Sounds/two start")},
                                            std::pair{2500.0, std::string("Sounds/two end")}));
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_FALSE(second->IsPlaying());
}

TEST_F(AudioSourceTest, StopCancelsADelayedStart) {
  audio.CaptureOutput(48000);
  AudioSource* source = Source(Tone("beep", 0.1));
  source->PlayDelayed(0.75);
  t.StepSeconds(0.5);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  // The source reports the stop at once, before anything more is mixed.
  EXPECT_FALSE(source->IsPlaying());
  t.StepSeconds(0.5);
  EXPECT_EQ(FirstSound(), -1);
  EXPECT_THAT(Lines(), ::testing::ElementsAre(Line{24000, "beep", AudioLogEvent::Cancel}));
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsAndSetTimeRewinds) {
  AudioSource* source = Source(Tone("long", 2));
  source->Play();
  t.StepSeconds(0.5);
  EXPECT_NEAR(source->Time(), 0.5f, 1e-6f);
  // The rewind shows in Time before the next step and leaves no line in the log, unlike the second
  // Play below, which logs a Stop and a Start on the same frame, 36000.
  source->SetTime(0);
  EXPECT_EQ(source->Time(), 0.0f);
  t.StepSeconds(0.25);
  EXPECT_NEAR(source->Time(), 0.25f, 1e-6f);
  source->Play();
  t.Step();
  EXPECT_THAT(Lines(),
              ::testing::ElementsAre(Line{0, "long", AudioLogEvent::Start}, Line{36000, "long", AudioLogEvent::Stop},
                                     Line{36000, "long", AudioLogEvent::Start}));
  EXPECT_NEAR(source->Time(), 1.0f / 60.0f, 1e-6f);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWhereTheNextStartBegins) {
  audio.CaptureOutput(4800);
  std::vector<float> ramp(48000);
  // Each sample's value is its own time in seconds, so the first captured value tells where
  // playback began.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 48000.0f;
  AudioSource* source = Source(AudioClip::FromSamples("ramp", ramp, 1));
  source->SetTime(0.5f);
  EXPECT_EQ(source->TimeSamples(), 24000);
  source->Play();
  t.Step();
  EXPECT_FLOAT_EQ(audio.CapturedOutput()[0], 0.5f);
}

TEST_F(AudioSourceTest, LoopAndVolumeAndMute) {
  audio.CaptureOutput(48000);
  AudioSource* source = Source(Tone("loop", 0.1, 0.8f));
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  t.StepSeconds(0.5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.0f, 1e-6f);  // five whole loops
  source->SetMute(true);
  t.StepSeconds(0.25);
  EXPECT_TRUE(source->IsPlaying());
  // Muting does not halt the position: 12000 frames more are two loops of 4800 and 2400 over,
  // which is 0.05 s.
  EXPECT_NEAR(source->Time(), 0.05f, 1e-6f);
  const auto& out = audio.CapturedOutput();
  // Left side of frame 12000, before the mute: 0.8 * 0.5 = 0.4. The next check reads the right
  // side of frame 30000, after the mute at 24000.
  EXPECT_FLOAT_EQ(out[2 * 12000], 0.4f);
  EXPECT_FLOAT_EQ(out[2 * 30000 + 1], 0.0f);
  EXPECT_EQ(Lines().size(), 1u);  // one start; loops log nothing
}

TEST_F(AudioSourceTest, DestroyingOrDisablingStopsTheSource) {
  AudioSource* disabled = Source(Tone("a", 2), "a");
  SceneObject* doomed = t.CreateObject("b");
  AudioSource* destroyed = doomed->AddComponent<AudioSource>();
  destroyed->SetClip(Tone("b", 2));
  disabled->Play();
  destroyed->Play();
  t.StepSeconds(0.5);
  disabled->SetEnabled(false);
  Object::Destroy(doomed);
  t.Step();
  EXPECT_FALSE(disabled->IsPlaying());
  // The two sources share their start and stop frames, so the order of lines within a frame is
  // left open. The stops carry frame 24000, when the calls were made, not the end of the step
  // after them.
  EXPECT_THAT(Lines(), ::testing::UnorderedElementsAre(
                           Line{0, "a", AudioLogEvent::Start}, Line{0, "b", AudioLogEvent::Start},
                           Line{24000, "a", AudioLogEvent::Stop}, Line{24000, "b", AudioLogEvent::Stop}));
  disabled->Play();  // a disabled source refuses, with a warning
  EXPECT_FALSE(disabled->IsPlaying());
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "disabled audio source"));
}

TEST_F(AudioSourceTest, SourceWithoutAClipIsSilentAndHarmless) {
  AudioSource* source = Source(nullptr);
  source->Play();
  source->PlayDelayed(0.2);
  source->SetTime(1);
  EXPECT_FALSE(source->IsPlaying());
  // With no clip to measure against, the time set above does not stick.
  EXPECT_EQ(source->Time(), 0.0f);
  t.Step(30);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AudioSourceTest, ReleasedClipFinishesButDoesNotStartAgain) {
  audio.CaptureOutput(48000);
  auto clip = Tone("gone", 0.5);
  AudioSource* source = Source(clip);
  source->Play();
  t.StepSeconds(0.25);
  Object::Destroy(clip.get());
  EXPECT_EQ(clip->FrameCount(), 0u);
  t.StepSeconds(0.5);
  // Frame 20000 comes after the release at 12000: the running voice still has its samples, though
  // the clip already reports no frames.
  EXPECT_FLOAT_EQ(audio.CapturedOutput()[2 * 20000], 0.5f);
  EXPECT_EQ(Lines().back(), (Line{24000, "gone", AudioLogEvent::End}));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  // The test still holds a pointer to the clip, but the source treats a destroyed clip as none.
  EXPECT_EQ(source->Clip(), nullptr);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtStartAndOnEachReEnable) {
  AudioSource* source = Source(Tone("hello", 0.05));
  source->SetPlayOnAwake(true);
  t.Step();  // Start, in frame 1 at 1/60 s
  t.StepSeconds(0.1);
  source->SetEnabled(false);
  source->SetEnabled(true);
  t.StepSeconds(0.1);
  // Start and end, twice. The clip lasts 0.05 s and is over before the source is disabled, so
  // disabling adds no Stop line.
  ASSERT_EQ(Lines().size(), 4u);
  EXPECT_EQ(Lines()[0], (Line{800, "hello", AudioLogEvent::Start}));
  EXPECT_EQ(Lines()[2].event, AudioLogEvent::Start);
}

TEST_F(AudioSourceTest, LogFileGetsOneLinePerEvent) {
  // The process id keeps test runs in parallel from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() / ("dots-audio-log-" + std::to_string(::getpid()) + ".txt");
  ASSERT_TRUE(audio.SetLogFile(path.string()));
  Source(Tone("Sounds/click", 0.1))->PlayDelayed(0.25);
  t.StepSeconds(0.5);
  // Read while the log is still in use, so the lines must have reached the file by now. Times are
  // in milliseconds with three decimals.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "250.000\tSounds/click\tstart\n350.000\tSounds/click\tend\n");
  std::filesystem::remove(path);
  EXPECT_FALSE(audio.SetLogFile("/nonexistent-folder/audio.log"));
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "Could not write the audio log"));
}

}  // namespace
}  // namespace dots::platform
