/*
 * Loads the player's clips through the registry's resource loader; without one it warns and
 * returns null, which the base player treats as a missing sound.
 */
#include "sound/MediaPlayer.h"

#include "platform/log/Log.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/registry/EntryPointSlots.h"

namespace dots {

std::shared_ptr<platform::AudioClip> MediaPlayer::LoadAudioClip(std::string_view path) {
  ResourcesLoaderBase* loader = EntryPointSlots::ResourcesLoader.get();
  if (loader == nullptr) {
    platform::Log::Warning("MediaPlayer: no resource loader to load " + std::string(path));
    return nullptr;
  }
  return loader->Load<platform::AudioClip>(path);
}

}  // namespace dots
