#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasText.h"

namespace dots {

// A header row of a more-games view: one line of text.
class UIMoreGamesHeader : public platform::Component {
 public:
  platform::Ref<ui::CanvasText> Label;

  void SetLable(const std::string& text) {
    if (ui::CanvasText* label = Label.Get()) label->text = text;
  }
};

}  // namespace dots
