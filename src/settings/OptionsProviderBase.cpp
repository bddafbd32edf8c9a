/*
 * Keeps each setting as two entries in the platform's preferences: the value under the name plus
 * one suffix, and the name of its kind under the name plus another. The typed Save methods write
 * the value first and then the kind, which also saves the store. Reading through GetValueOrDefault
 * goes the other way: the kind entry picks the loader, and a missing or unreadable setting gives
 * the caller's default. The named settings at the end are built on this pair, each with its own
 * default, so they need no setup before the first read.
 */
#include "settings/OptionsProviderBase.h"

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace dots {

using platform::DateTime;

namespace {

std::string Join(std::string_view a, std::string_view b) {
  std::string joined;
  // Reserving the full length first lets both appends run without growing the string again.
  joined.reserve(a.size() + b.size());
  joined.append(a).append(b);
  return joined;
}

// One UTF-16 unit as UTF-8 (lone surrogates are written as their own
// three-byte form, so any unit survives the round trip).
std::string EncodeChar(char16_t c) {
  // The value's size picks one, two or three bytes, each later byte carrying six bits. 0xE9
  // becomes C3 A9, and 0x20AC becomes E2 82 AC.
  std::string out;
  const unsigned u = c;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

// The first character of a UTF-8 text as one UTF-16 unit; characters beyond
// the 16-bit range give their high surrogate, as the first unit of UTF-16.
char16_t DecodeFirstChar(std::string_view text) {
  if (text.empty()) return u'\0';
  // Bytes past the end read as zero, so a text cut off inside a character is never read out of
  // bounds: C3 alone gives 0xC0.
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned b0 = byte(0);
  unsigned code = b0;
  // The tests run from the largest lead byte down because each checks only a lower bound; E2 would
  // also pass the 0xC0 test and lose its third byte.
  if (b0 >= 0xF0) {
    code = ((b0 & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu);
    // For F0 9F 98 80 the code is 0x1F600; less 0x10000 and shifted by 10 that is 0x3D, so the
    // result is 0xD83D. The low surrogate is dropped.
    return static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
  }
  if (b0 >= 0xE0) return static_cast<char16_t>(((b0 & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu));
  if (b0 >= 0xC0) return static_cast<char16_t>(((b0 & 0x1Fu) << 6) | (byte(1) & 0x3Fu));
  return static_cast<char16_t>(code);
}

}  // namespace

// Asked for anew at each access, so no reference to the store is kept in this class.
platform::Preferences& OptionsProviderBase::Store() { return platform::Preferences::Current(); }

std::string OptionsProviderBase::PropKey(std::string_view name) { return Join(name, ValueSufix); }
std::string OptionsProviderBase::TypeKey(std::string_view name) { return Join(name, TypeSufix); }

// Has to be the last step of a typed save: its Save call also covers the value set just before, so
// both entries are saved together.
void OptionsProviderBase::WriteType(std::string_view name, std::string_view typeName) {
  Store().SetString(TypeKey(name), typeName);
  Store().Save();
}

void OptionsProviderBase::SaveInt(std::string_view name, int value) {
  Store().SetInt(PropKey(name), value);
  WriteType(name, IntType);
}
// Like the other typed loaders, it does not look at the kind entry. GetValueOrDefault checks that
// before it picks a loader.
int OptionsProviderBase::LoadInt(std::string_view name) const { return Store().GetInt(PropKey(name)); }

void OptionsProviderBase::SaveFloat(std::string_view name, float value) {
  Store().SetFloat(PropKey(name), value);
  WriteType(name, FloatType);
}
float OptionsProviderBase::LoadFloat(std::string_view name) const { return Store().GetFloat(PropKey(name)); }

void OptionsProviderBase::SaveString(std::string_view name, std::string_view value) {
  Store().SetString(PropKey(name), value);
  WriteType(name, StringType);
}
std::string OptionsProviderBase::LoadString(std::string_view name) const { return Store().GetString(PropKey(name)); }

void OptionsProviderBase::SaveBoolean(std::string_view name, bool value) {
  Store().SetInt(PropKey(name), value ? 1 : 0);
  WriteType(name, BooleanType);
}
// Only a stored 1 reads as true; any other number is false.
bool OptionsProviderBase::LoadBoolean(std::string_view name) const { return Store().GetInt(PropKey(name)) == 1; }

void OptionsProviderBase::SaveChar(std::string_view name, char16_t value) {
  Store().SetString(PropKey(name), EncodeChar(value));
  WriteType(name, CharType);
}
char16_t OptionsProviderBase::LoadChar(std::string_view name) const {
  return DecodeFirstChar(Store().GetString(PropKey(name)));
}

void OptionsProviderBase::SaveDateTime(std::string_view name, const DateTime& value) {
  Store().SetString(PropKey(name), value.ToIsoString());
  WriteType(name, DateTimeType);
}
std::optional<DateTime> OptionsProviderBase::LoadDateTime(std::string_view name) const {
  // A missing entry and a text that fails to parse both come back as nullopt, so callers cannot
  // tell them apart here.
  if (!Store().HasKey(PropKey(name))) return std::nullopt;
  return DateTime::Parse(Store().GetString(PropKey(name)));
}

bool OptionsProviderBase::ContainsPref(std::string_view name) const {
  // Both halves must exist. A value without its kind entry counts as absent, because nothing would
  // say how to read it.
  return Store().HasKey(PropKey(name)) && Store().HasKey(TypeKey(name));
}

void OptionsProviderBase::Save(std::string_view name, const OptionValue& value) {
  // The kind held by the variant picks the branch. An empty value writes nothing and therefore
  // does not erase what an earlier call stored.
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // Both widths are stored as the same kind, so a 16-bit value reads back as std::int32_t.
        if constexpr (std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>) {
          SaveInt(name, v);
        } else if constexpr (std::is_same_v<T, float>) {
          SaveFloat(name, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          SaveString(name, v);
        } else if constexpr (std::is_same_v<T, bool>) {
          SaveBoolean(name, v);
        } else if constexpr (std::is_same_v<T, char16_t>) {
          SaveChar(name, v);
        } else if constexpr (std::is_same_v<T, DateTime>) {
          SaveDateTime(name, v);
        }
        // Nothing, and kinds without a type name, are left alone.
      },
      value);
}

// The result has the stored kind, not the default's: with a text stored and an integer default,
// the text is returned. Callers have to check which alternative they got.
OptionValue OptionsProviderBase::GetValueOrDefault(std::string_view name, const OptionValue& defaultValue) const {
  if (!ContainsPref(name)) return defaultValue;
  const std::string typeName = Store().GetString(TypeKey(name));
  if (typeName.empty()) return defaultValue;
  if (typeName == IntType) return std::int32_t{LoadInt(name)};
  if (typeName == FloatType) return LoadFloat(name);
  if (typeName == StringType) return LoadString(name);
  if (typeName == BooleanType) return LoadBoolean(name);
  if (typeName == CharType) return LoadChar(name);
  if (typeName == DateTimeType) {
    // A text that is not a date reads as the default.
    if (std::optional<DateTime> parsed = LoadDateTime(name)) return *parsed;
    return defaultValue;
  }
  // Reached when the kind entry holds a name that none of the tests above knows; the stored value
  // is left as it is.
  platform::Log::Error("GetValueOrDefault: typeName " + typeName + " is not suported.");
  return defaultValue;
}

void OptionsProviderBase::OnPropertyChanged(std::string_view propertyName) {
  // The check avoids building the string when nobody listens.
  if (PropertyChanged.HasHandlers()) PropertyChanged.Raise(*this, std::string(propertyName));
}

void OptionsProviderBase::WarnKindMismatch(std::string_view name) {
  platform::Log::Warning("Setting " + std::string(name) + " holds another kind than expected; using its default");
}

void OptionsProviderBase::WarnOutOfRange(std::string_view name, std::int32_t stored, const EnumType& type) {
  platform::Log::Warning("Setting " + std::string(name) + " holds " + std::to_string(stored) + ", which is no " +
                         type.Name() + "; using its default");
}

int OptionsProviderBase::LaunchCount() const { return GetAs<std::int32_t>(LaunchCountName, 0); }
// The braces fix the 32-bit alternative of the variant, the one LaunchCount asks GetAs for.
void OptionsProviderBase::SetLaunchCount(int count) { Save(LaunchCountName, std::int32_t{count}); }
int OptionsProviderBase::CountLaunch() {
  // The type entry goes first; AddToInt saves it with the new count.
  Store().SetString(TypeKey(LaunchCountName), IntType);
  return Store().AddToInt(PropKey(LaunchCountName), 1);
}

DateTime OptionsProviderBase::FirstLaunch() {
  // A stored text that is not a date (a damaged file) is replaced too, so
  // the value is stable from the first read on.
  if (!ContainsPref(FirstLaunchName) || !LoadDateTime(FirstLaunchName)) Save(FirstLaunchName, DateTime::Now());
  // Read back from the store even right after saving, so the first call returns the date as it
  // survived the text form, the same as later calls do.
  return GetAs<DateTime>(FirstLaunchName, DateTime::Now());
}

bool OptionsProviderBase::MbRateWasShowed() const { return GetAs<bool>(MbRateWasShowedName, false); }
void OptionsProviderBase::SetMbRateWasShowed(bool showed) { Save(MbRateWasShowedName, showed); }

bool OptionsProviderBase::IsShowNotificationLater(std::string_view notificationId) const {
  // True until a false is stored for this id. The prefix gives each id its own pair of entries.
  return GetAs<bool>(Join(NotificationLater, notificationId), true);
}
void OptionsProviderBase::ShowNotificationLater(std::string_view notificationId, bool show) {
  Save(Join(NotificationLater, notificationId), show);
}

bool OptionsProviderBase::IsPromoShown(std::string_view name) const {
  // A promo counts as not shown until MarkPromoAsShown stores true under the same joined key.
  return GetAs<bool>(Join(PromoPrefix, name), false);
}
void OptionsProviderBase::MarkPromoAsShown(std::string_view name) { Save(Join(PromoPrefix, name), true); }

// The default is true, so the promo is wanted until a false is stored.
bool OptionsProviderBase::NeedToShowFullVersionVanteloPromo() const { return GetAs<bool>(VanteloPromoName, true); }
void OptionsProviderBase::SetNeedToShowFullVersionVanteloPromo(bool need) { Save(VanteloPromoName, need); }

int OptionsProviderBase::VanteloPromoShowsCount() const { return GetAs<std::int32_t>(VanteloPromoShowsCountName, 0); }
void OptionsProviderBase::SetVanteloPromoShowsCount(int count) {
  Save(VanteloPromoShowsCountName, std::int32_t{count});
}

}  // namespace dots
