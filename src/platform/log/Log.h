#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dots::platform {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
  double time = 0;  // game time when written
  int frame = 0;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// The process-wide log. Every line goes to every sink; with no sink added,
// lines go to standard error.
using LogClock = std::function<bool(double& time, int& frame)>;

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // Standard error stays on beside the added sinks unless turned off.
  static void SetStandardErrorEnabled(bool enabled);
  // Stamps each line with game time and frame (the engine sets it). Called on
  // any thread; a clock that cannot be read there returns false and leaves
  // the line unstamped.
  static void SetClock(LogClock clock);

  // "[12.345] warning: text"
  static std::string Format(const LogEntry& entry);
};

}  // namespace dots::platform
