#pragma once

#include "platform/core/Component.h"

namespace dots {

// The loading page that the navigation controller shows during slow page
// loads (EntryPointBase::Loading is its object).
class LoadingPageSplashScreenBase : public platform::Component {
 public:
  virtual void Init() = 0;

 protected:
  LoadingPageSplashScreenBase() = default;
};

}  // namespace dots
