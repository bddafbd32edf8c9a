/*
 * Passes the click handled in UIButtonTaskStep on to the page's PrevTask().
 */
#include "game/UIButtonPrevTask.h"

#include "game/GamePageBase.h"

namespace dots {

void UIButtonPrevTask::Step(GamePageBase& page) { page.PrevTask(); }

}  // namespace dots
