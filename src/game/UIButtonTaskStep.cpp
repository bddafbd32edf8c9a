/*
 * Looks up the game page once at start and turns each click into the subclass's Step() on it.
 */
#include "game/UIButtonTaskStep.h"

#include "game/GamePageBase.h"
#include "platform/log/Log.h"
#include "platform/ui/UIEventListener.h"

namespace dots {

void UIButtonTaskStep::Start() {
  platform::SceneObject* target = GamePage.Get();
  _gamePageBase = target != nullptr ? target->GetComponent<GamePageBase>() : nullptr;
  if (_gamePageBase.Get() == nullptr) {
    platform::Log::Error("Button \"" + Owner().Name() + "\": there is no game page on " +
                         (target != nullptr ? "\"" + target->Name() + "\"" : std::string("(none)")));
  }
  // Attached even when no page was found; the check at each click then makes the click do nothing.
  ui::UIEventListener::Get(Owner())->onClick.Add(*this, "task step", [this](platform::SceneObject&) {
    if (GamePageBase* page = _gamePageBase.Get()) Step(*page);
  });
}

}  // namespace dots
