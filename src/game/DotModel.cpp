#include "game/DotModel.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/Log.h"

namespace dots {

namespace {

std::optional<float> ParseFloat(const std::string& text) {
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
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
