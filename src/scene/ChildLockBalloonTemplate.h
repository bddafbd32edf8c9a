#pragma once

#include "platform/core/Template.h"

namespace dots {

// The child lock's countdown balloon as the lock instantiates it: a panel, a
// speech-balloon picture whose tail points at the held button, and the digit
// with the word for seconds beside it. The entry object's ChildLockTemplate.
struct ChildLockBalloonTemplate {
  static constexpr const char* AtlasPath = "UI/ChildLock";

  static platform::Template Make();
};

}  // namespace dots
