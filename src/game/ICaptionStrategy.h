#pragma once

#include <cstdint>
#include <string>

namespace dots {

// Turns a dot's place in the connection order into its caption and a caption
// into the name of its sound (relative to the dot sounds folder).
class ICaptionStrategy {
 public:
  virtual ~ICaptionStrategy() = default;
  virtual std::string GetCaption(std::int32_t index) const = 0;
  virtual std::string GetSoundName(const std::string& caption) const = 0;
  // Captions run from the last dot to the first (the drawer counts down).
  virtual bool IsReversable() const = 0;
};

}  // namespace dots
