#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Archive.h"

namespace dots::platform {

// A zip archive, read through libzip (which only this file's source sees).
class ZipArchive final : public Archive {
 public:
  ~ZipArchive() override;

  // Null, with `error` saying why, when the file is not a readable zip or
  // breaks the limits.
  static std::unique_ptr<ZipArchive> Open(const std::filesystem::path& file, std::string& error,
                                          const ArchiveLimits& limits = {});
  // The same for an archive held in memory; the archive keeps the bytes.
  static std::unique_ptr<ZipArchive> OpenBytes(std::vector<std::uint8_t> bytes, std::string& error,
                                               const ArchiveLimits& limits = {});

  const std::vector<std::string>& Names() const override { return _names; }
  std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::string& error) override;

 private:
  struct Handle;
  struct Entry {
    std::uint64_t index = 0;
    std::uint64_t size = 0;
  };

  ZipArchive() = default;
  static std::unique_ptr<ZipArchive> Check(std::unique_ptr<ZipArchive> archive, std::string& error,
                                           const ArchiveLimits& limits);

  std::unique_ptr<Handle> _handle;
  std::vector<std::uint8_t> _bytes;  // OpenBytes: what libzip reads from
  std::vector<std::string> _names;
  std::vector<Entry> _entries;  // beside _names
};

}  // namespace dots::platform
