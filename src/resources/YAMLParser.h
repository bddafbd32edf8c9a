#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/assets/SpriteInfo.h"
#include "platform/assets/SpriteSheetDescription.h"
#include "platform/assets/WrapMode.h"

namespace dots {

// The sprite-sheet description reader under the names the raw-bytes loader
// uses. The engine's resource store reads the same descriptions, so both go
// through one parser (platform::SpriteSheetDescription).
class YAMLParser {
 public:
  using Description = platform::SpriteSheetDescription;
  static constexpr std::string_view spritesParseRule = Description::SpritesKey;
  static constexpr std::string_view spritesArrayParseRule = Description::NoListMark;
  static constexpr std::string_view spritesNameRule = Description::NameKey;
  static constexpr std::string_view spritesSize = Description::SizeKey;
  static constexpr std::string_view xParseRule = Description::XKey;
  static constexpr std::string_view yParseRule = Description::YKey;
  static constexpr std::string_view widthParseRule = Description::WidthKey;
  static constexpr std::string_view heightParseRule = Description::HeightKey;
  static constexpr std::string_view wrapModeParseRule = Description::WrapModeKey;

  // Format errors throw std::invalid_argument ("format error: ...").
  static std::optional<std::vector<platform::SpriteInfo>> ParseSpritesRect(std::string_view yamlText) {
    return Description::ParseSpritesRect(yamlText);
  }
  static float ParseSpriteSize(std::string_view yamlText) { return Description::ParseSpriteSize(yamlText); }
  static platform::WrapMode ParseWrapMode(std::string_view yamlText) { return Description::ParseWrapMode(yamlText); }
};

}  // namespace dots
