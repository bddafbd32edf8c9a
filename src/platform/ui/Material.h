#pragma once

#include <memory>
#include <string>

#include "platform/assets/Texture.h"
#include "platform/ui/Shader.h"

namespace dots::ui {

// A shader with its main texture and a render order, shared by the widgets,
// atlases and lines that use it.
class Material {
 public:
  static constexpr int FromShader = -1;

  explicit Material(const Shader* shader = nullptr, std::shared_ptr<platform::Texture> texture = nullptr,
                    std::string materialName = {});
  static std::shared_ptr<Material> Create(const Shader* shader, std::shared_ptr<platform::Texture> texture = nullptr,
                                          std::string materialName = {});

  std::string name;
  const Shader* shader = nullptr;
  std::shared_ptr<platform::Texture> mainTexture;
  // FromShader takes the shader's render order.
  int renderQueue = FromShader;

  // renderQueue, else the shader's, else Shader::TransparentQueue.
  int RenderQueue() const;
};

}  // namespace dots::ui
