/*
 * Finds shaders by exact name in a fixed table and remembers the unknown names, so each is warned
 * about once until the engine resets.
 */
#include "platform/ui/Shader.h"

#include <array>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace dots::ui {

namespace {

// Built on first use and never changed, so the pointers Find hands out stay valid and one name
// always gives the same address.
const std::array<Shader, 8>& Registry() {
  static const std::array<Shader, 8> shaders{
      Shader{"Unlit/Transparent Colored", Shader::TransparentQueue},
      Shader{"Unlit/Transparent", Shader::TransparentQueue},
      Shader{"Unlit/Premultiplied Colored", Shader::TransparentQueue},
      Shader{"Unlit/Transparent Cutout", 2450},
      Shader{"Unlit/Texture", Shader::GeometryQueue},
      Shader{"Unlit/Color", Shader::GeometryQueue},
      Shader{"Sprites/Default", Shader::TransparentQueue},
      Shader{"UI/Default", Shader::TransparentQueue},
  };
  return shaders;
}

// The reset is registered once, on the first unknown name; after it runs, the same name warns
// again.
std::set<std::string, std::less<>>& WarnedNames() {
  static std::set<std::string, std::less<>> names;
  static const bool resetWithEngine = (platform::Engine::AddClassReset([] { names.clear(); }), true);
  (void)resetWithEngine;
  return names;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& shader : Registry()) {
    if (shader.Name() == name) return &shader;
  }
  // `second` is true only when the name was not yet in the set.
  if (WarnedNames().insert(std::string(name)).second) {
    platform::Log::Warning("Shader \"" + std::string(name) + "\" is not known; nothing is drawn with it");
  }
  return nullptr;
}

}  // namespace dots::ui
