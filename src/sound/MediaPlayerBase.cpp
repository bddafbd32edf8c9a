/*
 * Keeps one audio source per sound name and plays through it. A play call looks the name up with
 * Find, turns to LoadSound when it is new, then starts the source at once through InnerPlay or
 * later through PlayDelayed. LoadSound picks the clip and CacheAudioClip gives it a source on the
 * root object, even for a null clip, so a missing sound is kept as a silent source. Clear empties
 * the sources and lines but leaves the failed paths.
 */
#include "sound/MediaPlayerBase.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/ResourceStore.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace dots {

using platform::AudioClip;
using platform::AudioSource;
using platform::TimeSpan;

namespace {

// Rounds to whole milliseconds, so a clip of 1.2346 s gives 1235 ms; no source or no clip gives
// zero.
TimeSpan LengthOf(const AudioSource* source) {
  if (source == nullptr) return TimeSpan::Zero();
  const std::shared_ptr<AudioClip> clip = source->Clip();
  if (clip == nullptr) return TimeSpan::Zero();
  return TimeSpan::FromMilliseconds(std::round(static_cast<double>(clip->Length()) * 1000.0));
}

}  // namespace

MediaPlayerBase::MediaPlayerBase(platform::SceneObject* root, std::string soundsPath)
    : _root(root), _soundsPath(std::move(soundsPath)) {}

MediaPlayerBase::~MediaPlayerBase() {
  // Sources are scene objects' components; without an engine they are gone already.
  if (platform::Engine::CurrentOrNull() != nullptr) Clear();
}

// Stopping also cancels delayed starts and drops the lines; unmuting brings none of them back.
void MediaPlayerBase::SetIsMuted(bool muted) {
  if (muted) StopAllSounds();
  _isMuted = muted;
}

AudioSource* MediaPlayerBase::Find(std::string_view soundFileName) const {
  auto it = NameSoundMap.find(soundFileName);
  return it == NameSoundMap.end() ? nullptr : it->second.Get();
}

// With the language folder "Sounds_de/" and the name "click", tries "Sounds_de/click", then
// "Sounds/click". Only the second path is noted as failed, and only when neither gave a clip.
AudioSource* MediaPlayerBase::LoadSound(std::string_view soundFileName) {
  const std::string path = _soundsPath + std::string(soundFileName);
  AudioSource* known = Find(soundFileName);
  // A path that failed once is not read again: the resources do not change while the game runs.
  if (known != nullptr && (known->Clip() != nullptr || _failedPaths.contains(path))) return known;
  std::shared_ptr<AudioClip> clip;
  if (!_languagePath.empty() && _languagePath != _soundsPath) {
    const std::string ownPath = _languagePath + std::string(soundFileName);
    clip = LoadAudioClip(ownPath);
    if (clip == nullptr) {
      platform::Log::Warning("MediaPlayer: no " + ownPath + " in this language; playing " + path + " instead");
    }
  }
  if (clip == nullptr) clip = LoadAudioClip(path);
  // The insert succeeds once per path, so the warning is not repeated when the name is loaded
  // again after Clear.
  if (clip == nullptr && _failedPaths.insert(path).second) {
    platform::Log::Warning("MediaPlayer: no playable sound at " + path + "; it stays silent");
  }
  AudioSource* source = CacheAudioClip(std::move(clip), soundFileName);
  if (source != nullptr) TuneAudioSource(*source, 1, false, false, 0);
  return source;
}

// Clips are keyed by their own name: one whose name is already loaded gets the existing source
// back.
AudioSource* MediaPlayerBase::LoadSound(const std::shared_ptr<AudioClip>& audioClip) {
  const std::string name = audioClip != nullptr ? audioClip->Name() : std::string();
  if (AudioSource* known = Find(name); known != nullptr && known->Clip() != nullptr) return known;
  AudioSource* source = CacheAudioClip(audioClip, name);
  if (source != nullptr) TuneAudioSource(*source, 1, false, false, 0);
  return source;
}

// Returns null once the root object is gone. The returned source lasts only until its name is
// cached again or Clear runs.
AudioSource* MediaPlayerBase::CacheAudioClip(std::shared_ptr<AudioClip> audioClip, std::string_view soundFileName) {
  platform::SceneObject* root = _root.Get();
  if (root == nullptr) return nullptr;
  std::string name(soundFileName);
  if (name.empty() && audioClip != nullptr) name = audioClip->Name();
  // A retried name replaces its silent source instead of piling up sources.
  if (AudioSource* previous = Find(name)) platform::Object::Destroy(previous);
  AudioSource* source = root->AddComponent<AudioSource>();
  source->SetClip(std::move(audioClip));
  NameSoundMap.insert_or_assign(std::move(name), platform::Ref<AudioSource>(source));
  return source;
}

void MediaPlayerBase::TuneAudioSource(AudioSource& audioSource, float volume, bool playOnAwake, bool loop,
                                      float spatialBlend) {
  audioSource.SetVolume(volume);
  audioSource.SetPlayOnAwake(playOnAwake);
  audioSource.SetLoop(loop);
  audioSource.SetSpatialBlend(spatialBlend);
}

