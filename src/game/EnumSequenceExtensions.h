#pragma once

#include <cstdint>

#include "game/OptionsProvider.h"

namespace dots {

// The numbers of a sequence: first caption and difference between neighbours.
struct EnumSequenceExtensions {
  static std::int32_t GetOffset(OptionsProvider::EnumSequence sequence) {
    return sequence == OptionsProvider::EnumSequence::Even ? 2 : 1;
  }
  static std::int32_t GetStep(OptionsProvider::EnumSequence sequence) {
    switch (sequence) {
      case OptionsProvider::EnumSequence::Odd:
      case OptionsProvider::EnumSequence::Even:
        return 2;
      default:
        return 1;
    }
  }
};

}  // namespace dots
