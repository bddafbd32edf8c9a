#pragma once

#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/UISprite.h"

namespace dots {

// Lets keyframed values (a sprite, a depth, a colour) drive the sprite widget
// beside it: whatever changed since the last frame is applied to the widget.
class SpriteAnimationAdapter : public platform::Component {
 public:
  std::shared_ptr<platform::Sprite> Sprite;
  float Depth = 0;
  platform::Color Color = platform::Color::White();

  // Drives another widget from now on.
  void SetUISprite(ui::UISprite* uiSprite) { _uiSprite = uiSprite; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Color _prevColor;
  float _prevDepth = 0;
  std::shared_ptr<platform::Sprite> _prevSprite;
  platform::Ref<ui::UISprite> _uiSprite;
};

}  // namespace dots
