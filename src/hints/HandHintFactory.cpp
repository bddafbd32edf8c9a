/*
 * Picks a template by hint type, copies it under its own object and looks for the hint inside the
 * copy; a failure logs one error and gives null.
 */
#include "hints/HandHintFactory.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace dots {

using platform::SceneObject;

HandHintBase* HandHintFactory::CreateHint(std::type_index kind) {
  for (const HintTemplate& entry : HintsTemplates) {
    // An entry without a holder is passed over, so a later one of the same kind can still serve.
    if (entry.Kind != kind || !entry.Holder) continue;
    SceneObject* copy = entry.Holder.Instantiate();
    if (copy == nullptr) break;
    copy->SetParent(&Owner(), false);
    copy->SetLocalScale(platform::Vector3::One());
    copy->SetLocalPosition(platform::Vector3());
    for (HandHintBase* hint : copy->GetComponentsInChildren<HandHintBase>(true)) {
      // typeid on the dereferenced pointer gives the object's real class, so a class derived from
      // the kind does not match.
      if (std::type_index(typeid(*hint)) == kind) return hint;
    }
    platform::Log::Error("HandHintFactory on \"" + Owner().Name() + "\": template \"" + entry.Holder.Name() +
                         "\" holds no hint of the kind it is listed for; no hint is made");
    // Otherwise the useless copy would stay under this object.
    platform::Object::Destroy(copy);
    return nullptr;
  }
  platform::Log::Error("HandHintFactory on \"" + Owner().Name() +
                       "\": no template makes the kind of hint asked for; no hint is made");
  return nullptr;
}

}  // namespace dots
