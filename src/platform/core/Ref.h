#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace dots::platform {

// A weak handle to an object of the scene tree. It reads as null once the
// object is destroyed, so a destroyed object counts as none everywhere.
// T may be an interface that an Object-derived class implements.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null converts like a pointer
  template <class U>
  requires std::derived_from<U, Object> && std::convertible_to<U*, T*> Ref(
      U* object)  // NOLINT: raw pointers convert like pointers
      : _object(object), _life(object != nullptr ? object->Life() : nullptr) {}
  // For interfaces: the object that carries the interface gives its life.
  Ref(T* object, const Object& carrier) : _object(object), _life(carrier.Life()) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)  // NOLINT: upcasts are implicit
      : _object(other._object), _life(other._life) {}

  T* Get() const { return _life != nullptr && _life->alive ? _object : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() {
    _object = nullptr;
    _life.reset();
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <class U>
  friend class Ref;

  T* _object = nullptr;
  std::shared_ptr<ObjectLife> _life;
};

}  // namespace dots::platform
