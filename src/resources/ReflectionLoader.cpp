/*
 * Writes a loaded picture, or a sprite cut from it, into a component member found by name, and
 * clears such members again. Both public methods resolve the receiver through FindMember and let
 * std::visit choose the branch for the member's type. The monostate alternative matches no branch,
 * so an unresolved receiver changes nothing.
 */
#include "resources/ReflectionLoader.h"

#include <type_traits>
#include <variant>
#include <vector>

#include "resources/NamedMemberRegistry.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/registry/EntryPointSlots.h"

namespace dots {

namespace {

using TexturePtr = NamedMemberRegistry::TexturePtr;
using SpritePtr = NamedMemberRegistry::SpritePtr;

// After the size check the list is at least as long as the flags, so collection[i] stays in range.
// With flags {false, false, true}, a list of four changes only at index 2, while a list of two
// becomes {null, null, value}.
template <class T>
void UpdateCollection(std::vector<T>& collection, const std::vector<bool>& positions, const T& value) {
  // Earlier contents are not carried over into the longer list.
  if (collection.size() < positions.size()) collection.assign(positions.size(), nullptr);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (positions[i]) collection[i] = value;
  }
}

NamedMemberRegistry::Member FindMember(const ObjectToAttach& objectToAttach) {
  platform::Component* component = objectToAttach.Component.Get();
  // A receiver without a component is handled like a name nobody published.
  if (component == nullptr) return std::monostate{};
  return NamedMemberRegistry::Find(*component, objectToAttach.FieldName);
}

// Null when no loader is in the slot; the caller still writes that null, replacing the sprite held
// before.
SpritePtr FindSprite(const ObjectToAttach& objectToAttach, const AssetToLoad& image) {
  ResourcesLoaderBase* loader = EntryPointSlots::ResourcesLoader.get();
  return loader != nullptr ? image.FindSprite(*loader, objectToAttach.SpriteName) : nullptr;
}

}  // namespace

void ReflectionLoader::SetImageWithReflection(const ObjectToAttach& objectToAttach,
                                              const AssetToLoad& currentImageObject) {
  const std::vector<bool>& positions = objectToAttach.PositionsInCollection;
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, TexturePtr*>) {
          *member = currentImageObject.LoadedTexture;
        } else if constexpr (std::is_same_v<M, std::vector<TexturePtr>*>) {
          UpdateCollection(*member, positions, currentImageObject.LoadedTexture);
        } else if constexpr (std::is_same_v<M, SpritePtr*>) {
          *member = FindSprite(objectToAttach, currentImageObject);
        } else if constexpr (std::is_same_v<M, std::vector<SpritePtr>*>) {
          UpdateCollection(*member, positions, FindSprite(objectToAttach, currentImageObject));
        }
      },
      FindMember(objectToAttach));
}

void ReflectionLoader::ResetImageWithReflection(const ObjectToAttach& objectToAttach) {
  const std::vector<bool>& positions = objectToAttach.PositionsInCollection;
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, TexturePtr*> || std::is_same_v<M, SpritePtr*>) {
          member->reset();
        } else if constexpr (std::is_same_v<M, std::vector<TexturePtr>*>) {
          // Clearing also lengthens a short list: one element with three flags ends as three
          // nulls.
          UpdateCollection(*member, positions, TexturePtr());
        } else if constexpr (std::is_same_v<M, std::vector<SpritePtr>*>) {
          UpdateCollection(*member, positions, SpritePtr());
        }
      },
      FindMember(objectToAttach));
}

}  // namespace dots
