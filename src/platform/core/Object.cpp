/*
 * Gives each object an id counted up from 1 and a shared life flag, which the destructor clears
 * for remaining handles.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace dots::platform {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(nextInstanceId++) {}

Object::~Object() { _life->alive = false; }

void Object::Destroy(Object* object) {
  if (object != nullptr && object->IsAlive()) object->RequestDestroy();
}

}  // namespace dots::platform
