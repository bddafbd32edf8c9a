/*
 * Keeps the scene tree: each node owns its children and components, and _parent is a plain pointer
 * back up. Create, SetActive and SetParent end in RefreshActive, which carries a changed active
 * flag down the tree and has the engine sync the components it affects. World matrices are built
 * lazily: a transform change marks the subtree dirty, and LocalToWorld rebuilds from the parent
 * chain on the next read. Top-level objects hang under a scene root that Parent() reports as null
 * and whose transform LocalToWorld leaves out.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/EngineCore.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

// A parent scale of zero cannot be undone, so the result is 0 instead of infinity or NaN: 6 by 2
// gives 3, 6 by 0 gives 0.
float SafeDivide(float value, float by) { return by == 0 ? 0 : value / by; }

}  // namespace

// The scene root has no parent to take the active flag from, so it starts active; other objects
// start inactive until RefreshActive finds an active parent.
SceneObject::SceneObject(std::string name, bool isSceneRoot)
    : _name(std::move(name)), _activeInHierarchy(isSceneRoot), _isSceneRoot(isSceneRoot) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  EngineCore& engine = EngineCore::Current();
  if (parent == nullptr || !parent->IsAlive()) parent = &engine.SceneRoot();
  auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), false));
  SceneObject* created = object.get();
  created->_parent = parent;
  parent->_children.push_back(std::move(object));
  created->RefreshActive();
  return created;
}

// A component waiting for destruction stays in _components, so lookups and counts filter it out
// here.
bool SceneObject::Usable(const Component& component) { return !component._destroyPending; }

int SceneObject::ComponentCount() const {
  return static_cast<int>(
      std::count_if(_components.begin(), _components.end(), [](const auto& c) { return Usable(*c); }));
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached._owner = this;
  if (_destroyPending) {
    // Added to an object that is already going: it goes with it.
    attached._destroyPending = true;
    attached.MarkDead();
  }
  // Stored before the sync, so code run by the sync can already find the component on this object.
  // The reference stays valid because only the pointer moves.
  _components.push_back(std::move(component));
  if (!attached._destroyPending) EngineCore::Current().SyncComponent(attached);
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  const bool active = !_destroyPending && _activeSelf && _parent != nullptr && _parent->_activeInHierarchy;
  // Descendants depend on this flag and their own, so when it has not changed the walk can stop
  // here.
  if (active == _activeInHierarchy) return;
  // Set before any hook runs, so a nested call sees the new state.
  _activeInHierarchy = active;
  EngineCore& engine = EngineCore::Current();
  // Hooks may add, remove or move anything, so walk snapshots and re-check.
  std::vector<Ref<Component>> components;
  components.reserve(_components.size());
  for (const auto& component : _components) components.emplace_back(component.get());
  for (const auto& ref : components) {
    if (Component* component = ref.Get(); component != nullptr && component->_owner == this) {
      engine.SyncComponent(*component);
    }
  }
  std::vector<SceneObject*> children;
  children.reserve(_children.size());
  for (const auto& child : _children) children.push_back(child.get());
  for (SceneObject* child : children) {
    if (child->_parent == this) child->RefreshActive();
  }
}

SceneObject* SceneObject::Parent() const { return _parent == nullptr || _parent->_isSceneRoot ? nullptr : _parent; }

// Hands ownership to the caller; dropping the result destroys the object. Relies on a non-null
// _parent listing this object among its children, and leaves the active flag and cached matrix for
// the caller to update.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  if (_parent == nullptr) return nullptr;
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == this; });
  std::unique_ptr<SceneObject> detached = std::move(*it);
  siblings.erase(it);
  _parent = nullptr;
  return detached;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (_isSceneRoot || _destroyPending) return;
  EngineCore& engine = EngineCore::Current();
  if (parent == nullptr || !parent->IsAlive()) parent = &engine.SceneRoot();
  // A cycle would leave the subtree owning itself, cut off from the scene root.
  if (parent == this || parent->IsChildOf(*this)) {
    Log::Warning("SetParent: \"" + _name + "\" cannot become a child of itself or of its own descendant");
    return;
  }
  // Read before detaching, because all three are worked out through the old parent.
  const Matrix4x4 world = LocalToWorld();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();
  std::unique_ptr<SceneObject> self = DetachFromParent();
  _parent = parent;
  parent->_children.push_back(std::move(self));
  if (worldPositionStays) {
    // The scene root adds no transform, so under it the world position is the local one.
    _localPosition = parent->_isSceneRoot ? world.GetPosition() : parent->InverseTransformPoint(world.GetPosition());
    _localRotation = (parent->Rotation().Inverse() * worldRotation).Normalized();
    const Vector3 parentScale = parent->LossyScale();
    // LossyScale multiplies scales down the chain, so dividing by the parent's undoes it: world 6
    // under a parent of 2 gives local 3.
    _localScale = Vector3(SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                          SafeDivide(worldScale.z, parentScale.z));
  }
  // LocalToWorld above left this node clean, so the walk does go on to the children.
  InvalidateTransform();
  RefreshActive();
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)].get();
}

int SceneObject::GetSiblingIndex() const {
  if (_parent == nullptr) return 0;
  const auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == this; });
  return static_cast<int>(it - siblings.begin());
}

// A negative or too large index means the last place, which SetAsLastSibling relies on.
void SceneObject::SetSiblingIndex(int index) {
  if (_parent == nullptr) return;
  auto& siblings = _parent->_children;
  const int last = static_cast<int>(siblings.size()) - 1;
  const int target = index < 0 || index > last ? last : index;
  const int current = GetSiblingIndex();
  if (target == current) return;
  std::unique_ptr<SceneObject> self = std::move(siblings[static_cast<std::size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  // The target counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives
  // B C A D.
  siblings.insert(siblings.begin() + target, std::move(self));
}

// Takes one name per turn: "a/b" looks for "a" here, then "b" below it. Among children with the
// same name the first wins, with no return to try the others. Inactive children are found too.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* node = this;
  while (node != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : node->_children) {
      if (child->_name == name) {
        next = child.get();
        break;
      }
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves this object and gives null.
  return node == this ? nullptr : const_cast<SceneObject*>(node);
}

// Starts at the parent, so an object is not a child of itself.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* node = _parent; node != nullptr; node = node->_parent) {
    if (node == &ancestor) return true;
  }
  return false;
}

void SceneObject::InvalidateTransform() {
  // Once a node is dirty its whole subtree is: nothing cleans a child first.
  if (_transformDirty) return;
  _transformDirty = true;
  for (const auto& child : _children) child->InvalidateTransform();
}

void SceneObject::SetLocalPosition(const Vector3& position) {
  _localPosition = position;
  _transformDirty = false;  // force the walk even when already dirty
  InvalidateTransform();
}

void SceneObject::SetLocalRotation(const Quaternion& rotation) {
  _localRotation = rotation;
  _transformDirty = false;
  InvalidateTransform();
}

void SceneObject::SetLocalScale(const Vector3& scale) {
  _localScale = scale;
  _transformDirty = false;
  InvalidateTransform();
}

const Matrix4x4& SceneObject::LocalToWorld() const {
  if (_transformDirty) {
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    // The recursion brings dirty ancestors up to date first, which keeps the rule that a dirty
    // node has a dirty subtree.
    _localToWorld = _parent == nullptr || _parent->_isSceneRoot ? local : _parent->LocalToWorld() * local;
    _transformDirty = false;
  }
  return _localToWorld;
}

void SceneObject::SetPosition(const Vector3& position) {
  SetLocalPosition(Parent() == nullptr ? position : _parent->InverseTransformPoint(position));
}

Quaternion SceneObject::Rotation() const {
  const SceneObject* parent = Parent();
  return parent == nullptr ? _localRotation : parent->Rotation() * _localRotation;
}

void SceneObject::SetRotation(const Quaternion& rotation) {
  const SceneObject* parent = Parent();
  // Rotation() is parent times local, so the parent's inverse goes on the left to recover the
  // local part.
  SetLocalRotation(parent == nullptr ? rotation : (parent->Rotation().Inverse() * rotation).Normalized());
}

Vector3 SceneObject::LossyScale() const {
  const SceneObject* parent = Parent();
  return parent == nullptr ? _localScale : Vector3::Scale(parent->LossyScale(), _localScale);
}

void SceneObject::RequestDestroy() { EngineCore::Current().DestroySceneObject(*this); }

}  // namespace dots::platform
