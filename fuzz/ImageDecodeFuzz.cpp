// libFuzzer target: any bytes given to the picture decoder or to the sprite
// description parser must give a picture, a list or a clean refusal: never a
// crash, an overrun or an unbounded allocation.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "platform/assets/SpriteSheetDescription.h"
#include "platform/assets/Texture.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dots::platform::Log::SetStandardErrorEnabled(false);  // the parser's info lines would drown the fuzzer's
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dots::platform;
  const std::span<const std::uint8_t> bytes(data, size);
  auto texture = Texture::Create("fuzz", 1, 1);
  if (texture->LoadImage(bytes)) {
    const auto pixels = static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height());
    if (texture->Width() > Texture::MaxSize || texture->Height() > Texture::MaxSize) __builtin_trap();
    if (texture->Pixels().size() != pixels * 4) __builtin_trap();
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    SpriteSheetDescription::ParseSpritesRect(text);
  } catch (const std::invalid_argument&) {
  }
  try {
    SpriteSheetDescription::ParseSpriteSize(text);
  } catch (const std::invalid_argument&) {
  }
  SpriteSheetDescription::ParseWrapMode(text);
  return 0;
}
