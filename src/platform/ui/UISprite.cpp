/*
 * Looks up a named sprite in the atlas and emits its quads into the widget's geometry. OnFill
 * combines the sprite's pixel rectangle, the texture size and the widget's drawing rectangle into
 * one stretched quad, or up to nine when borders are kept. Without a sprite or a usable texture it
 * adds nothing.
 */
#include "platform/ui/UISprite.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace dots::ui {

using platform::Rect;
using platform::Vector2;
using platform::Vector4;

const UISpriteData* UISprite::GetAtlasSprite() const {
  if (atlas == nullptr || spriteName.empty()) return nullptr;
  const UISpriteData* sprite = atlas->GetSprite(spriteName);
  // Only the last missing name is remembered, so switching between two missing names warns at each
  // switch.
  if (sprite == nullptr && (!_warned || _warnedName != spriteName)) {
    _warned = true;
    _warnedName = spriteName;
    platform::Log::Warning("UISprite \"" + Owner().Name() + "\": the atlas \"" + atlas->Name() + "\" has no sprite \"" +
                           spriteName + "\"");
  }
  return sprite;
}

Vector2 UISprite::SourceSize() const {
  const UISpriteData* sprite = GetAtlasSprite();
  return sprite != nullptr ? Vector2{sprite->rect.width, sprite->rect.height} : Vector2{};
}

void UISprite::MakePixelPerfect() {
  const Vector2 size = SourceSize();
  // Without a sprite the size is (0, 0), and the widget keeps its present dimensions.
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  width = platform::Mathf::RoundToInt(size.x);
  height = platform::Mathf::RoundToInt(size.y);
}

const std::shared_ptr<platform::Texture>& UISprite::MainTexture() const {
  // The result is a reference, so the empty pointer needs to outlive the call.
  static const std::shared_ptr<platform::Texture> none;
  return atlas != nullptr ? atlas->Texture() : none;
}

void UISprite::OnFill(UIGeometry& geometry) {
  const UISpriteData* sprite = GetAtlasSprite();
  const auto& texture = MainTexture();
  if (sprite == nullptr || texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) return;
  const float texW = static_cast<float>(texture->Width());
  const float texH = static_cast<float>(texture->Height());
  const Rect& r = sprite->rect;
  const Vector4 d = DrawingDimensions();

  if (type != Type::Sliced || !sprite->HasBorder()) {
    geometry.AddQuad({d.x, d.y}, {d.z, d.w}, Rect{r.x / texW, r.y / texH, r.width / texW, r.height / texH}, color);
    return;
  }

  // Borders keep their pixel size; when the widget is smaller they shrink in proportion.
  float left = static_cast<float>(std::max(sprite->borderLeft, 0));
  float right = static_cast<float>(std::max(sprite->borderRight, 0));
  float bottom = static_cast<float>(std::max(sprite->borderBottom, 0));
  float top = static_cast<float>(std::max(sprite->borderTop, 0));
  const float w = d.z - d.x;
  const float h = d.w - d.y;
  // Borders of 20 and 20 in a width of 30 give 30 / 40 = 0.75, so each is drawn 15 wide and they
  // meet. The texture coordinates below use the unshrunk borders, so the whole border picture is
  // squeezed in.
  const float shrinkX = left + right > w && left + right > 0 ? w / (left + right) : 1.0f;
  const float shrinkY = bottom + top > h && bottom + top > 0 ? h / (bottom + top) : 1.0f;
  const float xs[4] = {d.x, d.x + left * shrinkX, d.z - right * shrinkX, d.z};
  const float ys[4] = {d.y, d.y + bottom * shrinkY, d.w - top * shrinkY, d.w};
  // Texture rows grow downwards: the sprite's bottom border is at the rect's bottom.
  const float us[4] = {r.x / texW, (r.x + left) / texW, (r.XMax() - right) / texW, r.XMax() / texW};
  // Listed from bottom to top to match ys, so v falls as the row rises; that is why vs[row + 1] is
  // the start of the uv rectangle and the height is vs[row] - vs[row + 1].
  const float vs[4] = {r.YMax() / texH, (r.YMax() - bottom) / texH, (r.y + top) / texH, r.y / texH};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Skips cells with no area, such as a missing border or a middle squeezed away by shrinking.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      const Rect uv{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
      geometry.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, uv, color);
    }
  }
}

}  // namespace dots::ui
