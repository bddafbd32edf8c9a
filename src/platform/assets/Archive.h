#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dots::platform {

// What an archive may hold before it is refused as hostile: checked on the
// sizes the archive declares, before anything is inflated.
struct ArchiveLimits {
  std::uint64_t MaxEntryBytes = 256u << 20;
  std::uint64_t MaxTotalBytes = std::uint64_t{1} << 30;
  std::size_t MaxEntries = 65536;
};

// A packed archive of named files, read one whole entry at a time. Opening
// checks every name (relative, no ".." or empty parts, no backslash, each
// once) and every declared size against the limits, so reading an entry
// takes at most the memory that was checked. The zip reader is the one kind
// today; a browser build can bring its own behind this interface.
class Archive {
 public:
  virtual ~Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  // The files' names in the archive's order; folders are left out.
  virtual const std::vector<std::string>& Names() const = 0;
  // The bytes of the named file; none, with `error` saying why, when there is
  // no such file or it is damaged (a bad checksum, fewer or more bytes than
  // it declares).
  virtual std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::string& error) = 0;

 protected:
  Archive() = default;
};

}  // namespace dots::platform
