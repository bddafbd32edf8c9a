/*
 * Builds a set of named sprites over one picture and looks them up by name. Load takes the picture
 * and its sprite descriptions from the current resource store, and returns null only when the
 * picture is missing. _byName maps each name to an index in _sprites, so the two must change
 * together, as they do in AddSprite and SetSprites.
 */
#include "platform/ui/UIAtlas.h"

#include <utility>

#include "platform/assets/ResourceStore.h"
#include "platform/assets/Sprite.h"
#include "platform/log/Log.h"

namespace dots::ui {

UIAtlas::UIAtlas(std::string atlasName) : _name(std::move(atlasName)) {}

std::shared_ptr<UIAtlas> UIAtlas::Load(std::string_view path) {
  platform::ResourceStore& store = platform::ResourceStore::Current();
  std::shared_ptr<platform::Texture> picture = store.LoadTexture(path);
  if (picture == nullptr) {
    platform::Log::Warning("UIAtlas: there is no picture at \"" + std::string(path) + "\"");
    return nullptr;
  }
  auto atlas = std::make_shared<UIAtlas>(picture->Name());
  atlas->spriteMaterial = Material::Create(Shader::Find("Unlit/Transparent Colored"), picture, picture->Name());
  std::vector<UISpriteData> sprites;
  for (const auto& sprite : store.LoadSprites(path)) {
    if (sprite != nullptr) sprites.push_back({sprite->Name(), sprite->GetRect()});
  }
  if (sprites.empty()) {
    // Only a warning: the caller still gets an atlas, with no sprites.
    platform::Log::Warning("UIAtlas \"" + std::string(path) + "\": the picture has no sprite description");
  }
  atlas->SetSprites(std::move(sprites));
  return atlas;
}

const std::shared_ptr<platform::Texture>& UIAtlas::Texture() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::shared_ptr<platform::Texture> none;
  return spriteMaterial != nullptr ? spriteMaterial->mainTexture : none;
}

const UISpriteData* UIAtlas::GetSprite(std::string_view spriteName) const {
  const auto found = _byName.find(spriteName);
  // Points into _sprites, so it must not be kept across SetSprites.
  return found != _byName.end() ? &_sprites[found->second] : nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites() const {
  std::vector<std::string> names;
  names.reserve(_sprites.size());
  for (const UISpriteData& sprite : _sprites) names.push_back(sprite.name);
  return names;
}

void UIAtlas::AddSprite(UISpriteData sprite) {
  const auto found = _byName.find(sprite.name);
  if (found != _byName.end()) {
    _sprites[found->second] = std::move(sprite);
    return;
  }
  // Must precede the push: size() is still the new sprite's index, and its name has not been moved
  // away.
  _byName.emplace(sprite.name, _sprites.size());
  _sprites.push_back(std::move(sprite));
}

void UIAtlas::SetSprites(std::vector<UISpriteData> sprites) {
  _sprites.clear();
  _byName.clear();
  // Of sprites with equal names the last one wins, in the first one's place.
  for (UISpriteData& sprite : sprites) AddSprite(std::move(sprite));
}

}  // namespace dots::ui
