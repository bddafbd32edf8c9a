#pragma once

#include <string>
#include <string_view>

namespace dots::platform {

// UTF-8 to code points; a broken sequence reads as one replacement character
// (U+FFFD) and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace dots::platform
