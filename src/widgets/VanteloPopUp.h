#pragma once

#include "widgets/SimpleImagePopUp.h"

namespace dots {

// The host learning app's banner: a simple image popup that draws above
// every panel that exists when it is created.
class VanteloPopUp : public SimpleImagePopUp {
 protected:
  bool OnCreate() override;
};

}  // namespace dots
