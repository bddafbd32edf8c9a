/*
 * Plays the drag, tap and swipe hand hints frame by frame and checks where the hand and its object
 * are, which animator state is current and which callbacks have fired. A hint is made from a
 * template, given its path by Init and started by Play; the drag's move begins once the hand has
 * pressed. Moves run as Storyboards on the hint's object, while the position is read from its
 * parent, the holder. Time passes only when a test steps the engine, so checks straight after Play
 * or Stop see their immediate effect. The last tests cover the factory that picks a template by
 * kind, and damaged animation files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/Storyboard.h"
#include "hints/AnimatorAssets.h"
#include "hints/DragHandHint.h"
#include "hints/HandHintFactory.h"
#include "hints/SwipeHandHint.h"
#include "hints/TapHandHint.h"
#include "platform/ui/UIAtlas.h"
#include "scene/HandHintTemplate.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::TimeSpan;
using platform::Vector2;
using platform::Vector3;

// The game's hand (its real clips) at 60 frames a second, and an object for it to carry.
class HandHintTest : public ::testing::Test {
 protected:
  // The root is set first because the atlas and the hand's clips are named relative to it.
  HandHintTest() {
    engine.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    atlas = ui::UIAtlas::Load("UI/Game");
    carried = engine.CreateObject("Line End");
  }

  // The template's root is the holder and the hint sits on a child of it, hence the search through
  // the children. With a parent given, the holder is attached before Init and Play, so local
  // positions are measured from that parent.
  template <class Hint>
  Hint* Make(const platform::Template& holderTemplate, SceneObject* parent = nullptr) {
    SceneObject* holder = holderTemplate.Instantiate();
    if (parent != nullptr) holder->SetParent(parent, false);
    return holder->GetComponentInChildren<Hint>();
  }

  // The callbacks only count. The counts are not reset between plays, so a test that plays twice
  // waits for pressed to reach 2.
  DragHandHint* MakeDrag() {
    DragHandHint* hint = Make<DragHandHint>(HandHintTemplate::MakeDrag(atlas));
    hint->SetOnpressed([this] { ++pressed; });
    hint->SetUnpressed([this] { ++unpressed; });
    hint->SetStopped([this] { ++stopped; });
    return hint;
  }

  static Vector3 HolderAt(const HandHintBase& hint) { return hint.Owner().Parent()->Position(); }
  // Counts the Storyboards still on the hint's object. It must fall to 0 after an end or a stop,
  // and stay at 1 when a second play replaces the first.
  static int LiveMoves(const HandHintBase& hint) {
    return static_cast<int>(hint.Owner().GetComponents<Storyboard>().size());
  }

  testing::TestEngine engine;
  std::shared_ptr<ui::UIAtlas> atlas;
  SceneObject* carried;
  int pressed = 0;
  int unpressed = 0;
  int stopped = 0;
};

TEST_F(HandHintTest, TheDragCarriesTheObjectToTheTargetAndBringsItBackWhileTheHandLetsGo) {
  DragHandHint* hint = MakeDrag();
  // The longer Init takes, after the carried object, whether to bring it back and how long that
  // takes, and last whether positions are local. The shorter one used below goes from the object
  // straight to the local flag and brings nothing back.
  hint->Init({0, 0}, {100, 0}, TimeSpan::FromSeconds(1.8), carried, true, TimeSpan::FromSeconds(1), false);
  hint->Play();
  EXPECT_TRUE(hint->IsAnimating());
  ASSERT_TRUE(engine.StepUntil([&] { return pressed == 1; }, 120));
  // The 1.8 seconds run from the press, not from Play, because the hand first has to press. The
  // tolerance of 0.05 is three frames at 60 a second.
  const double pressedAt = engine.engine().GetTime().TimeSinceStartAsDouble();
  EXPECT_EQ(LiveMoves(*hint), 1);

  ASSERT_TRUE(engine.StepUntil([&] { return HolderAt(*hint).x >= 100.0f; }, 200));
  EXPECT_NEAR(engine.engine().GetTime().TimeSinceStartAsDouble() - pressedAt, 1.8, 0.05);
  EXPECT_FLOAT_EQ(carried->Position().x, 100.0f);  // together with the hand

  const double arrivedAt = engine.engine().GetTime().TimeSinceStartAsDouble();
  ASSERT_TRUE(engine.StepUntil([&] { return carried->Position().x <= 0.0f; }, 120));
  EXPECT_NEAR(engine.engine().GetTime().TimeSinceStartAsDouble() - arrivedAt, 1.0, 0.05);
  // Only the object travels back. The hand has let go by then, which the single unpress confirms.
  EXPECT_FLOAT_EQ(HolderAt(*hint).x, 100.0f);  // the hand stays at the target
  EXPECT_EQ(unpressed, 1);

  ASSERT_TRUE(engine.StepUntil([&] { return !hint->IsAnimating(); }, 120));
  // One more frame is stepped before the state and the moves are read.
  engine.Step();
  EXPECT_EQ(hint->Animator->CurrentStateName(), "Idle");
  // Reaching the end by itself does not count as being stopped; that callback is for Stop and for
  // deactivation.
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(LiveMoves(*hint), 0);
}

TEST_F(HandHintTest, StopDuringTheDragLeavesTheObjectWhereItIs) {
  DragHandHint* hint = MakeDrag();
  hint->Init({0, 0}, {100, 0}, TimeSpan::FromSeconds(1.8), carried, true, TimeSpan::FromSeconds(1), false);
  hint->Play();
  // Past 40 of 100, the object is under way with much of its path left, so a move that survived
  // Stop would show.
  ASSERT_TRUE(engine.StepUntil([&] { return carried->Position().x > 40.0f; }, 200));
  hint->Stop();
  const Vector3 objectAt = carried->Position();
  const Vector3 handAt = HolderAt(*hint);
  // Longer than the whole 1.8 second drag, so nothing left running could still be waiting to act.
  engine.StepSeconds(2.0);
  EXPECT_EQ(carried->Position(), objectAt);
  EXPECT_EQ(HolderAt(*hint), handAt);
  EXPECT_EQ(hint->Animator->CurrentStateName(), "Idle");
  // A trigger left set could start a press or a release later, after the hint was stopped.
  EXPECT_FALSE(hint->Animator->IsTriggerSet("Press"));
  EXPECT_FALSE(hint->Animator->IsTriggerSet("Unpress"));
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(unpressed, 0);
  EXPECT_FALSE(hint->IsAnimating());
  EXPECT_EQ(LiveMoves(*hint), 0);
}

TEST_F(HandHintTest, ASecondPlayRunsOneMoveFromTheStartAgain) {
  DragHandHint* hint = MakeDrag();
  hint->Init({0, 0}, {100, 0}, TimeSpan::FromSeconds(1.8), carried, false);
  hint->Play();
  ASSERT_TRUE(engine.StepUntil([&] { return carried->Position().x > 50.0f; }, 200));
  hint->Play();
  // Play puts the holder back at the start at once, before any frame is stepped.
  EXPECT_EQ(HolderAt(*hint).x, 0.0f);
  ASSERT_TRUE(engine.StepUntil([&] { return pressed == 2; }, 120));
  engine.Step();
  EXPECT_EQ(LiveMoves(*hint), 1);
  // At an even pace 100 units in 1.8 seconds is about 0.9 a frame, so one step after the press the
  // object is still near 0. The earlier move would have held it beyond 50.
  EXPECT_LT(carried->Position().x, 5.0f);  // the earlier move no longer pushes it
}

TEST_F(HandHintTest, LocalPositionsPlaceTheHolderInItsParent) {
  SceneObject* page = engine.CreateObject("Page");
  page->SetPosition(Vector3(300, 200, 0));
  for (const bool local : {true, false}) {
    SCOPED_TRACE(local ? "local" : "world");
    auto* hint = Make<DragHandHint>(HandHintTemplate::MakeDrag(atlas), page);
    hint->Init({10, 20}, {60, 20}, TimeSpan::FromSeconds(1), nullptr, local);
    // Set after Init and still counted, so the offset is read at Play.
    hint->AttachPointOffset = Vector2(5, -5);
    hint->Play();
    // Local: the page's (300, 200) plus the start (10, 20) plus the offset (5, -5) gives (315,
    // 215). World: the page is left out, which gives (15, 15).
    const Vector3 expected = local ? Vector3(315, 215, 0) : Vector3(15, 15, 0);
    EXPECT_EQ(HolderAt(*hint), expected);
  }
}

TEST_F(HandHintTest, TheTargetIsReadAtPlayAndItsLaterMovesAreNotFollowed) {
  DragHandHint* hint = MakeDrag();
  SceneObject* dot = engine.CreateObject("Dot");
  dot->SetPosition(Vector3(100, 50, 0));
  // The end point (999, 999) is a decoy: TargetObject, when set, takes its place.
  hint->Init({0, 0}, {999, 999}, TimeSpan::FromSeconds(0.5), carried, false);
  hint->TargetObject = dot;
  hint->Play();
  dot->SetPosition(Vector3(400, 400, 0));
  // The release marks the arrival, so both positions are read when the drag is over. They match
  // where the dot was at Play, not where it went afterwards.
  ASSERT_TRUE(engine.StepUntil([&] { return unpressed == 1; }, 300));
  EXPECT_EQ(HolderAt(*hint), Vector3(100, 50, 0));
  EXPECT_EQ(carried->Position(), Vector3(100, 50, 0));
}

TEST_F(HandHintTest, DeactivatingTheHintsObjectStopsIt) {
  DragHandHint* hint = MakeDrag();
  hint->Init({0, 0}, {100, 0}, TimeSpan::FromSeconds(1.8), carried, false);
  hint->Play();
  engine.StepSeconds(1.0);
  // Works as Stop does, and at once: no frame is stepped before the checks, and the stopped
  // callback fires once.
  hint->Owner().SetActive(false);
  EXPECT_FALSE(hint->IsAnimating());
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(LiveMoves(*hint), 0);
}

TEST_F(HandHintTest, TheTapHandAppearsGlidesToTheTargetAndTaps) {
  auto* hint = Make<TapHandHint>(HandHintTemplate::MakeTap(atlas));
  hint->Init({0, 0}, {200, 100}, TimeSpan::FromSeconds(0.5), false);
  hint->Play();
  EXPECT_EQ(hint->Animator->CurrentStateName(), "hand_Appears");
  // The tap state comes only after the glide, so the holder must already be at the target. The
  // hint still counts as animating until the tap itself is over.
  ASSERT_TRUE(engine.StepUntil([&] { return hint->Animator->CurrentStateName() == "hand_Taps"; }, 120));
  EXPECT_EQ(HolderAt(*hint), Vector3(200, 100, 0));
  EXPECT_TRUE(hint->IsAnimating());
  ASSERT_TRUE(engine.StepUntil([&] { return !hint->IsAnimating(); }, 120));
  EXPECT_EQ(hint->Animator->CurrentStateName(), "hand_Idle");

  hint->Play();
  // Stops the second play partway, to show that an unfinished glide is removed too and the hand
  // returns to idle without tapping.
  engine.StepSeconds(0.6);  // gliding
  hint->Stop();
  EXPECT_EQ(hint->Animator->CurrentStateName(), "hand_Idle");
  EXPECT_EQ(LiveMoves(*hint), 0);
}

TEST_F(HandHintTest, TheSwipeTurnsOrMirrorsTheHandForItsDirection) {
  struct Case {
    SwipeDirection direction;
    float scaleX;
    Vector2 swept;  // where the clip's left-to-right motion goes on screen
  };
  const Case cases[] = {{SwipeDirection::LeftToRight, 1, {1, 0}},
                        {SwipeDirection::RightToLeft, -1, {-1, 0}},
                        {SwipeDirection::BottomToTop, 1, {0, 1}},
                        {SwipeDirection::TopToBottom, 1, {0, -1}}};
  // One hint serves all four directions, so the mirroring for RightToLeft must be undone before
  // the next case, which expects a scale of 1 again.
  auto* hint = Make<SwipeHandHint>(HandHintTemplate::MakeSwipe(atlas));
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    hint->Init({30, 40}, c.direction, false);
    hint->Play();
    EXPECT_FLOAT_EQ(hint->Owner().LocalScale().x, c.scaleX);
    const SceneObject& self = hint->Owner();
    // Subtracting the transformed origin cancels the position and leaves the direction in which
    // the clip's x axis points. A half turn would give (-1, 0) just as mirroring does, which is
    // why the scale is checked as well.
    const Vector3 swept = self.TransformPoint(Vector3(1, 0, 0)) - self.TransformPoint(Vector3());
    EXPECT_NEAR(swept.x, c.swept.x, 1e-4f);
    EXPECT_NEAR(swept.y, c.swept.y, 1e-4f);
    EXPECT_EQ(HolderAt(*hint), Vector3(30, 40, 0));
    ASSERT_TRUE(engine.StepUntil([&] { return !hint->IsAnimating(); }, 200));
    EXPECT_EQ(hint->Animator->CurrentStateName(), "Idle");
  }
}

TEST_F(HandHintTest, TheFactoryMakesTheKindAskedForUnderItsObject) {
  auto* factory = engine.CreateObject("Hints")->AddComponent<HandHintFactory>();
  // The factory's object is scaled so that a holder compensating for its parent would be noticed:
  // its local scale must stay 1 and its local position 0.
  factory->Owner().SetLocalScale(Vector3(2, 2, 2));
  factory->HintsTemplates = {HandHintFactory::HintTemplate::Of<TapHandHint>(HandHintTemplate::MakeTap(atlas)),
                             HandHintFactory::HintTemplate::Of<DragHandHint>(HandHintTemplate::MakeDrag(atlas))};
  DragHandHint* drag = factory->CreateHint<DragHandHint>();
  ASSERT_NE(drag, nullptr);
  SceneObject* holder = drag->Owner().Parent();
  EXPECT_EQ(holder->Parent(), &factory->Owner());
  EXPECT_EQ(holder->LocalScale(), Vector3::One());
  EXPECT_EQ(holder->LocalPosition(), Vector3());

  // The list has tap and drag only, so a swipe gives null and an error instead of another kind of
  // hint.
  EXPECT_EQ(factory->CreateHint<SwipeHandHint>(), nullptr);
  EXPECT_TRUE(engine.HasLog(LogLevel::Error, "no template makes the kind of hint asked for"));
  // A template listed for a kind it does not make gives none, and leaves nothing behind.
  factory->HintsTemplates = {HandHintFactory::HintTemplate::Of<SwipeHandHint>(HandHintTemplate::MakeTap(atlas))};
  EXPECT_EQ(factory->CreateHint<SwipeHandHint>(), nullptr);
  EXPECT_TRUE(engine.HasLog(LogLevel::Error, "holds no hint of the kind it is listed for"));
  // A frame is stepped before counting so that a discarded holder has time to go. The one child
  // left is the drag's holder from above.
  engine.Step();
  EXPECT_EQ(factory->Owner().ChildCount(), 1);
}

TEST_F(HandHintTest, DamagedAnimationFilesAreReportedOnceAndTheHandStillWorks) {
  testing::TempFolder folder;
  folder.Write("Broken.json", "{\"length\": 1, \"curves\": [");
  // The brackets balance, so this is well-formed JSON; only its depth of 200 makes it
  // unacceptable.
  folder.Write("Deep.json", std::string(200, '[') + std::string(200, ']'));
  folder.Write("Controller.json",
               R"({"states": [{"name": "Idle", "clip": "Broken"}, {"name": "Press", "clip": "Missing"}],
                   "transitions": [{"to": "Press", "trigger": "Press"}]})");
  // From here the real clips are out of reach. The atlas was loaded in the constructor and does
  // not need the old root.
  engine.engine().GetResources().SetRoot(folder.Path());
  EXPECT_EQ(AnimatorAssets::LoadClip("Broken"), nullptr);
  EXPECT_TRUE(engine.HasLog(LogLevel::Error, "Animation clip \"Broken\": not valid JSON"));
  EXPECT_EQ(AnimatorAssets::LoadClip("Deep"), nullptr);
  EXPECT_TRUE(engine.HasLog(LogLevel::Error, "nested deeper than"));

  const int errors = engine.Log().Count(LogLevel::Error);
  const auto controller = AnimatorAssets::LoadController("Controller");
  ASSERT_NE(controller, nullptr);  // its states stay, without clips
  // Two more errors, matching the controller's two states: one names the broken clip, the other a
  // clip that has no file.
  EXPECT_EQ(engine.Log().Count(LogLevel::Error), errors + 2);
  EXPECT_TRUE(engine.HasLog(LogLevel::Error, "Animation clip \"Missing\": not found"));

  SceneObject* hintObject = SceneObject::Create("Hint", engine.CreateObject("Holder"));
  // Built by hand because the templates come with the real animations. The animator is added and
  // given its controller before the hint that drives it.
  hintObject->AddComponent<platform::Animator>()->SetController(controller);
  auto* hint = hintObject->AddComponent<DragHandHint>();
  hint->Init({0, 0}, {100, 0}, TimeSpan::FromSeconds(1), carried, false);
  hint->Play();
  engine.StepSeconds(1.0);
  // Triggers still switch states without clips. This controller has no transition out of Press, so
  // the hand stays there until Stop, which returns it to Idle although no transition leads there.
  EXPECT_EQ(hint->Animator->CurrentStateName(), "Press");
  hint->Stop();
  EXPECT_EQ(hint->Animator->CurrentStateName(), "Idle");
  EXPECT_FALSE(hint->IsAnimating());
}

}  // namespace
}  // namespace dots
