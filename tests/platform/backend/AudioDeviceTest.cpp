/*
 * Runs the SDL audio device against the mixer and the engine without needing sound hardware.
 * Environment variables select either a driver name that cannot start or SDL's disk driver, and
 * they must be set before a device is started because SDL reads them while opening audio. One test
 * follows the silent fallback, one compares the written file with the mixer's events frame by
 * frame, and one drives sources from the game thread and then replays the audio log. The device is
 * closed or destroyed before its results are read, so nothing is still being mixed at that point.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using dots::testing::TestEngine;

// Sets an environment variable for one test and puts the old value back.
class EnvironmentOverride {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // no longer be valid once the variable changes. The final 1 makes setenv replace an existing
  // value.
  EnvironmentOverride(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value, 1);
  }
  // A variable that was unset before is removed again, not left empty, since programs can tell the
  // two apart.
  ~EnvironmentOverride() {
    if (_old) {
      setenv(_name.c_str(), _old->c_str(), 1);
    } else {
      unsetenv(_name.c_str());
    }
  }
  // A copy would restore the variable a second time, possibly after another override has changed
  // it.
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  std::string _name;
  std::optional<std::string> _old;
};

TEST(AudioDeviceTest, WithoutADeviceOneWarningAndTheGameGoesOnSilently) {
  EnvironmentOverride driver("SDL_AUDIODRIVER", "no-such-driver");
  TestEngine t;
  AudioSystem& audio = t.engine().GetAudio();
  EXPECT_FALSE(audio.UseDevice(std::make_unique<SdlAudioDevice>()));
  // The second attempt must fail in the same way but add no further warning, which is why the
  // count below is exactly 1.
  EXPECT_FALSE(audio.UseDevice(std::make_unique<SdlAudioDevice>()));
  EXPECT_FALSE(audio.HasDevice());
  int warnings = 0;
  for (const auto& entry : t.Log().Entries()) {
    if (entry.level == LogLevel::Warning && entry.text.find("No sound") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 1);

  auto* source = t.CreateObject()->AddComponent<AudioSource>();
  // At 48 kHz, 9600 samples last 0.2 s. The clip is therefore still playing after 0.1 s and over
  // after 0.3 s, and a start at 0 puts its last log entry at sample 9600.
  source->SetClip(AudioClip::FromSamples("beep", std::vector<float>(9600, 0.5f), 1));
  source->Play();
  t.StepSeconds(0.1);
  EXPECT_TRUE(source->IsPlaying());
  t.StepSeconds(0.2);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio.AudioLog().back().Sample, 9600);
}

// SDL's disk driver writes what the device plays (48 kHz float stereo) to a
// file, as fast as it can: the device path, checked to the frame. While the
// device is still paused SDL writes whole blocks of silence of its own, so
// the file may lead the mixer's clock by some blocks.
TEST(AudioDeviceTest, DeviceThreadPlaysStartsAtTheirExactFrames) {
  // The process id keeps test processes running side by side from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() / ("dots-disk-audio-" + std::to_string(getpid()) + ".raw");
  EnvironmentOverride driver("SDL_AUDIODRIVER", "disk");
  EnvironmentOverride file("SDL_DISKAUDIOFILE", path.c_str());
  EnvironmentOverride delay("SDL_DISKAUDIODELAY", "0");

  // The mixer is declared outside the device's block because the device plays from it until
  // destroyed, and its clock and events are read afterwards.
  AudioMixer mixer;
  // Each call queues 100 frames of one constant level on a voice of its own. The level serves as a
  // marker by which the clip can be found in the file.
  auto play = [&](float level, std::int64_t at) {
    auto clip = std::make_shared<AudioMixer::Clip>();
    clip->Samples = std::make_shared<const std::vector<float>>(std::vector<float>(100, level));
    AudioMixer::Command command;
    command.Type = AudioMixer::CommandType::Play;
    command.Target = std::make_shared<AudioMixer::Voice>();
    command.Sequence = 1;
    command.PlayClip = clip;
    command.StartFrame = at;
    mixer.Submit(command);
  };
  // Both commands are queued before the device starts, so neither start frame can already have
  // passed.
  play(0.25f, 12000);
  play(0.5f, 12000 + 7777);  // not on a block boundary
  {
    SdlAudioDevice device;
    std::string error;
    ASSERT_TRUE(device.Start(mixer, error)) << error;
    EXPECT_EQ(device.BufferFrames(), SdlAudioDevice::RequestedBufferFrames);
    // The second clip ends at 12000 + 7777 + 100 = 19877, so a clock of 24000 is past everything
    // queued. The deadline keeps a stalled device from hanging the test, and the assertion after
    // the block turns that into a failure.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (mixer.Clock() < 24000 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ASSERT_GE(mixer.Clock(), 24000);
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(path);
  std::vector<float> samples(bytes.size() / sizeof(float));
  // Bytes are copied into real floats instead of being read through a cast pointer. The division
  // above drops an incomplete float at the end, so the copy stays within both buffers.
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  // Gives the frame at which a level first appears, or -1 if it never does. Samples are
  // interleaved stereo, so index 24000 is frame 12000. Comparing with == works because 0.25 and
  // 0.5 are exact in binary.
  auto onset = [&](float level) -> std::int64_t {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (samples[i] == level) return static_cast<std::int64_t>(i / 2);
    }
    return -1;
  };
  const std::int64_t lead = onset(0.25f) - 12000;
  EXPECT_GE(lead, 0);
  EXPECT_EQ(lead % SdlAudioDevice::RequestedBufferFrames, 0);
  // The lead shifts both clips equally, so the distance between them must be exact even where
  // their positions in the file are not.
  EXPECT_EQ(onset(0.5f) - onset(0.25f), 7777);
  std::vector<AudioMixer::Event> events;
  mixer.TakeEvents(events);
  // Two events for each clip: the first lies at the first start, the last at the second clip's
  // end, frame 19877.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].Frame, 12000);
  EXPECT_EQ(events[3].Frame, 12000 + 7777 + 100);
}

// The game thread commands sources while the device thread mixes; run under
// ThreadSanitizer this also checks the queues. Every start must be closed.
TEST(AudioDeviceTest, GameThreadDrivesSourcesWhileTheDeviceMixes) {
  const auto path = std::filesystem::temp_directory_path() / ("dots-disk-audio-" + std::to_string(getpid()) + ".raw");
  EnvironmentOverride driver("SDL_AUDIODRIVER", "disk");
  EnvironmentOverride file("SDL_DISKAUDIOFILE", path.c_str());
  EnvironmentOverride delay("SDL_DISKAUDIODELAY", "0");
  {
    TestEngine t;
    AudioSystem& audio = t.engine().GetAudio();
    ASSERT_TRUE(audio.UseDevice(std::make_unique<SdlAudioDevice>()));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 4; ++i) {
      auto* source = t.CreateObject()->AddComponent<AudioSource>();
      source->SetClip(AudioClip::FromSamples("clip" + std::to_string(i), std::vector<float>(2000, 0.1f), 1));
      sources.push_back(source);
    }
    for (int frame = 0; frame < 200; ++frame) {
      // The source repeats every 4 frames and the command every 5. These share no factor, so each
      // source gets each command once in 20 frames, ten times over the whole run.
      AudioSource* source = sources[static_cast<std::size_t>(frame) % sources.size()];
      switch (frame % 5) {
        case 0:
          source->Play();
          break;
        case 1:
          source->PlayDelayed(0.01);
          break;
        case 2:
          source->SetVolume(0.5f);
          source->SetTime(0);
          break;
        case 3:
          source->Stop();
          break;
        default:
          // With four sources, an even frame number always means an even source index. Sources 0
          // and 2 are thus set to loop, and 1 and 3 not to.
          source->SetLoop(frame % 2 == 0);
          break;
      }
      (void)source->IsPlaying();
      t.Step();
    }
    // Looping clips would not end by themselves. The stops and one more step come before closing,
    // so that open starts get their closing entries before the log is read.
    for (AudioSource* source : sources) source->Stop();
    t.Step();
    audio.CloseDevice();
    std::map<std::string, bool> open;
    std::int64_t last = 0;
    for (const auto& entry : audio.AudioLog()) {
      SCOPED_TRACE(entry.Clip + " " + std::string(AudioLogEventName(entry.Event)) + " at " +
                   std::to_string(entry.Sample));
      EXPECT_GE(entry.Sample, last);
      last = entry.Sample;
      // A clip seen for the first time is inserted as not playing, so its first entry has to be a
      // start or a cancel. Clip names differ per source, which lets the name stand for the source.
      bool& playing = open[entry.Clip];
      if (entry.Event == AudioLogEvent::Start) {
        EXPECT_FALSE(playing);
        playing = true;
      } else if (entry.Event == AudioLogEvent::Cancel) {
        EXPECT_FALSE(playing);
      } else {
        EXPECT_TRUE(playing);
        playing = false;
      }
    }
    EXPECT_EQ(open.size(), sources.size());
    for (const auto& [clip, playing] : open) EXPECT_FALSE(playing) << clip;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace dots::platform
