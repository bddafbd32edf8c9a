#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Material.h"

namespace dots {

// One receiver of a page's picture.
struct ObjectToAttach {
  platform::Ref<platform::Component> Component;
  // The member that receives the picture, for components filled by name (ReflectionLoader).
  std::string FieldName;
  // For a list member: position i receives the picture when entry i is true.
  std::vector<bool> PositionsInCollection;
  // When a sprite is wanted: its name among the sprites cut from the picture.
  std::string SpriteName;
  // For material entries: the material whose main texture is set.
  std::shared_ptr<ui::Material> Material;
};

}  // namespace dots
