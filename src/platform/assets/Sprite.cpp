/*
 * Builds sprites from a texture and a rectangle, and gives the rectangle back as fractions of that
 * texture. Create repairs bad input instead of refusing it: Clipped fits the rectangle to the
 * texture, a bad pivot or scale is replaced, and only then does the constructor store the values
 * unchecked. UvRect relies on that clipping and on the texture still being held, which ends with
 * ReleaseData.
 */
#include "platform/assets/Sprite.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/log/Log.h"

namespace dots::platform {

namespace {

bool IsFinite(const Rect& rect) {
  return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

std::string Describe(const std::string& name, const Rect& rect, const Texture& texture) {
  std::ostringstream text;
  text << "Sprite \"" << name << "\": " << rect << " on picture \"" << texture.Name() << "\" (" << texture.Width()
       << "x" << texture.Height() << ")";
  return text.str();
}

// Within the texture; an empty rect at the origin when nothing of it is inside.
Rect Clipped(const Rect& rect, const Texture* texture, const std::string& name) {
  // Tested ahead of the null check, so NaN or infinity gives an empty sprite even without a
  // texture.
  if (!IsFinite(rect)) {
    Log::Warning("Sprite \"" + name + "\": its rectangle is not a number; the sprite is empty");
    return {};
  }
  if (texture == nullptr) return rect;
  const float width = static_cast<float>(texture->Width());
  const float height = static_cast<float>(texture->Height());
  const float xMin = std::max(rect.XMin(), 0.0f);
  const float yMin = std::max(rect.YMin(), 0.0f);
  const float xMax = std::min(rect.XMax(), width);
  const float yMax = std::min(rect.YMax(), height);
  // Equality counts as outside: x 64 on a picture 64 wide gives xMin 64 and xMax 64, so no pixel
  // is left.
  if (xMax <= xMin || yMax <= yMin) {
    Log::Warning(Describe(name, rect, *texture) + " lies outside the picture; the sprite is empty");
    return {};
  }
  // On a picture 64 wide, x -10 with width 30 becomes x 0 with width 20.
  const Rect clipped = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
  if (clipped != rect) Log::Warning(Describe(name, rect, *texture) + " reaches outside the picture; it is cut to fit");
  return clipped;
}

}  // namespace

Sprite::Sprite(std::string name, std::string path, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
               float pixelsPerUnit)
    : Asset(std::move(name), std::move(path)),
      _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string name, std::string path) {
  // Has to come before the moves below, while texture and name still hold their values.
  const Rect clipped = Clipped(rect, texture.get(), name);
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) pivot = {0.5f, 0.5f};
  if (!(pixelsPerUnit >= 0.0f) || !std::isfinite(pixelsPerUnit)) {
    Log::Warning("Sprite \"" + name + "\": pixels per unit must be 0 or more; taken as not set");
    pixelsPerUnit = 0.0f;
  }
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<Sprite>(
      new Sprite(std::move(name), std::move(path), std::move(texture), clipped, pivot, pixelsPerUnit));
}

Rect Sprite::UvRect() const {
  if (_texture == nullptr || _texture->Width() <= 0 || _texture->Height() <= 0) return {};
  const float width = static_cast<float>(_texture->Width());
  const float height = static_cast<float>(_texture->Height());
  return {_rect.x / width, _rect.y / height, _rect.width / width, _rect.height / height};
}

// Drops only this sprite's reference; the rectangle stays, so IsEmpty answers as before while
// UvRect turns all zero.
void Sprite::ReleaseData() { _texture.reset(); }

}  // namespace dots::platform
