/*
 * Cuts a loaded texture into sprites as its description text says, giving each the texture's store
 * path, by which the resource store later finds the list a sprite belongs to.
 */
#include "platform/assets/PictureDescription.h"

#include <stdexcept>
#include <string>

#include "platform/assets/SpriteSheetDescription.h"
#include "platform/log/Log.h"

namespace dots::platform {

std::vector<std::shared_ptr<Sprite>> PictureDescription::CutSprites(const std::shared_ptr<Texture>& texture,
                                                                    std::optional<std::string_view> description,
                                                                    std::string_view descriptionName) {
  if (!description) return {};
  std::vector<std::shared_ptr<Sprite>> sprites;
  try {
    // Three outcomes: no value means the whole picture, a list means one sprite per entry, and
    // damaged text throws to the handler below.
    const std::optional<std::vector<SpriteInfo>> list = SpriteSheetDescription::ParseSpritesRect(*description);
    if (!list) {
      // "sprites: []": the whole picture is the one sprite.
      const float pixelsPerUnit =
          SpriteSheetDescription::FindSpriteSize(*description).value_or(Sprite::DefaultPixelsPerUnit);
      // Needs the texture's size, so the picture must have been loaded before this is called.
      const Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
      sprites.push_back(Sprite::Create(texture, whole, {0.5f, 0.5f}, pixelsPerUnit, texture->Name(), texture->Path()));
      return sprites;
    }
    sprites.reserve(list->size());
    for (const SpriteInfo& info : *list) {
      sprites.push_back(Sprite::Create(texture, info.Rect, {0.5f, 0.5f}, info.Size, info.Name, texture->Path()));
    }
  } catch (const std::invalid_argument& error) {
    Log::Warning("Sprite description \"" + std::string(descriptionName) +
                 "\" is damaged, so the picture has no sprites: " + error.what());
    // Returns an empty list and not `sprites`: if the third of five entries throws, the two
    // already cut are dropped too.
    return {};
  }
  return sprites;
}

}  // namespace dots::platform
