/*
 * Builds the settings list once as the page starts and passes each change on to the options.
 * Start() finds the options, makes the list from the template, sizes it and fills it; the first
 * Update() then covers the click sounds of buttons made in between. Each control is given its
 * current value first and its change handler afterwards. Most handlers only store the new value,
 * while the caption group goes through ShowOrHideSequenceMode(), which also changes the list.
 * Without a usable template the page still starts, with no controls.
 */
#include "game/SettingsPage.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "game/UIPlaySoundControl.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "layout/UIList.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPlaySound.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIStretch.h"
#include "settings/controls/SettingsCheckbox.h"
#include "settings/controls/SettingsHelper.h"
#include "settings/controls/SettingsRadioButtonGroup.h"
#include "settings/controls/SettingsTitle.h"
#include "settings/localizer/LocalizedTexts.h"
#include "shell/EntryPointBase.h"

namespace dots {

using platform::SceneObject;
using Caption = OptionsProvider::EnumCaption;
using Sequence = OptionsProvider::EnumSequence;
using Hint = OptionsProvider::EnumHint;

namespace {

// One radio button: the value it stands for and the text key it is labelled with.
template <class E>
struct Choice {
  E value;
  const char* text;
};

// A radio group over E showing `value`; its title and button texts follow the game's language.
template <class E>
SettingsRadioButtonGroup* AddGroup(SettingsHelper& helper, const char* title,
                                   const std::shared_ptr<const EnumType>& type, E value,
                                   std::initializer_list<Choice<E>> choices, std::function<void(E)> onChange) {
  auto* group = helper.AddControl<SettingsRadioButtonGroup>();
  if (group == nullptr) return nullptr;
  // First: the button texts are keyed by the names of the value's enumeration.
  group->InitValue(EnumValue(type, value));
  LocalizedTexts::Localize(*group, "Title", title);
  for (const Choice<E>& choice : choices) {
    // The label is addressed by the enumerator's name, not by its position: Odd's text goes to
    // "RadiobuttonsLabels[Odd]". A value the type has no name for gets no text.
    const std::string* name = type->NameOf(static_cast<std::int64_t>(choice.value));
    if (name != nullptr) LocalizedTexts::Localize(*group, "RadiobuttonsLabels[" + *name + "]", choice.text);
  }
  // Set after InitValue(), so giving the group its first value cannot reach this handler. A chosen
  // value that does not convert to E is ignored.
  group->OnChange = [onChange = std::move(onChange)](const EnumValue& chosen) {
    if (const std::optional<E> typed = chosen.As<E>()) onChange(*typed);
  };
  return group;
}

SettingsCheckbox* AddCheckbox(SettingsHelper& helper, const char* text, bool value,
                              std::function<void(bool)> onChange) {
  auto* box = helper.AddControl<SettingsCheckbox>();
  if (box == nullptr) return nullptr;
  LocalizedTexts::Localize(*box, "Label", text);
  box->InitValue(value);
  // Set last, as in AddGroup(), so the initial value is not written back to the store.
  box->OnChange = [onChange = std::move(onChange)](const bool& on) { onChange(on); };
  return box;
}

}  // namespace

void SettingsPage::Start() {
  // The cast gives null both when nothing is registered and when the registered options are of
  // another type.
  options = std::dynamic_pointer_cast<OptionsProvider>(EntryPointBase::Options);
  if (options == nullptr) {
    // The options keep nothing of their own: a fresh one reads and writes the same store.
    platform::Log::Warning(
        "SettingsPage: the registry holds no game options; the page uses the settings store directly");
    options = std::make_shared<OptionsProvider>();
  }
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  if (entry == nullptr || !entry->SettingsTemplate) {
    platform::Log::Error("SettingsPage: the entry object has no SettingsTemplate; the page stays empty");
  } else {
    settingsHelper =
        SceneObjectExtendetMethods::AddChildByComponent<SettingsHelper>(&Owner(), entry->SettingsTemplate, false);
    if (settingsHelper == nullptr) platform::Log::Error("SettingsPage: the SettingsTemplate has no SettingsHelper");
  }
  if (settingsHelper != nullptr) {
    // Needs the helper just made, hence inside the check; a missing Background only leaves the
    // size as it is, and the controls are added all the same.
    FitControlArea();
    AddControls();
  }
  // Runs even without a list, since the page's other buttons may carry click sounds too.
  AddPlaySoundControls();
  PageBase::Start();
}

void SettingsPage::Update() {
  // The radio groups make their buttons as they start, after this page: their clicks join in now.
  if (!_radioButtonsHaveSoundControls) {
    // Makes this a single extra pass, so the later frames do not search the whole page again.
    _radioButtonsHaveSoundControls = true;
    AddPlaySoundControls();
  }
  PageBase::Update();
}

void SettingsPage::FitControlArea() {
  ui::UIWidget* background = settingsHelper->Background.Get();
  if (background == nullptr) {
    platform::Log::Error("SettingsPage: the settings list has no Background");
    return;
  }
  const platform::Screen& screen = platform::Screen::Current();
  // The list is half the screen wide and the screen high, whatever the template stretches it to.
  if (auto* stretch = background->Owner().GetComponent<ui::UIStretch>()) stretch->SetEnabled(false);
  // The stretch is disabled first, or it could set the size anew. On a 1250 by 750 screen the
  // background becomes 625 by 750; an odd width is rounded down.
  background->SetDimensions(screen.Width() / 2, screen.Height());
  // Dragging anywhere on the screen scrolls the list.
  if (auto* collider = background->Owner().GetComponent<ui::BoxCollider>()) {
    // Automatic resizing is switched off so that the collider keeps the full screen size instead
    // of following the half-width background.
    collider->autoResizeBoxCollider = false;
    collider->size = platform::Vector3(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()), 0.0f);
  }
}

