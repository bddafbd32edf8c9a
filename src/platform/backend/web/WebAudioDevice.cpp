/*
 * Plays the mixer's output through one browser audio context that the page keeps in
 * Module.dotsAudio, shared by the static calls and the started device. Prepare has to come first,
 * since Start builds its node on that context and fails without it. From then on the browser
 * drives the flow: the node's callback calls the exported C function, which has Pull mix a block,
 * and the script copies that block from the heap into the output channels.
 */
#include "platform/backend/web/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

// 1: made; 0: no Web Audio; -1: no context at the mixer's rate.
EM_JS(int, dots_audio_prepare, (int rate), {
  if (Module.dotsAudio) return 1;
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var context;
  try {
    context = new Context({sampleRate : rate, latencyHint : 'interactive'});
  } catch (e) {
    return -1;
  }
  if (context.sampleRate !== rate) {
    // A context that came up at another rate is closed, so it holds no audio resources and
    // Module.dotsAudio stays unset for a later try.
    context.close();
    return -1;
  }
  var audio = {context : context, node : null, paused : false};
  Module.dotsAudio = audio;
  // Browsers let sound start only from a gesture: every one tries, until it runs.
  var resume = function() {
    if (!audio.paused && context.state !== 'running') context.resume();
  };
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(kind) {
    window.addEventListener(kind, resume, true);
  });
  resume();
  return 1;
});

EM_JS(int, dots_audio_running, (), { return Module.dotsAudio && Module.dotsAudio.context.state === 'running' ? 1 : 0; });

// The flag outlasts the call: the gesture listeners read it, so a key or touch cannot resume a
// context that was paused on purpose.
EM_JS(void, dots_audio_set_paused, (int paused), {
  var audio = Module.dotsAudio;
  if (!audio) return;
  audio.paused = !!paused;
  if (paused) {
    audio.context.suspend();
  } else if (audio.context.state !== 'running') {
    audio.context.resume();
  }
});

EM_JS(int, dots_audio_start, (void* device, int frames), {
  var audio = Module.dotsAudio;
  if (!audio || !audio.context.createScriptProcessor) return 0;
  var node = audio.context.createScriptProcessor(frames, 0, 2);
  node.onaudioprocess = function(event) {
    var output = event.outputBuffer;
    var count = output.length;
    // The pull returns a byte address; shifting by 2 turns it into a float index, so address 4096
    // becomes 1024.
    var base = Module._dots_web_audio_pull(device, count) >> 2;
    var left = output.getChannelData(0);
    var right = output.getChannelData(1);
    // Taken only after the pull, because mixing may allocate, and heap growth replaces the HEAPF32
    // view.
    var heap = HEAPF32;
    for (var i = 0; i < count; i++) {
      left[i] = heap[base + 2 * i];
      right[i] = heap[base + 2 * i + 1];
    }
  };
  node.connect(audio.context.destination);
  audio.node = node;
  return 1;
});

EM_JS(void, dots_audio_stop, (), {
  var audio = Module.dotsAudio;
  if (!audio || !audio.node) return;
  audio.node.onaudioprocess = null;
  audio.node.disconnect();
  audio.node = null;
});

}  // namespace

bool WebAudioDevice::Prepare(std::string& error) {
  const int made = dots_audio_prepare(AudioMixer::Rate);
  if (made == 1) return true;
  error = made == 0 ? "this browser has no Web Audio"
                    : "this browser's Web Audio cannot play at " + std::to_string(AudioMixer::Rate) + " Hz";
  return false;
}

bool WebAudioDevice::Running() { return dots_audio_running() != 0; }

void WebAudioDevice::SetPaused(bool paused) { dots_audio_set_paused(paused ? 1 : 0); }

WebAudioDevice::~WebAudioDevice() {
  // After this the node never calls back, so the mixer is free.
  if (_mixer != nullptr) dots_audio_stop();
}

bool WebAudioDevice::Start(AudioMixer& mixer, std::string& error) {
  if (_mixer != nullptr) return true;
  _block.assign(static_cast<std::size_t>(RequestedBufferFrames) * AudioMixer::OutputChannels, 0.0f);
  _mixer = &mixer;
  // The mixer is set before the node exists, so the first callback finds it; on failure it is
  // cleared again, which lets Start be retried.
  if (dots_audio_start(this, RequestedBufferFrames) == 0) {
    _mixer = nullptr;
    error = "this browser's Web Audio has no script processor to play the game's mix";
    return false;
  }
  _bufferFrames = RequestedBufferFrames;
  _contextRate = AudioMixer::Rate;
  Log::Info("Audio device: Web Audio, " + std::to_string(_contextRate) + " Hz, " +
            std::to_string(AudioMixer::OutputChannels) + " channels, " + std::to_string(_bufferFrames) +
            " frames per block");
  return true;
}

float* WebAudioDevice::Pull(int frames) {
  const std::size_t samples = static_cast<std::size_t>(frames > 0 ? frames : 0) * AudioMixer::OutputChannels;
  // The block only grows, so the pointer returned below stays valid until a larger request comes.
  if (_block.size() < samples) _block.resize(samples);
  if (_mixer == nullptr || samples == 0) return _block.data();
  _mixer->Mix(_block.data(), samples / AudioMixer::OutputChannels);
  _framesPlayed += frames;
  for (std::size_t i = 0; i < samples; ++i) _peak = std::max(_peak, std::fabs(_block[i]));
  return _block.data();
}

}  // namespace dots::platform

// C linkage gives the script a plain name to call, and KEEPALIVE stops the linker from dropping a
// function no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE float* dots_web_audio_pull(void* device, int frames) {
  return static_cast<dots::platform::WebAudioDevice*>(device)->Pull(frames);
}
