#pragma once

#include "platform/core/Component.h"

namespace dots {

class UIButtonLockableBase;

// What the child lock drives while a locked button is held: the one banner
// shown beside it. The countdown balloon is the implementation; a banner
// template's root carries one.
class UIChildLockBannerBase : public platform::Component {
 public:
  // Attach to `button` and start showing.
  virtual void Show(UIButtonLockableBase& button) = 0;
  // Move to another button.
  virtual void Reattach(UIButtonLockableBase& button) = 0;
  // Start again on the same button.
  virtual void Restart(UIButtonLockableBase& button) = 0;
  // The hold ended: wind down and go away by itself.
  virtual void Finish() = 0;

 protected:
  UIChildLockBannerBase() = default;
};

}  // namespace dots
