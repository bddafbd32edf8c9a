// libFuzzer target: any bytes given as a font must be refused with a reason
// or give a font whose glyphs, metrics and kerning can all be read: never a
// crash, an overrun, endless recursion or an unbounded allocation.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/UIFont.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dots::platform::Log::SetStandardErrorEnabled(false);  // a full glyph picture warns
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dots::ui::UIFont;
  std::string error;
  auto font = UIFont::FromBytes("fuzz", std::vector<std::uint8_t>(data, data + size), error);
  if (font == nullptr) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // Digits, letters, accented (composite) letters, pairs that kern, a
  // character from the supplementary planes and one past Unicode.
  const std::u32string text = U"0123456789 AVAWTo Hello ÀÁÉÖçñ \U0001F600\U0010FFFF";
  // One size: each size makes its own glyph picture, which is most of the cost.
  std::vector<UIFont::PlacedGlyph> placed;
  font->PlaceLine(text + char32_t{0xFFFFFFFF}, 24, 0, 0, 1, placed);
  font->Ascent(24);
  font->Descent(24);
  return 0;
}
