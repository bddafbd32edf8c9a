#pragma once

#include <memory>
#include <string>

#include "platform/assets/Texture.h"
#include "platform/core/Asset.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace dots::platform {

// A rectangle of a texture drawn as one picture.
//
// The rectangle is in pixels of the texture with the origin at the TOP-LEFT
// corner and y growing downwards, as image files and our descriptions store
// pictures; the UV rectangle uses the same orientation, in 0..1. The pivot
// is a fraction of the rectangle (0.5, 0.5 is its centre). Pixels per unit 0
// means "not set": where a scale is needed, DefaultPixelsPerUnit stands in.
class Sprite final : public Asset {
 public:
  static constexpr float DefaultPixelsPerUnit = 100.0f;

  // The rectangle is clipped to the texture: one reaching outside it is cut
  // down, one wholly outside gives an empty sprite, each with a warning.
  // Pixels per unit below 0 or not finite count as not set, with a warning.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 0.0f, std::string name = {}, std::string path = {});

  // Null once released.
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  const Rect& GetRect() const { return _rect; }
  Vector2 Pivot() const { return _pivot; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  // The scale to draw with: PixelsPerUnit, or DefaultPixelsPerUnit when unset.
  float EffectivePixelsPerUnit() const { return _pixelsPerUnit > 0.0f ? _pixelsPerUnit : DefaultPixelsPerUnit; }
  bool IsEmpty() const { return _rect.width <= 0.0f || _rect.height <= 0.0f; }
  // The rectangle as fractions of the texture (0..1, origin top-left); all
  // zero without texture pixels.
  Rect UvRect() const;

 protected:
  // Lets go of the texture.
  void ReleaseData() override;

 private:
  Sprite(std::string name, std::string path, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
         float pixelsPerUnit);

  std::shared_ptr<Texture> _texture;
  Rect _rect;
  Vector2 _pivot;
  float _pixelsPerUnit;
};

}  // namespace dots::platform
