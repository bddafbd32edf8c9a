#include "game/LettersCaptionStrategy.h"

#include <cctype>

namespace dots {

std::string LettersCaptionStrategy::GetCaption(std::int32_t index) const {
  // Kept non-negative, so a caption index below zero cannot read outside the table.
  const std::int32_t letter = ((index % 26) + 26) % 26;
  std::string caption(Letters[static_cast<std::size_t>(letter)]);
  if (_isUpperCase) caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
  return caption;
}

std::string LettersCaptionStrategy::GetSoundName(const std::string& caption) const {
  std::string lower = caption;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return _isLetterSound ? _letterSoundsPath + lower : lower;
}

}  // namespace dots
