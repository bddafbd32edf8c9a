/*
 * Sets the lock's defaults and picks the transition: the button's own kind, else the entry
 * object's, else Scrolling when no entry object exists.
 */
#include "navigation/UIButtonNavigationBase.h"

#include "shell/EntryPointBase.h"

namespace dots {

UIButtonNavigationBase::UIButtonNavigationBase() {
  ShowBanner = true;
  UnlockHoldMilliseconds = 2000;
}

UIButtonNavigationBase::LoadPage UIButtonNavigationBase::Kind() const {
  if (!LoadTypyDefault) return LoadTypy;
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  return entry != nullptr ? entry->LoadTypeBase : LoadPage::Scrolling;
}

}  // namespace dots
