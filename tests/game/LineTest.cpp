#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "game/Line.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIPivot.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// The hint line as a scene holds it: a texture widget stretched from the
// middle of its left edge, on an object of its own that starts hidden, under
// the parent whose local units the line's ends are given in.
class LineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* uiRoot = t.CreateObject("UI Root");
    uiRoot->AddComponent<ui::UIRoot>();
    parent = t.CreateObject("Dots", uiRoot);
    parent->SetLocalPosition(Vector3(30, -20, 0));
    SceneObject* object = t.CreateObject("Hint line", parent);
    texture = object->AddComponent<ui::UITexture>();
    texture->pivot = ui::UIPivot::Left;
    texture->SetDimensions(10, 10);
    line = object->AddComponent<Line>();
    line->Color = Color(0.8f, 0.0f, 0.0f, 1.0f);
    line->Thickness = 8;
    line->Depth = 5;
    line->Widget = texture;
    line->Texture = texture;
    object->SetActive(false);
    t.Step();
  }

  // One fixed step (0.02 s) and a little more.
  void Redraw() { t.StepSeconds(0.03); }

  // The middle of the widget's right edge, in the parent's coordinates.
  Vector2 FarEnd() const {
    const auto corners = texture->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const Vector3 world = (corners[2] + corners[3]) * 0.5f;
    const Vector3 local = parent->InverseTransformPoint(world);
    return {local.x, local.y};
  }
  Vector2 NearEnd() const {
    const auto corners = texture->WorldCorners();
    const Vector3 local = parent->InverseTransformPoint((corners[0] + corners[1]) * 0.5f);
    return {local.x, local.y};
  }

  testing::TestEngine t;
  SceneObject* parent = nullptr;
  ui::UITexture* texture = nullptr;
  Line* line = nullptr;
};

TEST_F(LineTest, ADiagonalLineDownToTheRightIsStretchedAndTurnedClockwise) {
  line->StartDrawing();
  line->UpdatePositions({0, 0}, {100, -100});
  Redraw();
  EXPECT_EQ(texture->width, 141);
  EXPECT_EQ(texture->height, 8);
  EXPECT_EQ(texture->depth, 5);
  EXPECT_EQ(texture->color, Color(0.8f, 0.0f, 0.0f, 1.0f));
  // Turned by -45 degrees: the x axis now points down to the right.
  const Vector3 axis = line->Owner().LocalRotation() * Vector3(1, 0, 0);
  EXPECT_NEAR(axis.x, std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(axis.y, -std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(axis.z, 0.0f, 1e-4);
}

TEST_F(LineTest, StartingToDrawShowsNoLeftoverSizeBeforeTheNextStep) {
  line->StartDrawing();  // the widget was 10 x 10: nothing of it may show before the first fixed step
  EXPECT_EQ(texture->width, 0);
  EXPECT_EQ(texture->height, 8);
}

TEST_F(LineTest, TheWidgetReachesFromTheBeginningToTheEndInEveryDirection) {
  struct Case {
    Vector2 begin;
    Vector2 end;
  };
  const Case cases[] = {
      {{10, 20}, {110, 20}},      // right
      {{10, 20}, {-90, 20}},      // left
      {{0, 0}, {0, 80}},          // up
      {{0, 0}, {0, -80}},         // down
      {{-50, -50}, {50, 50}},     // up to the right
      {{50, 50}, {-50, 150}},     // up to the left
      {{50, 50}, {-50, -50}},     // down to the left
      {{-200, 100}, {300, -40}},  // down to the right
      {{5, 5}, {5.5f, 5}},        // shorter than a pixel
      {{5, 5}, {5, 5}},           // no length at all
  };
  line->StartDrawing();
  for (const Case& c : cases) {
    line->UpdatePositions(c.begin, c.end);
    Redraw();
    std::ostringstream what;
    what << c.begin << " to " << c.end;
    const Vector2 d = c.end - c.begin;
    EXPECT_EQ(texture->width, static_cast<int>(d.Magnitude())) << what.str();
    EXPECT_NEAR(NearEnd().x, c.begin.x, 1e-3) << what.str();
    EXPECT_NEAR(NearEnd().y, c.begin.y, 1e-3) << what.str();
    // Within the pixel the width is cut by.
    EXPECT_LT(Vector2::Distance(FarEnd(), c.end), 1.0f) << what.str() << ": ends at " << FarEnd();
  }
}

TEST_F(LineTest, DrawingShowsTheLineAndStoppingHidesAndEmptiesIt) {
  EXPECT_FALSE(line->Owner().ActiveSelf());
  line->StartDrawing();
  EXPECT_TRUE(line->Owner().ActiveSelf());
  EXPECT_TRUE(line->IsRedrawing());
  line->UpdatePositions({0, 0}, {60, 0});
  Redraw();
  EXPECT_EQ(texture->width, 60);

  line->StopDrawing();
  EXPECT_FALSE(line->IsRedrawing());
  EXPECT_FALSE(line->Owner().ActiveSelf());
  EXPECT_EQ(texture->width, 0);
  EXPECT_EQ(texture->height, 0);

  // Started again, it does not draw the old line: its ends were cleared.
  line->StartDrawing();
  Redraw();
  EXPECT_EQ(texture->width, 0);
  EXPECT_NEAR(NearEnd().x, 0.0f, 1e-3);
  EXPECT_NEAR(NearEnd().y, 0.0f, 1e-3);
}

TEST_F(LineTest, NothingIsRedrawnUntilDrawingStarts) {
  line->UpdatePositions({0, 0}, {100, 0});
  line->Owner().SetActive(true);  // shown by someone else, but not drawing
  Redraw();
  EXPECT_EQ(texture->width, 10);
  EXPECT_EQ(texture->height, 10);
  EXPECT_EQ(texture->color, Color::White());
}

TEST_F(LineTest, EachFixedStepDrawsTheLatestEnds) {
  line->StartDrawing();
  line->UpdatePositions({0, 0}, {40, 30});
  Redraw();
  EXPECT_EQ(texture->width, 50);
  line->UpdatePositions({0, 0}, {-40, -30});  // the hand moved on
  EXPECT_EQ(texture->width, 50);              // not before the next step
  Redraw();
  EXPECT_EQ(texture->width, 50);
  EXPECT_LT(Vector2::Distance(FarEnd(), {-40, -30}), 1.0f);
}

TEST_F(LineTest, ALineWithoutItsWidgetsStillStartsAndStops) {
  line->Widget = nullptr;
  line->Texture = nullptr;
  line->StartDrawing();
  line->UpdatePositions({0, 0}, {10, 10});
  Redraw();
  line->StopDrawing();
  EXPECT_FALSE(line->Owner().ActiveSelf());
}

}  // namespace
}  // namespace dots
