/*
 * Every edit of the text field goes through Change, which stores the cleaned value, refreshes the
 * label and raises onChange. Selection is one static pointer shared by all inputs, so selecting
 * one field first releases the other. Update reads the keyboard only while selected, after
 * comparing the camera's press count with the one remembered at selection.
 */
#include "platform/ui/UIInput.h"

#include <utility>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"

namespace dots::ui {

namespace {

// The static local registers the reset once, however often this is called. The pointers are static
// and would otherwise outlast the engine's objects.
void ResetWithEngine() {
  static const bool registered = (platform::Engine::AddClassReset([] {
                                    UIInput::selection = nullptr;
                                    UIInput::current = nullptr;
                                  }),
                                  true);
  (void)registered;
}

// UTF-8 continuation bytes have the top bits 10. In C3 A9, C3 masks to C0 and starts a character,
// while A9 masks to 80 and continues it.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Keeps printable text: bytes below 0x20 and DEL are dropped (a single line
// has no line breaks or tabs); the text is cut after `limit` code points.
std::string Clean(std::string_view text, int limit) {
  std::string out;
  out.reserve(text.size());
  int count = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20u || byte == 0x7Fu) continue;
    if (!IsContinuation(c)) {
      // The limit is tested only at a lead byte, so the last accepted character keeps its
      // continuation bytes and is never cut in half.
      if (limit > 0 && count == limit) break;
      ++count;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

UIInput::~UIInput() {
  if (selection == this) selection = nullptr;
  if (current == this) current = nullptr;
}

void UIInput::Awake() {
  ResetWithEngine();
  if (!label) label = Owner().GetComponentInChildren<UILabel>(true);
  ShowValue();
}

void UIInput::SetValue(std::string_view value) { Change(Clean(value, characterLimit)); }

// The joined text is cleaned as a whole, so the limit counts the old characters too.
void UIInput::InsertText(std::string_view text) { Change(Clean(_value + std::string(text), characterLimit)); }

void UIInput::Backspace() {
  if (_value.empty()) return;
  // Continuation bytes go first, then the lead byte, so one call removes a whole code point.
  std::string shorter = _value;
  while (!shorter.empty() && IsContinuation(shorter.back())) shorter.pop_back();
  if (!shorter.empty()) shorter.pop_back();
  Change(std::move(shorter));
}

void UIInput::Submit() {
  // A copy, because handlers may change the value while the event is being raised.
  const std::string submitted = _value;
  SetSelected(false);
  // Saved and restored so that an event raised inside another input's handler leaves that input
  // current afterwards.
  UIInput* previous = current;
  current = this;
  onSubmit.Raise(submitted);
  current = previous;
}

void UIInput::SetSelected(bool selected) {
  if (selected) {
    ResetWithEngine();
    if (selection != nullptr && selection != this) selection->SetSelected(false);
    selection = this;
    // Remembers the press that made the selection, so Update does not mistake it for a later one.
    _pressAtSelection = UICamera::PressCount();
  } else if (selection == this) {
    selection = nullptr;
  }
  ShowValue();
}

void UIInput::OnPress(bool pressed) {
  if (pressed) SetSelected(true);
}

void UIInput::Update() {
  if (!IsSelected()) return;
  // A press that began anywhere else since this input was selected lets go of it.
  if (UICamera::PressCount() != _pressAtSelection) {
    if (UICamera::LastPressedObject() != &Owner()) {
      SetSelected(false);
      return;
    }
    // A new press on this same object keeps the selection and becomes the one to compare with.
    _pressAtSelection = UICamera::PressCount();
  }
  const platform::Input& input = platform::Input::Current();
  // Text goes in before the keys are handled, so Return submits what was typed in the same frame.
  if (!input.InputString().empty()) InsertText(input.InputString());
  if (input.GetKeyDown(platform::KeyCode::Backspace)) Backspace();
  if (input.GetKeyDown(platform::KeyCode::Return)) Submit();
}

// Picks up changes made directly to the public defaultText, caret or label fields, which raise no
// event.
void UIInput::LateUpdate() { ShowValue(); }

void UIInput::OnDisable() { SetSelected(false); }

void UIInput::Change(std::string value) {
  // An equal value raises nothing, which also ends the recursion when a handler sets the same text
  // again.
  if (value == _value) return;
  _value = std::move(value);
  ShowValue();
  UIInput* previous = current;
  current = this;
  onChange.Raise(_value);
  current = previous;
}

void UIInput::ShowValue() {
  UILabel* shown = label.Get();
  if (shown == nullptr) return;
  std::string text = _value.empty() && !IsSelected() ? defaultText : _value;
  if (IsSelected()) text += caret;
  if (shown->text != text) shown->text = std::move(text);
}

}  // namespace dots::ui
