#pragma once

namespace dots::testing {

// While alive, SQLite's default file system is one that can be filled: when
// full, writes that would grow a file fail with SQLITE_FULL and the
// shared-memory file cannot grow, as on a disk with no free block. Files
// keep what they hold, and overwriting within them still works.
class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void SetFull(bool full);
};

}  // namespace dots::testing
