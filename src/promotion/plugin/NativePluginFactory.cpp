/*
 * Chooses a plug-in on a factory's first request and hands that same object out afterwards. The
 * class-wide Use decides, or the presence of a host activity while it is Automatic.
 */
#include "promotion/plugin/NativePluginFactory.h"

#include "platform/backend/host/HostActivity.h"
#include "platform/core/EngineCore.h"
#include "promotion/plugin/AndroidNativePlugin.h"
#include "promotion/plugin/DefaultNativePlugin.h"
#include "promotion/plugin/EditorNativePlugin.h"

namespace dots {

NativePluginFactory::Kind NativePluginFactory::Use = NativePluginFactory::Kind::Automatic;

namespace {

// The comma expression registers the reset during static initialization; the constant's value is
// not used.
const bool resetWithEngine =
    (platform::EngineCore::AddClassReset([] { NativePluginFactory::Use = NativePluginFactory::Kind::Automatic; }),
     true);

}  // namespace

std::shared_ptr<INativePlugin> NativePluginFactory::GetNativePlugin() {
  // A later change of Use does not reach a factory that has already chosen.
  if (_curentNativePlugin) return _curentNativePlugin;
  Kind kind = Use;
  if (kind == Kind::Automatic) kind = platform::HostActivity::Current() ? Kind::Android : Kind::Default;
  switch (kind) {
    case Kind::Android:
      _curentNativePlugin = std::make_shared<AndroidNativePlugin>();
      break;
    case Kind::Editor:
      _curentNativePlugin = std::make_shared<EditorNativePlugin>();
      break;
    default:
      _curentNativePlugin = std::make_shared<DefaultNativePlugin>();
      break;
  }
  return _curentNativePlugin;
}

}  // namespace dots
