#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Event.h"
#include "platform/system/DateTime.h"
#include "settings/EnumValue.h"
#include "settings/OptionValue.h"

namespace dots {

namespace platform {
class Preferences;
}

// Typed settings kept between launches. Each setting N is two entries of the
// engine's preferences: N + "Value" holds the value and N + "Type" the name of
// its kind, so it reads back as the kind it was saved with. This layout is
// what earlier versions wrote; it must not change.
class OptionsProviderBase {
 public:
  static constexpr std::string_view ValueSufix = "Value";
  static constexpr std::string_view TypeSufix = "Type";
  static constexpr std::string_view IntType = "Int";
  static constexpr std::string_view FloatType = "Float";
  static constexpr std::string_view StringType = "String";
  static constexpr std::string_view BooleanType = "Boolean";
  static constexpr std::string_view CharType = "Char";
  static constexpr std::string_view DateTimeType = "DateTime";
  static constexpr std::string_view LaunchCountName = "LaunchCount";
  static constexpr std::string_view FirstLaunchName = "FirstLaunch";
  static constexpr std::string_view MbRateWasShowedName = "MBRateWasShowed";
  static constexpr std::string_view NotificationLater = "NotificationLater";
  static constexpr std::string_view PromoPrefix = "Promotion";
  static constexpr std::string_view VanteloPromoName = "VanteloPromo";
  static constexpr std::string_view VanteloPromoShowsCountName = "VanteloPromoShowsCount";

  virtual ~OptionsProviderBase() = default;
  OptionsProviderBase(const OptionsProviderBase&) = delete;
  OptionsProviderBase& operator=(const OptionsProviderBase&) = delete;

  int LaunchCount() const;
  void SetLaunchCount(int count);
  // Counts one launch and returns the new count, held at INT_MAX. Games
  // started at once each count theirs: the store adds to the count it holds.
  int CountLaunch();
  // The moment of the first read ever; stored by that read.
  platform::DateTime FirstLaunch();
  bool MbRateWasShowed() const;
  void SetMbRateWasShowed(bool showed);
  bool IsShowNotificationLater(std::string_view notificationId) const;
  void ShowNotificationLater(std::string_view notificationId, bool show);
  bool IsPromoShown(std::string_view name) const;
  void MarkPromoAsShown(std::string_view name);
  bool NeedToShowFullVersionVanteloPromo() const;
  void SetNeedToShowFullVersionVanteloPromo(bool need);
  int VanteloPromoShowsCount() const;
  void SetVanteloPromoShowsCount(int count);

  // Raised by OnPropertyChanged only (Save does not raise it): the store and
  // the name of the property.
  platform::Event<OptionsProviderBase&, const std::string&> PropertyChanged;

 protected:
  OptionsProviderBase() = default;

  // Stores the value with its kind and flushes. Nothing (monostate) and the
  // kinds without a type name (64-bit integer, double) are ignored.
  void Save(std::string_view name, const OptionValue& value);
  // The stored value in its stored kind, or `defaultValue` unchanged.
  OptionValue GetValueOrDefault(std::string_view name, const OptionValue& defaultValue) const;
  void SaveDateTime(std::string_view name, const platform::DateTime& value);
  // None when the entry is missing or its text is not a date and time.
  std::optional<platform::DateTime> LoadDateTime(std::string_view name) const;
  static std::string PropKey(std::string_view name);
  static std::string TypeKey(std::string_view name);
  void OnPropertyChanged(std::string_view propertyName);

  // For typed properties: the stored value when it has the kind T, otherwise
  // (nothing stored, or another kind stored by a damaged file) the default.
  template <class T>
  T GetAs(std::string_view name, const T& defaultValue) const {
    const OptionValue value = GetValueOrDefault(name, OptionValue(defaultValue));
    if (const T* typed = std::get_if<T>(&value)) return *typed;
    WarnKindMismatch(name);
    return defaultValue;
  }

  // For enumerations stored as their number: the stored value when `type`
  // has it, otherwise (a damaged or foreign file, a value from another
  // version) the default, with a warning.
  template <class E>
  requires std::is_enum_v<E>
  E GetEnumAs(std::string_view name, const EnumType& type, E defaultValue) const {
    const std::int32_t stored = GetAs<std::int32_t>(name, static_cast<std::int32_t>(defaultValue));
    if (type.Contains(stored)) return static_cast<E>(stored);
    WarnOutOfRange(name, stored, type);
    return defaultValue;
  }

 private:
  static platform::Preferences& Store();
  void WriteType(std::string_view name, std::string_view typeName);
  void SaveInt(std::string_view name, int value);
  int LoadInt(std::string_view name) const;
  void SaveFloat(std::string_view name, float value);
  float LoadFloat(std::string_view name) const;
  void SaveString(std::string_view name, std::string_view value);
  std::string LoadString(std::string_view name) const;
  void SaveBoolean(std::string_view name, bool value);
  bool LoadBoolean(std::string_view name) const;
  void SaveChar(std::string_view name, char16_t value);
  char16_t LoadChar(std::string_view name) const;
  bool ContainsPref(std::string_view name) const;
  static void WarnKindMismatch(std::string_view name);
  static void WarnOutOfRange(std::string_view name, std::int32_t stored, const EnumType& type);
};

}  // namespace dots
