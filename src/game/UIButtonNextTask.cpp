/*
 * Passes the click handled in UIButtonTaskStep on to the page's NextTask().
 */
#include "game/UIButtonNextTask.h"

#include "game/GamePageBase.h"

namespace dots {

void UIButtonNextTask::Step(GamePageBase& page) { page.NextTask(); }

}  // namespace dots
