#include "platform/assets/PngWriter.h"

#include <stb_image_write.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace dots::platform {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 || width > INT_MAX / 4) {
    error = "no picture to write (size " + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
    error = "the pixels do not match the size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code failure;
    std::filesystem::create_directories(parent, failure);
    if (failure) {
      error = "cannot make the folder " + parent.string() + " (" + failure.message() + ")";
      return false;
    }
  }
  // stb's default tries every row filter and squeezes hard: ~240 ms for a
  // 1920x1200 screenshot here. One fixed filter and a lighter search take
  // ~60 ms for a file about 40% larger. The settings are stb's globals, so
  // they are put back for stb's other users.
  const int level = stbi_write_png_compression_level;
  const int filter = stbi_write_force_png_filter;
  stbi_write_png_compression_level = 4;
  stbi_write_force_png_filter = 1;  // "sub": each byte minus its left neighbour
  errno = 0;
  const int written = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
  stbi_write_png_compression_level = level;
  stbi_write_force_png_filter = filter;
  if (written == 0) {
    error = errno != 0 ? std::string("cannot write the file (") + std::strerror(errno) + ")" : "cannot write the file";
    return false;
  }
  return true;
}

}  // namespace dots::platform
