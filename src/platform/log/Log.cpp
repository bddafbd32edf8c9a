/*
 * Turns each message into a LogEntry, stamps it and hands it to standard error and the registered
 * sinks. Sinks, clock and the standard error switch share one process-wide state guarded by a
 * mutex. Writers copy that state under the lock and do their output after releasing it.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>


namespace dots::platform {

namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool standardError = true;
  LogClock clock;
};

// Built on first use, which C++ makes thread-safe, so logging works even from another static
// object's constructor.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogEntry entry{level, std::string(text), 0, 0};
  LogState& state = State();
  // Sinks are copied out so that a sink may log or remove itself.
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool toStandardError;
  LogClock clock;
  {
    // The mutex is not recursive: holding it past this block would deadlock a sink that logs. The
    // copied shared_ptrs keep a sink alive if it is removed meanwhile, though it may still receive
    // this entry.
    std::lock_guard lock(state.mutex);
    sinks = state.sinks;
    toStandardError = state.standardError;
    clock = state.clock;
  }
  // Calling an empty std::function throws, hence the test. Without a clock the entry keeps time 0
  // and frame 0.
  if (clock) clock(entry.time, entry.frame);
  if (toStandardError) std::fprintf(stderr, "%s\n", Format(entry).c_str());
  for (const auto& sink : sinks) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Removes every copy of the pointer, so a sink added twice goes in one call; an unknown sink
  // changes nothing.
  std::erase(state.sinks, sink);
}

void Log::SetClock(LogClock clock) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.clock = std::move(clock);
}

void Log::SetStandardErrorEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.standardError = enabled;
}

std::string Log::Format(const LogEntry& entry) {
  char time[32];
  std::snprintf(time, sizeof time, "[%.3f] ", entry.time);
  std::string line = time;
  line += LogLevelName(entry.level);
  line += ": ";
  line += entry.text;
  return line;
}

}  // namespace dots::platform
