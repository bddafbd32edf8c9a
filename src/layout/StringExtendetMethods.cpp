/*
 * Wraps text to a width counted in bytes. WordWrap walks the existing lines and asks BreakLine
 * where to cut those that are too long.
 */
#include "layout/StringExtendetMethods.h"

#include <cctype>

namespace dots {

namespace {

// The cast matters: std::isspace is undefined for negative values other than EOF, which a plain
// char can hold.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

// Needs max characters to be readable from pos. For "ab cd" with max 4 it steps back from 'c' to
// the space, then past it, and returns 2.
int StringExtendetMethods::BreakLine(std::string_view text, int pos, int max) {
  int i = max - 1;
  while (i >= 0 && !IsSpace(text[static_cast<std::size_t>(pos + i)])) --i;
  // No space in the window: the word is cut at the full width.
  if (i < 0) return max;
  while (i >= 0 && IsSpace(text[static_cast<std::size_t>(pos + i)])) --i;
  return i + 1;
}

std::string StringExtendetMethods::WordWrap(std::string_view text, int width) {
  if (width < 1) return std::string(text);
  std::string wrapped;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find(Newline, pos);
    std::size_t next;
    if (eol == std::string_view::npos) {
      eol = text.size();
      next = eol;
    } else {
      next = eol + Newline.size();
    }
    if (eol > pos) {
      do {
        std::size_t length = eol - pos;
        if (length > static_cast<std::size_t>(width)) {
          length = static_cast<std::size_t>(BreakLine(text, static_cast<int>(pos), width));
        }
        wrapped.append(text.substr(pos, length));
        wrapped.append(Newline);
        pos += length;
        while (pos < eol && IsSpace(text[pos])) ++pos;
      } while (eol > pos);
    } else {
      // An empty source line stays as an empty line.
      wrapped.append(Newline);
    }
    pos = next;
  }
  return Trimmed(wrapped);
}

}  // namespace dots
