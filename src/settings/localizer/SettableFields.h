#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "settings/localizer/SerializableValue.h"

namespace dots {

// The fields a ComponentLockalizer may write, per component kind, each with
// the kind of value it takes. The toolkit's widgets and the sound player's
// language folder are listed from the start; a kind above this library lists
// its own with Register (once, before its first instance is localized: at
// static initialisation of the file that defines the kind). A field may be
// keyed: "RadiobuttonsLabels[Never]" writes the entry Never of a map.
class SettableFields {
 public:
  struct Field {
    std::type_index kind;
    std::string kindName;
    std::string name;
    SerializeType type;
    bool keyed = false;
    // Whether a component is of the kind (or derives from it).
    std::function<bool(const platform::Component&)> isKind;
    // Writes a value of `type`; a keyed field returns an error text for a key it does not know.
    std::function<std::string(platform::Component&, std::string_view key, const SerializableValue::Tagged&)> set;
  };

  // Lists `field` of kind T taking values of type V (one of SerializableValue::Tagged's alternatives).
  template <class T, class V>
  static bool Register(std::string kindName, std::string field, std::function<void(T&, const V&)> set) {
    return Add(Make<T, V>(std::move(kindName), std::move(field), false,
                          [set = std::move(set)](T& target, std::string_view, const V& value) {
                            set(target, value);
                            return std::string();
                          }));
  }
  // A keyed field: the setter gets the key and returns an error text when it does not know it.
  template <class T, class V>
  static bool RegisterKeyed(std::string kindName, std::string field,
                            std::function<std::string(T&, std::string_view key, const V&)> set) {
    return Add(Make<T, V>(std::move(kindName), std::move(field), true, std::move(set)));
  }

  // Writes `value` into `target`'s field named `fieldName` ("name" or
  // "name[key]"). Returns an empty text, or what stopped it: no such field,
  // a value of another kind, or a key the field does not know. Nothing is
  // written then.
  static std::string Set(platform::Component& target, std::string_view fieldName,
                         const SerializableValue::Tagged& value);
  // The field of `target`'s kind called `name` (without a key); null when none.
  static const Field* Find(const platform::Component& target, std::string_view name);
  // The fields listed for `target`'s kind and the kinds it derives from.
  static std::vector<const Field*> FieldsOf(const platform::Component& target);

  template <class V>
  static constexpr SerializeType KindOf() {
    return KindAt<V>(std::make_index_sequence<std::variant_size_v<SerializableValue::Tagged>>{});
  }

 private:
  template <class V, std::size_t... I>
  static constexpr SerializeType KindAt(std::index_sequence<I...>) {
    std::size_t index = 0;
    ((std::is_same_v<V, std::variant_alternative_t<I, SerializableValue::Tagged>> ? (index = I) : 0), ...);
    static_assert(((std::is_same_v<V, std::variant_alternative_t<I, SerializableValue::Tagged>> ? 1 : 0) + ...) == 1 &&
                      !std::is_same_v<V, std::monostate>,
                  "a settable field takes one of the eleven kinds of SerializableValue");
    return static_cast<SerializeType>(index - 1);
  }

  template <class T, class V>
  static Field Make(std::string kindName, std::string field, bool keyed,
                    std::function<std::string(T&, std::string_view, const V&)> set) {
    Field row{typeid(T),
              std::move(kindName),
              std::move(field),
              KindOf<V>(),
              keyed,
              [](const platform::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
              [set = std::move(set)](platform::Component& c, std::string_view key, const SerializableValue::Tagged& v) {
                return set(dynamic_cast<T&>(c), key, std::get<V>(v));
              }};
    return row;
  }

  static bool Add(Field field);
};

}  // namespace dots
