/*
 * Sizes the popup's fonts, passes text to and from the input field and switches the OK button's
 * collider as the field fills or empties. Creation goes on without a field, so each method that
 * uses Input tests it first. LateUpdate repeats the font and collider work every frame, so changes
 * made after creation are picked up.
 */
#include "widgets/InputPopUp.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/BoxCollider.h"

namespace dots {

namespace {

// The field's text and the message share the text popup's message size.
constexpr float MessageFontPoints = 19;
constexpr float ButtonFontPoints = 20;

}  // namespace

bool InputPopUp::OnCreate() {
  if (!Input) {
    platform::Log::Error("InputPopUp on \"" + Owner().Name() +
                         "\": the popup template has no UIInput; nothing can be typed into it.");
  }
  const float unit = FontUnit();
  if (Message) Message->fontSize = static_cast<int>(unit * MessageFontPoints);
  for (const auto* button : {&OkButton, &CancelButton, &LaterButton}) {
    if (platform::SceneObject* object = button->Get()) {
      if (auto* label = object->GetComponentInChildren<ui::UILabel>(true)) {
        label->fontSize = static_cast<int>(unit * ButtonFontPoints);
      }
    }
  }
  if (CrossCancel) CrossCancel->SetActive(false);
  return true;
}

void InputPopUp::Start() {
  // Typing goes into the field from the start, without a tap on it first.
  if (Input) Input->SetSelected(true);
}

// Without a field the text is empty, which also keeps OK blocked when BlockOkButtonIfEmpty is set.
std::string InputPopUp::InputText() const { return Input ? Input->Value() : std::string(); }

void InputPopUp::SetPlaceholder(const std::string& text) {
  if (Input) Input->defaultText = text;
}

void InputPopUp::OnTick(float value) {
  if (Background) Background->SetAlpha(value);
}

void InputPopUp::LateUpdate() {
  if (Input && Message) {
    if (ui::UILabel* shown = Input->label.Get()) shown->fontSize = Message->fontSize;
  }
  // Once closing has begun the collider is left alone; otherwise typed text would make OK
  // touchable again during the slide out.
  if (BlockOkButtonIfEmpty && !IsClosing() && OkButton) {
    if (auto* collider = OkButton->GetComponent<ui::BoxCollider>()) collider->SetEnabled(!InputText().empty());
  }
}

}  // namespace dots
