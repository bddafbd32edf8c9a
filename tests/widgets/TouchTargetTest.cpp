/*
 * Builds the game scene on six screen shapes, opens four pop-ups from the entry object's templates
 * and measures the box colliders that result. The shorter scaled side of each collider must reach
 * TouchTarget::MinimumSize(). Each pass makes a fresh engine, builds the scene and steps once
 * before it uses the entry object and the first UI root. The static collider list then gathers
 * what the scene and the pop-ups created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "scene/GameScene.h"
#include "shell/EntryPointBase.h"
#include "support/TestEngine.h"
#include "widgets/ImagePopUp.h"
#include "widgets/InputPopUp.h"
#include "widgets/TextPopUp.h"
#include "widgets/TouchTarget.h"
#include "widgets/VanteloPopUp.h"

namespace dots::widgets::testing {
namespace {

using platform::SceneObject;

struct Screen {
  const char* name;
  int width, height;
};

// Every collider the scene's templates put on the screen, open at once,
// against the smallest target a child's finger hits reliably.
TEST(TouchTargets, EveryButtonTheSceneBuildsIsBigEnoughOnEveryScreen) {
  const Screen screens[] = {
      {"reference tablet 16:10", 1920, 1200}, {"4:3 tablet", 2048, 1536},     {"small 16:9 laptop", 1280, 720},
      {"19.5:9 phone", 2340, 1080},           {"portrait phone", 1080, 2340}, {"portrait 4:3", 1536, 2048},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    dots::testing::TestEngine t(1.0 / 60.0, screen.width, screen.height);
    ui::UIRenderStage stage;
    t.engine().SetRenderStage(&stage);
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    GameScene::Build({});
    t.Step();
    EntryPointBase* entry = EntryPointBase::Current.Get();
    // A failed ASSERT leaves the whole test, so the remaining screens are not tried. The EXPECT
    // checks below let the loop go on.
    ASSERT_NE(entry, nullptr);
    SceneObject* uiRoot = &ui::UIRoot::List().front()->Owner();

    auto* text = SceneObjectExtendetMethods::AddChildByComponent<TextPopUp>(uiRoot, entry->PopUpTemplate, false);
    ASSERT_NE(text, nullptr);
    text->SetButtonsCount(3, true);
    text->SetCrossCancelVisible(true);
    auto* image = SceneObjectExtendetMethods::AddChildByComponent<ImagePopUp>(uiRoot, entry->ImagePopUpTemplate, false);
    ASSERT_NE(image, nullptr);
    image->ShowCloseButton = true;
    image->Init(platform::Texture::Create("Wide poster", 1920, 300), 3);  // low and wide: the hardest case
    ASSERT_NE(SceneObjectExtendetMethods::AddChildByComponent<InputPopUp>(uiRoot, entry->InputPopUpTemplate, false),
              nullptr);
    ASSERT_NE(SceneObjectExtendetMethods::AddChildByComponent<VanteloPopUp>(uiRoot, entry->VanteloPopUpTemplate, false),
              nullptr);
    t.StepSeconds(1.0);

    const float minimum = TouchTarget::MinimumSize();
    // Counted because an empty collider list would otherwise pass the loop without a single check.
    int checked = 0;
    for (ui::BoxCollider* collider : ui::BoxCollider::List()) {
      const SceneObject& object = collider->Owner();
      const platform::Vector3 scale = object.LossyScale();
      // Scale can be negative on a flipped object, hence the absolute value. A 200 x 60 collider
      // at scale 0.5 measures 100 x 30 and is judged by the 30.
      const float width = std::abs(collider->size.x * scale.x);
      const float height = std::abs(collider->size.y * scale.y);
      EXPECT_GE(std::min(width, height), minimum) << object.Name() << ": " << width << " x " << height;
      ++checked;
    }
    EXPECT_GE(checked, 15) << "the popups' buttons are all there";
  }
}

}  // namespace
}  // namespace dots::widgets::testing
