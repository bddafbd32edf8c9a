#pragma once

#include <cstdint>
#include <memory>

namespace dots::platform {

// Shared between an object and every handle to it, so that a handle can tell
// a destroyed object from a live one without touching freed memory.
struct ObjectLife {
  bool alive = true;
};

// Base of everything the scene tree owns (scene objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t InstanceId() const { return _instanceId; }
  bool IsAlive() const { return _life->alive; }
  const std::shared_ptr<ObjectLife>& Life() const { return _life; }

  // Destroys at the end of the frame; handles read as null at once. A missing
  // or already destroyed object is ignored.
  static void Destroy(Object* object);

 protected:
  virtual void RequestDestroy() = 0;
  void MarkDead() { _life->alive = false; }

 private:
  std::shared_ptr<ObjectLife> _life;
  std::uint64_t _instanceId;
};

}  // namespace dots::platform
