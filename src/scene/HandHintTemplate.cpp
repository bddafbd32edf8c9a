/*
 * Builds the templates for the drag, tap and swipe hand hints from one shared recipe, Make, which
 * varies only in the hint component, the name and the controller path. Work happens at two
 * moments: the controller is loaded when a template is made, while the objects are created each
 * time the template's function runs on a holder. All lists the three for a factory.
 */
#include "scene/HandHintTemplate.h"

#include <string>
#include <utility>

#include "hints/AnimatorAssets.h"
#include "hints/DragHandHint.h"
#include "hints/SwipeHandHint.h"
#include "hints/TapHandHint.h"
#include "platform/animator/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace dots {

using platform::SceneObject;

namespace {

// Where the fingertip is in the "hand" sprite, from its top-left corner, in pixels.
constexpr float FingertipRight = 42.0f;
constexpr float FingertipDown = 30.0f;

template <class Hint>
platform::Template Make(const char* name, std::shared_ptr<ui::UIAtlas> atlas, const char* controllerPath) {
  // Read once per template: every hand made from it shares the controller and its clips.
  std::shared_ptr<const platform::AnimatorController> controller = AnimatorAssets::LoadController(controllerPath);
  return platform::Template(name, [atlas = std::move(atlas), controller](SceneObject& holder) {
    SceneObject* hintObject = SceneObject::Create("Hint", &holder);
    hintObject->AddComponent<ui::UIPanel>()->depth = HandHintTemplate::PanelDepth;
    SceneObject* hand = SceneObject::Create("Hand", hintObject);
    SceneObject* pictureObject = SceneObject::Create("Picture", hand);
    // The picture's pivot is its top-left corner and y points up, so this puts the pixel 42 right
    // and 30 down at the hand's origin: -42 + 42 = 0 and 30 - 30 = 0.
    pictureObject->SetLocalPosition(platform::Vector3(-FingertipRight, FingertipDown, 0.0f));
    auto* picture = pictureObject->AddComponent<ui::UISprite>();
    picture->atlas = atlas;
    picture->spriteName = "hand";
    picture->pivot = ui::UIPivot::TopLeft;
    // Needs the atlas and sprite name set above, since the size is taken from the sprite.
    picture->MakePixelPerfect();
    picture->SetAlpha(0.0f);  // the clips show it
    auto* animator = hintObject->AddComponent<platform::Animator>();
    animator->SetController(controller);
    // Added last, when the animator on the same object and the picture below it already exist.
    hintObject->AddComponent<Hint>();
  });
}

}  // namespace

platform::Template HandHintTemplate::MakeDrag(std::shared_ptr<ui::UIAtlas> atlas) {
  return Make<DragHandHint>("Drag Hand Hint", std::move(atlas), DragController);
}

platform::Template HandHintTemplate::MakeTap(std::shared_ptr<ui::UIAtlas> atlas) {
  return Make<TapHandHint>("Tap Hand Hint", std::move(atlas), TapController);
}

platform::Template HandHintTemplate::MakeSwipe(std::shared_ptr<ui::UIAtlas> atlas) {
  return Make<SwipeHandHint>("Swipe Hand Hint", std::move(atlas), SwipeController);
}

std::vector<HandHintFactory::HintTemplate> HandHintTemplate::All(const std::shared_ptr<ui::UIAtlas>& atlas) {
  // The type given to Of must match the component that the template adds.
  return {HandHintFactory::HintTemplate::Of<DragHandHint>(MakeDrag(atlas)),
          HandHintFactory::HintTemplate::Of<TapHandHint>(MakeTap(atlas)),
          HandHintFactory::HintTemplate::Of<SwipeHandHint>(MakeSwipe(atlas))};
}

}  // namespace dots