void MediaPlayerBase::PlaySound(std::string_view soundFileName, bool isStopAllSounds, bool isLooped) {
  AudioSource* source = Find(soundFileName);
  if (source == nullptr) source = LoadSound(soundFileName);
  if (source == nullptr) return;
  if (isStopAllSounds) StopAllSounds();
  // Set on each play because the source is shared by all plays of the name and may still loop from
  // an earlier one.
  source->SetLoop(isLooped);
  PlaySound(source);
}

void MediaPlayerBase::PlaySound(const std::shared_ptr<AudioClip>& audioClip, bool isStopAllSounds, bool isLooped) {
  if (audioClip == nullptr) return;
  if (Find(audioClip->Name()) == nullptr) LoadSound(audioClip);
  PlaySound(audioClip->Name(), isStopAllSounds, isLooped);
}

void MediaPlayerBase::PlaySound(AudioSource* audioSource) {
  if (audioSource == nullptr) return;
  audioSource->SetTime(0);
  InnerPlay(*audioSource);
}

// The mute check for immediate plays; delayed ones do not pass through here and make their own.
void MediaPlayerBase::InnerPlay(AudioSource& audioSource) {
  if (!_isMuted) audioSource.Play();
}

void MediaPlayerBase::DeferredSoundPlay(std::string_view soundFileName, int milliseconds, bool isStopAllSounds) {
  if (Find(soundFileName) == nullptr) LoadSound(soundFileName);
  if (AudioSource* source = Find(soundFileName)) {
    DeferredSoundPlay(source, TimeSpan::FromMilliseconds(milliseconds), isStopAllSounds);
  }
}

// Mute is tested when the start is scheduled. Muting during the delay still works, because it
// stops the waiting source.
void MediaPlayerBase::DeferredSoundPlay(AudioSource* audioSource, TimeSpan delay, bool isStopAllSounds) {
  if (audioSource == nullptr) return;
  if (isStopAllSounds) StopAllSounds();
  if (!_isMuted) audioSource->PlayDelayed(delay.TotalSeconds());
}

MediaPlayerBase::SoundsLine MediaPlayerBase::PlaySoundsLine(TimeSpan startTimeOffset, TimeSpan offset,
                                                            const std::vector<std::string>& sounds) {
  auto line = std::make_shared<const std::vector<std::string>>(sounds);
  _soundLines.push_back(line);
  // Running start time in seconds from now. With start 0, offset 0.5 s and clips of 1.2 s and 0.8
  // s, the sounds start at 0, 1.7 and 3.0 s. While muted nothing is scheduled, yet the line is
  // still recorded and returned.
  double t = startTimeOffset.TotalSeconds();
  for (const std::string& name : *line) {
    AudioSource* source = Find(name);
    if (source == nullptr) source = LoadSound(name);
    DeferredSoundPlay(source, TimeSpan::FromMilliseconds(std::round(t * 1000.0)), false);
    t += LengthOf(source).TotalSeconds() + offset.TotalSeconds();
  }
  return line;
}

void MediaPlayerBase::StopSound(std::string_view soundFileName) {
  if (AudioSource* source = Find(soundFileName)) source->Stop();
}

void MediaPlayerBase::StopSound(const std::shared_ptr<AudioClip>& audioClip) {
  if (audioClip != nullptr) StopSound(audioClip->Name());
}

void MediaPlayerBase::StopAllSounds() {
  for (auto& [name, source] : NameSoundMap) {
    if (AudioSource* live = source.Get()) live->Stop();
  }
  _soundLines.clear();
}

// A handle dropped earlier, for example by StopAllSounds, is ignored. Sounds are stopped by name,
// so one that is also playing outside this line falls silent too.
void MediaPlayerBase::StopSoundsLine(const SoundsLine& soundsLine) {
  auto it = std::find(_soundLines.begin(), _soundLines.end(), soundsLine);
  if (it == _soundLines.end()) return;
  for (const std::string& name : *soundsLine) StopSound(name);
  _soundLines.erase(std::find(_soundLines.begin(), _soundLines.end(), soundsLine));
}

// Asking for the length of a new name loads it and keeps its source for later plays.
TimeSpan MediaPlayerBase::GetSoundDuration(std::string_view soundFileName) {
  AudioSource* source = Find(soundFileName);
  if (source == nullptr) source = LoadSound(soundFileName);
  return LengthOf(source);
}

TimeSpan MediaPlayerBase::GetSoundDuration(const AudioSource* source) const { return LengthOf(source); }

void MediaPlayerBase::SetLanguageSoundsPath(std::string path) {
  // Setting the same folder again must not throw away the loaded sounds.
  if (path == _languagePath) return;
  _languagePath = std::move(path);
  // Sources hold the old language's clips; a failed path may exist in the new folder.
  Clear();
  _failedPaths.clear();
}

void MediaPlayerBase::Clear() {
  for (auto& [name, source] : NameSoundMap) platform::Object::Destroy(source.Get());
  NameSoundMap.clear();
  _soundLines.clear();
  // Comes last, since clips still held by a source count as in use.
  platform::ResourceStore::Current().ReleaseUnused();
}

}  // namespace dots
