#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/system/TimeSpan.h"

namespace dots {

// Every voice and effect of the game, addressed by sound name: a path under
// the sounds folder ("Sounds/" + name). The first play of a name loads its
// clip and gives it an audio source of its own on the root object; later
// plays reuse it.
class MediaPlayerBase {
 public:
  // A sound line as PlaySoundsLine started it; it is also the handle to stop it.
  using SoundsLine = std::shared_ptr<const std::vector<std::string>>;

  virtual ~MediaPlayerBase();
  MediaPlayerBase(const MediaPlayerBase&) = delete;
  MediaPlayerBase& operator=(const MediaPlayerBase&) = delete;

  std::map<std::string, platform::Ref<platform::AudioSource>, std::less<>> NameSoundMap;
  platform::TimeSpan OffsetTime = platform::TimeSpan::FromMilliseconds(500);

  virtual bool IsMuted() const { return _isMuted; }
  // Muting stops everything first; while muted nothing starts.
  virtual void SetIsMuted(bool muted);

  void PlaySound(std::string_view soundFileName) { PlaySound(soundFileName, true, false); }
  void PlaySound(std::string_view soundFileName, bool isStopAllSounds) {
    PlaySound(soundFileName, isStopAllSounds, false);
  }
  // Restarts the sound from its beginning; optionally silences all others first.
  virtual void PlaySound(std::string_view soundFileName, bool isStopAllSounds, bool isLooped);
  void PlaySound(const std::shared_ptr<platform::AudioClip>& audioClip) { PlaySound(audioClip, true, false); }
  virtual void PlaySound(const std::shared_ptr<platform::AudioClip>& audioClip, bool isStopAllSounds, bool isLooped);

  void DeferredSoundPlay(std::string_view soundFileName, int milliseconds) {
    DeferredSoundPlay(soundFileName, milliseconds, true);
  }
  // Starts the sound `milliseconds` from now, at the exact sample.
  void DeferredSoundPlay(std::string_view soundFileName, int milliseconds, bool isStopAllSounds);

  SoundsLine PlaySoundsLine(const std::vector<std::string>& sounds) {
    return PlaySoundsLine(platform::TimeSpan::Zero(), OffsetTime, sounds);
  }
  SoundsLine PlaySoundsLine(platform::TimeSpan startTimeOffset, const std::vector<std::string>& sounds) {
    return PlaySoundsLine(startTimeOffset, OffsetTime, sounds);
  }
  // Each sound starts `offset` after the previous one ended; nothing else is
  // stopped. A sound that cannot be loaded counts as lasting no time.
  SoundsLine PlaySoundsLine(platform::TimeSpan startTimeOffset, platform::TimeSpan offset,
                            const std::vector<std::string>& sounds);

  virtual void StopSound(std::string_view soundFileName);
  virtual void StopSound(const std::shared_ptr<platform::AudioClip>& audioClip);
  // Every source, delayed starts included; all lines are forgotten.
  void StopAllSounds();
  // Only a line the player still knows.
  void StopSoundsLine(const SoundsLine& soundsLine);

  // The clip's length to the millisecond; zero when it could not be loaded.
  platform::TimeSpan GetSoundDuration(std::string_view soundFileName);
  platform::TimeSpan GetSoundDuration(const platform::AudioSource* source) const;

  virtual platform::AudioSource* LoadSound(std::string_view soundFileName);
  virtual platform::AudioSource* LoadSound(const std::shared_ptr<platform::AudioClip>& audioClip);

  // Destroys every source, forgets the lines and releases clips no one holds.
  void Clear();

  // The folder of the current language's voices ("Sounds_de/"): a sound is
  // looked up there first and, when that folder lacks it, in the sounds
  // folder, with one warning naming both. Empty or the sounds folder itself:
  // the sounds folder alone. A change forgets the loaded sounds (Clear).
  void SetLanguageSoundsPath(std::string path);
  const std::string& LanguageSoundsPath() const { return _languagePath; }

 protected:
  MediaPlayerBase(platform::SceneObject* root, std::string soundsPath);

  virtual std::shared_ptr<platform::AudioClip> LoadAudioClip(std::string_view path) = 0;
  virtual platform::AudioSource* CacheAudioClip(std::shared_ptr<platform::AudioClip> audioClip,
                                                std::string_view soundFileName);
  virtual void TuneAudioSource(platform::AudioSource& audioSource, float volume, bool playOnAwake, bool loop,
                               float spatialBlend);
  virtual void PlaySound(platform::AudioSource* audioSource);
  virtual void InnerPlay(platform::AudioSource& audioSource);
  virtual void DeferredSoundPlay(platform::AudioSource* audioSource, platform::TimeSpan delay, bool isStopAllSounds);

  platform::AudioSource* Find(std::string_view soundFileName) const;

  platform::Ref<platform::SceneObject> _root;
  bool _isMuted = false;
  std::vector<SoundsLine> _soundLines;
  std::string _soundsPath;
  std::string _languagePath;
  std::set<std::string, std::less<>> _failedPaths;
};

}  // namespace dots
