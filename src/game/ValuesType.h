#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dots {

// Which captions a host app's exercise asks for (VanteloTasksManager). The
// enumerators are spelt as the host names them.
enum class ValuesType : std::int32_t {
  numbers = 0,
  letters = 1,
  letters_UpperCase_LetterName = 2,
  letters_UpperCase_LetterSound = 3,
  letters_LowerCase_LetterSound = 4,
  numbers_reversed = 5,
  numbers_count_by_10 = 6,
};

// The host's names, in the enumeration's order.
inline constexpr std::array<std::string_view, 7> ValuesTypeNames = {
    "numbers",
    "letters",
    "letters_UpperCase_LetterName",
    "letters_UpperCase_LetterSound",
    "letters_LowerCase_LetterSound",
    "numbers_reversed",
    "numbers_count_by_10",
};

// The host's name of a kind; empty for a value outside the enumeration.
constexpr std::string_view ValuesTypeName(ValuesType values) {
  const auto index = static_cast<std::int32_t>(values);
  return index >= 0 && index < static_cast<std::int32_t>(ValuesTypeNames.size())
             ? ValuesTypeNames[static_cast<std::size_t>(index)]
             : std::string_view();
}

// The kind with this name (exactly, case and all); none for any other text.
constexpr std::optional<ValuesType> ValuesTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < ValuesTypeNames.size(); ++i) {
    if (ValuesTypeNames[i] == name) return static_cast<ValuesType>(i);
  }
  return std::nullopt;
}

}  // namespace dots
