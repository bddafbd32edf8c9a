#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace dots::ui {

// A named drawing style. The render device draws every batch alike (alpha
// blended, tinted by vertex colour), so a shader here carries only its name
// and its default render order. Shaders come from a fixed registry and live
// for the whole process.
class Shader {
 public:
  static constexpr int GeometryQueue = 2000;
  static constexpr int TransparentQueue = 3000;

  // The registered shader of that name ("Unlit/Transparent Colored",
  // "Unlit/Transparent", "Unlit/Texture", "Sprites/Default", ...); null, with
  // one warning per name, when there is none.
  static const Shader* Find(std::string_view name);

  const std::string& Name() const { return _name; }
  int RenderQueue() const { return _renderQueue; }

  Shader(std::string name, int renderQueue) : _name(std::move(name)), _renderQueue(renderQueue) {}

 private:
  std::string _name;
  int _renderQueue;
};

}  // namespace dots::ui
