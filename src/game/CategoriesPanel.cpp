/*
 * Builds a category strip on a panel that slides between a closed y near the upper screen edge and
 * a lower open y. InitPanel has to run before the panel is moved, because it computes the scale
 * and both limits. Drags and taps on the ribbon lead to OpenAnimation or CloseAnimation, which
 * share PanelAnimation. That runs a one-shot storyboard, and _ranAnimation blocks further input
 * until it completes.
 */
#include "game/CategoriesPanel.h"

#include <memory>

#include "animation/DoubleAnimation.h"
#include "animation/Storyboard.h"
#include "game/UICategory.h"
#include "layout/Scaler.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "layout/StripManager.h"
#include "platform/core/Screen.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIWidget.h"

namespace dots {

using platform::Vector3;

void CategoriesPanel::InitPanel() {
  _ranAnimation = false;
  float scale = 1.0f;
  if (ui::UIWidget* background = Background.Get()) {
    if (auto* scaler = background->Owner().GetComponent<Scaler>()) scaler->Scale();
    scale = background->Owner().LocalScale().x;
  }
  // Written as a negation so that NaN also falls back to 1; the scale is a divisor below.
  if (!(scale > 0)) scale = 1.0f;
  dots::StripManager* strip = StripManager.Get();
  if (strip != nullptr) {
    strip->ScaleCoeffForDrag = scale;
    // Emptying the strip first lets InitPanel run again without doubling the icons.
    strip->RemoveAllItems();
    strip->Items.clear();
    for (const auto& category : CategoryModel::Categories()) {
      auto* item = SceneObjectExtendetMethods::AddChildByComponent<UICategory>(strip->Strip.Get(), UICategoryTemplate);
      if (item == nullptr) continue;
      item->Init(category);
      item->Draw({BoxColliderExtension, 0}, PathForImages, StripBaseDepthWidget.Get());
      item->ClickEvent.Add(*this, "panel", [this](platform::Object* sender, const ClickEventArgs& args) {
        // The callback runs before the marks change. Clearing comes before marking, or it would
        // wipe the new mark as well.
        if (OnChangeCategory) OnChangeCategory(args.Category);
        MarkAll(false);
        if (auto* chosen = dynamic_cast<UICategory*>(sender)) chosen->MarkAsSelected(true);
      });
      strip->AddNewItem(item);
    }
    strip->Redraw();
  }
  const platform::Screen& screen = platform::Screen::Current();
  // Half the screen in panel units: a width of 1080 pixels at scale 2 gives hx = 270.
  const float hx = static_cast<float>(screen.Width()) * 0.5f / scale;
  const float hy = static_cast<float>(screen.Height()) * 0.5f / scale;
  if (ui::UIWidget* ribbon = Ribbon.Get()) {
    ribbon->Owner().SetLocalPosition(Vector3(RibbonPosition.x * hx, RibbonPosition.y * hy, 0.0f));
    ui::UIEventListener* listener = ui::UIEventListener::Get(ribbon->Owner());
    // Removing the handler under the same key first keeps a repeated InitPanel from handling each
    // drag twice.
    listener->onDrag.Remove(*this, "panel");
    listener->onDrag.Add(*this, "panel",
                         [this](platform::SceneObject&, platform::Vector2 delta) { MoveCategoriesPanel(delta); });
    listener->onPress.Remove(*this, "panel");
    listener->onPress.Add(*this, "panel",
                          [this](platform::SceneObject&, bool pressed) { PressCategoriesPanel(pressed); });
  }
  NormalPanelPosition = {0.0f, hy - 1.0f};
  Owner().SetLocalPosition(Vector3(NormalPanelPosition.x, NormalPanelPosition.y, 0.0f));
  _scale = scale;
  // With a height of 1920, scale 2 and a HeightPart of 0.25, the closed y is 480 - 1 = 479 and
  // _minY is 479 - 240 = 239.
  _minY = NormalPanelPosition.y - HeightPart * static_cast<float>(screen.Height()) / scale;
  // Half the distance from the open y to the upper screen edge, (480 - 239) / 2 = 120.5 in that
  // example; the row and both springs share it to stay level.
  const float sy = (hy - _minY) * 0.5f;
  if (strip != nullptr) {
    if (platform::SceneObject* row = strip->Strip.Get()) row->SetLocalPosition(Vector3(0.0f, sy, 0.0f));
    if (platform::SpringJoint2D* left = strip->LeftSpring.Get()) {
      left->Owner().SetLocalPosition(Vector3(SpringInset - hx, sy, 0.0f));
    }
    if (platform::SpringJoint2D* right = strip->RightSpring.Get()) {
      right->Owner().SetLocalPosition(Vector3(hx - SpringInset, sy, 0.0f));
      strip->SetRightSpringLocalPosition({hx - SpringInset, sy});
    }
  }
}

void CategoriesPanel::MarkAll(bool selected) {
  if (dots::StripManager* strip = StripManager.Get()) {
    for (const auto& item : strip->Items) {
      if (auto* category = dynamic_cast<UICategory*>(item.Get())) category->MarkAsSelected(selected);
    }
  }
}

// Compares pointers, so the model must be the very object the item was given; without a match no
// icon stays marked.
void CategoriesPanel::SelectIcon(const std::shared_ptr<CategoryModel>& model) {
  MarkAll(false);
  dots::StripManager* strip = StripManager.Get();
  if (strip == nullptr) return;
  for (const auto& item : strip->Items) {
    auto* category = dynamic_cast<UICategory*>(item.Get());
    if (category != nullptr && category->Model == model) {
      category->MarkAsSelected(true);
      return;
    }
  }
}

// Cuts a slide short and resets by hand the flags its completion handler would otherwise set.
void CategoriesPanel::MoveToInitPlace() {
  _ranAnimation = false;
  IsOpened = false;
  Enable = true;
  if (Storyboard* animation = _animation.Get()) platform::Object::Destroy(animation);
  _animation = nullptr;
  Owner().SetLocalPosition(Vector3(NormalPanelPosition.x, NormalPanelPosition.y, 0.0f));
}

// Toggles the panel; a release during a slide is ignored, so a drag that has just started one is
// not undone.
void CategoriesPanel::PressCategoriesPanel(bool pressed) {
  // Only the release of a tap counts.
  if (_ranAnimation || pressed || !Enable) return;
  if (IsOpened) {
    CloseAnimation();
  } else {
    OpenAnimation();
  }
}

void CategoriesPanel::MoveCategoriesPanel(platform::Vector2 delta) {
  if (_ranAnimation || !Enable) return;
  const Vector3 at = Owner().LocalPosition();
  // The drag comes in screen pixels, the panel moves in its own units: it stays under the finger.
  const float y = at.y + delta.y / _scale;
  // A move past either limit is dropped whole, not clamped, so the panel stays at its last
  // accepted position.
  if (y > NormalPanelPosition.y || y < _minY) return;
  const float full = NormalPanelPosition.y - _minY;
  const float opening = NormalPanelPosition.y - y;
  // Both shares are measured from the closed position: with a travel of 240 and a CloseShare of
  // 0.8, an open panel starts closing once less than 192 remains open.
  if (IsOpened && opening < CloseShare * full) {
    CloseAnimation();
    return;
  }
  if (!IsOpened && opening > OpenShare * full) {
    OpenAnimation();
    return;
  }
  Owner().SetLocalPosition(Vector3(at.x, y, at.z));
}

// IsOpened changes when the slide completes, not when it starts, and OnOpenAction then sees it
// already true.
void CategoriesPanel::OpenAnimation() {
  PanelAnimation(_minY, [this] {
    IsOpened = true;
    if (OnOpenAction) OnOpenAction();
  });
}

void CategoriesPanel::CloseAnimation() {
  PanelAnimation(NormalPanelPosition.y, [this] { IsOpened = false; });
}

void CategoriesPanel::PanelAnimation(float targetY, std::function<void()> callback) {
  if (_ranAnimation) return;
  // The previous storyboard can still exist when its own completion callback starts another slide,
  // as it raises Completed before destroying itself.
  if (Storyboard* old = _animation.Get()) {
    old->Stop();
    platform::Object::Destroy(old);
  }
  auto move = std::make_shared<DoubleAnimation>();
  // Starting from the current y avoids a jump after a partial drag; the duration is the same
  // however short the way left.
  move->From = Owner().LocalPosition().y;
  move->To = targetY;
  move->Duration = platform::TimeSpan::FromSeconds(AnimationSeconds);
  // The handler checks this reference on each tick and does nothing once the object is gone.
  platform::Ref<platform::SceneObject> panel = &Owner();
  move->Tick.Add([panel](const AnimationValue& value) {
    if (platform::SceneObject* object = panel.Get()) {
      const Vector3 at = object->LocalPosition();
      object->SetLocalPosition(Vector3(at.x, std::get<float>(value), at.z));
    }
  });
  auto* storyboard = Owner().AddComponent<Storyboard>();
  storyboard->Children.push_back(move);
  storyboard->Completed.Add([this, callback = std::move(callback)](platform::Object*, const platform::EventArgs&) {
    // Cleared before the callback, since PanelAnimation would otherwise refuse a slide started
    // from there.
    _ranAnimation = false;
    if (callback) callback();
  });
  _animation = storyboard;
  _ranAnimation = true;
  storyboard->Begin();
}

}  // namespace dots
