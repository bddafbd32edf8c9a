/*
 * Creates the root object first, then runs the builder on it through RunGuarded, along with a
 * label naming the template.
 */
#include "platform/core/Template.h"

#include "platform/core/SceneObject.h"
#include "platform/log/RunGuarded.h"

namespace dots::platform {

SceneObject* Template::Instantiate() const {
  if (!_builder) return nullptr;
  SceneObject* root = SceneObject::Create(_name);
  RunGuarded([&] { _builder(*root); }, [&] { return "Template \"" + _name + "\""; });
  return root;
}

}  // namespace dots::platform
