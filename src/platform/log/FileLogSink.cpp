/*
 * Writes each formatted entry to a file emptied on opening and flushes it at once; without an open
 * file, entries are dropped.
 */
#include "platform/log/FileLogSink.h"

namespace dots::platform {

FileLogSink::FileLogSink(const std::string& path) : _file(path, std::ios::out | std::ios::trunc) {}

void FileLogSink::Write(const LogEntry& entry) {
  std::lock_guard lock(_mutex);
  if (!_file.is_open()) return;
  _file << Log::Format(entry) << '\n';
  _file.flush();
}

}  // namespace dots::platform
