#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dots::platform {

// What happened to a sound. Every start is closed by exactly one stop, end or
// (for a delayed start that never came) cancel, so the lines pair up.
enum class AudioLogEvent {
  Start,   // the sound's first sample plays
  Stop,    // stopped (Stop, a restart, disabling or destroying the source)
  End,     // played to its end
  Cancel,  // a delayed start was called off before it came
};

constexpr std::string_view AudioLogEventName(AudioLogEvent event) {
  switch (event) {
    case AudioLogEvent::Start:
      return "start";
    case AudioLogEvent::Stop:
      return "stop";
    case AudioLogEvent::End:
      return "end";
    case AudioLogEvent::Cancel:
      return "cancel";
  }
  return "?";
}

// One line of the audio log, timed by the mixer's clock.
struct AudioLogEntry {
  std::int64_t Sample = 0;  // mixer frames since the engine started
  double TimeMs = 0;        // the same in milliseconds
  std::string Clip;         // the clip's store path, or its name when made in code
  AudioLogEvent Event = AudioLogEvent::Start;
};

}  // namespace dots::platform
