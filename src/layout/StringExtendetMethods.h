#pragma once

#include <string>
#include <string_view>

namespace dots {

class StringExtendetMethods {
 public:
  // The platform's line separator.
  static constexpr std::string_view Newline = "\n";

  // `text` broken into lines of at most `width` characters, at white space
  // where a line allows it and hard inside longer words; source line breaks
  // are kept, and the result has no white space at either end. A width below
  // 1 returns the text unchanged.
  static std::string WordWrap(std::string_view text, int width);
  // How many characters from `pos` go on a line of at most `max`: up to the
  // last non-space before the last white space in reach, or `max` when a
  // word fills the whole line.
  static int BreakLine(std::string_view text, int pos, int max);
};

}  // namespace dots
