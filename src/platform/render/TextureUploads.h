#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/assets/Texture.h"

namespace dots::platform {

// A render device's uploads of the textures it draws, one Entry per texture.
// Entry has `source` (a weak_ptr to its texture), `version` and `failed` (the
// state of its last upload); the device says how an entry is uploaded and how
// it is released. The uploads follow their textures: an entry whose texture
// died, or whose texture's address went to another texture, is released, and
// a texture whose version moved is uploaded again.
template <class Entry>
class TextureUploads {
 public:
  // The entry of `texture` at the texture's current version (`upload(texture,
  // entry)` says whether it could be uploaded); null when the texture is
  // gone, its upload failed, or `notNow` (the entry is kept for later).
  template <class Release, class Upload>
  Entry* Prepare(const std::shared_ptr<const Texture>& texture, bool notNow, Release&& release, Upload&& upload) {
    auto found = _entries.find(texture.get());
    // A texture freed since may have left its address to this one.
    if (found != _entries.end() && found->second.source.lock() != texture) {
      release(found->second);
      _entries.erase(found);
      found = _entries.end();
    }
    if (notNow) return nullptr;
    if (!texture->IsAlive()) {
      if (found != _entries.end()) {
        release(found->second);
        _entries.erase(found);
      }
      return nullptr;
    }
    const bool fresh = found == _entries.end();
    if (fresh) {
      found = _entries.emplace(texture.get(), Entry{}).first;
      found->second.source = texture;
    }
    Entry& entry = found->second;
    if (fresh || entry.version != texture->Version()) {
      entry.failed = !upload(*texture, entry);
      // After the upload: decoding a deferred picture there moves its version.
      entry.version = texture->Version();
    }
    return entry.failed ? nullptr : &entry;
  }

  // Releases and forgets the entries whose texture is gone; true when there was one.
  template <class Release>
  bool ReleaseGone(Release&& release) {
    bool released = false;
    for (auto it = _entries.begin(); it != _entries.end();) {
      const std::shared_ptr<const Texture> source = it->second.source.lock();
      if (source != nullptr && source->IsAlive()) {
        ++it;
        continue;
      }
      release(it->second);
      it = _entries.erase(it);
      released = true;
    }
    return released;
  }

  template <class Release>
  void ReleaseAll(Release&& release) {
    for (auto& [key, entry] : _entries) release(entry);
    _entries.clear();
  }

  std::size_t Count() const { return _entries.size(); }

 private:
  std::unordered_map<const Texture*, Entry> _entries;
};

}  // namespace dots::platform
