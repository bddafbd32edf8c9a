/*
 * Picks sprite rectangles, the pixel scale and the wrap mode out of a description by scanning its
 * lines for known keys, without building a tree of the text. Each public parser walks the whole
 * text on its own through ForEachLine and shares no state with the others, so they can be called
 * in any order. ValueOf cuts the value out of a line and ParseWhole or ParseDecimal converts it.
 * Whole and Decimal turn a failed conversion into a thrown format error, whereas ParseWrapMode
 * falls back to Repeat.
 */
#include "platform/assets/SpriteSheetDescription.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"

namespace dots::platform {

namespace {

using Keys = SpriteSheetDescription;
// These refer to the class's constants instead of repeating their text, so the free functions and
// the member functions cannot disagree on a key.
constexpr std::string_view SpritesKey = Keys::SpritesKey;
constexpr std::string_view NoListMark = Keys::NoListMark;
constexpr std::string_view NameKey = Keys::NameKey;
constexpr std::string_view SizeKey = Keys::SizeKey;
constexpr std::string_view XKey = Keys::XKey;
constexpr std::string_view YKey = Keys::YKey;
constexpr std::string_view WidthKey = Keys::WidthKey;
constexpr std::string_view HeightKey = Keys::HeightKey;
constexpr std::string_view WrapModeKey = Keys::WrapModeKey;

// Calls `visit` for every non-empty line; lines end at any CR or LF.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    // CR and LF each end a line, so a CR LF pair leaves an empty line between them, which is
    // dropped here.
    if (!line.empty()) visit(line);
    // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool Has(std::string_view line, std::string_view key) { return line.find(key) != std::string_view::npos; }

// The first non-empty piece of the line cut at every character of the key.
std::string_view ValueOf(std::string_view line, std::string_view key) {
  // The key acts as a set of characters, not as a prefix. For "    x: 12" with the key "  x: ",
  // spaces, "x" and ":" are skipped and "12" is left; a further space would end the value.
  const std::size_t start = line.find_first_not_of(key);
  if (start == std::string_view::npos) return {};
  const std::size_t end = line.find_first_of(key, start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Tabs are not cut characters; let them pass around a number as a parser of numbers would.
std::string_view Trimmed(std::string_view piece) {
  const std::size_t start = piece.find_first_not_of(" \t\v\f");
  if (start == std::string_view::npos) return {};
  const std::size_t end = piece.find_last_not_of(" \t\v\f");
  piece = piece.substr(start, end - start + 1);
  // from_chars does not accept a leading "+", so one is removed: "+5" reads as 5. "+-5" keeps its
  // sign and so still fails to parse.
  if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
  return piece;
}

std::optional<std::int32_t> ParseWhole(std::string_view piece) {
  piece = Trimmed(piece);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The number must fill the whole piece: "12.5" stops at the point and is refused, as is a value
  // beyond 32 bits.
  if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// from_chars reads the C locale's form ('.' decimal) whatever the process locale is.
std::optional<float> ParseDecimal(std::string_view piece) {
  piece = Trimmed(piece);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // from_chars also accepts "inf" and "nan", hence the extra test for a finite value.
  if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Lines can be long in a damaged file; quote only their start.
std::string Quote(std::string_view line) {
  constexpr std::size_t MaxQuoted = 80;
  std::string quoted = "\"" + std::string(line.substr(0, MaxQuoted));
  if (line.size() > MaxQuoted) quoted += "...";
  return quoted + "\"";
}

std::string Shortest(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

float Whole(std::string_view line, std::string_view key) {
  const std::optional<std::int32_t> value = ParseWhole(ValueOf(line, key));
  if (!value) throw std::invalid_argument("format error: " + Quote(line) + " does not hold a whole number");
  // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
  return static_cast<float>(*value);
}

float Decimal(std::string_view line) {
  const std::optional<float> value = ParseDecimal(ValueOf(line, SizeKey));
  if (!value) throw std::invalid_argument("format error: " + Quote(line) + " does not hold a number");
  return *value;
}

}  // namespace

std::optional<std::vector<SpriteInfo>> SpriteSheetDescription::ParseSpritesRect(std::string_view text) {
  std::vector<SpriteInfo> sprites;
  SpriteInfo current;
  bool inList = false;
  bool noList = false;
  ForEachLine(text, [&](std::string_view line) {
    // ForEachLine has no early exit, so once the list is known to be absent the remaining lines
    // are passed over here.
    if (noList) return;
    if (!inList) {
      if (Has(line, SpritesKey)) {
        noList = Has(line, NoListMark);
        inList = !noList;
      }
      return;
    }
    // The first matching key takes the line, so the order matters: a name containing "  x: " is
    // still read as a name because NameKey is tested before the coordinates. A size line seen
    // before the list starts never gets here; FindSpriteSize is the one that searches the whole
    // text.
    if (Has(line, SizeKey)) {
      current.Size = Decimal(line);
      Log::Info("sprite description: spritePixelsToUnits " + Shortest(current.Size));
    } else if (Has(line, NameKey)) {
      // Takes the rest of the line instead of using ValueOf, which would cut the name at any
      // letter of "name" or at a space.
      current.Name = std::string(line.substr(line.find(NameKey) + NameKey.size()));
    } else if (Has(line, XKey)) {
      current.Rect.x = Whole(line, XKey);
    } else if (Has(line, YKey)) {
      current.Rect.y = Whole(line, YKey);
    } else if (Has(line, WidthKey)) {
      current.Rect.width = Whole(line, WidthKey);
    } else if (Has(line, HeightKey)) {
      current.Rect.height = Whole(line, HeightKey);
      // The height line completes a sprite, so the fields must come before it. The test precedes
      // the push: sprite 16384 is still stored and the next one throws.
      if (sprites.size() == MaxSprites) {
        throw std::invalid_argument("format error: more than " + std::to_string(MaxSprites) + " sprites");
      }
      sprites.push_back(std::move(current));
      // Starts afresh so that a field missing from the next sprite reads as empty or 0, not as
      // this sprite's value.
      current = SpriteInfo{};
    } else if (Has(line, SpritesKey) && Has(line, NoListMark)) {
      // A later "sprites: []" line overrides the list: the sprites gathered so far are discarded
      // and the result is none.
      noList = true;
    }
  });
  if (noList) return std::nullopt;
  return sprites;
}

std::optional<float> SpriteSheetDescription::FindSpriteSize(std::string_view text) {
  std::optional<float> size;
  bool found = false;
  ForEachLine(text, [&](std::string_view line) {
    if (found || !Has(line, SizeKey)) return;
    // Only the first size line counts; if its value is malformed, Decimal throws and no later line
    // is tried.
    found = true;
    size = Decimal(line);
  });
  return size;
}

float SpriteSheetDescription::ParseSpriteSize(std::string_view text) {
  const std::optional<float> size = FindSpriteSize(text);
  if (!size) throw std::invalid_argument("format error: no \"spritePixelsToUnits: \" line");
  return *size;
}

WrapMode SpriteSheetDescription::ParseWrapMode(std::string_view text) {
  std::optional<std::int32_t> mode;
  bool found = false;
  ForEachLine(text, [&](std::string_view line) {
    if (found || !Has(line, WrapModeKey)) return;
    // Set even when the value does not parse, so a bad first line gives Repeat instead of letting
    // a later line decide.
    found = true;
    mode = ParseWhole(ValueOf(line, WrapModeKey));
  });
  return mode.value_or(0) == 0 ? WrapMode::Repeat : WrapMode::Clamp;
}

}  // namespace dots::platform
