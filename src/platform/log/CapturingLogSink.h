#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace dots::platform {

// Keeps every line in memory, for tests and for reading back what a run said.
class CapturingLogSink final : public LogSink {
 public:
  void Write(const LogEntry& entry) override;

  std::vector<LogEntry> Entries() const;
  // True when a line of this level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex _mutex;
  std::vector<LogEntry> _entries;
};

}  // namespace dots::platform
