#pragma once

#include <memory>

#include "platform/core/Template.h"

namespace dots {

namespace ui {
class UIAtlas;
}

// The dot as the puzzle instantiates it: a white disc sprite (tinted by the
// dot's state), its caption and the line renderer of its outgoing line.
struct DotTemplate {
  static constexpr int DotDepth = 10;
  static constexpr int CaptionFontSize = 64;

  static platform::Template Make(std::shared_ptr<ui::UIAtlas> atlas);
};

}  // namespace dots
