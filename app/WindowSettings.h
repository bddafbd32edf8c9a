#pragma once

#include <string_view>

#include "settings/OptionsProviderBase.h"

namespace dots::app {

// What the window remembers between runs, in the same store as the parents'
// settings.
class WindowSettings final : public OptionsProviderBase {
 public:
  static constexpr std::string_view FullScreenName = "FullScreen";
  static constexpr bool FullScreenDefault = false;

  WindowSettings() = default;

  bool FullScreen() const { return GetAs<bool>(FullScreenName, FullScreenDefault); }
  void SetFullScreen(bool value) { Save(FullScreenName, value); }
};

}  // namespace dots::app
