#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "platform/log/Log.h"

namespace dots::platform {

// Appends formatted lines to a file, flushed per line so a crash loses nothing.
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  bool IsOpen() const { return _file.is_open(); }
  void Write(const LogEntry& entry) override;

 private:
  std::mutex _mutex;
  std::ofstream _file;
};

}  // namespace dots::platform
