#pragma once

#include <memory>

#include "game/OptionsProvider.h"
#include "navigation/PageBase.h"
#include "platform/core/Ref.h"

namespace dots {

class SettingsHelper;
class SettingsRadioButtonGroup;

// The parents' settings page. Before its first frame it makes its list from
// the entry object's SettingsTemplate: a title, the caption, sequence and
// hint groups and the four sound switches, each showing the current option
// and writing a change straight to the game options. Every text follows the
// game's language. The sequence group shows only while the captions are
// numbers; the page's click sounds follow the "Sound effects" switch.
class SettingsPage : public PageBase {
 public:
  // Shows the sequence group for numbers and hides it otherwise, stores the
  // caption kind and has the list close up or make room.
  void ShowOrHideSequenceMode(OptionsProvider::EnumCaption newValue);

  // The list's helper and the sequence group; null before the page started
  // (or without a SettingsTemplate).
  SettingsHelper* Helper() const { return settingsHelper.Get(); }
  SettingsRadioButtonGroup* SequenceRadioGroup() const { return sequenceRadioGroup.Get(); }

 protected:
  void Start() override;
  void Update() override;

  std::shared_ptr<OptionsProvider> options;
  platform::Ref<SettingsHelper> settingsHelper;
  platform::Ref<SettingsRadioButtonGroup> sequenceRadioGroup;

 private:
  void FitControlArea();
  void AddControls();
  // A UIPlaySoundControl beside every click sound under the page that has none.
  void AddPlaySoundControls();

  bool _radioButtonsHaveSoundControls = false;
};

}  // namespace dots
