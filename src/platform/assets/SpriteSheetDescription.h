#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/assets/SpriteInfo.h"
#include "platform/assets/WrapMode.h"

namespace dots::platform {

// Reads the three things the game takes from a picture's description (the
// "Picture.png.meta" text beside it): the sprite list, the pixels-per-unit
// scale and the wrap mode. Only lines holding one of the known keys matter;
// a key counts anywhere in a line, and its value is the first piece left when
// the line is cut at every character of the key. Format errors throw
// std::invalid_argument with a message that starts with "format error".
class SpriteSheetDescription {
 public:
  // More sprites than this in one description is taken as damage.
  static constexpr std::size_t MaxSprites = 16384;

  // The keys of the lines that matter; the spaces are part of them.
  static constexpr std::string_view SpritesKey = "sprites:";
  static constexpr std::string_view NoListMark = "[]";
  static constexpr std::string_view NameKey = "- name: ";
  static constexpr std::string_view SizeKey = "spritePixelsToUnits: ";
  static constexpr std::string_view XKey = "  x: ";
  static constexpr std::string_view YKey = "  y: ";
  static constexpr std::string_view WidthKey = "  width: ";
  static constexpr std::string_view HeightKey = "  height: ";
  static constexpr std::string_view WrapModeKey = "    wrapMode: ";

  // The sprites in the order of their "  height: " lines; none when the
  // description says "sprites: []"; empty without a "sprites:" line.
  static std::optional<std::vector<SpriteInfo>> ParseSpritesRect(std::string_view text);
  // The value of the first "spritePixelsToUnits: " line; a format error
  // without one.
  static float ParseSpriteSize(std::string_view text);
  // The same, but none when there is no such line.
  static std::optional<float> FindSpriteSize(std::string_view text);
  // Repeat for 0, a value that does not parse, or no "    wrapMode: " line;
  // Clamp for any other number.
  static WrapMode ParseWrapMode(std::string_view text);
};

}  // namespace dots::platform
