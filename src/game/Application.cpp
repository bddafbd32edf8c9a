/*
 * Fills the shared entry points at start-up and lets the typed static and the base's Options share
 * one object.
 */
#include "game/Application.h"

#include "platform/engine/Engine.h"
#include "sound/MediaPlayer.h"

namespace dots {

std::shared_ptr<OptionsProvider> Application::AppOptions;

namespace {
// The bool exists only so that its initializer registers the callback releasing the static
// options.
const bool resetWithEngine = (platform::Engine::AddClassReset([] { Application::AppOptions.reset(); }), true);
}  // namespace

void Application::Awake() {
  Current = platform::Ref<EntryPointBase>(this);
  MediaPlayer = std::make_shared<dots::MediaPlayer>(&Owner(), SoundsPath);
  AppOptions = std::make_shared<OptionsProvider>();
  Options = AppOptions;
  // Runs last so that the base start-up finds the fields above already set.
  ApplicationBase::Awake();
}

}  // namespace dots
