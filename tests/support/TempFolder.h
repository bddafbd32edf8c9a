#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dots::testing {

// A fresh folder under the system's temporary directory, removed with its
// contents when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }
  // Writes `content` to the relative path, creating folders on the way.
  std::filesystem::path Write(std::string_view relativePath, std::string_view content) const;

 private:
  std::filesystem::path _path;
};

}  // namespace dots::testing
