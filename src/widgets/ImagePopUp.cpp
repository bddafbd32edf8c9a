/*
 * Fits a picture to the screen, shares up to three buttons along its bottom edge and ties the
 * backdrop's opacity to the slide's progress. OnCreate records the buttons in the order they are
 * handed out, and the other methods work through that list. Init sets the texture before the
 * buttons, because SetButtonsCount derives their size from the picture's fitted width and height;
 * a caller that changes the texture later has to call SetButtonsCount again to match.
 */
#include "widgets/ImagePopUp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/Material.h"
#include "platform/ui/Shader.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UISprite.h"
#include "widgets/TouchTarget.h"

namespace dots {

using platform::SceneObject;

namespace {

constexpr int MaxButtons = 3;

// A sprite is preferred over any other widget on the button. The result is null for a null button
// or one without a widget, so callers must test it.
ui::UIWidget* FaceOf(SceneObject* button) {
  if (button == nullptr) return nullptr;
  if (auto* sprite = button->GetComponent<ui::UISprite>()) return sprite;
  return button->GetComponent<ui::UIWidget>();
}

}  // namespace

bool ImagePopUp::OnCreate() {
  // Filled before the panel check, so Init can still lay out the buttons when this method returns
  // false. The order decides who appears: a count of 2 shows Yes and Cancel.
  _buttonsOrderedByPriority = {YesButton, CancelButton, LaterButton};
  ui::UIPanel* panel = Owner().GetComponent<ui::UIPanel>();
  if (panel == nullptr) {
    platform::Log::Error("ImagePopUp on \"" + Owner().Name() +
                         "\": the image popup template has no UIPanel on its root; it shows without slide or fade.");
    return false;
  }
  _panel = panel;
  return true;
}

void ImagePopUp::Start() {
  for (const auto& button : _buttonsOrderedByPriority) {
    if (!button) continue;
    if (auto* collider = button->GetComponent<ui::BoxCollider>()) collider->FitToWidget();
  }
  // The close button is not in the priority list, so SetButtonsCount never hides it.
  // ShowCloseButton is read just here and must be set before Start.
  if (CloseButton) CloseButton->SetActive(ShowCloseButton);
}

void ImagePopUp::Init(const std::shared_ptr<platform::Texture>& texture, int buttonCount) {
  if (ui::UIPanel* panel = _panel.Get()) panel->depth = ui::UIPanel::NextUnusedDepth();
  SetTexture(texture);
  SetButtonsCount(buttonCount);
}

void ImagePopUp::SetTexture(const std::shared_ptr<platform::Texture>& texture) {
  ui::UITexture* picture = Message.Get();
  if (picture == nullptr || texture == nullptr) return;
  const ui::Shader* shader = ui::Shader::Find("Unlit/Transparent Colored");
  // Leaving before the first assignment keeps the picture's old texture, material and size
  // together.
  if (shader == nullptr) return;
  picture->mainTexture = texture;
  picture->material = ui::Material::Create(shader, texture);
  picture->color = platform::Color::White();
  picture->MakePixelPerfect();
  const float textureWidth = static_cast<float>(texture->Width());
  const float textureHeight = static_cast<float>(texture->Height());
  picture->SetDimensions(static_cast<int>(textureWidth), static_cast<int>(textureHeight));
  // An empty texture stops here, since the scale below divides by both sides.
  if (textureWidth <= 0.0f || textureHeight <= 0.0f) return;

  const platform::Screen& screen = platform::Screen::Current();
  // The margin comes from the screen's width and is used for the height as well, so all four sides
  // get the same gap.
  const float margin = static_cast<float>(screen.Width()) / 100.0f * static_cast<float>(MarginPercent);
  const float availableWidth = static_cast<float>(screen.Width()) - 2.0f * margin;
  const float availableHeight = static_cast<float>(screen.Height()) - 2.0f * margin;
  // The smaller ratio keeps the whole picture visible and its proportions intact, and it may
  // enlarge. On a 1000x600 screen with 5 percent the margin is 50 and 900x500 is available; a
  // 300x250 texture gives min(3, 2) = 2 and is drawn at 600x500.
  const float k = std::min(availableWidth / textureWidth, availableHeight / textureHeight);
  picture->SetDimensions(static_cast<int>(textureWidth * k), static_cast<int>(textureHeight * k));
}

void ImagePopUp::SetButtonsCount(int count) {
  const ui::UITexture* picture = Message.Get();
  const float pictureWidth = picture != nullptr ? static_cast<float>(picture->width) : 0.0f;
  const float pictureHeight = picture != nullptr ? static_cast<float>(picture->height) : 0.0f;
  // All buttons are hidden first, so a smaller count than last time leaves none over, and zero or
  // less shows none.
  for (const auto& button : _buttonsOrderedByPriority) {
    if (button) button->SetActive(false);
  }
  if (count <= 0) return;

  float buttonWidth = pictureWidth / static_cast<float>(count);
  // A lone button takes half the picture: 600 wide gives one button of 300, but three of 200 each.
  if (count == 1) buttonWidth /= 2.0f;
  const int shown = std::min(count, MaxButtons);
  for (int i = 0; i < shown; ++i) {
    SceneObject* button = _buttonsOrderedByPriority[static_cast<std::size_t>(i)].Get();
    // A missing button leaves its slot empty; the others keep their places because the offset uses
    // i.
    if (button == nullptr) continue;
    if (ui::UIWidget* face = FaceOf(button)) {
      // A low, wide picture still gets buttons a small finger can hit.
      const int height =
          std::max(static_cast<int>(pictureHeight / 100.0f * static_cast<float>(ButtonsHeightInPercents)),
                   static_cast<int>(std::ceil(TouchTarget::MinimumSize())));
      face->SetDimensions(static_cast<int>(buttonWidth), height);
      // One button sits at the middle of the bottom edge; more share it from the left, in order.
      face->pivot = count == 1 ? ui::UIPivot::Bottom : ui::UIPivot::BottomLeft;
      if (auto* anchor = button->GetComponent<ui::UIAnchor>()) {
        anchor->side = count == 1 ? ui::UIAnchor::Side::Bottom : ui::UIAnchor::Side::BottomLeft;
        // The offset counts from the corner chosen for both pivot and side, so those two must
        // agree. Three buttons of 200 start at 0, 200 and 400.
        anchor->pixelOffset = platform::Vector2(count == 1 ? 0.0f : buttonWidth * static_cast<float>(i), 0.0f);
      }
    }
    button->SetActive(true);
  }
}

void ImagePopUp::OnTick(float value) {
  // Progress scales the maximum: with 0.5, a value of 0.5 gives an alpha of 0.25.
  if (Background) Background->SetAlpha(MaxAlphaForGrayBackground * value);
}

void ImagePopUp::DisableTouches() {
  // The close button stays live.
  for (const auto& button : _buttonsOrderedByPriority) {
    if (!button) continue;
    if (auto* collider = button->GetComponent<ui::BoxCollider>()) collider->SetEnabled(false);
  }
}

}  // namespace dots
