#pragma once

#include <string>

#include "widgets/TextPopUpBase.h"

namespace dots {

// A popup asking for a line of text: the text popup's buttons and cross
// around a text field.
class InputPopUpBase : public TextPopUpBase {
 public:
  // Keep OK untouchable while the field is empty.
  bool BlockOkButtonIfEmpty = false;

  virtual std::string InputText() const = 0;
  // What the field shows while it is empty.
  virtual void SetPlaceholder(const std::string& text) = 0;

 protected:
  InputPopUpBase() = default;
};

}  // namespace dots
