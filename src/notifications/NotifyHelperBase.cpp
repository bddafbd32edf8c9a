/*
 * Passes a popup's closing on to the subscribers of PopUpClosedEvent.
 */
#include "notifications/NotifyHelperBase.h"

namespace dots {

void NotifyHelperBase::OnPopUpClosedEvent() { PopUpClosedEvent.Raise(); }

}  // namespace dots
