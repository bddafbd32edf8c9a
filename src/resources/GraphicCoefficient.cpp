/*
 * Reads the picture density from a JSON text asset and falls back to 1 whenever it gets no usable
 * number. The project path is first turned into a store name, then the asset is loaded, copied and
 * released, and its "scaleCoeff" string is parsed as a comma decimal. Nothing is cached here.
 */
#include "resources/GraphicCoefficient.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/assets/ResourceStore.h"
#include "platform/assets/TextAsset.h"
#include "platform/log/Log.h"
#include "resources/JsonReader.h"

namespace dots {

namespace {

constexpr std::string_view ResourcesFolder = "Resources/";

// "dir/file.ext" -> "dir/file"; "file.ext" -> "file".
std::string WithoutExtension(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // The dot must lie in the last path segment and not open it: "a.b/file" and "dir/.ext" stay
  // whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) path.erase(dot);
  return path;
}

}  // namespace

std::optional<float> GraphicCoefficient::ParseCommaDecimal(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string plain;
  for (char c : text) {
    if (c == '.') continue;
    // "1.234,5" becomes "1234.5", the form from_chars reads whatever the locale.
    plain += c == ',' ? '.' : c;
  }
  if (plain.empty()) return std::nullopt;
  float value = 0;
  // from_chars accepts a leading minus but no plus, so a plus is stepped over.
  const char* begin = plain.data() + (plain.front() == '+' ? 1 : 0);
  const char* end = plain.data() + plain.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be used up: "1,2,3" becomes "1.2.3", where parsing stops at the second
  // point, so there is no value.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

float GraphicCoefficient::GetCoefficient() { return GetCoefficient(DefaultJsonPath); }

float GraphicCoefficient::GetCoefficient(std::string_view jsonPath) {
  const std::size_t at = jsonPath.find(ResourcesFolder);
  if (at == std::string_view::npos) {
    platform::Log::Error("GraphicCoefficient.GetCoefficient:Insert correct path for jsonPath.");
    return 1;
  }
  // For the default path the folder is found at 9 and is 10 characters long, so the name starts at
  // 19: "ScalingRules".
  const std::string name = WithoutExtension(std::string(jsonPath.substr(at + ResourcesFolder.size())));
  platform::ResourceStore& store = platform::ResourceStore::Current();
  const std::shared_ptr<platform::TextAsset> asset = store.LoadText(name);
  if (asset == nullptr) return 1;
  // Copied because the asset is released before the text is parsed.
  const std::string text(asset->Text());
  store.Release(*asset);  // read afresh next time

  // A damaged file must not stop the game: it draws at the base density.
  // Picture sizes are divided by the coefficient, so only one above 0 counts.
  const JsonReader::Result parsed = JsonReader::Parse(text);
  // A cut file is refused whole, even if its "scaleCoeff" was read. Text that is not JSON goes on
  // to the general error below.
  if (parsed.cut && !parsed.value.is_discarded()) {
    platform::Log::Error("GraphicCoefficient.GetCoefficient: in " + name + ", " + JsonReader::CutProblem() +
                         "; using 1.");
    return 1;
  }
  const nlohmann::json& rules = parsed.value;
  const auto member = rules.is_object() ? rules.find("scaleCoeff") : rules.end();
  // Only a string counts; a bare JSON number such as 1.5 ends in the error below.
  if (member != rules.end() && member->is_string()) {
    const std::optional<float> value = ParseCommaDecimal(member->get_ref<const std::string&>());
    if (value && *value > 0) return *value;
  }
  platform::Log::Error("GraphicCoefficient.GetCoefficient: \"scaleCoeff\" in " + name +
                       " is missing or not a number above 0; using 1.");
  return 1;
}

}  // namespace dots
