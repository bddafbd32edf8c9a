#pragma once

#include <array>
#include <string_view>

#include "game/ICaptionStrategy.h"

namespace dots {

// a ... z (or A ... Z), starting again after z; the letter's name or, with
// letter sounds, its sound ("LetterSounds/" + letter) is spoken.
class LettersCaptionStrategy final : public ICaptionStrategy {
 public:
  static constexpr std::array<std::string_view, 26> Letters = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                               "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                               "s", "t", "u", "v", "w", "x", "y", "z"};

  LettersCaptionStrategy(bool isUpperCase, bool letterSound) : _isUpperCase(isUpperCase), _isLetterSound(letterSound) {}

  std::string GetCaption(std::int32_t index) const override;
  std::string GetSoundName(const std::string& caption) const override;
  bool IsReversable() const override { return false; }
  bool IsCountBy10() const { return false; }

 private:
  bool _isUpperCase;
  bool _isLetterSound;
  std::string _letterSoundsPath = "LetterSounds/";
};

}  // namespace dots
