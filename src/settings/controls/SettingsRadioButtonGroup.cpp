/*
 * Builds one radio button for each value of an enumeration and turns the chosen button into Value.
 * Start needs a value first, since the enumeration comes from it; it then makes the buttons,
 * records their toggles by value and sizes the group around them. Label texts live in a map that
 * Start reads, and texts set later go to the button found through ToggleOf. The group counter is
 * shared by all groups, so that the toggles of two groups do not switch each other off.
 */
#include "settings/controls/SettingsRadioButtonGroup.h"

#include <algorithm>
#include <charconv>

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UISprite.h"
#include "settings/localizer/SettableFields.h"

namespace dots {

using platform::SceneObject;

// Start takes the current number and moves the counter on; a group refused by the checks before
// that uses up no number.
int SettingsRadioButtonGroup::_lastGroupIndex = 1;
// Every engine (every test) numbers its groups from 1 again.
const bool SettingsRadioButtonGroup::_resetWithEngine =
    (platform::Engine::AddClassReset([] { _lastGroupIndex = 1; }), true);

namespace {

const bool titleIsSettable = SettableFields::Register<SettingsRadioButtonGroup, std::string>(
    SettingsRadioButtonGroup::KindName, "Title",
    [](SettingsRadioButtonGroup& group, const std::string& text) { group.SetTitle(text); });
// RadiobuttonsLabels[Never]: the key is a value's name, or its number.
const bool labelsAreSettable = SettableFields::RegisterKeyed<SettingsRadioButtonGroup, std::string>(
    SettingsRadioButtonGroup::KindName, "RadiobuttonsLabels",
    [](SettingsRadioButtonGroup& group, std::string_view key, const std::string& text) {
      // The key is resolved when the text is applied, so with a value already set it is checked
      // against that value's enumeration. An unknown key is answered with a message and changes no
      // label.
      const std::optional<std::int64_t> value = group.ValueNamed(key);
      if (!value) return "RadiobuttonsLabels has no value \"" + std::string(key) + "\"";
      group.SetRadiobuttonLabel(*value, text);
      return std::string();
    });

// The first sprite called "Background" at or below `object`.
ui::UISprite* BackgroundOf(const SceneObject& object) {
  // Sprites with other names, such as the icons of a button, are passed over.
  for (ui::UISprite* sprite : object.GetComponentsInChildren<ui::UISprite>(true)) {
    if (sprite->Owner().Name() == "Background") return sprite;
  }
  // Callers skip the sprite change on null, so a button template without a background still works.
  return nullptr;
}
}  // namespace

// Without a Label yet, the title is just stored; Start writes it once it has found the label.
void SettingsRadioButtonGroup::SetTitle(std::string title) {
  Title = std::move(title);
  if (ui::UILabel* label = Label.Get()) label->text = Title;
}

void SettingsRadioButtonGroup::SetRadiobuttonLabel(std::int64_t value, std::string text) {
  // Stored first and by copy, because the text is moved into the label below. Start reads this
  // map, so a text set before the buttons exist is not lost. The button's object name is left
  // alone, which keeps its place in a sorted list.
  RadiobuttonsLabels[value] = text;
  ui::UIToggle* toggle = ToggleOf(value);
  if (toggle == nullptr) return;
  if (ui::UILabel* label = toggle->Owner().GetComponentInChildren<ui::UILabel>(true)) label->text = std::move(text);
}

// A name of the enumeration wins over a number. Otherwise the whole text must be a decimal number:
// "7" is read as 7, while "7x" is refused because parsing stops before its end. With an
// enumeration set, the number must also be one of its values.
std::optional<std::int64_t> SettingsRadioButtonGroup::ValueNamed(std::string_view name) const {
  if (const std::shared_ptr<const EnumType>& type = Value().Type()) {
    if (auto value = type->Parse(name)) return value;
  }
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (Value().Type() != nullptr && !Value().Type()->Contains(number)) return std::nullopt;
  return number;
}

// Also null when the button has been destroyed since, as the map holds references that then read
// as null.
ui::UIToggle* SettingsRadioButtonGroup::ToggleOf(std::int64_t value) const {
  auto it = _valueCheckboxesMap.find(value);
  return it == _valueCheckboxesMap.end() ? nullptr : it->second.Get();
}

void SettingsRadioButtonGroup::Start() {
  // The enumeration is reached through the value, so without one there is nothing to build buttons
  // from.
  if (Value().IsNone()) {
    platform::Log::Error("Value of SettingsRadioButtonGroup can not be null.");
    return;
  }
  // Held as a shared pointer and captured by each handler, so the type lives as long as the
  // buttons that make values from it.
  const std::shared_ptr<const EnumType> type = Value().Type();
  if (type->Values().empty()) {
    platform::Log::Error("SettingsRadioButtonGroup \"" + Owner().Name() + "\": the type of its value (" + type->Name() +
                         ") must be an enumeration with values.");
    return;
  }
  UIList* list = ContentList.Get();
  if (list == nullptr) {
    platform::Log::Error("SettingsRadioButtonGroup \"" + Owner().Name() + "\" has no ContentList for its buttons.");
    return;
  }
  // This search must come before the buttons are added: they have labels of their own, which could
  // be found in place of the title.
  if (Label == nullptr) Label = list->Owner().GetComponentInChildren<ui::UILabel>(true);
  if (ui::UILabel* label = Label.Get()) label->text = Title;

  const int group = _lastGroupIndex++;
  const auto& values = type->Values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const EnumType::Entry& entry = values[i];
    SceneObject* button = SceneObjectExtendetMethods::AddChild(&list->Owner(), RadioButtonTemplate, false);
    ui::UIToggle* toggle = button != nullptr ? button->GetComponentInChildren<ui::UIToggle>(true) : nullptr;
    if (toggle == nullptr) {
      platform::Log::Error("SettingsRadioButtonGroup \"" + Owner().Name() +
                           "\": its RadioButtonTemplate makes no UIToggle; no buttons are built.");
      // The copy without a toggle is removed, so it does not stay in the list as a dead row.
      if (button != nullptr) platform::Object::Destroy(button);
      return;
    }
    toggle->group = group;
    _valueCheckboxesMap[entry.value] = toggle;
    const std::int64_t value = entry.value;
    // When the choice moves from one button to another, both toggles report. Ignoring the "off"
    // report leaves one SetValue for the change, with the newly chosen value.
    toggle->onChange.Add(*this, "SettingsRadioButtonGroup", [this, type, value](bool on) {
      if (on) SetValue(EnumValue(type, value));
    });
    // The button of the current value is left untouched and keeps the template's state; the others
    // are switched off without a new value being set.
    if (value != Value().Number()) toggle->Set(false, false);
    if (ui::UILabel* label = button->GetComponentInChildren<ui::UILabel>(true)) {
      auto text = RadiobuttonsLabels.find(value);
      label->text = text != RadiobuttonsLabels.end() ? text->second : entry.name;
      // Numbered from 1 by position, as in "1. Never", before the loop below puts the child index
      // in front.
      button->SetName(std::to_string(i + 1) + ". " + label->text);
    }
    if (i == 0) {
      if (ui::UISprite* background = BackgroundOf(*button)) background->spriteName = TopBackgroundSprite;
    }
    // With a single value the same button is first and last; this test runs second, so the bottom
    // sprite stays.
    if (i + 1 == values.size()) {
      if (ui::UISprite* background = BackgroundOf(*button)) background->spriteName = BottomBackgroundSprite;
    }
  }

