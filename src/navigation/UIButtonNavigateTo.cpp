/*
 * Resolves the target object to its page once at start, then on each click hands that page's link
 * to the controller with empty arguments and the current Kind().
 */
#include "navigation/UIButtonNavigateTo.h"

#include "navigation/NavigationController.h"
#include "navigation/PageBase.h"
#include "platform/log/Log.h"
#include "shell/EntryPointBase.h"

namespace dots {

void UIButtonNavigateTo::Start() {
  platform::SceneObject* target = TargetPanel.Get();
  _pageBase = target != nullptr ? target->GetComponent<PageBase>() : nullptr;
  if (_pageBase.Get() == nullptr) {
    platform::Log::Error("UIButtonNavigateTo \"" + Owner().Name() + "\": no page found under the target object " +
                         (target != nullptr ? "\"" + target->Name() + "\"" : std::string("(none)")));
  }
  Click.Add(Owner(), "UIButtonNavigateTo", [this](platform::Object*, const platform::EventArgs&) { OnClicked(); });
  UIButtonNavigationBase::Start();
}

void UIButtonNavigateTo::OnClicked() {
  // The Ref is read anew on each click, since the page may have gone since start; a null page or
  // controller makes the click do nothing.
  PageBase* page = _pageBase.Get();
  NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
  if (page == nullptr || controller == nullptr) return;
  controller->NavitageTo(page->GetLink(), std::any(), Kind());
}

}  // namespace dots
