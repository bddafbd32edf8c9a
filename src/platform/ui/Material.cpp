/*
 * Builds materials and settles their render order at each call, so later changes to the public
 * fields take effect.
 */
#include "platform/ui/Material.h"

#include <utility>

namespace dots::ui {

Material::Material(const Shader* materialShader, std::shared_ptr<platform::Texture> texture, std::string materialName)
    : name(std::move(materialName)), shader(materialShader), mainTexture(std::move(texture)) {}

std::shared_ptr<Material> Material::Create(const Shader* materialShader, std::shared_ptr<platform::Texture> texture,
                                           std::string materialName) {
  return std::make_shared<Material>(materialShader, std::move(texture), std::move(materialName));
}

int Material::RenderQueue() const {
  // Any value but -1 wins, even 0: a renderQueue of 2450 on a shader of 3000 gives 2450.
  if (renderQueue != FromShader) return renderQueue;
  return shader != nullptr ? shader->RenderQueue() : Shader::TransparentQueue;
}

}  // namespace dots::ui
