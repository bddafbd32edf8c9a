#pragma once

namespace dots::platform {

// How a texture is sampled between pixels.
enum class FilterMode { Point, Bilinear, Trilinear };

}  // namespace dots::platform
