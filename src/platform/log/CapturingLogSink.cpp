/*
 * Collects log entries in a vector in the order written. Each method holds the mutex for its whole
 * body, so writing and reading may happen on different threads.
 */
#include "platform/log/CapturingLogSink.h"

#include <algorithm>

namespace dots::platform {

void CapturingLogSink::Write(const LogEntry& entry) {
  std::lock_guard lock(_mutex);
  _entries.push_back(entry);
}

std::vector<LogEntry> CapturingLogSink::Entries() const {
  std::lock_guard lock(_mutex);
  // Returns a copy, made under the lock, so the caller can walk it while new entries arrive.
  return _entries;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text.find(text) != std::string::npos; });
}

int CapturingLogSink::Count(LogLevel level) const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void CapturingLogSink::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
}

}  // namespace dots::platform
