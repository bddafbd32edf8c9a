#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"

namespace dots::platform {

// What a picture's description (the "Picture.png.meta" text beside it) makes
// of the loaded picture, wherever the two were read from: the folder store or
// a bundle.
class PictureDescription {
 public:
  // The sprites of the description, in its order; the whole picture as one
  // sprite when it says "sprites: []"; none without a description, or with a
  // damaged one (a warning naming `descriptionName`).
  static std::vector<std::shared_ptr<Sprite>> CutSprites(const std::shared_ptr<Texture>& texture,
                                                         std::optional<std::string_view> description,
                                                         std::string_view descriptionName);
};

}  // namespace dots::platform
