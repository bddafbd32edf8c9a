/*
 * Drives a text popup: sizes its frame and labels, places one to three buttons and fades the
 * backdrop with the tick value. OnCreate sets the starting state, then Update repeats the frame
 * size, the label fitting and the cross's hit area. Some setters therefore change widgets at once,
 * while a new frame size is only stored and reaches the screen at the next Update. Labels, anchors
 * and stretches that the template lacks are skipped without a message.
 */
#include "widgets/TextPopUp.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/system/TimeSpan.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIStretch.h"
#include "shell/DispatcherTimer.h"

namespace dots {

using platform::SceneObject;
using platform::Vector2;

namespace {

constexpr int ShowWithoutSlideMilliseconds = 50;
// The cross is small to look at and big to hit.
constexpr float CrossHitWidth = 1.6f;
constexpr float CrossHitHeight = 1.5f;

void SetFontSize(ui::UILabel* label, float unit, float size) {
  // The result is cut to whole pixels: with a unit of 3.3, size 19 gives 62.7 and so 62.
  if (label != nullptr) label->fontSize = static_cast<int>(unit * size);
}

// Null when the label is unset or has no stretch, so callers need one check for both; AnchorOf
// does the same for buttons.
ui::UIStretch* StretchOf(const platform::Ref<ui::UILabel>& label) {
  return label ? label->Owner().GetComponent<ui::UIStretch>() : nullptr;
}

ui::UIAnchor* AnchorOf(const platform::Ref<SceneObject>& button) {
  return button ? button->GetComponent<ui::UIAnchor>() : nullptr;
}

void SetActive(const platform::Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

bool TextPopUp::OnCreate() {
  if (!PopUpLayout || !PopUpWidget) {
    platform::Log::Error("TextPopUp on \"" + Owner().Name() +
                         "\": the popup template has no PopUpLayout or PopUpWidget; it shows without its slide.");
  }
  ApplyFontSizes();
  ApplyStretch();
  // The cross starts hidden; a popup that wants one calls SetCrossCancelVisible(true) after it is
  // created.
  SetCrossCancelVisible(false);
  // Above whatever page it covers.
  SetDepth(ui::UIPanel::NextUnusedDepth());
  // With no slide to bring it in, the popup stays transparent for 50 ms and then appears whole.
  // HeaderPanel is a panel of its own, so its alpha is set along with the main one.
  if (!AnimateOpenClose) {
    ui::UIPanel* panel = Owner().GetComponent<ui::UIPanel>();
    if (panel != nullptr) panel->alpha = 0.0f;
    if (HeaderPanel) HeaderPanel->alpha = 0.0f;
    auto* timer = Owner().AddComponent<DispatcherTimer>();
    timer->Interval = platform::TimeSpan::FromMilliseconds(ShowWithoutSlideMilliseconds);
    // The tick comes later, so the panel is held by a Ref and looked up again then.
    platform::Ref<ui::UIPanel> shownPanel(panel);
    timer->Tick.Add(*this, "ShowWithoutSlide",
                    [this, shownPanel, timer](platform::Object*, const platform::EventArgs&) {
                      if (ui::UIPanel* p = shownPanel.Get()) p->alpha = 1.0f;
                      if (HeaderPanel) HeaderPanel->alpha = 1.0f;
                      // One tick is enough, so the timer stops and removes itself from the popup.
                      timer->Stop();
                      platform::Object::Destroy(timer);
                    });
    timer->Begin();
  }
  return true;
}

void TextPopUp::OnTick(float value) {
  if (Background) Background->SetAlpha(MaxAlphaForGrayBackground * value);
}

void TextPopUp::Update() {
  // Applied on each Update because SetSizeType and direct writes to PopupRelativeSize do not touch
  // the stretch themselves.
  ApplyStretch();
  FitButtonLabels();
  if (CrossCancel && CrossCancel->ActiveInHierarchy()) {
    auto* collider = CrossCancel->GetComponent<ui::BoxCollider>();
    auto* widget = CrossCancel->GetComponent<ui::UIWidget>();
    if (collider != nullptr && widget != nullptr) {
      // Follows the widget's present size: a cross of 50 x 50 gets a hit area of 80 x 75.
      collider->size = platform::Vector3(CrossHitWidth * static_cast<float>(widget->width),
                                         CrossHitHeight * static_cast<float>(widget->height), 0.0f);
    }
  }
}

// Switching the popup off is final: it cannot be hidden and shown again, a new one has to be made.
void TextPopUp::OnDisable() { platform::Object::Destroy(&Owner()); }

void TextPopUp::FitButtonLabels() {
  // A button's word is never broken over two lines: on a narrow screen its
  // size steps down until it fits its button.
  constexpr float Step = 0.9f;
  constexpr int Smallest = 8;
  for (ui::UILabel* label : {OkButtonLable.Get(), CancelButtonLable.Get(), LaterButtonLabel.Get()}) {
    if (label == nullptr || !label->Owner().ActiveInHierarchy()) continue;
    label->ProcessText();
    while (label->Lines().size() > 1 && label->fontSize > Smallest) {
      // Cutting to a whole number makes every step at least one smaller, so the loop ends: 16 goes
      // to 14, 12, 10, 9 and stops at 8, even if the text still needs two lines.
      label->fontSize = static_cast<int>(static_cast<float>(label->fontSize) * Step);
      label->ProcessText();
    }
  }
}

void TextPopUp::SetCrossCancelVisible(bool visible) { SetActive(CrossCancel, visible); }

void TextPopUp::ApplyStretch() {
  if (!PopUpWidget) return;
  if (auto* stretch = PopUpWidget->Owner().GetComponent<ui::UIStretch>()) stretch->relativeSize = PopupRelativeSize;
}

// Sets all five labels from the stored sizes, so a title size stored earlier takes effect here
// too. It also undoes any shrinking by FitButtonLabels, which the next Update does again where
// needed.
void TextPopUp::ApplyFontSizes() {
  const float unit = FontUnit();
  SetFontSize(Title.Get(), unit, _titleFontSize);
  SetFontSize(Message.Get(), unit, _messageFontSize);
  SetFontSize(CancelButtonLable.Get(), unit, _cancelFontSize);
  SetFontSize(LaterButtonLabel.Get(), unit, _laterFontSize);
  SetFontSize(OkButtonLable.Get(), unit, _okFontSize);
}

void TextPopUp::SetMessageFontSize(float size) {
  _messageFontSize = size;
  ApplyFontSizes();
}

void TextPopUp::SetCancelFontSize(float size) {
  _cancelFontSize = size;
  ApplyFontSizes();
}

void TextPopUp::SetLaterFontSize(float size) {
  _laterFontSize = size;
  ApplyFontSizes();
}

void TextPopUp::SetOkFontSize(float size) {
  _okFontSize = size;
  ApplyFontSizes();
}

// Also resets the message alignment, so a caller wanting another one calls SetMessageAlignment
// afterwards. An unknown type throws with nothing changed.
void TextPopUp::SetSizeType(TextPopupType type) {
  switch (type) {
    case TextPopupType::CenteredPopup:
      _sizeType = type;
      PopupRelativeSize = Vector2(0.75f, 0.65f);
      SetMessageAlignment(TextAlignment::Center);
      return;
    case TextPopupType::FullScreenPopup:
      _sizeType = type;
      PopupRelativeSize = Vector2(0.94f, 0.94f);
      SetMessageAlignment(TextAlignment::Left);
      return;
  }
  throw std::out_of_range("TextPopUp.SizeType: " + std::to_string(static_cast<int>(type)) + " is no popup type");
}

void TextPopUp::Align(ui::UILabel* label, TextAlignment alignment) {
  ui::UIAnchor* anchor = label != nullptr ? label->Owner().GetComponent<ui::UIAnchor>() : nullptr;
  // Left and Right set a new x offset but keep the label's own y, so the text does not move up or
  // down.
  const float keptY = anchor != nullptr ? anchor->relativeOffset.y : 0.0f;
  ui::UIPivot pivot = ui::UIPivot::Center;
  ui::UIAnchor::Side side = ui::UIAnchor::Side::Center;
  Vector2 offset;
  switch (alignment) {
    case TextAlignment::Left:
      pivot = ui::UIPivot::Left;
      side = ui::UIAnchor::Side::Left;
      offset = Vector2(0.1f, keptY);
      break;
    case TextAlignment::Center:
      break;
    case TextAlignment::Right:
      pivot = ui::UIPivot::Right;
      side = ui::UIAnchor::Side::Right;
      offset = Vector2(-0.1f, keptY);
      break;
    default:
      // Thrown before the label or its anchor is written, which lets callers pass a null label
      // just to check a value.
      throw std::out_of_range("TextPopUp alignment: " + std::to_string(static_cast<int>(alignment)) +
                              " is no text alignment");
  }
  if (label != nullptr) label->pivot = pivot;
  if (anchor != nullptr) {
    anchor->side = side;
    anchor->relativeOffset = offset;
  }
}

void TextPopUp::SetMessageAlignment(TextAlignment alignment) {
  Align(nullptr, alignment);  // rejects an invalid value before anything changes
  _messageAlignment = alignment;
  Align(Message.Get(), alignment);
}

void TextPopUp::SetTitleAlignment(TextAlignment alignment) {
  Align(nullptr, alignment);
  _titleAlignment = alignment;
  if (Title) Title->pivot = ui::UIPivot::Left;
  Align(Title.Get(), alignment);
}

void TextPopUp::SetMessageColorBlack(bool black) {
  _messageColorBlack = black;
  if (Message) {
    // Assigning a colour replaces its alpha as well, so the present alpha is read first and put
    // back after.
    const float alpha = Message->Alpha();
    Message->color = black ? platform::Color::Black() : platform::Color::White();
    Message->SetAlpha(alpha);
  }
}

// The header sits one above the popup's own panel: depth 40 puts it at 41. The base keeps the
// number for Depth().
void TextPopUp::SetDepth(std::int32_t depth) {
  TextPopUpBase::SetDepth(depth);
  if (auto* panel = Owner().GetComponent<ui::UIPanel>()) panel->depth = depth;
  if (HeaderPanel) HeaderPanel->depth = depth + 1;
}

void TextPopUp::SetButtonsCount(int count, bool okButtonLeft) {
  // OkButton and CancelButton take the same distance with opposite signs, so flipping okButtonLeft
  // swaps their places.
  const float side = okButtonLeft ? 1.0f : -1.0f;
  auto place = [](const platform::Ref<SceneObject>& button, float x, float y) {
    if (ui::UIAnchor* anchor = AnchorOf(button)) anchor->relativeOffset = Vector2(x, y);
  };
  auto size = [](const platform::Ref<ui::UILabel>& label, Vector2 relative) {
    if (ui::UIStretch* stretch = StretchOf(label)) stretch->relativeSize = relative;
  };
  constexpr float ButtonsY = -0.3f;
  switch (count) {
    case 3:
      SetActive(LaterButton, true);
      SetActive(CancelButton, true);
      size(OkButtonLable, Vector2(0.24f, 0.18f));
      size(CancelButtonLable, Vector2(0.225f, 0.17f));
      size(LaterButtonLabel, Vector2(0.225f, 0.17f));
      place(OkButton, 0.32f * side, ButtonsY);
      place(CancelButton, -0.32f * side, ButtonsY);
      place(LaterButton, 0.0f, ButtonsY);
      break;
    case 2:
      // With LaterButton gone the two labels widen from 0.24 and 0.225 to 0.34, and the buttons
      // move in from 0.32 to 0.24.
      SetActive(LaterButton, false);
      SetActive(CancelButton, true);
      size(OkButtonLable, Vector2(0.34f, 0.17f));
      size(CancelButtonLable, Vector2(0.34f, 0.17f));
      place(OkButton, 0.24f * side, ButtonsY);
      place(CancelButton, -0.24f * side, ButtonsY);
      break;
    case 1:
      SetActive(LaterButton, false);
      SetActive(CancelButton, false);
      // Only x is reset: the single button keeps its height and label size from the template or an
      // earlier call.
      if (ui::UIAnchor* anchor = AnchorOf(OkButton)) anchor->relativeOffset.x = 0.0f;
      break;
    // Other counts leave the buttons as they are.
    default:
      break;
  }
}

// The text lives only in the label, so without one it is dropped; the setters below work the same
// way.
void TextPopUp::SetTitle(const std::string& text) {
  if (Title) Title->text = text;
}

void TextPopUp::SetMessage(const std::string& text) {
  if (Message) Message->text = text;
}

void TextPopUp::SetOkButtonLable(const std::string& text) {
  if (OkButtonLable) OkButtonLable->text = text;
}

void TextPopUp::SetCancelButtonLable(const std::string& text) {
  if (CancelButtonLable) CancelButtonLable->text = text;
}

}  // namespace dots
