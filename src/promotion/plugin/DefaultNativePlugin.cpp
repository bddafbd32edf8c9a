/*
 * Holds the inert plug-in's one method that throws instead of giving a fixed answer.
 */
#include "promotion/plugin/DefaultNativePlugin.h"

#include <stdexcept>

namespace dots {

std::int32_t DefaultNativePlugin::FreeSpace() {
  throw std::logic_error("DefaultNativePlugin.FreeSpace is not implemented: there is no host activity to ask");
}

}  // namespace dots
