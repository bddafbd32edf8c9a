/*
 * Instantiates templates under a parent and destroys children, with null arguments tolerated
 * throughout.
 */
#include "layout/SceneObjectExtendetMethods.h"

namespace dots {

using platform::SceneObject;

SceneObject* SceneObjectExtendetMethods::AddChild(SceneObject* parent, const platform::Template& templateObject,
                                                  bool worldPositionStays) {
  SceneObject* copy = templateObject.Instantiate();
  if (copy == nullptr || parent == nullptr) return copy;
  copy->SetParent(parent, worldPositionStays);
  // The local values are set after SetParent so that they count from the new parent; they also
  // override any world placement it kept.
  copy->SetLocalPosition(platform::Vector3::Zero());
  copy->SetLocalRotation(platform::Quaternion::Identity());
  copy->SetLocalScale(platform::Vector3::One());
  copy->SetLayer(parent->Layer());
  return copy;
}

void SceneObjectExtendetMethods::RemoveAllChild(SceneObject* sceneObject) {
  // The loop below takes child 0 each time and ends only because Destroy detaches the child at
  // once.
  if (sceneObject == nullptr) return;
  while (sceneObject->ChildCount() > 0) Destroy(sceneObject->GetChild(0));
}

void SceneObjectExtendetMethods::Remove(SceneObject* root, SceneObject* child) {
  if (root == nullptr || child == nullptr) return;
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (root->GetChild(i) == child) {
      Destroy(child);
      // Leaves at once, since the child list has just changed under the index.
      return;
    }
  }
}

void SceneObjectExtendetMethods::Destroy(SceneObject* object) {
  if (object != nullptr) platform::Object::Destroy(object);
}

}  // namespace dots
