/*
 * Drives a slider with simulated touches and direct calls, then checks its value, the bar's size,
 * the thumb's position and the list of reported changes. The fixture builds track, bar and thumb,
 * wires them to the slider and steps the engine once before a test begins. A touch is followed by
 * a step before its effect is checked, while SetValue and ValueAt are checked at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using platform::Vector3;
using testing::InteractionScene;

// A 100 x 20 track centred on the screen with a foreground bar from its
// left edge (UI x -50..50) and a thumb.
class UiSlider : public ::testing::Test {
 protected:
  InteractionScene scene;
  UISlider* slider = nullptr;
  UITexture* bar = nullptr;
  platform::SceneObject* thumb = nullptr;
  std::vector<float> changes;

  void SetUp() override {
    UITexture* track = scene.AddButton("Track", nullptr, {}, 100, 20);
    bar = scene.AddButton("Bar", &track->Owner(), {-50, 0, 0}, 100, 20, 1);
    bar->pivot = UIPivot::Left;
    // The bar covers the whole track, so its collider is switched off to leave the touches to the
    // track.
    bar->GetComponent<BoxCollider>()->SetEnabled(false);
    thumb = scene.Add("Thumb", &track->Owner(), {0, 0, -2});
    slider = track->Owner().AddComponent<UISlider>();
    slider->foregroundWidget = bar;
    slider->thumb = thumb;
    slider->onChange.Add([this](float value) {
      EXPECT_EQ(UISlider::current, slider);
      changes.push_back(value);
    });
    // Lets the slider start. Whatever it reports up to here is already in changes, so a test that
    // compares the list clears it first.
    scene.t.Step();
  }
};

TEST_F(UiSlider, PointerSetsTheValueAlongTheTrackClamped) {
  struct Case {
    float pressX;
    float dragX;  // where the finger is dragged to, still held
    float valueAfterPress;
    float valueAfterDrag;
  };
  // The value is (x + 50) / 100, so x 25 gives 0.75 and x 45 gives 0.95; x -90 would give -0.4 and
  // is held at 0.
  const Case cases[] = {
      {0, 25, 0.5f, 0.75f},
      {-50, -90, 0.0f, 0.0f},  // dragged past the start: clamped
      {45, 120, 0.95f, 1.0f},  // past the end: clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressX);
    scene.t.TouchDown(0, InteractionScene::Screen(c.pressX, 5));
    scene.t.Step();
    EXPECT_NEAR(slider->Value(), c.valueAfterPress, 1e-5f);
    scene.t.TouchMove(0, InteractionScene::Screen(c.dragX, 30));  // off the track vertically too
    scene.t.Step();
    EXPECT_NEAR(slider->Value(), c.valueAfterDrag, 1e-5f);
    EXPECT_EQ(bar->width, static_cast<int>(std::lround(100 * c.valueAfterDrag)));
    EXPECT_NEAR(thumb->Position().x, -50 + 100 * c.valueAfterDrag, 1e-3f);
    EXPECT_FLOAT_EQ(thumb->Position().z, -2.0f);
    scene.t.TouchUp(0, InteractionScene::Screen(c.dragX, 30));
    scene.t.Step();
  }
}

TEST_F(UiSlider, SetValueClampsSnapsToStepsAndReportsOnlyChanges) {
  changes.clear();
  slider->SetValue(2.0f);  // already 1 (the start value): no report
  slider->SetValue(-1.0f);
  slider->SetValue(NAN);  // 0 again
  // Five steps mean the values 0, 0.25, 0.5, 0.75 and 1, so 0.6 snaps to 0.5. ValueAt snaps as
  // well: x -20 is 0.3 along the track and reads 0.25.
  slider->numberOfSteps = 5;
  slider->SetValue(0.6f);
  EXPECT_EQ(changes, (std::vector<float>{0.0f, 0.5f}));
  EXPECT_EQ(bar->width, 50);
  EXPECT_FLOAT_EQ(slider->ValueAt(InteractionScene::Screen(-20, 0)), 0.25f);
}

TEST_F(UiSlider, FillDirectionsReadTheTrackTheirWay) {
  slider->fillDirection = UISlider::FillDirection::RightToLeft;
  // Read from the right end: (50 - 25) / 100 = 0.25.
  EXPECT_NEAR(slider->ValueAt(InteractionScene::Screen(25, 0)), 0.25f, 1e-5f);
  bar->SetDimensions(20, 100);
  // The full size measured for the 100 x 20 bar no longer holds once the bar is 20 x 100, so it is
  // cleared along with the resize.
  slider->fullSize = {};
  bar->pivot = UIPivot::Bottom;
  bar->Owner().SetLocalPosition({0, -50, 0});
  slider->fillDirection = UISlider::FillDirection::BottomToTop;
  // The bar now starts at y -50, so y 25 reads 75 / 100. The value 0.3 makes it 30 high and puts
  // the thumb at -50 + 30 = -20.
  EXPECT_NEAR(slider->ValueAt(InteractionScene::Screen(0, 25)), 0.75f, 1e-5f);
  slider->SetValue(0.3f);
  EXPECT_EQ(bar->height, 30);
  EXPECT_NEAR(thumb->Position().y, -20.0f, 1e-3f);
}

}  // namespace
}  // namespace dots::ui
