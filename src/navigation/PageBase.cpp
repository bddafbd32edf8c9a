/*
 * Ties a page to the screen, the history and the back key. The clip is fitted on waking and
 * checked again each frame, and destruction takes the page out of the controller's history. A back
 * key press becomes a GoBack on the registered controller, with the transition kind either
 * borrowed from a button on the page or left to the controller.
 */
#include "navigation/PageBase.h"

#include "navigation/NavigationControllerBase.h"
#include "navigation/UIButtonGoBack.h"
#include "platform/core/Screen.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "shell/EntryPointBase.h"

namespace dots {

void PageBase::Awake() {
  NavigationControl::Awake();
  FitClipToScreen();
}

void PageBase::Update() {
  // The screen can change size while the page is shown (a window resized,
  // a phone turned): the clip follows it.
  FitClipToScreen();
  NavigationControl::Update();
}

void PageBase::OnDestroy() {
  // The history holds plain pointers, so the entry has to go before the page does.
  NavigationControllerBase::Forget(this);
  NavigationControl::OnDestroy();
}

void PageBase::FitClipToScreen() {
  auto* panel = Owner().GetComponent<ui::UIPanel>();
  if (panel == nullptr) return;
  const platform::Screen& screen = platform::Screen::Current();
  // Runs every frame, so the panel is rebuilt only on a real change. Checking the clipping mode as
  // well restores AlphaClip if something else changed it while the size stayed the same.
  if (panel->clipping == ui::UIClipping::AlphaClip && _clipWidth == screen.Width() && _clipHeight == screen.Height()) {
    return;
  }
  _clipWidth = screen.Width();
  _clipHeight = screen.Height();
  panel->clipping = ui::UIClipping::AlphaClip;
  panel->baseClipRegion =
      platform::Vector4(0.0f, 0.0f, static_cast<float>(_clipWidth), static_cast<float>(_clipHeight));
  panel->SetDirty();
}

void PageBase::OnNavigatedToCompleted() {
  NavigationControl::OnNavigatedToCompleted();
  for (ui::UIWidget* widget : Owner().GetComponentsInChildren<ui::UIWidget>(true)) widget->MarkAsChanged();
}

void PageBase::GoBackByKey() { GoBackLoadingType(); }

void PageBase::GoBackLoadingType() {
  NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
  if (controller == nullptr) return;
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  if (entry != nullptr && entry->GoBackLoadType == EntryPointBase::GoBackType::ChildrenButtonBackType) {
    for (UIButtonGoBack* button : Owner().GetComponentsInChildren<UIButtonGoBack>(false)) {
      // Only the first enabled button counts. If it has its own kind, that kind is used; if it
      // follows the default, the search stops and the plain GoBack below runs, even when a later
      // button has a kind of its own.
      if (!button->IsActiveAndEnabled()) continue;
      if (!button->LoadTypyDefault) {
        controller->GoBack(std::any(), button->LoadTypy);
        return;
      }
      break;
    }
  }
  controller->GoBack();
}

}  // namespace dots
