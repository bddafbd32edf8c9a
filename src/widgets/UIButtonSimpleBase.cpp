/*
 * Raises Click with the button itself as sender and empty arguments, and logs a warning when the
 * button's object has no BoxCollider.
 */
#include "widgets/UIButtonSimpleBase.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/BoxCollider.h"

namespace dots {

void UIButtonSimpleBase::HandleUsersAction() {
  if (Click.HasHandlers()) Click.Raise(this, platform::EventArgs::Empty());
}

void UIButtonSimpleBase::WarnIfUntouchable(const char* buttonKind) const {
  // Only a log line depends on this check; HandleUsersAction works with or without a collider.
  if (Owner().GetComponent<ui::BoxCollider>() != nullptr) return;
  platform::Log::Warning(std::string(buttonKind) + " on \"" + Owner().Name() +
                         "\" has no BoxCollider: it cannot be touched. Add a BoxCollider to its scene object.");
}

}  // namespace dots
