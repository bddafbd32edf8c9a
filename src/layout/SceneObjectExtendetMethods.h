#pragma once

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace dots {

// Adding children from templates and removing them.
class SceneObjectExtendetMethods {
 public:
  // A fresh copy of the template under `parent` (re-parented keeping its
  // world placement when `worldPositionStays`), then reset to the parent's
  // origin, unrotated, unscaled, on the parent's layer. Without a parent the
  // copy stays at the top level; an empty template gives null.
  static platform::SceneObject* AddChild(platform::SceneObject* parent, const platform::Template& templateObject,
                                         bool worldPositionStays = true);

  // The same, returning the copy's component of type T (on its root object,
  // else the first below it).
  template <class T>
  static T* AddChildByComponent(platform::SceneObject* parent, const platform::Template& templateObject,
                                bool worldPositionStays = true) {
    platform::SceneObject* copy = AddChild(parent, templateObject, worldPositionStays);
    if (copy == nullptr) return nullptr;
    if (T* own = copy->GetComponent<T>()) return own;
    return copy->GetComponentInChildren<T>(true);
  }

  // Destroys every child; the object has none from the moment this returns.
  static void RemoveAllChild(platform::SceneObject* sceneObject);
  // Destroys `child` when it is a direct child of `root`.
  static void Remove(platform::SceneObject* root, platform::SceneObject* child);
  // Detaches at once and destroys at the end of the frame; nothing for null.
  static void Destroy(platform::SceneObject* object);
};

}  // namespace dots
