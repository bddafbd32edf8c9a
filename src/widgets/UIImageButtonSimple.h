#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/ui/IUIEventReceiver.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "widgets/UIImageButtonSimpleBase.h"

namespace dots {

// Swaps the sprite of the UISprite on its object while pressed:
//   auto* button = object->AddComponent<UIImageButtonSimple>();  // beside a UISprite and a BoxCollider
//   button->NormalSpriteName = "next";
//   button->PressedSpriteName = "next_pressed";
// Disabling it or the app resuming shows the normal sprite again.
class UIImageButtonSimple : public UIImageButtonSimpleBase, public ui::IUIEventReceiver {
 public:
  platform::Ref<ui::UISprite> TargetUiSprite;
  std::shared_ptr<ui::UIAtlas> Atlas;

  void OnPress(bool pressed) override { OnPressHandler(pressed); }

 protected:
  void Start() override;
  void OnDisable() override { OnPressHandler(false); }
  void OnApplicationPause(bool paused) override;
  void OnPressHandler(bool pressed) override;

 private:
  void ShowSprite(const std::string& name);
};

}  // namespace dots
