/*
 * Gives typed access to the game's settings, pairing each stored name with a default and with a
 * getter and a setter. Switches are saved as bool, the enumerated choices as their 32-bit numbers.
 * On the way back, such a number is checked against an EnumType, a table of values and names that
 * is built on first use and shared from then on. The settings page uses the same tables to label
 * its radio buttons, so the stored numbers, the names and the buttons all hang together.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "settings/EnumValue.h"
#include "settings/OptionsProviderBase.h"

namespace dots {

// The parents' choices that shape the game. Nothing is cached: every read
// goes to the store, so a change shows at the next puzzle.
class OptionsProvider final : public OptionsProviderBase {
 public:
  // These numbers are what the setters save: giving an enumerator another number changes the
  // meaning of settings already stored.
  enum class EnumCaption : std::int32_t { UpperCase = 0, LowerCase = 1, Numbers = 2 };
  enum class EnumSequence : std::int32_t { Natural = 0, Odd = 1, Even = 2 };
  // Where used as a delay, the value is a number of seconds.
  enum class EnumHint : std::int32_t { Never = -1, Always = 0, ThreeSeconds = 3 };

  // Getter and setter of an option share its name constant, so both reach the same stored entry.
  // Changing the text makes a value saved under the old one unreachable, and the default is read
  // instead.
  static constexpr std::string_view CaptionModeName = "CaptionMode";
  static constexpr EnumCaption CaptionModeDefault = EnumCaption::Numbers;
  static constexpr std::string_view SequenceModeName = "SequenceMode";
  static constexpr EnumSequence SequenceModeDefault = EnumSequence::Natural;
  static constexpr std::string_view PlayPointsSoundName = "PlayPointsSound";
  static constexpr bool PlayPointsSoundDefault = true;
  static constexpr std::string_view PlayFinishMusicName = "PlayFinishMusic";
  static constexpr bool PlayFinishMusicDefault = true;
  static constexpr std::string_view PlayTitleSoundName = "PlayTitleSound";
  static constexpr bool PlayTitleSoundDefault = true;
  static constexpr std::string_view PlaySoundEffectsName = "PlaySoundEffects";
  static constexpr bool PlaySoundEffectsDefault = true;
  static constexpr std::string_view HintModeName = "HintMode";
  static constexpr EnumHint HintModeDefault = EnumHint::ThreeSeconds;

  OptionsProvider() = default;

  // The enumerations' values and names, for radio groups and for checking what the store holds.
  static const EnumType& CaptionType() { return *CaptionTypePtr(); }
  static const EnumType& SequenceType() { return *SequenceTypePtr(); }
  static const EnumType& HintType() { return *HintTypePtr(); }
  // The table is a function-local static: it is built once, at the first call, and the returned
  // reference stays valid until the program ends. An enumerator left out of the list has no name
  // here and does not count as a known value, so a new one must be added in both places.
  static const std::shared_ptr<const EnumType>& CaptionTypePtr() {
    static const auto type = EnumType::Of<EnumCaption>("EnumCaption", {{EnumCaption::UpperCase, "UpperCase"},
                                                                        {EnumCaption::LowerCase, "LowerCase"},
                                                                        {EnumCaption::Numbers, "Numbers"}});
    return type;
  }
  static const std::shared_ptr<const EnumType>& SequenceTypePtr() {
    static const auto type = EnumType::Of<EnumSequence>(
        "EnumSequence", {{EnumSequence::Natural, "Natural"}, {EnumSequence::Odd, "Odd"}, {EnumSequence::Even, "Even"}});
    return type;
  }
  static const std::shared_ptr<const EnumType>& HintTypePtr() {
    static const auto type = EnumType::Of<EnumHint>("EnumHint", {{EnumHint::Never, "Never"},
                                                                  {EnumHint::Always, "Always"},
                                                                  {EnumHint::ThreeSeconds, "ThreeSeconds"}});
    return type;
  }

  // A stored number that is no value of its enumeration reads as the default.
  EnumCaption CaptionMode() const { return GetEnumAs(CaptionModeName, CaptionType(), CaptionModeDefault); }
  // Saved as a plain number, the form in which the getter's check against CaptionType() expects
  // it; LowerCase is stored as 1.
  void SetCaptionMode(EnumCaption value) { Save(CaptionModeName, Int(value)); }
  EnumSequence SequenceMode() const { return GetEnumAs(SequenceModeName, SequenceType(), SequenceModeDefault); }
  void SetSequenceMode(EnumSequence value) { Save(SequenceModeName, Int(value)); }
  bool PlayPointsSound() const { return GetAs<bool>(PlayPointsSoundName, PlayPointsSoundDefault); }
  void SetPlayPointsSound(bool value) { Save(PlayPointsSoundName, value); }
  bool PlayFinishMusic() const { return GetAs<bool>(PlayFinishMusicName, PlayFinishMusicDefault); }
  void SetPlayFinishMusic(bool value) { Save(PlayFinishMusicName, value); }
  bool PlayTitleSound() const { return GetAs<bool>(PlayTitleSoundName, PlayTitleSoundDefault); }
  void SetPlayTitleSound(bool value) { Save(PlayTitleSoundName, value); }
  bool PlaySoundEffects() const { return GetAs<bool>(PlaySoundEffectsName, PlaySoundEffectsDefault); }
  // The only option whose change is announced (click sounds follow it at once).
  void SetPlaySoundEffects(bool value) {
    // Saved before the announcement, so a listener that reads the option back gets the new value.
    // The announcement is made even when the value equals the old one.
    Save(PlaySoundEffectsName, value);
    OnPropertyChanged(PlaySoundEffectsName);
  }
  EnumHint HintMode() const { return GetEnumAs(HintModeName, HintType(), HintModeDefault); }
  void SetHintMode(EnumHint value) { Save(HintModeName, Int(value)); }

 private:
  template <class E>
  static constexpr std::int32_t Int(E value) {
    // The enumerations have std::int32_t as their underlying type, so the cast loses nothing,
    // Never's -1 included.
    return static_cast<std::int32_t>(value);
  }
};

}  // namespace dots
