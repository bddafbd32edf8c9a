/*
 * Fills a strip with an icon for each catalogue category at start-up and turns a tap into
 * navigation to the puzzle page. The background is scaled first, because its resulting scale
 * becomes the strip's drag coefficient. The icons follow, each with its own click handler, and the
 * base page's start runs last. The chosen category travels to the page as its internal name.
 */
#include "game/CategoriesMenuPage.h"

#include "game/CategoryModel.h"
#include "game/ConnectDotsPage.h"
#include "game/UICategory.h"
#include "layout/Scaler.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "layout/StripManager.h"
#include "navigation/NavigationControllerBase.h"
#include "notifications/NotifyManager.h"
#include "platform/log/Log.h"
#include "shell/EntryPointBase.h"

namespace dots {

void CategoriesMenuPage::Start() {
  dots::StripManager* strip = StripManager.Get();
  if (platform::SceneObject* background = TextureBackground.Get()) {
    if (auto* scaler = background->GetComponent<Scaler>()) scaler->Scale();
    // A zero or negative scale is ignored and leaves the strip's coefficient as it was.
    if (strip != nullptr && background->LocalScale().x > 0) strip->ScaleCoeffForDrag = background->LocalScale().x;
  }
  if (strip != nullptr) {
    for (const auto& category : CategoryModel::Categories()) {
      auto* item = SceneObjectExtendetMethods::AddChildByComponent<UICategory>(strip->Strip.Get(), UICategoryTemplate);
      // A category whose item could not be made is skipped; the others are still added.
      if (item == nullptr) continue;
      item->Init(category);
      item->Draw({ColliderExtensionForItem, 0}, PathForImages, StripBaseDepthWidget.Get());
      item->ClickEvent.Add(*this, "menu", [this](platform::Object*, const ClickEventArgs& args) {
        // Controller and page are fetched at the tap, not when the strip is built, so they may be
        // set later; if either is absent the tap does nothing.
        NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
        ConnectDotsPage* page = GamePage.Get();
        if (controller == nullptr || page == nullptr || args.Category == nullptr) return;
        controller->NavitageTo(page->GetLink(), std::any(args.Category->InternalName));
      });
      strip->AddNewItem(item);
    }
    if (CategoryModel::Categories().empty()) platform::Log::Warning("The category menu has no categories to show");
    strip->Redraw();
  }
  PageBase::Start();
}

void CategoriesMenuPage::OnNavigatedToCompleted() {
  PageBase::OnNavigatedToCompleted();
  // The queue shows its notices at the first arrival of a run only.
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  if (entry != nullptr && entry->PromoNotifyManager != nullptr) entry->PromoNotifyManager->ShowPopUps();
}

}  // namespace dots
