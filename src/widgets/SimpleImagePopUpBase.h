#pragma once

#include "platform/core/Ref.h"
#include "widgets/PopUpBase.h"
#include "widgets/UIButtonLockableBase.h"
#include "widgets/UIButtonSimpleBase.h"

namespace dots {

// A popup whose layout comes wholly from its template, with its button
// components already placed there.
class SimpleImagePopUpBase : public PopUpBase {
 public:
  platform::Ref<UIButtonLockableBase> YesButton;
  platform::Ref<UIButtonSimpleBase> LaterButton;
  platform::Ref<UIButtonSimpleBase> CancelButton;
  platform::Ref<UIButtonSimpleBase> CancelCrossButton;

 protected:
  SimpleImagePopUpBase() = default;
};

}  // namespace dots
