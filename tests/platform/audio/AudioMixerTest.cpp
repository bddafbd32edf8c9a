/*
 * Checks the mixer frame by frame without an audio device. Tests build short clips whose samples
 * are known in advance, queue commands through the fixture's Play and Stop, then pull blocks with
 * MixFrames, which collects the stereo result in `output`. They compare that buffer, the voices'
 * status and the reported events with exact frame numbers. A command has to be submitted before
 * the block that covers its frame is mixed, and events are read after mixing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace dots::platform {
namespace {

using Command = AudioMixer::Command;
using CommandType = AudioMixer::CommandType;
using VoiceState = AudioMixer::VoiceState;

// Repeats one frame, given as one sample per channel, so the channel count follows from its
// length: {0.1f, 0.2f} over 1000 frames makes a stereo clip of 2000 interleaved samples.
std::shared_ptr<const AudioMixer::Clip> Constant(std::vector<float> frame, std::size_t frames,
                                                 std::string label = "clip") {
  auto clip = std::make_shared<AudioMixer::Clip>();
  clip->Channels = static_cast<int>(frame.size());
  std::vector<float> samples;
  for (std::size_t i = 0; i < frames; ++i) samples.insert(samples.end(), frame.begin(), frame.end());
  clip->Samples = std::make_shared<const std::vector<float>>(std::move(samples));
  clip->Label = std::move(label);
  return clip;
}

// Drives a mixer the way both outputs do: commands, then blocks of frames.
class AudioMixerTest : public ::testing::Test {
 protected:
  // Held by pointer so that a test can swap in a fresh mixer whose clock starts again at 0;
  // `output` must then be cleared too, or its indices no longer match mixer frames.
  std::unique_ptr<AudioMixer> mixer = std::make_unique<AudioMixer>();
  std::vector<float> output;  // every frame mixed so far, stereo
  std::uint32_t sequence = 0;

  // `at` is an absolute mixer frame and may lie ahead of the clock; the stamp is the frame at
  // which the command is given. The voice is returned so that the test can stop it or read its
  // status later.
  std::shared_ptr<AudioMixer::Voice> Play(std::shared_ptr<const AudioMixer::Clip> clip, std::int64_t at,
                                          float volume = 1, bool loop = false) {
    auto voice = std::make_shared<AudioMixer::Voice>();
    Command command;
    command.Type = CommandType::Play;
    command.PlayClip = std::move(clip);
    command.StartFrame = at;
    command.Stamp = mixer->Clock();
    command.Volume = volume;
    command.Loop = loop;
    Send(voice, std::move(command));
    return voice;
  }

  // Fills in the target and the number itself, so the order of calls is the order of the sequence,
  // starting at 1.
  void Send(const std::shared_ptr<AudioMixer::Voice>& voice, Command command) {
    command.Target = voice;
    command.Sequence = ++sequence;
    mixer->Submit(std::move(command));
  }

  // `stamp` is the absolute frame from which the voice is silent, and it may lie inside a block
  // that is still to be mixed.
  void Stop(const std::shared_ptr<AudioMixer::Voice>& voice, std::int64_t stamp) {
    Command command;
    command.Type = CommandType::Stop;
    command.Stamp = stamp;
    Send(voice, std::move(command));
  }

  // The last block may be shorter: 1000 frames go out as 512 and 488. Only `count` frames are
  // copied, because the rest of the buffer still holds the block before. `block` must be above 0,
  // or the loop never gets on.
  void MixFrames(std::size_t frames, std::size_t block = 512) {
    std::vector<float> buffer(block * 2);
    while (frames > 0) {
      const std::size_t count = std::min(frames, block);
      mixer->Mix(buffer.data(), count);
      output.insert(output.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count * 2));
      frames -= count;
    }
  }

  float Left(std::size_t frame) const { return output[frame * 2]; }
  float Right(std::size_t frame) const { return output[frame * 2 + 1]; }

  // Looks at both sides, so samples 72010 and 72011 both give frame 36005; -1 means that
  // everything mixed so far is silent.
  std::int64_t FirstSound() const {
    for (std::size_t i = 0; i < output.size(); ++i) {
      if (output[i] != 0.0f) return static_cast<std::int64_t>(i / 2);
    }
    return -1;
  }

  // Keeps only frame and kind, so that a whole history can be compared with a plain list of pairs.
  std::vector<std::pair<std::int64_t, AudioLogEvent>> Events() {
    std::vector<AudioMixer::Event> events;
    mixer->TakeEvents(events);
    std::vector<std::pair<std::int64_t, AudioLogEvent>> simple;
    for (const auto& event : events) simple.emplace_back(event.Frame, event.Kind);
    return simple;
  }
};

// The mono clip puts 0.25 on both sides; the stereo one adds half of 0.1 and 0.2. Sums of 0.3 and
// 0.35 are below full scale, so no gain reduction blurs the result.
TEST_F(AudioMixerTest, SumsSourcesSpreadsMonoAndAppliesVolume) {
  Play(Constant({0.25f}, 1000), 0);
  Play(Constant({0.1f, 0.2f}, 1000), 0, 0.5f);
  MixFrames(100);
  EXPECT_FLOAT_EQ(Left(50), 0.25f + 0.05f);
  EXPECT_FLOAT_EQ(Right(50), 0.25f + 0.1f);
}

// Left sums to 1.7 and right to -1.3. One gain of 1 / 1.7 for both sides gives 1.0 and about
// -0.765, which keeps the stereo balance.
TEST_F(AudioMixerTest, ASumPastFullScaleIsTurnedDownOnBothSidesAlike) {
  Play(Constant({0.75f, -0.75f}, 100), 0);
  Play(Constant({0.75f, -0.75f}, 100), 0);
  Play(Constant({0.2f}, 100), 0);
  MixFrames(10);
  EXPECT_FLOAT_EQ(Left(5), 1.0f);
  // The right side keeps its share of the sum (-1.3 of 1.7), not a clipped -1.
  EXPECT_NEAR(Right(5), -1.3f / 1.7f, 1e-4f);
}

// A clip of `seconds` of a full-scale sine; `phase` in turns.
std::shared_ptr<const AudioMixer::Clip> Sine(double hertz, double phase, double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * AudioMixer::Rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<float>(std::sin(2 * M_PI * (hertz * static_cast<double>(i) / AudioMixer::Rate + phase)));
  }
  // Channels keeps its default; the tests read the clip as mono, with sample i heard on both sides
  // of frame i.
  auto clip = std::make_shared<AudioMixer::Clip>();
  clip->Samples = std::make_shared<const std::vector<float>>(std::move(samples));
  return clip;
}

// Eight captions spoken at once at full scale: the output stays within full
// scale and keeps the shape of the sum. A clipper flattens the peaks and lets
// the rest through at full level, so the ratio of output to sum jumps back
// up right after every peak; a limiter lowers it and raises it only slowly.
TEST_F(AudioMixerTest, EightFullScaleSourcesAtOnceNeverClip) {
  constexpr int Sources = 8;
  // Half a second out of clips lasting one second, so no source ends while the gain is being
  // measured.
  constexpr std::size_t Frames = AudioMixer::Rate / 2;
  std::vector<std::shared_ptr<const AudioMixer::Clip>> clips;
  // Pitches from 220 to 605 Hz with shifted phases make the sum rise and fall unevenly, with new
  // peaks arriving at different times.
  for (int i = 0; i < Sources; ++i) clips.push_back(Sine(220.0 + 55.0 * i, 0.1 * i, 1.0));
  for (const auto& clip : clips) Play(clip, 0);
  MixFrames(Frames);

  float peak = 0;
  std::size_t atFullScale = 0;
  float previousRatio = 1;
  float fastestRise = 0;
  for (std::size_t frame = 0; frame < Frames; ++frame) {
    float sum = 0;
    for (const auto& clip : clips) sum += (*clip->Samples)[frame];
    peak = std::max(peak, std::fabs(Left(frame)));
    if (std::fabs(Left(frame)) >= 0.999f) ++atFullScale;
    EXPECT_EQ(Left(frame), Right(frame));
    // Near a zero crossing the division would magnify rounding errors, so such frames say nothing
    // about the gain.
    if (std::fabs(sum) < 0.05f) continue;
    const float ratio = Left(frame) / sum;
    // Output over sum is the gain in force. Its growth since the last measured frame stays below 1
    // while the gain falls; the limit further down allows a rise of less than 0.1 % per step.
    fastestRise = std::max(fastestRise, ratio / previousRatio);
    previousRatio = ratio;
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);  // turned down to full scale, not far below it
  // Only the rise to a new loudest peak is held at full scale (there is no
  // look-ahead, so sounds keep their exact frames); a clipper holds half the time.
  EXPECT_LT(atFullScale, Frames / 50) << "peaks were flattened";
  EXPECT_LT(fastestRise, 1.001f) << "the gain jumped back up after a peak";
}

TEST_F(AudioMixerTest, OneSourceAloneIsUnchangedEvenAfterALoudOverlap) {
  const auto voice = Sine(440.0, 0.0, 3.0);
  // Compares with == on purpose: even a gain of 0.9999 would fail, so true means that the source
  // passed untouched.
  const auto alone = [&](std::size_t from, std::size_t to) {
    for (std::size_t frame = from; frame < to; ++frame) {
      if (Left(frame) != (*voice->Samples)[frame] || Right(frame) != (*voice->Samples)[frame]) return false;
    }
    return true;
  };
  Play(voice, 0);
  MixFrames(AudioMixer::Rate / 2);
  EXPECT_TRUE(alone(0, AudioMixer::Rate / 2)) << "a full-scale source alone must pass bit for bit";

  // Seven more for a tenth of a second, then the first goes on alone again.
  for (int i = 0; i < 7; ++i) Play(Sine(300.0 + 70.0 * i, 0.0, 0.1), mixer->Clock());
  MixFrames(AudioMixer::Rate * 5 / 2);
  // The short sines start at frame 24000 and last 4800 frames, so the overlap ends at 28800, which
  // is 0.6 s.
  const std::size_t overlapEnd = AudioMixer::Rate * 6 / 10;
  EXPECT_FALSE(alone(overlapEnd, overlapEnd + 100)) << "just after the overlap the gain is still down";
  EXPECT_TRUE(alone(AudioMixer::Rate * 2, AudioMixer::Rate * 3)) << "the gain has come back to 1";
}

// Frames 1 and 3 are broken. The exact values around them show that a NaN or an infinity does not
// linger in the gain or spoil the samples that follow.
TEST_F(AudioMixerTest, ABrokenSamplePlaysAsSilenceAndLeavesTheRestAlone) {
  auto clip = std::make_shared<AudioMixer::Clip>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  clip->Samples = std::make_shared<const std::vector<float>>(std::vector<float>{0.5f, nan, 0.5f, -infinity, 0.5f});
  Play(clip, 0);
  MixFrames(5);
  EXPECT_EQ(output, (std::vector<float>{0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f}));
}

TEST_F(AudioMixerTest, DelayedStartLandsOnItsExactFrameWhateverTheBlocks) {
  // The start falls at a different place in each block size: 165 frames into a block of 512, 5
  // into one of 480 and 3237 into one of 4096.
  for (std::size_t block : {512u, 480u, 1u << 12}) {
    SCOPED_TRACE(block);
    mixer = std::make_unique<AudioMixer>();
    output.clear();
    Play(Constant({0.5f}, 10), 36005);
    MixFrames(48000, block);
    EXPECT_EQ(FirstSound(), 36005);
    EXPECT_EQ(Events(), (std::vector<std::pair<std::int64_t, AudioLogEvent>>{{36005, AudioLogEvent::Start},
                                                                             {36015, AudioLogEvent::End}}));
  }
}

TEST_F(AudioMixerTest, StopCancelsAPendingStart) {
  auto voice = Play(Constant({0.5f}, 100), 1000);
  MixFrames(512);
  EXPECT_EQ(voice->Status().State, VoiceState::Pending);
  // The stop comes at the clock's present frame, before frame 1000. Mixing on to 2512 passes the
  // planned start, and the log holds a Cancel, with neither Start nor Stop.
  Stop(voice, 512);
  MixFrames(2000);
  EXPECT_EQ(FirstSound(), -1);
  EXPECT_EQ(voice->Status().State, VoiceState::Stopped);
  EXPECT_EQ(Events(), (std::vector<std::pair<std::int64_t, AudioLogEvent>>{{512, AudioLogEvent::Cancel}}));
}

TEST_F(AudioMixerTest, CommandStampedInsideABlockAppliesAtItsFrame) {
  auto voice = Play(Constant({0.5f}, 10000), 0);
  // Both commands wait before the first block is mixed, so the mixer has to split that block:
  // frame 299 is the last to sound.
  Stop(voice, 300);
  MixFrames(512);
  EXPECT_EQ(Left(299), 0.5f);
  EXPECT_EQ(Left(300), 0.0f);
  EXPECT_EQ(Events(), (std::vector<std::pair<std::int64_t, AudioLogEvent>>{{0, AudioLogEvent::Start},
                                                                           {300, AudioLogEvent::Stop}}));
}

TEST_F(AudioMixerTest, LoopWrapsAndEndsOnlyWhenStopped) {
  auto clip = std::make_shared<AudioMixer::Clip>();
  clip->Samples = std::make_shared<const std::vector<float>>(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f});
  auto voice = Play(clip, 0, 1, true);
  MixFrames(10);
  EXPECT_FLOAT_EQ(Left(4), 0.1f);
  EXPECT_FLOAT_EQ(Left(9), 0.2f);
  EXPECT_EQ(voice->Status().State, VoiceState::Playing);
  // Ten frames of a four-sample loop leave the position at 10 - 2 * 4 = 2. The wraps at 4 and 8
  // add no events.
  EXPECT_EQ(voice->Status().Position, 2u);
  Stop(voice, 10);
  MixFrames(10);
  EXPECT_EQ(Events(), (std::vector<std::pair<std::int64_t, AudioLogEvent>>{{0, AudioLogEvent::Start},
                                                                           {10, AudioLogEvent::Stop}}));
}

TEST_F(AudioMixerTest, EndAtABlockBoundaryIsReportedInThatBlock) {
  auto voice = Play(Constant({0.5f}, 512), 0);
  MixFrames(512);
  EXPECT_EQ(voice->Status().State, VoiceState::Stopped);
  // The last sample is frame 511, so the end is reported as 512, the first frame after the clip,
  // without waiting for another block.
  EXPECT_EQ(Events().back(), (std::pair<std::int64_t, AudioLogEvent>{512, AudioLogEvent::End}));
}

// The audio thread never frees: what it lets go of is freed on the game side.
TEST_F(AudioMixerTest, FinishedClipsAreFreedOnTheGameSide) {
  auto clip = Constant({0.5f}, 1000);
  std::weak_ptr<const std::vector<float>> samples = clip->Samples;
  // The clip is moved in, so the test keeps only the weak pointer and cannot itself hold the
  // samples alive.
  auto voice = Play(std::move(clip), 0);
  MixFrames(512);
  EXPECT_FALSE(samples.expired());
  MixFrames(1024);
  EXPECT_FLOAT_EQ(Left(999), 0.5f);
  EXPECT_EQ(Events().size(), 2u);
  // The clip ended at frame 1000 and both its events are out, yet its samples live on until
  // ReleaseRetired is called.
  EXPECT_FALSE(samples.expired());
  mixer->ReleaseRetired();
  EXPECT_TRUE(samples.expired());
}

}  // namespace
}  // namespace dots::platform
