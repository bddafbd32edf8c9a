#pragma once

#include <memory>

#include "layout/Position.h"
#include "platform/core/SceneObject.h"

namespace dots {

namespace ui {
class UIAtlas;
}

// A round button face from an atlas pinned to a corner of the screen: sized
// for the reference screen and scaled with it, kept clear of a notch, its
// collider filling the corner. The caller adds the button component.
struct CornerButton {
  static platform::SceneObject* Make(platform::SceneObject& page, const std::shared_ptr<ui::UIAtlas>& atlas,
                                     const char* sprite, Position corner);
};

}  // namespace dots
