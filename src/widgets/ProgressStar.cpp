/*
 * Shows a star as lit or unlit by enabling one of its two sprites. AnimateFill goes through
 * SetFill and adds the pop and the sound; SetEmpty goes the other way, except that the first star
 * stays lit. SetIsLast changes the lit picture at once, but the unlit one is chosen in SetEmpty,
 * so call SetIsLast before SetEmpty.
 */
#include "widgets/ProgressStar.h"

#include "platform/core/SceneObject.h"
#include "shell/registry/EntryPointSlots.h"
#include "sound/MediaPlayerBase.h"

namespace dots {

namespace {

// Shows another sprite of the atlas at the same pixel density, so the last
// star's larger pictures come out larger. Nothing when the atlas lacks it.
void ShowSprite(ui::UISprite* widget, std::string_view name) {
  if (widget == nullptr || widget->spriteName == name || widget->atlas == nullptr) return;
  const ui::UISpriteData* next = widget->atlas->GetSprite(name);
  if (next == nullptr) return;
  if (const ui::UISpriteData* shown = widget->atlas->GetSprite(widget->spriteName);
      shown != nullptr && shown->rect.width > 0 && shown->rect.height > 0) {
    // Each side scales by the new picture's size over the shown one's, rounded to the nearest
    // pixel: a widget 40 wide showing a picture 80 wide becomes 50 wide for a picture 100 wide.
    // With no shown picture to compare with, the size stays and the name alone changes.
    widget->SetDimensions(
        static_cast<int>(static_cast<float>(widget->width) * next->rect.width / shown->rect.width + 0.5f),
        static_cast<int>(static_cast<float>(widget->height) * next->rect.height / shown->rect.height + 0.5f));
  }
  widget->spriteName = std::string(name);
}

}  // namespace

void ProgressStar::Awake() { _animator = Owner().GetComponentInChildren<ZoomInOutAnimator>(true); }

void ProgressStar::SetDepth(int depth) {
  if (ui::UISprite* background = Background.Get()) background->depth = depth;
  if (ui::UISprite* foreground = Foreground.Get()) foreground->depth = depth + 3;
}

void ProgressStar::SetFill() {
  if (ui::UISprite* background = Background.Get()) background->SetEnabled(false);
  if (ui::UISprite* foreground = Foreground.Get()) foreground->SetEnabled(true);
}

void ProgressStar::AnimateFill() {
  SetFill();
  if (ZoomInOutAnimator* animator = _animator.Get()) animator->Play(ZoomInOutAnimator::ZoomInOutState);
  MediaPlayerBase* player = EntryPointSlots::MediaPlayer.get();
  // Beside a voice that may be speaking: it must not stop it.
  if (player != nullptr && !AppearingSound.empty()) player->PlaySound(AppearingSound, /*isStopAllSounds=*/false);
}

void ProgressStar::SetEmpty() {
  if (_isFirst) {
    SetFill();
    return;
  }
  ui::UISprite* background = Background.Get();
  if (background != nullptr) {
    background->SetEnabled(true);
    ShowSprite(background, _isLast ? UnmarkedLastSprite : UnmarkedSprite);
  }
  if (ui::UISprite* foreground = Foreground.Get()) foreground->SetEnabled(false);
}

void ProgressStar::SetIsLast(bool isLast) {
  ProgressItemBase::SetIsLast(isLast);
  ShowSprite(Foreground.Get(), isLast ? MarkedLastSprite : MarkedSprite);
}

// Read from the sprite itself, so there is no separate flag to keep in step.
bool ProgressStar::IsLit() const {
  const ui::UISprite* foreground = Foreground.Get();
  return foreground != nullptr && foreground->Enabled();
}

// Background gives the size whether enabled or not, so lighting the star does not change the
// measure a layout works with.
int ProgressStar::GetWidth() const {
  const ui::UISprite* background = Background.Get();
  return background != nullptr ? background->width : 0;
}

int ProgressStar::GetHeight() const {
  const ui::UISprite* background = Background.Get();
  return background != nullptr ? background->height : 0;
}

}  // namespace dots
