#pragma once

namespace dots::platform {

// Who moves a 2D body: the physics (its springs, drag and forces) or only the code.
enum class RigidbodyType2D { Dynamic, Kinematic };

}  // namespace dots::platform
