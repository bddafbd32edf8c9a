/*
 * Looks enumeration values up by number or exact name, scanning a list that the constructor sorts
 * once, and falls back to digits where a number has no name.
 */
#include "settings/EnumValue.h"

#include <algorithm>

namespace dots {

EnumType::EnumType(std::string name, std::type_index type, std::vector<Entry> values)
    : _name(std::move(name)), _type(type), _values(std::move(values)) {
  // The cast puts 0, 1 and -1 in that order. The sort is stable, so when two names share a number,
  // the one listed first stays first and is what NameOf returns.
  std::stable_sort(_values.begin(), _values.end(), [](const Entry& a, const Entry& b) {
    return static_cast<std::uint64_t>(a.value) < static_cast<std::uint64_t>(b.value);
  });
}

const std::string* EnumType::NameOf(std::int64_t value) const {
  for (const Entry& entry : _values) {
    if (entry.value == value) return &entry.name;
  }
  return nullptr;
}

std::optional<std::int64_t> EnumType::Parse(std::string_view name) const {
  for (const Entry& entry : _values) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

std::string EnumValue::Name() const {
  if (_type != nullptr) {
    if (const std::string* name = _type->NameOf(_value)) return *name;
  }
  return std::to_string(_value);
}

}  // namespace dots
