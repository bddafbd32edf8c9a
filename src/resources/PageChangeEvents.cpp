/*
 * Defines the two page-change events and, during static initialisation, registers an engine reset
 * that clears both, so one engine's subscribers are not carried into the next.
 */
#include "resources/PageChangeEvents.h"

#include "platform/core/EngineCore.h"

namespace dots {

PageChangeEvents::Event PageChangeEvents::Navigating;
PageChangeEvents::Event PageChangeEvents::Navigated;

namespace {
const bool resetWithEngine = (platform::EngineCore::AddClassReset([] {
                                PageChangeEvents::Navigating.Clear();
                                PageChangeEvents::Navigated.Clear();
                              }),
                              true);
}  // namespace

}  // namespace dots
