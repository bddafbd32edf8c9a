#pragma once

#include <functional>
#include <memory>
#include <variant>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/Component.h"
#include "platform/ui/Material.h"

namespace dots {

// What page resource settings write into a component: nothing, a picture, a
// sprite cut from one, or a material.
using ResourceValue = std::variant<std::monostate, std::shared_ptr<platform::Texture>,
                                   std::shared_ptr<platform::Sprite>, std::shared_ptr<ui::Material>>;

enum class ResourceKind { Texture, Sprite, Material };

// The value when it is of kind T, else null.
template <class T>
std::shared_ptr<T> ResourceAs(const ResourceValue& value) {
  const auto* held = std::get_if<std::shared_ptr<T>>(&value);
  return held != nullptr ? *held : nullptr;
}

// How one kind of resource reaches one kind of component, for components
// whose kind page resource settings know. Writing a value of another kind
// than the component takes clears it.
struct AccessResources {
  std::function<void(platform::Component&, const ResourceValue&)> SetResources;
  // For authoring tools: what the component shows now.
  std::function<ResourceValue(const platform::Component&)> GetResources;
  ResourceKind Type = ResourceKind::Texture;
};

}  // namespace dots
