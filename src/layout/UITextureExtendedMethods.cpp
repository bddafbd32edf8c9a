/*
 * Carries sizes and positions between a texture widget, its object's transform and plain vectors.
 * Size goes through the widget's width and height, while Widht, Height and the position methods
 * use the local transform of the owning object, so the two sets of numbers can differ. LoadTexture
 * joins the parts: it fetches a texture and passes its pixel size through GetScale to SetScale.
 */
#include "layout/UITextureExtendedMethods.h"

#include "platform/core/SceneObject.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/registry/EntryPointSlots.h"

namespace dots {

using platform::Vector2;
using platform::Vector3;

Vector2 UITextureExtendedMethods::GetScale(const platform::Texture& texture) {
  return Vector2(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
}

Vector2 UITextureExtendedMethods::GetScale(const ui::UITexture& widget) {
  return Vector2(static_cast<float>(widget.width), static_cast<float>(widget.height));
}

void UITextureExtendedMethods::SetScale(ui::UITexture& widget, Vector2 scale) {
  // The casts drop the fraction toward zero: 99.9 becomes 99.
  widget.width = static_cast<int>(scale.x);
  widget.height = static_cast<int>(scale.y);
}

float UITextureExtendedMethods::Widht(const ui::UITexture* widget) {
  return widget == nullptr ? 0 : widget->Owner().LocalScale().x;
}

float UITextureExtendedMethods::Height(const ui::UITexture* widget) {
  return widget == nullptr ? 0 : widget->Owner().LocalScale().y;
}

void UITextureExtendedMethods::SetPosition(ui::UITexture& widget, Vector3 position) {
  widget.Owner().SetLocalPosition(position);
}

Vector3 UITextureExtendedMethods::GetPosition(const ui::UITexture& widget) { return widget.Owner().LocalPosition(); }
float UITextureExtendedMethods::X(const ui::UITexture& widget) { return widget.Owner().LocalPosition().x; }
float UITextureExtendedMethods::Y(const ui::UITexture& widget) { return widget.Owner().LocalPosition().y; }

void UITextureExtendedMethods::LoadTexture(ui::UITexture& widget, std::string_view path) {
  ResourcesLoaderBase* loader = EntryPointSlots::ResourcesLoader.get();
  // Without a loader the old picture is replaced by null; with no texture the widget keeps its
  // former size.
  widget.mainTexture = loader != nullptr ? loader->Load<platform::Texture>(path) : nullptr;
  if (widget.mainTexture != nullptr) SetScale(widget, GetScale(*widget.mainTexture));
}

}  // namespace dots
