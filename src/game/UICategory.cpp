/*
 * Lays out one category's icon and reports clicks on it. Awake() finds the texture widget that
 * Draw() fills from the model, so Draw() does nothing before that or without a model.
 */
#include "game/UICategory.h"

#include "platform/assets/Texture.h"
#include "platform/log/Log.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UITexture.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/registry/EntryPointSlots.h"

namespace dots {

void UICategory::Awake() {
  StripItem::Awake();
  Texture = Owner().GetComponent<ui::UITexture>();
  if (Texture.Get() == nullptr) platform::Log::Error("UICategory \"" + Owner().Name() + "\" has no widget");
}

void UICategory::Draw(platform::Vector2 colliderExtensionPercent, const std::string& pathPrefix,
                      const ui::UIWidget* baseDepthWidget) {
  ui::UITexture* icon = Texture.Get();
  if (icon == nullptr || Model == nullptr) return;
  if (ResourcesLoaderBase* loader = EntryPointSlots::ResourcesLoader.get()) {
    // A missing icon is only logged; size, depth and collider are still set.
    icon->mainTexture = loader->Load<platform::Texture>(pathPrefix + Model->InternalName);
    if (icon->mainTexture == nullptr) {
      platform::Log::Warning("The icon of category \"" + Model->InternalName + "\" is missing (" + pathPrefix +
                             Model->InternalName + ")");
    }
  }
  icon->SetDimensions(static_cast<int>(IconSize.x), static_cast<int>(IconSize.y));
  // The icon lies one above the base and its selection mark one below the icon: base 5 gives icon
  // 6 and mark 5.
  icon->depth = (baseDepthWidget != nullptr ? baseDepthWidget->depth : 0) + 1;
  if (ui::UIWidget* selected = Selected.Get()) selected->depth = icon->depth - 1;
  if (ui::BoxCollider* collider = BoxCollider.Get()) {
    // Uses the icon's size, so it must follow SetDimensions(). An extension of 50 percent on a
    // width of 100 gives 150.
    collider->size =
        platform::Vector3((colliderExtensionPercent.x / 100.0f + 1.0f) * static_cast<float>(icon->width),
                          (colliderExtensionPercent.y / 100.0f + 1.0f) * static_cast<float>(icon->height), 0.0f);
  }
}

void UICategory::MarkAsSelected(bool status) {
  if (ui::UIWidget* selected = Selected.Get()) selected->Owner().SetActive(status);
}

void UICategory::OnClickEvent() {
  ClickEventArgs args;
  // Listeners get the model as it stands, null if none was set.
  args.Category = Model;
  ClickEvent.Raise(this, args);
}

}  // namespace dots
