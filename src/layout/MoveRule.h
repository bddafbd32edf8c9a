#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

namespace dots {

// Where an object sits on a screen of the default ratio and on the widest one.
struct MoveRule {
  platform::Vector3 DefaultLocalPosition;  // taken from the object when the manager is created
  platform::Vector3 MaxLocalPosition;
  platform::Ref<platform::SceneObject> ObjectToMove;
};

}  // namespace dots
