#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace dots {

// What the game knows of an enumeration at run time: its name and its values
// with their names, which C++ cannot list by itself. Radio groups list the
// values and show the names; the settings store and the localizer check
// numbers against them.
class EnumType {
 public:
  struct Entry {
    std::int64_t value = 0;
    std::string name;
  };

  template <class E>
  requires std::is_enum_v<E>
  static std::shared_ptr<const EnumType> Of(std::string name, std::initializer_list<std::pair<E, const char*>> values) {
    std::vector<Entry> entries;
    for (const auto& [value, valueName] : values) entries.push_back({static_cast<std::int64_t>(value), valueName});
    return std::shared_ptr<const EnumType>(new EnumType(std::move(name), typeid(E), std::move(entries)));
  }

  const std::string& Name() const { return _name; }
  // The C++ type the values belong to.
  std::type_index CppType() const { return _type; }
  // In ascending order of the values read as unsigned numbers: a value of -1 comes last.
  const std::vector<Entry>& Values() const { return _values; }
  bool Contains(std::int64_t value) const { return NameOf(value) != nullptr; }
  // Null when no value has this number.
  const std::string* NameOf(std::int64_t value) const;
  std::optional<std::int64_t> Parse(std::string_view name) const;

 private:
  EnumType(std::string name, std::type_index type, std::vector<Entry> values);

  std::string _name;
  std::type_index _type;
  std::vector<Entry> _values;
};

// One value of an enumeration with its type; without a type it is none.
class EnumValue {
 public:
  EnumValue() = default;
  EnumValue(std::shared_ptr<const EnumType> type, std::int64_t value) : _type(std::move(type)), _value(value) {}
  template <class E>
  requires std::is_enum_v<E> EnumValue(std::shared_ptr<const EnumType> type, E value)
      : EnumValue(std::move(type), static_cast<std::int64_t>(value)) {}

  bool IsNone() const { return _type == nullptr; }
  const std::shared_ptr<const EnumType>& Type() const { return _type; }
  std::int64_t Number() const { return _value; }
  // The value's name, or its number when the type has no such value.
  std::string Name() const;
  // Only for the C++ type the enumeration describes; none for another type or none.
  template <class E>
  requires std::is_enum_v<E> std::optional<E> As()
  const {
    if (_type == nullptr || _type->CppType() != std::type_index(typeid(E))) return std::nullopt;
    return static_cast<E>(_value);
  }

  // Values compare by number; an enumeration's values share the type.
  bool operator==(const EnumValue& other) const { return _type == other._type && _value == other._value; }

 private:
  std::shared_ptr<const EnumType> _type;
  std::int64_t _value = 0;
};

}  // namespace dots
