#pragma once

namespace dots::platform {

// How a texture is sampled outside 0..1; the numbers are the ones descriptions write.
enum class WrapMode { Repeat = 0, Clamp = 1 };

}  // namespace dots::platform
