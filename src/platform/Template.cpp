/*
 * Creates a scene object under the template's name and runs the builder on it; without a builder,
 * nothing is created.
 */
#include "platform/Template.h"

#include "platform/RunGuarded.h"
#include "platform/SceneObject.h"

namespace dots::platform {

SceneObject* Template::Instantiate() const {
  if (!_builder) return nullptr;
  SceneObject* root = SceneObject::Create(_name);
  RunGuarded([&] { _builder(*root); }, [&] { return "Template \"" + _name + "\""; });
  return root;
}

}  // namespace dots::platform
