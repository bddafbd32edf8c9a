#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

// A widget showing one sprite of an atlas, stretched to the widget's size;
// Sliced keeps the sprite's borders at their pixel size and stretches the
// middle. A name the atlas does not have draws nothing, with one warning per
// widget and name.
class UISprite : public UIWidget {
 public:
  enum class Type { Simple, Sliced };

  std::shared_ptr<UIAtlas> atlas;
  std::string spriteName;
  Type type = Type::Simple;

  // The atlas's sprite of spriteName; null when there is no atlas or no such
  // sprite (the warning is given here, once per name).
  const UISpriteData* GetAtlasSprite() const;
  // The sprite's size in pixels; (0, 0) without a sprite.
  platform::Vector2 SourceSize() const;

  void MakePixelPerfect() override;
  const std::shared_ptr<platform::Texture>& MainTexture() const override;
  void OnFill(UIGeometry& geometry) override;

 private:
  mutable std::string _warnedName;
  mutable bool _warned = false;
};

}  // namespace dots::ui
