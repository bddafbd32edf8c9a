/*
 * Keeps an on/off value per toggle and makes grouped toggles exclusive through a list they share.
 * Awake enters a toggle in the list and the destructor takes it out. Once Start has run, clicks
 * and code changes both pass through Set, which switches the rest of the group off, then updates
 * the sprite and raises onChange.
 */
#include "platform/ui/UIToggle.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/UIWidget.h"

namespace dots::ui {

namespace {

// Every toggle that has woken and is not gone, active or not, so that a
// group stays exclusive while some of its buttons are hidden.
std::vector<UIToggle*>& Toggles() {
  static std::vector<UIToggle*> toggles;
  // A static's initialiser runs once, so the reset hook is registered a single time, on first use.
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] {
                                         toggles.clear();
                                         UIToggle::current = nullptr;
                                       }),
                                       true);
  (void)resetWithEngine;
  return toggles;
}

}  // namespace

UIToggle::~UIToggle() {
  if (!_listed) return;
  auto& toggles = Toggles();
  toggles.erase(std::remove(toggles.begin(), toggles.end(), this), toggles.end());
  if (current == this) current = nullptr;
}

UIToggle* UIToggle::GetActiveToggle(int groupId) {
  if (groupId == 0) return nullptr;
  for (UIToggle* toggle : Toggles()) {
    if (toggle->IsAlive() && toggle->group == groupId && toggle->Value()) return toggle;
  }
  return nullptr;
}

void UIToggle::Awake() {
  if (!_listed) Toggles().push_back(this);
  _listed = true;
}

void UIToggle::Start() {
  _started = true;
  _value = startsActive;
  if (_value) TurnOthersOff(true);
  ShowValue();
  Notify();
}

void UIToggle::Set(bool value, bool notify) {
  if (!_started) {
    startsActive = value;
    return;
  }
  if (_value == value) return;
  // The others' handlers run while this toggle still reads as off.
  if (value) TurnOthersOff(notify);
  _value = value;
  ShowValue();
  if (notify) Notify();
}

void UIToggle::OnClick() {
  if (!_started) return;
  if (_value && group != 0 && !optionCanBeNone) return;
  Set(!_value, true);
}

void UIToggle::TurnOthersOff(bool notify) {
  if (group == 0) return;
  // Handles: handlers may create or destroy toggles.
  std::vector<platform::Ref<UIToggle>> toggles;
  for (UIToggle* other : Toggles()) {
    if (other != this && other->group == group) toggles.emplace_back(other);
  }
  for (const auto& other : toggles) {
    // Checked again because an earlier handler in this loop may have destroyed the toggle or
    // changed its group.
    if (other && other->group == group) other->Set(false, notify);
  }
}

void UIToggle::ShowValue() {
  if (UIWidget* sprite = activeSprite.Get(); sprite != nullptr) sprite->SetAlpha(_value ? 1.0f : 0.0f);
}

void UIToggle::Notify() {
  UIToggle* previous = current;
  current = this;
  onChange.Raise(_value);
  // Restored, not cleared: a handler may set another toggle, which nests a second Notify inside
  // this one.
  current = previous;
}

}  // namespace dots::ui
