#pragma once

#include <memory>

#include "promotion/plugin/INativePlugin.h"

namespace dots {

// Hands out the plug-in. Make a factory where the plug-in is needed and ask
// it once:
//   std::shared_ptr<INativePlugin> plugin = NativePluginFactory().GetNativePlugin();
// The choice: AndroidNativePlugin when the app runs in a host activity (the
// device, or the desktop's), else DefaultNativePlugin; Use picks one for
// authoring tools (EditorNativePlugin) or tests.
class NativePluginFactory {
 public:
  enum class Kind { Automatic, Default, Editor, Android };

  // Class-wide; back to Automatic when the engine goes.
  static Kind Use;

  // The plug-in this factory chose before, or the one it chooses now.
  std::shared_ptr<INativePlugin> GetNativePlugin();

 private:
  std::shared_ptr<INativePlugin> _curentNativePlugin;
};

}  // namespace dots
