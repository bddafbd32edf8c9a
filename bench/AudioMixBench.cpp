// Mixing cost: 32 sources at once, in the device's block size, as CPU share
// of one core per second of audio (must stay well under 2 %). Quiet sources
// stay within full scale; loud ones keep the limiter at work all the time.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/backend/sdl/SdlAudioDevice.h"

namespace {

using dots::platform::AudioMixer;
using dots::platform::SdlAudioDevice;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::shared_ptr<const AudioMixer::Clip> Noise(int channels, float peak, std::mt19937& random) {
  std::uniform_real_distribution<float> level(-peak, peak);
  std::vector<float> samples(static_cast<std::size_t>(AudioMixer::Rate * channels));  // one second
  for (float& sample : samples) sample = level(random);
  auto clip = std::make_shared<AudioMixer::Clip>();
  clip->Channels = channels;
  clip->Samples = std::make_shared<const std::vector<float>>(std::move(samples));
  return clip;
}

void Mix(benchmark::State& state, float peak) {
  const auto sources = static_cast<int>(state.range(0));
  AudioMixer mixer;
  std::mt19937 random(1);
  std::vector<std::shared_ptr<AudioMixer::Voice>> voices;
  for (int i = 0; i < sources; ++i) {
    AudioMixer::Command play;
    play.Type = AudioMixer::CommandType::Play;
    play.Target = std::make_shared<AudioMixer::Voice>();
    play.Sequence = 1;
    play.PlayClip = Noise(i % 2 == 0 ? 1 : 2, peak, random);  // half mono, half stereo
    play.Volume = 0.8f;
    play.Loop = true;  // all of them keep playing
    voices.push_back(play.Target);
    mixer.Submit(std::move(play));
  }
  constexpr std::size_t Block = SdlAudioDevice::RequestedBufferFrames;
  std::vector<float> out(Block * AudioMixer::OutputChannels);
  const double cpuStart = ThreadCpuSeconds();
  for (auto _ : state) {
    mixer.Mix(out.data(), Block);
    benchmark::DoNotOptimize(out.data());
  }
  const double cpu = ThreadCpuSeconds() - cpuStart;
  const double audioSeconds = static_cast<double>(state.iterations()) * Block / AudioMixer::Rate;
  state.counters["cpu_percent_of_core"] = 100.0 * cpu / audioSeconds;
  state.counters["device_buffer_ms"] = Block * 1000.0 / AudioMixer::Rate;
}

void BM_Mix32Sources(benchmark::State& state) { Mix(state, 0.05f); }
BENCHMARK(BM_Mix32Sources)->Arg(32);

void BM_Mix32LoudSources(benchmark::State& state) { Mix(state, 1.0f); }
BENCHMARK(BM_Mix32LoudSources)->Arg(32);

}  // namespace
