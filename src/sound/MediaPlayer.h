#pragma once

#include "sound/MediaPlayerBase.h"

namespace dots {

// The game's sound player: clips come through the registry's resource loader.
class MediaPlayer final : public MediaPlayerBase {
 public:
  MediaPlayer(platform::SceneObject* root, std::string soundsPath) : MediaPlayerBase(root, std::move(soundsPath)) {}

 protected:
  std::shared_ptr<platform::AudioClip> LoadAudioClip(std::string_view path) override;
};

}  // namespace dots
