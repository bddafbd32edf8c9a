#pragma once

namespace dots::platform {

// The instance of a service that the running engine owns, for the service's
// own Current(): a low room can find its service without knowing the engine
// that made it. The engine fills the slot and empties it before the service
// goes.
template <class Service>
class ServiceSlot {
 public:
  static Service* Get() { return _instance; }
  static void Set(Service* instance) { _instance = instance; }

 private:
  static inline Service* _instance = nullptr;
};

}  // namespace dots::platform
