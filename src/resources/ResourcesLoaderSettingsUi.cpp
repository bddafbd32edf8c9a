/*
 * Adds rows for UITexture and UISprite to the accessor table that the base class's load and unload
 * passes read.
 */
#include "resources/ResourcesLoaderSettingsUi.h"

#include <memory>
#include <utility>

#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dots {

void ResourcesLoaderSettingsUi::InitComponentsWithoutReflection() {
  // Must come first: the base version clears the table, so rows added before it would be lost.
  ResourcesLoaderSettingsBase::InitComponentsWithoutReflection();
  AccessResources texture;
  texture.Type = ResourceKind::Texture;
  texture.SetResources = [](platform::Component& component, const ResourceValue& value) {
    static_cast<ui::UITexture&>(component).mainTexture = ResourceAs<platform::Texture>(value);
  };
  texture.GetResources = [](const platform::Component& component) -> ResourceValue {
    return static_cast<const ui::UITexture&>(component).mainTexture;
  };
  ComponentsWithoutReflection[typeid(ui::UITexture)].push_back(std::move(texture));

  AccessResources atlasMaterial;
  atlasMaterial.Type = ResourceKind::Material;
  // LoadImages passes over Material accessors, so this runs on unload, with an empty value. The
  // write lands on the atlas, not the widget, and so reaches other sprites sharing that atlas; a
  // sprite without an atlas is left alone.
  atlasMaterial.SetResources = [](platform::Component& component, const ResourceValue& value) {
    auto& sprite = static_cast<ui::UISprite&>(component);
    if (sprite.atlas != nullptr) sprite.atlas->spriteMaterial = ResourceAs<ui::Material>(value);
  };
  atlasMaterial.GetResources = [](const platform::Component& component) -> ResourceValue {
    const auto& sprite = static_cast<const ui::UISprite&>(component);
    return sprite.atlas != nullptr ? sprite.atlas->spriteMaterial : nullptr;
  };
  ComponentsWithoutReflection[typeid(ui::UISprite)].push_back(std::move(atlasMaterial));
}

}  // namespace dots
