#pragma once

#include "resources/AssetToLoad.h"
#include "resources/ObjectToAttach.h"

namespace dots {

// Attaches a page's picture to a component of a kind that page resource
// settings do not know, through the member named by the receiver's FieldName
// (as the component's kind published it in NamedMemberRegistry). A single
// picture or sprite member takes the value; a list member takes it at the
// positions flagged in PositionsInCollection, and a list shorter than the
// flags is first replaced by an empty one of their length. Names nobody
// published, and members of other kinds, are left alone.
class ReflectionLoader {
 public:
  // Sprites are picked by the receiver's SpriteName from those the resource
  // loader cuts from the picture.
  static void SetImageWithReflection(const ObjectToAttach& objectToAttach, const AssetToLoad& currentImageObject);
  static void ResetImageWithReflection(const ObjectToAttach& objectToAttach);
};

}  // namespace dots
