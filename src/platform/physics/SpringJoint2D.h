#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace dots::platform {

class Rigidbody2D;

// A spring of zero rest length from its object's world position (the
// spring's point) to a point of the connected body (ConnectedAnchor, in that
// body's local space). It acts while enabled, in the body's fixed step.
// Stiffness and damping are given as the oscillation they cause, whatever
// the body's mass: Frequency in hertz and DampingRatio (1 = critical, the
// fastest return without overshoot).
class SpringJoint2D : public Component {
 public:
  ~SpringJoint2D() override;

  Ref<Rigidbody2D> ConnectedBody;
  Vector2 ConnectedAnchor;
  float Frequency = 1.0f;
  float DampingRatio = 0.0f;

  // Live joints, in the order they became live.
  static const std::vector<SpringJoint2D*>& List();

  // Whether its settings let it act. A frequency that is not positive, a
  // negative damping ratio or a non-finite value keep it off, with one log
  // line until they change.
  bool Usable();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unlist();

  std::string _refusal;  // the last refusal logged
  bool _listed = false;
};

}  // namespace dots::platform
