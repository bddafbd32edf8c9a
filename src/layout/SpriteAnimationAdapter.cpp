/*
 * Compares the public values with their previous copies each frame and writes only the differences
 * to the widget.
 */
#include "layout/SpriteAnimationAdapter.h"

#include "platform/ui/UIPanel.h"

namespace dots {

void SpriteAnimationAdapter::Awake() {
  _uiSprite = GetComponent<ui::UISprite>();
  // Colour is applied at once, but a Depth still at 0 matches _prevDepth and leaves the widget's
  // own depth alone.
  _prevColor = Color;
  if (ui::UISprite* widget = _uiSprite.Get()) widget->color = Color;
}

void SpriteAnimationAdapter::Update() {
  ui::UISprite* widget = _uiSprite.Get();
  if (widget == nullptr) return;
  if (Depth != _prevDepth) {
    widget->depth = static_cast<int>(Depth);
    _prevDepth = Depth;
    if (ui::UIPanel* panel = widget->Panel()) panel->SetDirty();
  }
  if (Sprite != nullptr && Sprite != _prevSprite) {
    widget->spriteName = Sprite->Name();
    _prevSprite = Sprite;
  }
  if (Color != _prevColor) {
    _prevColor = Color;
    widget->color = Color;
  }
}

}  // namespace dots
