#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace dots::platform {

class Component;

// A node of the scene tree: name, active flag, layer, transform, ordered
// children and components. The tree owns it; others hold a Ref.
class SceneObject final : public Object {
 public:
  // A new object under `parent` (the scene root when none), active.
  static SceneObject* Create(std::string name = "SceneObject", SceneObject* parent = nullptr);

  ~SceneObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // --- hierarchy (the scene root is no one's parent) ---
  SceneObject* Parent() const;
  // Moves under `parent` (the scene root when null) as its last child; with
  // `worldPositionStays` the world placement is kept, otherwise the local one.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(_children.size()); }
  SceneObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // A direct child by name, or a path of names separated by "/".
  SceneObject* Find(std::string_view path) const;
  bool IsChildOf(const SceneObject& ancestor) const;

  // --- transform ---
  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& position);
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
  }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(const Vector3& scale);

  Vector3 Position() const { return LocalToWorld().GetPosition(); }
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  // World scale, ignoring the shear that rotated parents can cause.
  Vector3 LossyScale() const;

  const Matrix4x4& LocalToWorld() const;
  Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector3 TransformPoint(const Vector3& local) const { return LocalToWorld().MultiplyPoint3x4(local); }
  Vector3 InverseTransformPoint(const Vector3& world) const { return WorldToLocal().MultiplyPoint3x4(world); }

  // --- components ---
  template <class T, class... Args>
  requires std::derived_from<T, Component> T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Attach(std::move(component));
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components) {
      if (Usable(*component)) {
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
      }
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found, false, false);
    return found;
  }

  // This object first, then its descendants depth first; inactive objects
  // only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectComponents(found, true, includeInactive);
    return found;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* object = this; object != nullptr; object = object->Parent()) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  int ComponentCount() const;

 private:
  friend class EngineCore;
  friend class Component;

  SceneObject(std::string name, bool isSceneRoot);
  void RequestDestroy() override;
  void Attach(std::unique_ptr<Component> component);
  // Recomputes the active-in-hierarchy flag here and below and brings every
  // component's state in line with it.
  void RefreshActive();
  void InvalidateTransform();
  std::unique_ptr<SceneObject> DetachFromParent();
  static bool Usable(const Component& component);

  template <class T>
  void CollectComponents(std::vector<T*>& found, bool recursive, bool includeInactive) const {
    if (recursive && !includeInactive && !_activeInHierarchy) return;
    for (const auto& component : _components) {
      if (Usable(*component)) {
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
      }
    }
    if (!recursive) return;
    for (const auto& child : _children) child->CollectComponents(found, true, includeInactive);
  }

  std::string _name;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _isSceneRoot = false;
  bool _destroyPending = false;

  SceneObject* _parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;

  Vector3 _localPosition;
  Quaternion _localRotation = Quaternion::Identity();
  Vector3 _localScale = Vector3::One();
  mutable Matrix4x4 _localToWorld = Matrix4x4::Identity();
  mutable bool _transformDirty = true;
};

}  // namespace dots::platform

// Component and SceneObject are used together; either header brings both.
#include "platform/core/Component.h"
