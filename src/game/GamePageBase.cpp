/*
 * Connects the next and previous buttons to this page at start, before the base page starts; a
 * button that already has its task component keeps it unchanged.
 */
#include "game/GamePageBase.h"

#include "game/UIButtonNextTask.h"
#include "game/UIButtonPrevTask.h"

namespace dots {

void GamePageBase::Start() {
  if (platform::SceneObject* next = NextButton.Get();
      next != nullptr && next->GetComponent<UIButtonNextTask>() == nullptr) {
    next->AddComponent<UIButtonNextTask>()->GamePage = &Owner();
  }
  if (platform::SceneObject* prev = PrevButton.Get();
      prev != nullptr && prev->GetComponent<UIButtonPrevTask>() == nullptr) {
    prev->AddComponent<UIButtonPrevTask>()->GamePage = &Owner();
  }
  PageBase::Start();
}

}  // namespace dots
