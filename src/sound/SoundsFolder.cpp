/*
 * Passes the folder to the registry's player at once while the component is active, otherwise when
 * it is next enabled.
 */
#include "sound/SoundsFolder.h"

#include "shell/registry/EntryPointSlots.h"
#include "sound/MediaPlayerBase.h"

namespace dots {

void SoundsFolder::SetFolder(std::string folder) {
  _folder = std::move(folder);
  if (IsActiveAndEnabled()) Apply();
}

void SoundsFolder::Apply() {
  if (MediaPlayerBase* player = EntryPointSlots::MediaPlayer.get()) player->SetLanguageSoundsPath(_folder);
}

}  // namespace dots
