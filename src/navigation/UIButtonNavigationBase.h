#pragma once

#include "shell/registry/EntryPointSlots.h"
#include "widgets/UIButtonLockable.h"

namespace dots {

// A lockable button that moves between pages with its own transition kind or
// the application's default (LoadTypeBase). Its lock, when UseChildLock is
// set, is the two-second hold with the banner.
class UIButtonNavigationBase : public UIButtonLockable {
 public:
  using LoadPage = EntryPointSlots::LoadPage;

  LoadPage LoadTypy = LoadPage::Scrolling;
  // Ignore LoadTypy and use the entry object's LoadTypeBase.
  bool LoadTypyDefault = true;

  // The transition this button asks for now: read at every click, so a
  // change after start counts from the next one.
  LoadPage Kind() const;

 protected:
  UIButtonNavigationBase();
};

}  // namespace dots
