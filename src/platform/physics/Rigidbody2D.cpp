/*
 * Moves 2D bodies by solving each fixed step for a new velocity. The setters filter what enters
 * the body's state and AddForce only sums into _force. FixedUpdate then passes the fixed step to
 * Step, which gathers the usable springs connected to this body, solves for the velocity, empties
 * _force and moves the owner. A kinematic body leaves Step at once, so its stored velocity and
 * force must be zeroed when it changes type.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/SpringJoint2D.h"

namespace dots::platform {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// In double: the square of a finite float speed may not fit a float.
Vector2 CapSpeed(Vector2 velocity) {
  const double speed = std::hypot(static_cast<double>(velocity.x), static_cast<double>(velocity.y));
  if (speed <= Rigidbody2D::MaximumSpeed) return velocity;
  // Scaling both components keeps the direction: (120000, 160000) has speed 200000, so the scale
  // is 0.5 and the result (60000, 80000).
  const double scale = Rigidbody2D::MaximumSpeed / speed;
  return {static_cast<float>(velocity.x * scale), static_cast<float>(velocity.y * scale)};
}

std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _bodyType = type;
  if (type == RigidbodyType2D::Kinematic) {
    _velocity = Vector2::Zero();
    // Step does not empty the force of a kinematic body, so a leftover would act once the body
    // turned dynamic again.
    _force = Vector2::Zero();
  }
}

void Rigidbody2D::SetMass(float mass) {
  // NaN fails the comparison and is refused too; Step divides by the mass, so zero must never get
  // in.
  if (mass > 0.0f && std::isfinite(mass)) {
    _mass = mass;
    return;
  }
  Log::Warning(Describe() + ": mass " + Number(mass) + " is not positive; it stays " + Number(_mass) + ".");
}

void Rigidbody2D::SetLinearDrag(float drag) {
  if (drag >= 0.0f && std::isfinite(drag)) {
    _linearDrag = drag;
    return;
  }
  Log::Warning(Describe() + ": linear drag " + Number(drag) + " is not zero or more; it stays " + Number(_linearDrag) +
               ".");
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (IsKinematic()) return;
  if (!Finite(velocity)) {
    Log::Warning(Describe() + ": a velocity that is not finite is ignored.");
    return;
  }
  _velocity = CapSpeed(velocity);
}

void Rigidbody2D::AddForce(Vector2 force) {
  if (IsKinematic()) return;
  if (!Finite(force)) {
    Log::Warning(Describe() + ": a force that is not finite is ignored.");
    return;
  }
  _force += force;
}

void Rigidbody2D::FixedUpdate() { Step(Time::Current().FixedDeltaTime()); }

// Backward Euler on the springs, damping and drag (all linear in position and
// velocity), so the new velocity has a closed form:
//   v' (1 + dt (c + drag) + dt² k) = v + dt (Σ kᵢ (pᵢ − aᵢ) + F / m)
// with k and c per unit mass. It loses a little energy at long steps and
// never gains any.
void Rigidbody2D::Step(float seconds) {
  // The negated comparison also turns away a NaN step.
  if (IsKinematic() || !(seconds > 0.0f) || !std::isfinite(seconds)) return;
  SceneObject& object = Owner();
  const Vector3 position = object.Position();
  if (!Finite(position)) {
    if (!_lostWarned) Log::Warning(Describe() + ": its position is not finite; the body stays still.");
    // One warning per loss: the flag is re-armed only by a step that finds a finite position.
    _lostWarned = true;
    _velocity = _force = Vector2::Zero();
    return;
  }
  _lostWarned = false;

  float stiffness = 0.0f;
  float damping = 0.0f;
  Vector2 pull;
  for (SpringJoint2D* joint : SpringJoint2D::List()) {
    // The connection is tested first, so Usable, which may log, is asked only about this body's
    // own joints.
    if (joint->ConnectedBody.Get() != this || !joint->Usable()) continue;
    const float omega = 2.0f * Mathf::PI * joint->Frequency;
    // Per unit mass, so the mass plays no part: 1 Hz gives omega of about 6.28 and k of about
    // 39.5.
    const float k = omega * omega;
    const Vector3 anchor = object.TransformPoint({joint->ConnectedAnchor.x, joint->ConnectedAnchor.y, 0.0f});
    const Vector3 point = joint->Owner().Position();
    pull += static_cast<Vector2>(point - anchor) * k;
    stiffness += k;
    damping += 2.0f * joint->DampingRatio * omega;
  }

  // From rest, one undamped 1 Hz spring stretched by 1 and a step of 0.02 give 0.79 / 1.016, a
  // velocity of about 0.78.
  const Vector2 numerator = _velocity + (pull + _force / _mass) * seconds;
  const float denominator = 1.0f + seconds * (damping + _linearDrag) + seconds * seconds * stiffness;
  _force = Vector2::Zero();
  Vector2 velocity = numerator / denominator;
  // Sums that overflowed can divide infinity by infinity, which is NaN; the body stops instead of
  // storing it.
  if (!Finite(velocity)) velocity = Vector2::Zero();
  velocity = CapSpeed(velocity);
  if (FreezePositionY) velocity.y = 0.0f;

  const Vector3 moved{position.x + velocity.x * seconds, position.y + velocity.y * seconds, position.z};
  // The sum can overflow even with a capped speed; the object then keeps its old position.
  if (!Finite(moved)) {
    _velocity = Vector2::Zero();
    return;
  }
  _velocity = velocity;
  object.SetPosition(moved);
}

std::string Rigidbody2D::Describe() const { return "Rigidbody2D \"" + Owner().Name() + "\""; }

}  // namespace dots::platform
