#include "game/DotModel.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/log/Log.h"

namespace dots {

namespace {

std::optional<float> ParseFloat(const std::string& text) {
  // Read as a double, so that a number too small for a float becomes 0 (or
  // the nearest float) instead of counting as unreadable; one too large for
  // a float is refused.
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  // Everything below halfway to the next power of two rounds to the largest float.
  const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
  if (!std::isfinite(value) || std::fabs(value) >= limit) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace

DotModel::DotModel(const std::string& xText, const std::string& yText, std::int32_t index, std::string caption)
    : Caption(std::move(caption)), Index(index) {
  const auto x = ParseFloat(xText);
  const auto y = ParseFloat(yText);
  if (x && y) {
    X = *x;
    Y = *y;
    return;
  }
  X = Unreachable;
  Y = Unreachable;
  platform::Log::Error("DotModel: Can no to convert string to float or other problem in constructor");
}

}  // namespace dots
