#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/ui/Material.h"
#include "platform/ui/UISpriteData.h"

namespace dots::ui {

// A picture holding many sprites, and their rectangles by name. The picture
// is the main texture of `spriteMaterial`; replacing or clearing that texture
// (as pages do when they load and release their pictures) changes what the
// atlas's sprites draw, the rectangles stay.
class UIAtlas {
 public:
  explicit UIAtlas(std::string atlasName = {});

  // The picture at `path` from the resource store and the sprites of its
  // description ("<picture file>.meta"); null, with a warning, when the
  // picture is missing. A picture without a description gives an atlas
  // without sprites, with a warning.
  static std::shared_ptr<UIAtlas> Load(std::string_view path);

  const std::string& Name() const { return _name; }
  std::shared_ptr<Material> spriteMaterial;

  // The atlas picture (the material's main texture); null when there is none.
  const std::shared_ptr<platform::Texture>& Texture() const;

  // Null when the atlas has no sprite of that name.
  const UISpriteData* GetSprite(std::string_view spriteName) const;
  const std::vector<UISpriteData>& Sprites() const { return _sprites; }
  std::vector<std::string> GetListOfSprites() const;
  // Replaces the sprite of the same name, or adds it.
  void AddSprite(UISpriteData sprite);
  void SetSprites(std::vector<UISpriteData> sprites);

 private:
  std::string _name;
  std::vector<UISpriteData> _sprites;
  std::map<std::string, std::size_t, std::less<>> _byName;
};

}  // namespace dots::ui
