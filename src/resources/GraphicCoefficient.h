#pragma once

#include <optional>
#include <string_view>

namespace dots {

// How many picture pixels make one layout unit, read from the "ScalingRules"
// data file so that one build serves art sets of different densities.
class GraphicCoefficient {
 public:
  static constexpr std::string_view DefaultJsonPath = "./Assets/Resources/ScalingRules.json";

  // Read afresh on every call; 1 when the file is missing or unusable.
  static float GetCoefficient();
  static float GetCoefficient(std::string_view jsonPath);

  // "1,5" -> 1.5: a comma is the decimal separator, a full stop a digit-group
  // separator that is skipped. None for anything that is not such a number.
  static std::optional<float> ParseCommaDecimal(std::string_view text);
};

}  // namespace dots
