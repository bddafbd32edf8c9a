#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/Component.h"

namespace dots {

// The members that a component kind lets page resource settings fill by name
// (ReflectionLoader): a picture, a sprite, or a list of either. A kind
// publishes them once, in its own .cpp:
//
//   const bool published = (NamedMemberRegistry::Publish("Icon", &Badge::Icon), true);
//
// A private member is published the same way from the initializer of a
// static member of the class, which may name it. The table describes types,
// not a scene, so no engine teardown clears it.
class NamedMemberRegistry {
 public:
  using TexturePtr = std::shared_ptr<platform::Texture>;
  using SpritePtr = std::shared_ptr<platform::Sprite>;
  // Where a member of one component lives; none when there is no such member.
  using Member =
      std::variant<std::monostate, TexturePtr*, SpritePtr*, std::vector<TexturePtr>*, std::vector<SpritePtr>*>;

  // Publishing a name again for the same kind replaces the member.
  template <class C, class M>
  requires std::derived_from<C, platform::Component>
  static void Publish(std::string name, M C::*member) {
    static_assert(std::is_same_v<M, TexturePtr> || std::is_same_v<M, SpritePtr> ||
                      std::is_same_v<M, std::vector<TexturePtr>> || std::is_same_v<M, std::vector<SpritePtr>>,
                  "only pictures, sprites and lists of them can be filled by name");
    Add(typeid(C), std::move(name), [member](platform::Component& component) -> Member {
      if (auto* owner = dynamic_cast<C*>(&component)) return &(owner->*member);
      return std::monostate{};
    });
  }

  // The member named `name`: one published by the component's own kind, else
  // by a kind it derives from.
  static Member Find(platform::Component& component, std::string_view name);

 private:
  // None when the component is not of the entry's kind.
  using Reach = std::function<Member(platform::Component&)>;
  struct Entry {
    std::type_index kind;
    std::string name;
    Reach reach;
  };

  static void Add(std::type_index kind, std::string name, Reach reach);
  // Filled during static initialisation, so it must exist before any other static.
  static std::vector<Entry>& Entries();
};

}  // namespace dots