  // Starts with 20 units of room and adds each child's collider height, the title included: a
  // title of 60 and three buttons of 80 give 20 + 60 + 240 = 320. The width is that of the widest
  // child, and children without a collider add nothing.
  float height = 20.0f;
  float width = 0.0f;
  SceneObject& content = list->Owner();
  for (int k = 0; k < content.ChildCount(); ++k) {
    SceneObject* child = content.GetChild(k);
    // The index prefix covers the title as well as the buttons, so sorting by name keeps the
    // title, as child 0, in front.
    child->SetName(std::to_string(k) + ". " + child->Name());
    if (const ui::BoxCollider* collider = child->GetComponent<ui::BoxCollider>()) {
      height += collider->size.y;
      width = std::max(width, collider->size.x);
    }
  }
  SetSize(width, height);
}

// Sizes are cut to whole units, and the position of the content uses the same cut numbers so that
// it matches the sprite.
void SettingsRadioButtonGroup::SetSize(float width, float height) {
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  if (ui::UISprite* sprite = Owner().GetComponent<ui::UISprite>()) {
    sprite->SetDimensions(w, h);
    // A collider that follows the sprite would only catch up in its next frame: a list laid out before that
    // would stack the controls below over the group.
    ui::BoxCollider* collider = Owner().GetComponent<ui::BoxCollider>();
    if (collider != nullptr && collider->autoResizeBoxCollider) collider->FitToWidget();
  }
  // Moves the content to the left edge and 30 below the top edge of the group, whose own origin is
  // its centre. A size of 600 by 320 gives x = -300 and y = 160 - 30 = 130.
  if (UIList* list = ContentList.Get()) {
    list->Owner().SetLocalPosition(
        platform::Vector3(-0.5f * static_cast<float>(w), 0.5f * static_cast<float>(h) - 30.0f, -0.5f));
  }
}

}  // namespace dots
