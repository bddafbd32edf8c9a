/*
 * Draws the countdown balloon with toolkit widgets: places and mirrors it at the held button,
 * shows digit and word, and prepares the fade. Init fills _panel and _timerBeforeHide, on which
 * the later steps depend. On each Show the base class calls DrawBanner first and
 * CreateHideAnimation last; the fade made there stays idle until the timer set up in Init ticks.
 * When the fade completes, the balloon destroys itself.
 */
#include "widgets/UIChildLockBannerBalloon.h"

#include <memory>
#include <string>
#include <string_view>

#include "animation/DoubleAnimation.h"
#include "animation/Storyboard.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/system/TimeSpan.h"
#include "platform/ui/UIRoot.h"
#include "settings/localizer/LocalizedTexts.h"
#include "shell/DispatcherTimer.h"
#include "widgets/UIButtonLockableBase.h"

namespace dots {

using platform::SceneObject;
using platform::Vector3;

void UIChildLockBannerBalloon::Init() {
  ui::UIPanel* panel = Owner().GetComponent<ui::UIPanel>();
  if (panel == nullptr) {
    platform::Log::Error("UIChildLockBannerBalloon on \"" + Owner().Name() +
                         "\": no UIPanel is attached to the balloon's root; it cannot be drawn or faded.");
    // Leaves both _panel and _timerBeforeHide null, so no fade is ever built and Finish removes
    // the balloon at once.
    return;
  }
  _panel = panel;
  panel->alpha = 1.0f;
  DispatcherTimer* timer = Owner().GetComponent<DispatcherTimer>();
  if (timer == nullptr) timer = Owner().AddComponent<DispatcherTimer>();
  _timerBeforeHide = timer;
  timer->Interval = platform::TimeSpan::FromMilliseconds(MillisecondsBeforeHide);
  timer->DestroyOnDisable = false;
  // The handler looks up _hideStoryboard when it fires, because each Show replaces the storyboard
  // while this timer and its handler stay the same.
  timer->Tick.Add(*this, "BeforeHide", [this](platform::Object*, const platform::EventArgs&) {
    if (Storyboard* hide = _hideStoryboard.Get()) hide->Begin();
    if (DispatcherTimer* own = _timerBeforeHide.Get()) own->Stop();
  });
}

void UIChildLockBannerBalloon::DrawBanner(UIButtonLockableBase& button) {
  SceneObject& buttonObject = button.Owner();
  // As a child of the button the balloon inherits its scale, which is why the scale below is
  // divided by the button's.
  Owner().SetParent(&buttonObject, false);

  const float buttonScale = buttonObject.LossyScale().x;
  const ui::UIRoot* root = ui::UIRoot::Find(Owner());
  const float rootScale = root != nullptr ? root->Owner().LocalScale().x : 1.0f;
  const float screenWidth = static_cast<float>(platform::Screen::Current().Width());
  // The balloon keeps the same share of the screen width whatever the button's scale. With the
  // default sizes, a 1920 px screen, a button scale of 0.5 and a root scale of 1 give 1920 / 960 *
  // 0.7 / 0.5 * 1 = 2.8, which the parent's 0.5 brings back to 1.4. A zero divisor falls back to
  // the plain default.
  const float scale = buttonScale != 0.0f && DefaultScreenSize.x != 0.0f
                          ? screenWidth / DefaultScreenSize.x * DefaultLocalScale.x / buttonScale * rootScale
                          : DefaultLocalScale.x;
  Owner().SetLocalScale(Vector3(scale, scale, scale));

  if (ui::UIPanel* panel = _panel.Get()) {
    // Taken anew on each draw, since other panels may have appeared since this balloon was last
    // shown; the alpha undoes a fade that had already begun.
    panel->depth = ui::UIPanel::NextUnusedDepth();
    panel->alpha = 1.0f;
  }

  // The UI's world origin is the middle of the screen; zero counts as positive.
  const Vector3 at = buttonObject.Position();
  // Must run before SetPosition below: these calls go through Orient, which assigns _getYPosition,
  // and calling an empty std::function throws.
  if (at.x >= 0.0f) {
    at.y >= 0.0f ? MakeRightTop() : MakeRightBottom();
  } else {
    at.y >= 0.0f ? MakeLeftTop() : MakeLeftBottom();
  }

  // Without a widget all three corners stay at the button's position, so width and height are 0
  // and ChildLockBannerShift has no effect.
  const ui::UIWidget* widget = buttonObject.GetComponent<ui::UIWidget>();
  Vector3 bottomLeft = at, topLeft = at, bottomRight = at;
  if (widget != nullptr) {
    const auto corners = widget->WorldCorners();
    bottomLeft = corners[0];
    topLeft = corners[1];
    bottomRight = corners[3];
  }
  const float width = bottomRight.x - bottomLeft.x;
  const float height = topLeft.y - bottomLeft.y;
  const platform::Vector2 shift = button.ChildLockBannerShift;
  // The anchor is the middle of the button's width. With corners at x = 2 and x = 6 and a shift of
  // 0.5, x is 2 + 2 + 2 = 6, the right edge.
  Owner().SetPosition(Vector3(bottomLeft.x + 0.5f * width + shift.x * width,
                              _getYPosition(widget, buttonObject) + shift.y * height, 0.0f));
}

// Turning the root mirrors the background with it. The text gets the same turn a second time, and
// two half turns about one axis cancel out, so the digits stay readable.
void UIChildLockBannerBalloon::Orient(const Vector3& rootAndText, bool anchorAtBottomEdge) {
  Owner().SetLocalEulerAngles(rootAndText);
  if (SceneObject* background = Background.Get()) background->SetLocalEulerAngles(Vector3::Zero());
  if (SceneObject* text = Text.Get()) text->SetLocalEulerAngles(rootAndText);
  _getYPosition = [anchorAtBottomEdge](const ui::UIWidget* widget, const SceneObject& button) {
    if (widget == nullptr) return button.Position().y;
    const auto corners = widget->WorldCorners();
    return anchorAtBottomEdge ? corners[0].y : corners[1].y;
  };
}

// The artwork is used unturned for a button at the upper left. A half turn about y swaps left and
// right, about x top and bottom, and about z both.
void UIChildLockBannerBalloon::MakeLeftTop() { Orient(Vector3(0.0f, 0.0f, 0.0f), true); }
void UIChildLockBannerBalloon::MakeRightTop() { Orient(Vector3(0.0f, 180.0f, 0.0f), true); }
void UIChildLockBannerBalloon::MakeLeftBottom() { Orient(Vector3(180.0f, 0.0f, 0.0f), false); }
void UIChildLockBannerBalloon::MakeRightBottom() { Orient(Vector3(0.0f, 0.0f, 180.0f), false); }

void UIChildLockBannerBalloon::SetSeconds(std::uint32_t seconds) {
  if (ui::UISprite* sprite = Seconds.Get()) {
    sprite->spriteName = std::to_string(seconds);
    sprite->MakePixelPerfect();
  }
}

// The atlas holds only the English words, so the sprite is used when the localized word equals the
// English one, and a label otherwise. Exactly one of the two should be visible, hence each branch
// also switches the other off or leaves it disabled.
void UIChildLockBannerBalloon::SetSuffix(std::uint32_t seconds) {
  const std::string_view english = seconds == 1 ? "second" : "seconds";
  const std::string word = LocalizedTexts::Current(english);
  ui::UISprite* sprite = Suffix.Get();
  const bool drawnInAtlas = word == english && sprite != nullptr;
  if (sprite != nullptr) {
    sprite->SetEnabled(drawnInAtlas);
    sprite->spriteName = seconds == 1 ? "singular_suffix" : "plural_suffix";
    sprite->MakePixelPerfect();
  }
  if (drawnInAtlas) {
    if (ui::UILabel* label = SuffixText.Get()) label->SetEnabled(false);
    return;
  }
  if (ui::UILabel* label = SuffixLabel()) {
    label->SetEnabled(true);
    label->text = word;
  }
}

// Returns null when there is neither a usable parent beside the sprite nor a Text object;
// SetSuffix then shows no word.
ui::UILabel* UIChildLockBannerBalloon::SuffixLabel() {
  if (ui::UILabel* label = SuffixText.Get()) return label;
  ui::UISprite* sprite = Suffix.Get();
  // Sharing the sprite's parent lets its local position be copied unchanged below.
  SceneObject* parent = sprite != nullptr ? sprite->Owner().Parent() : Text.Get();
  if (parent == nullptr) return nullptr;
  auto* label = SceneObject::Create("SuffixText", parent)->AddComponent<ui::UILabel>();
  // Set as the atlas draws the English word: bold, 58 px on a 70 px line, the outline's dark ink.
  label->fontSize = 58;
  label->color = platform::Color(0x2d / 255.0f, 0x2a / 255.0f, 0x3e / 255.0f);
  // A left pivot and free resizing let a longer translation grow to the right instead of being
  // cut.
  label->pivot = ui::UIPivot::Left;
  label->overflow = ui::UILabel::Overflow::ResizeFreely;
  if (sprite != nullptr) {
    label->Owner().SetLocalPosition(sprite->Owner().LocalPosition());
    label->depth = sprite->depth;
  }
  SuffixText = label;
  return label;
}

// Also cancels a hide under way, so that a balloon reused by a new press does not vanish during
// the hold: the old fade is stopped, the panel made opaque and the waiting timer halted. The new
// storyboard is not begun here.
void UIChildLockBannerBalloon::CreateHideAnimation() {
  if (Storyboard* old = _hideStoryboard.Get()) old->Stop();
  _hideStoryboard = nullptr;
  ui::UIPanel* panel = _panel.Get();
  if (panel == nullptr) return;
  panel->alpha = 1.0f;
  if (DispatcherTimer* timer = _timerBeforeHide.Get()) timer->Stop();

  auto fade = std::make_shared<DoubleAnimation>();
  fade->From = 1.0f;
  fade->To = 0.0f;
  fade->Duration = platform::TimeSpan::FromSeconds(FadeSeconds);
  platform::Ref<ui::UIPanel> faded(panel);
  fade->Tick.Add([faded](const AnimationValue& value) {
    if (ui::UIPanel* target = faded.Get()) target->alpha = std::get<float>(value);
  });
  auto* storyboard = Owner().AddComponent<Storyboard>();
  storyboard->Children.push_back(std::move(fade));
  storyboard->Completed.Add(*this, "Hidden", [this](platform::Object*, const platform::EventArgs&) {
    if (Storyboard* scaling = _scalingStoryboard.Get()) scaling->Stop();
    Kill();
  });
  _hideStoryboard = storyboard;
}

}  // namespace dots
