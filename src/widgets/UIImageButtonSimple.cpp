/*
 * Keeps the object's UISprite in step with the press state. Start finds the sprite, and presses,
 * disabling and resuming all pass through OnPressHandler to ShowSprite.
 */
#include "widgets/UIImageButtonSimple.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace dots {

void UIImageButtonSimple::Start() {
  ui::UISprite* sprite = Owner().GetComponent<ui::UISprite>();
  if (sprite == nullptr) {
    platform::Log::Error("UIImageButtonSimple on \"" + Owner().Name() +
                         "\": a UISprite must be added to its scene object; the button does nothing.");
    return;
  }
  TargetUiSprite = sprite;
  Atlas = sprite->atlas;
  if (!NormalSpriteName.empty()) ShowSprite(NormalSpriteName);
}

void UIImageButtonSimple::OnApplicationPause(bool paused) {
  // Resuming counts as a release, in case the finger was lifted while the app was paused.
  if (!paused) OnPressHandler(false);
}

void UIImageButtonSimple::OnPressHandler(bool pressed) { ShowSprite(pressed ? PressedSpriteName : NormalSpriteName); }

void UIImageButtonSimple::ShowSprite(const std::string& name) {
  ui::UISprite* sprite = TargetUiSprite.Get();
  // An empty name keeps the current sprite.
  if (sprite == nullptr || name.empty()) return;
  sprite->spriteName = name;
  if (SetSourceSize) sprite->MakePixelPerfect();
}

}  // namespace dots
