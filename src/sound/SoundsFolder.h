#pragma once

#include <string>

#include "platform/core/Component.h"

namespace dots {

// The folder the sound player reads a language's voices from (beside the
// English "Sounds/": "Sounds_de/", ...). A localizer writes Folder for the
// current language; the player then looks there first and takes the English
// clip for one the folder lacks. Empty: the player's own folder alone.
class SoundsFolder : public platform::Component {
 public:
  const std::string& Folder() const { return _folder; }
  // Hands the folder to the registry's sound player at once.
  void SetFolder(std::string folder);

 protected:
  void OnEnable() override { Apply(); }

 private:
  void Apply();

  std::string _folder;
};

}  // namespace dots
