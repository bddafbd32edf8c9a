#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dots::platform {

// Writes RGBA8 pixels (top row first) as a PNG file, making the folders on
// the way. On failure `error` says why in one line; nothing is logged here.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace dots::platform
