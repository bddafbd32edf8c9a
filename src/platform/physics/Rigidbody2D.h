#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics/RigidbodyType2D.h"

namespace dots::platform {

// A body of the 2D physics: its object moves in its parent's x/y plane,
// without rotation. In every fixed step a dynamic body is pulled by the
// enabled springs that name it as their connected body (SpringJoint2D), by
// the forces added since the last step and slowed by its linear drag; a
// kinematic body is moved only by code and keeps no velocity.
//
// The step is implicit in the springs, the damping and the drag, so no fixed
// step, however long, makes it overshoot more and more; the speed is capped
// and non-finite values are refused, so a body never leaves for infinity.
class Rigidbody2D : public Component {
 public:
  // World units per second.
  static constexpr float MaximumSpeed = 100000.0f;

  RigidbodyType2D BodyType() const { return _bodyType; }
  // Becoming kinematic stops the body.
  void SetBodyType(RigidbodyType2D type);
  bool IsKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }

  float Mass() const { return _mass; }
  // Refuses a mass that is not positive and finite, with a log line.
  void SetMass(float mass);
  // Per second: the speed falls by the factor 1 / (1 + step × drag) every step.
  float LinearDrag() const { return _linearDrag; }
  // Refuses a negative or non-finite drag, with a log line.
  void SetLinearDrag(float drag);

  // World units per second.
  Vector2 Velocity() const { return _velocity; }
  // Ignored (with a log line) when not finite or for a kinematic body;
  // capped at MaximumSpeed.
  void SetVelocity(Vector2 velocity);
  // A force in world units × mass per second², acting through the next step
  // only; ignored when not finite or for a kinematic body.
  void AddForce(Vector2 force);

  // The body keeps its y (it moves along x only).
  bool FreezePositionY = false;

 protected:
  void FixedUpdate() override;

 private:
  void Step(float seconds);
  std::string Describe() const;

  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  float _mass = 1.0f;
  float _linearDrag = 0.0f;
  Vector2 _velocity;
  Vector2 _force;
  bool _lostWarned = false;
};

}  // namespace dots::platform
