/*
 * Keeps the shared list of enabled joints and judges whether a joint's settings let it pull.
 * Enabling adds a joint, disabling or destroying removes it, and _listed prevents double entries;
 * a body's step walks the list and asks Usable.
 */
#include "platform/physics/SpringJoint2D.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/EngineCore.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

std::vector<SpringJoint2D*>& Joints() {
  static std::vector<SpringJoint2D*> joints;
  // A static initializer runs once, so the clearing callback is registered a single time, on first
  // use of the list.
  static const bool resetWithEngine = (EngineCore::AddClassReset([] { joints.clear(); }), true);
  (void)resetWithEngine;
  return joints;
}

std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The list holds raw pointers, so a joint destroyed while listed must leave it here.
SpringJoint2D::~SpringJoint2D() { Unlist(); }

const std::vector<SpringJoint2D*>& SpringJoint2D::List() { return Joints(); }

bool SpringJoint2D::Usable() {
  std::string refusal;
  // Written negated so that NaN is refused as well.
  if (!(Frequency > 0.0f) || !std::isfinite(Frequency)) {
    refusal = "frequency " + Number(Frequency) + " is not a positive stiffness";
  } else if (!(DampingRatio >= 0.0f) || !std::isfinite(DampingRatio)) {
    refusal = "damping ratio " + Number(DampingRatio) + " is not zero or more";
  } else if (!std::isfinite(ConnectedAnchor.x) || !std::isfinite(ConnectedAnchor.y) || !Finite(Owner().Position())) {
    refusal = "its anchor or its point is not a finite position";
  }
  if (refusal.empty()) {
    _refusal.clear();
    return true;
  }
  // Bodies ask every step; comparing texts logs a standing refusal once, while a change from -1 to
  // -2 logs again.
  if (refusal != _refusal) {
    Log::Warning("SpringJoint2D \"" + Owner().Name() + "\": " + refusal + "; the spring does nothing.");
    _refusal = std::move(refusal);
  }
  return false;
}

void SpringJoint2D::OnEnable() {
  if (!_listed) Joints().push_back(this);
  _listed = true;
}

void SpringJoint2D::OnDisable() { Unlist(); }

void SpringJoint2D::Unlist() {
  if (!_listed) return;
  auto& joints = Joints();
  joints.erase(std::remove(joints.begin(), joints.end(), this), joints.end());
  _listed = false;
}

}  // namespace dots::platform
