/*
 * Fills one app row and opens its store page: the icon is searched by name in the enclosing
 * UIMoreGames, and GoToStore hands the native plug-in the id that SetLink stored.
 */
#include "promotion/UIMoreGamesItem.h"

#include "platform/core/SceneObject.h"
#include "promotion/UIMoreGames.h"
#include "promotion/plugin/NativePluginFactory.h"

namespace dots {

void UIMoreGamesItem::Start() { _nativePlugin = NativePluginFactory().GetNativePlugin(); }

void UIMoreGamesItem::SetIcon(const std::string& iconName) {
  ui::CanvasImage* icon = Icon.Get();
  if (icon == nullptr) return;
  // Cleared first, so a row filled again with a name that matches no sprite does not keep the
  // previous app's icon.
  icon->sprite = nullptr;
  // The row must already sit under its view, as the icons are found through the parents.
  if (const UIMoreGames* view = Owner().GetComponentInParent<UIMoreGames>()) {
    for (const std::shared_ptr<platform::Sprite>& sprite : view->Icons) {
      if (sprite != nullptr && sprite->Name() == iconName) {
        icon->sprite = sprite;
        break;
      }
    }
  }
  icon->Owner().SetName(iconName);
}

void UIMoreGamesItem::SetLabel(const std::string& text) {
  if (ui::CanvasText* label = Label.Get()) label->text = text;
}

void UIMoreGamesItem::GoToStore() {
  // A row held before its first frame has no plug-in yet.
  if (_nativePlugin == nullptr) _nativePlugin = NativePluginFactory().GetNativePlugin();
  _nativePlugin->ShowOtherApp(_appId);
}

}  // namespace dots
