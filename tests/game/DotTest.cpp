/*
 * Checks where a dot places itself, how it sizes its caption, which colour its state gives and how
 * its line is drawn, on a small widget tree instead of a whole game. The fixture wires a dot by
 * hand, initialises it from a model and, in the usual case, draws it against the picture, whose
 * parent supplies the area. Order matters: initialising clears the delay and the state, so the
 * delay is set after it and before drawing, which is what makes a dot with index 0 the target. The
 * game options are a global, so the fixture renews them before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "game/Application.h"
#include "game/Dot.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/Material.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Color;
using platform::LogLevel;
using platform::SceneObject;
using platform::Vector3;
using Caption = OptionsProvider::EnumCaption;

constexpr int FontSize = 64;
const Color Red{0.8f, 0.0f, 0.0f, 1.0f};
const Color Orange{1.0f, 0.6f, 0.0f, 1.0f};
const Color Blue{0.0f, 0.0f, 139.0f / 255.0f, 1.0f};

// Compares each channel with a small tolerance, since the colours are floats; `what` names the
// case, because the failing line alone does not tell which row of a table was running.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-6) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-6) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-6) << what;
}

// The widget tree of a puzzle: a UI root, the puzzle area (800 x 600) with the
// picture in it, and dots made like the dot template (picture, caption label
// and line) beside the picture.
class DotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh object for each test, so that a caption mode set by one test, or the reset in
    // another, does not reach the next.
    Application::AppOptions = std::make_shared<OptionsProvider>();
    SceneObject* uiRoot = t.CreateObject("UI Root");
    uiRoot->AddComponent<ui::UIRoot>();
    area = t.CreateObject("Area", uiRoot)->AddComponent<ui::UIWidget>();
    area->SetDimensions(800, 600);
    picture = t.CreateObject("Picture", &area->Owner())->AddComponent<ui::UITexture>();
  }

  // Builds and initialises a dot without drawing it, so a test can still choose the picture it is
  // drawn against. The dot is a child of the area, like the picture, so its local position is
  // measured from the area's centre.
  Dot& MakeDot(const DotModel& model, bool withLine = true) {
    SceneObject* object = t.CreateObject("Dot", &area->Owner());
    auto* disc = object->AddComponent<ui::UISprite>();
    auto* caption = t.CreateObject("Caption", object)->AddComponent<ui::UILabel>();
    caption->fontSize = FontSize;
    if (withLine) {
      auto* line = object->AddComponent<ui::LineRenderer>();
      line->useWorldSpace = false;
      line->sharedMaterial = lineMaterial;
      line->SetPositionCount(2);
    }
    // The line renderer is not assigned here: the dot has to find the one on its own object, which
    // is why that component is added first. The widget and label are set before InitWithModel,
    // which already shows the dot's colour.
    Dot* dot = object->AddComponent<Dot>();
    dot->MyWidget = disc;
    dot->MyCaptionLabel = caption;
    dot->InitWithModel(model);
    return *dot;
  }
  Dot& DrawnDot(float x, float y, int index = 1, std::string caption = "2", int delay = -1) {
    // The model takes its coordinates as text. std::to_string writes six decimals, so 312.5
    // arrives as "312.500000" and loses nothing.
    Dot& dot = MakeDot(DotModel(std::to_string(x), std::to_string(y), index, std::move(caption)));
    // Must stay between MakeDot and Draw: initialising would put the delay back to -1, and a dot
    // with index 0 becomes the target while it is drawn, with whatever delay it has by then.
    dot.SetDelayBeforeTargetSetting(delay);
    dot.Draw(*picture);
    return dot;
  }
  static Vector3 Local(const Dot& dot) { return dot.Owner().LocalPosition(); }
  // Reads through MyWidget, so it cannot be used once a test has cleared that pointer.
  static Color ColorOf(const Dot& dot) { return dot.MyWidget->color; }
  // A point of the dot's line in the coordinates of the dots' parent.
  static Vector3 LinePoint(const Dot& dot, int index) {
    // Line points are relative to the dot, as useWorldSpace is off. Adding the dot's own position
    // is enough only while the dot is neither rotated nor scaled. The depth is passed on as
    // stored, without the dot's -4.
    const Vector3 p = dot.MyLineRenderer->GetPosition(index);
    return {Local(dot).x + p.x, Local(dot).y + p.y, p.z};
  }

  testing::TestEngine t{1.0 / 60.0, 1000, 700};
  std::shared_ptr<ui::Material> lineMaterial = ui::Material::Create(nullptr, nullptr, "DotLines");
  ui::UIWidget* area = nullptr;
  ui::UITexture* picture = nullptr;
};

TEST_F(DotTest, TheDesignRectangleIsStretchedOverThePuzzleAreaOnAnyScreen) {
  struct Case {
    float x, y;            // design units
    float localX, localY;  // on the 800 x 600 area, origin at its centre, y up
  };
  // x becomes x / 1250 * 800 - 400 and y becomes 300 - y / 750 * 600. The last row gives 200 - 400
  // = -200 and 300 - 450 = -150.
  const Case cases[] = {
      {0, 0, -400, 300},       // top-left corner
      {1250, 750, 400, -300},  // bottom-right corner
      {625, 375, 0, 0},        // centre
      {1250, 0, 400, 300},     // top-right corner
      {0, 750, -400, -300},    // bottom-left corner
      {312.5f, 562.5f, -200, -150},
  };
  for (const auto& [sw, sh] :
       {std::pair{1000, 700}, std::pair{1920, 1200}, std::pair{800, 600}, std::pair{333, 2001}}) {
    // Only the screen changes; the area keeps its 800 x 600, so the same local positions are
    // expected at every size, even on a screen narrower than the area.
    t.engine().GetScreen().SetSize(sw, sh);
    for (const Case& c : cases) {
      const Dot& dot = DrawnDot(c.x, c.y);
      const std::string what =
          std::to_string(sw) + "x" + std::to_string(sh) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y);
      EXPECT_NEAR(Local(dot).x, c.localX, 1e-3) << what;
      EXPECT_NEAR(Local(dot).y, c.localY, 1e-3) << what;
      EXPECT_EQ(Local(dot).z, -4.0f) << what;
    }
  }
}

// One unreadable coordinate is enough to send both away: "375" is a good y, yet y is expected far
// off too. It goes negative because design y runs down and local y runs up. The name and caption
// are still written.
TEST_F(DotTest, ADotThatCannotBeReadIsDrawnFarOutsideTheArea) {
  Dot& dot = MakeDot(DotModel("abc", "375", 2, "3"));
  dot.Draw(*picture);
  EXPECT_GT(Local(dot).x, 1e30f);
  EXPECT_LT(Local(dot).y, -1e30f);
  EXPECT_EQ(dot.Owner().Name(), "_Dot_3");
  EXPECT_EQ(dot.MyCaptionLabel->text, "3");
}

TEST_F(DotTest, DrawingNamesTheDotAndWritesItsCaption) {
  const Dot& dot = DrawnDot(100, 100, 4, "E");
  EXPECT_EQ(dot.Owner().Name(), "_Dot_E");
  EXPECT_EQ(dot.MyCaptionLabel->text, "E");
}

TEST_F(DotTest, TheDotAndItsCaptionAreSizedByTheAreaHeightAndTheCaptionKind) {
  struct Case {
    int areaWidth, areaHeight;
    Caption caption;
    int dotSize;
    float captionSize;  // the caption's height in pixels: scale x font size
  };
  // The dot is 0.075 of the area height, cut to a whole pixel. The caption is 0.6 of the uncut
  // size, or 0.65 for lower case: at height 610, 45.75 gives a dot of 45 but a caption of 45.75 *
  // 0.6 = 27.45.
  const Case cases[] = {
      {800, 600, Caption::Numbers, 45, 27.0f},
      {800, 600, Caption::LowerCase, 45, 29.25f},
      {800, 600, Caption::UpperCase, 45, 27.0f},
      {2000, 600, Caption::Numbers, 45, 27.0f},  // the width plays no part
      {800, 400, Caption::Numbers, 30, 18.0f},
      {800, 610, Caption::Numbers, 45, 27.45f},  // 45.75 pixels, cut to a whole pixel
      {1250, 750, Caption::LowerCase, 56, 36.5625f},
  };
  for (const Case& c : cases) {
    area->SetDimensions(c.areaWidth, c.areaHeight);
    Application::AppOptions->SetCaptionMode(c.caption);
    const Dot& dot = DrawnDot(625, 375);
    const std::string what = std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight) + " caption " +
                             std::to_string(static_cast<int>(c.caption));
    EXPECT_EQ(dot.MyWidget->width, c.dotSize) << what;
    EXPECT_EQ(dot.MyWidget->height, c.dotSize) << what;
    const Vector3 scale = dot.MyCaptionLabel->Owner().LocalScale();
    // The label keeps its font size and is scaled instead: 27 pixels at font size 64 is a scale of
    // 0.421875.
    EXPECT_NEAR(scale.x * FontSize, c.captionSize, 1e-3) << what;
    EXPECT_NEAR(scale.y * FontSize, c.captionSize, 1e-3) << what;
    EXPECT_EQ(scale.z, 1.0f) << what;
  }
}

TEST_F(DotTest, WithoutGameOptionsTheCaptionIsSizedAsNumbers) {
  Application::AppOptions.reset();
  const Dot& dot = DrawnDot(625, 375);
  EXPECT_NEAR(dot.MyCaptionLabel->Owner().LocalScale().x * FontSize, 27.0f, 1e-3);
}

TEST_F(DotTest, TheLineIsRedAndThinAtBothEnds) {
  const Dot& dot = DrawnDot(625, 375);
  const ui::LineRenderer& line = *dot.MyLineRenderer;
  ExpectColor(line.startColor, Red, "start");
  ExpectColor(line.endColor, Red, "end");
  EXPECT_FLOAT_EQ(line.startWidth, 0.06f);
  EXPECT_FLOAT_EQ(line.endWidth, 0.06f);
}

TEST_F(DotTest, OnlyTheFirstDotStartsAsTheTarget) {
  EXPECT_EQ(DrawnDot(100, 100, 0, "1").TouchStatus(), DotStatus::StatusTarget);
  EXPECT_EQ(DrawnDot(200, 100, 1, "2").TouchStatus(), DotStatus::StatusNone);
  EXPECT_EQ(DrawnDot(300, 100, 9, "10").TouchStatus(), DotStatus::StatusNone);
}

TEST_F(DotTest, EachStateShowsItsColour) {
  struct Case {
    DotStatus status;
    Color color;
  };
  // The last two values lie outside the named states; they are stored as given and shown in blue.
  // The dot has a delay of -1, so its target state stays blue as well.
  const Case cases[] = {
      {DotStatus::StatusNone, Blue},     {DotStatus::StatusTarget, Blue},   {DotStatus::StatusSource, Red},
      {DotStatus::StatusConnected, Red}, {static_cast<DotStatus>(7), Blue}, {static_cast<DotStatus>(-5), Blue},
  };
  Dot& dot = DrawnDot(625, 375);
  for (const Case& c : cases) {
    dot.SetTouchStatus(c.status);
    EXPECT_EQ(dot.TouchStatus(), c.status);
    ExpectColor(ColorOf(dot), c.color, "state " + std::to_string(static_cast<int>(c.status)));
  }
}

TEST_F(DotTest, ADotWithoutItsPictureStillChangesState) {
  Dot& dot = DrawnDot(625, 375);
  dot.MyWidget = nullptr;
  dot.SetTouchStatus(DotStatus::StatusSource);
  EXPECT_EQ(dot.TouchStatus(), DotStatus::StatusSource);
}

TEST_F(DotTest, TheSourceDotsLineIsDrawnJustBeneathTheDots) {
  Dot& dot = DrawnDot(625, 375);
  t.Step();
  dot.SetTouchStatus(DotStatus::StatusSource);
  // No frame runs between the change of state and this check, so the line's queue must already
  // read correctly when SetTouchStatus returns.
  EXPECT_EQ(dot.MyLineRenderer->RenderQueue(), dot.MyWidget->DrawCallRenderQueue() - 1);
}

TEST_F(DotTest, ATargetTurnsOrangeAfterItsDelayUnlessConnectedFirst) {
  struct Case {
    int delay;
    double connectAfter;  // seconds after becoming the target; negative: never
    double blueUntil;     // still blue this long after becoming the target
    bool turnsOrange;     // by 5 s after becoming the target
  };
  const Case cases[] = {
      {-1, -1, 5.0, false},                                          // no hint colour
      {3, -1, 2.9, true},   {1, -1, 0.9, true}, {0, -1, 0.0, true},  // at the next fixed step
      {3, 2.0, 2.0, false},
  };
  // Each case covers 5 seconds in total. With delay 3 and a connection at 2 s, the remaining 3 s
  // carry the clock past the moment the hint colour was due, which shows that leaving the target
  // state cancels it.
  for (const Case& c : cases) {
    const std::string what = "delay " + std::to_string(c.delay) + ", connect after " + std::to_string(c.connectAfter);
    Dot& dot = DrawnDot(100, 100, 0, "1", c.delay);
    ASSERT_EQ(dot.TouchStatus(), DotStatus::StatusTarget) << what;
    ExpectColor(ColorOf(dot), Blue, what);
    double elapsed = 0;
    if (c.connectAfter >= 0) {
      t.StepSeconds(c.connectAfter);
      elapsed = c.connectAfter;
      dot.SetTouchStatus(DotStatus::StatusSource);
    } else if (c.blueUntil > 0) {
      t.StepSeconds(c.blueUntil);
      elapsed = c.blueUntil;
      ExpectColor(ColorOf(dot), Blue, what + ": too early");
    }
    t.StepSeconds(5.0 - elapsed);
    if (c.turnsOrange) {
      ExpectColor(ColorOf(dot), Orange, what);
    } else {
      ExpectColor(ColorOf(dot), c.connectAfter >= 0 ? Red : Blue, what);
    }
  }
}

TEST_F(DotTest, ADelayOfThreeSecondsTurnsTheTargetOrangeAboutThreeSecondsLater) {
  Dot& dot = DrawnDot(100, 100, 1, "2", 3);
  t.StepSeconds(2.0);  // a later dot becomes the target when the one before is connected
  dot.SetTouchStatus(DotStatus::StatusTarget);
  // The dot was drawn 4.9 s ago but has been the target for only 2.9 s, so a delay counted from
  // drawing would already have turned it orange.
  t.StepSeconds(2.9);
  ExpectColor(ColorOf(dot), Blue, "2.9 s");
  t.StepSeconds(0.2);
  ExpectColor(ColorOf(dot), Orange, "3.1 s");
}

TEST_F(DotTest, ADelayOfZeroTurnsTheTargetOrangeAtTheNextFixedStep) {
  Dot& dot = DrawnDot(100, 100, 0, "1", 0);
  t.engine().Frame(0.01);  // not yet a fixed step
  ExpectColor(ColorOf(dot), Blue, "before the step");
  // The two frames add up to 0.021 s; the test relies on the first fixed step falling between 0.01
  // and 0.021 s.
  t.engine().Frame(0.011);
  ExpectColor(ColorOf(dot), Orange, "after the step");
}

TEST_F(DotTest, InitialisingForgetsTheDelayAndTheState) {
  Dot& dot = DrawnDot(100, 100, 0, "1", 3);
  dot.SetTouchStatus(DotStatus::StatusConnected);
  dot.InitWithModel(DotModel("10", "20", 5, "F"));
  EXPECT_EQ(dot.DelayBeforeTargetSetting(), -1);
  EXPECT_EQ(dot.TouchStatus(), DotStatus::StatusNone);
  ExpectColor(ColorOf(dot), Blue, "after init");
  // Guards the two reads below, which need the optional to hold a model.
  ASSERT_TRUE(dot.DotModel.has_value());
  EXPECT_EQ(dot.DotModel->Caption, "F");
  EXPECT_EQ(dot.DotModel->Index, 5);
  EXPECT_EQ(dot.MyLineRenderer.Get(), dot.Owner().GetComponent<ui::LineRenderer>());
}

TEST_F(DotTest, TheLineRunsFromTheDotsCentreToTheNextDot) {
  Dot& from = DrawnDot(100, 700, 0, "1");
  const Dot& to = DrawnDot(1200, 50, 1, "2");
  from.DrawLineToNextDot(to);
  EXPECT_EQ(from.MyLineRenderer->GetPosition(0), Vector3(0, 0, 1));
  // The dots lie at (-336, -260) and (368, 260), so the stored end point is (704, 520), relative
  // to the first dot.
  const Vector3 end = LinePoint(from, 1);
  EXPECT_NEAR(end.x, Local(to).x, 1e-3);
  EXPECT_NEAR(end.y, Local(to).y, 1e-3);
  EXPECT_EQ(end.z, 1.0f);
  // In the world too: the line ends where the next dot is.
  const auto world = from.MyLineRenderer->WorldPositions();
  ASSERT_EQ(world.size(), 2u);
  EXPECT_NEAR(world[0].x, from.Owner().Position().x, 1e-3);
  EXPECT_NEAR(world[1].x, to.Owner().Position().x, 1e-3);
  EXPECT_NEAR(world[1].y, to.Owner().Position().y, 1e-3);
}

TEST_F(DotTest, TheLineFollowsAPointGivenInTheDotsParentCoordinates) {
  Dot& dot = DrawnDot(625, 375, 0, "1");  // at the area's centre
  dot.DrawLineToPoint(Vector3(-120, 80, 7));
  EXPECT_EQ(dot.MyLineRenderer->GetPosition(0), Vector3(0, 0, 1));
  // The depth of the given point is dropped: 7 goes in and the line's own depth of 1 comes out.
  EXPECT_EQ(LinePoint(dot, 1), Vector3(-120, 80, 1));

  Dot& corner = DrawnDot(0, 0, 1, "2");  // at (-400, 300)
  corner.DrawLineToPoint(Vector3(-120, 80, 0));
  // The point is stored relative to the dot: -120 + 400 = 280 and 80 - 300 = -220.
  EXPECT_EQ(corner.MyLineRenderer->GetPosition(1), Vector3(280, -220, 1));
}

TEST_F(DotTest, CancellingTheLinePutsBothEndsAtTheDotsCentre) {
  Dot& from = DrawnDot(100, 700, 0, "1");
  const Dot& to = DrawnDot(1200, 50, 1, "2");
  from.DrawLineToNextDot(to);
  from.CancelAllLinesFromLineRenderer();
  // Cancelling keeps both points rather than emptying the line, so a later draw can still set them
  // by index. Their depth goes to 0, not to the 1 of a drawn line.
  ASSERT_EQ(from.MyLineRenderer->PositionCount(), 2);
  EXPECT_EQ(from.MyLineRenderer->GetPosition(0), Vector3::Zero());
  EXPECT_EQ(from.MyLineRenderer->GetPosition(1), Vector3::Zero());
}

TEST_F(DotTest, ADotWithoutALineStillDrawsAndIgnoresLineRequests) {
  Dot& dot = MakeDot(DotModel("625", "375", 0, "1"), false);
  dot.Draw(*picture);
  EXPECT_EQ(dot.MyLineRenderer.Get(), nullptr);
  dot.DrawLineToPoint(Vector3(10, 10, 0));
  dot.CancelAllLinesFromLineRenderer();
  dot.SetTouchStatus(DotStatus::StatusSource);
  EXPECT_EQ(dot.TouchStatus(), DotStatus::StatusSource);
  EXPECT_EQ(dot.MyWidget->width, 45);
}

TEST_F(DotTest, APictureWithoutAnAreaAboveItIsReported) {
  auto* loose = t.CreateObject("Loose picture")->AddComponent<ui::UITexture>();
  Dot& dot = MakeDot(DotModel("625", "375", 0, "1"));
  dot.Draw(*loose);
  // Index 0 would have made this dot the target, so the state checked next shows that Draw gave up
  // before that step.
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Dot - Draw: the picture has no puzzle area widget above it"));
  EXPECT_EQ(dot.TouchStatus(), DotStatus::StatusNone);
}

}  // namespace
}  // namespace dots