void SettingsPage::AddControls() {
  SettingsHelper& helper = *settingsHelper;
  // The handlers below hold their own share of the options through this copy, so they do not
  // depend on the page's member.
  const std::shared_ptr<OptionsProvider> store = options;

  if (auto* title = helper.AddControl<SettingsTitle>()) {
    LocalizedTexts::Localize(*title, "Label", "Preferences");
    SceneObject& object = title->Owner();
    // Hides the first direct child that carries a sprite and stops there; later sprites stay
    // visible.
    for (int i = 0; i < object.ChildCount(); ++i) {
      SceneObject* child = object.GetChild(i);
      if (child->GetComponent<ui::UISprite>() != nullptr) {
        child->SetActive(false);
        break;
      }
    }
    // The search includes inactive objects, so the label is found even if it is hidden or was
    // under the child just switched off.
    if (auto* label = object.GetComponentInChildren<ui::UILabel>(true)) label->color = platform::Color(0, 0, 0);
  }
  // The buttons follow the order of this list, Numbers first, not the order of the enumeration.
  // The handler captures the page because a change must also show or hide the sequence group.
  AddGroup<Caption>(helper, "Caption", OptionsProvider::CaptionTypePtr(), store->CaptionMode(),
                    {{Caption::Numbers, "Numbers - 1,2,3..."},
                     {Caption::UpperCase, "Upper Case - A,B,C..."},
                     {Caption::LowerCase, "Lower Case - a,b,c..."}},
                    [this](Caption value) { ShowOrHideSequenceMode(value); });
  // Not hidden here: the caption group reports its value when its buttons start, which shows or hides this one.
  sequenceRadioGroup =
      AddGroup<Sequence>(helper, "Numerical sequence", OptionsProvider::SequenceTypePtr(), store->SequenceMode(),
                         {{Sequence::Natural, "1,2,3,... (natural)"},
                          {Sequence::Odd, "1,3,5,... (odd)"},
                          {Sequence::Even, "2,4,6,... (even)"}},
                         [store](Sequence value) { store->SetSequenceMode(value); });
  // The texts double as keys for the localizer, line breaks included, so changing one here means
  // changing it in the translations as well.
  AddCheckbox(helper, "Voice for 123 & ABC", store->PlayPointsSound(),
              [store](bool on) { store->SetPlayPointsSound(on); });
  AddCheckbox(helper, "Play sound when \npuzzle is done", store->PlayFinishMusic(),
              [store](bool on) { store->SetPlayFinishMusic(on); });
  AddCheckbox(helper, "Name the image", store->PlayTitleSound(), [store](bool on) { store->SetPlayTitleSound(on); });
  AddCheckbox(helper, "Sound effects", store->PlaySoundEffects(), [store](bool on) { store->SetPlaySoundEffects(on); });
  AddGroup<Hint>(helper, "Show hint", OptionsProvider::HintTypePtr(), store->HintMode(),
                 {{Hint::Always, "Always"}, {Hint::ThreeSeconds, "After 3 seconds"}, {Hint::Never, "Never"}},
                 [store](Hint value) { store->SetHintMode(value); });
}

void SettingsPage::ShowOrHideSequenceMode(Caption newValue) {
  // Null until AddControls() has assigned the group, and the caption group exists before that; the
  // caption kind is stored even then.
  if (SettingsRadioButtonGroup* group = sequenceRadioGroup.Get()) {
    // Only the visibility changes: the stored sequence is kept and applies again when the captions
    // return to numbers.
    group->Owner().SetActive(newValue == Caption::Numbers);
  }
  // The options are null until Start() has run, and this method is public.
  if (options != nullptr) options->SetCaptionMode(newValue);
  SettingsHelper* helper = settingsHelper.Get();
  SceneObject* list = helper != nullptr ? helper->SettingsList.Get() : nullptr;
  // Asks for a new layout after the visibility change, so the list closes the gap or makes room;
  // without a list nothing is asked.
  if (UIList* layout = list != nullptr ? list->GetComponent<UIList>() : nullptr) layout->Reposition = true;
}

void SettingsPage::AddPlaySoundControls() {
  // Inactive objects are included, so a sequence group hidden at this moment gets its controls
  // too.
  for (ui::UIPlaySound* sound : Owner().GetComponentsInChildren<ui::UIPlaySound>(true)) {
    SceneObject& object = sound->Owner();
    // The check makes repeated calls harmless: the second pass adds a control only where the first
    // left none.
    if (object.GetComponent<UIPlaySoundControl>() == nullptr) object.AddComponent<UIPlaySoundControl>();
  }
}

}  // namespace dots
