/*
 * Pins down when component hooks run, and in which order, from creation through frames to
 * teardown. Recorders append "tag.Hook" entries to a shared journal, which the tests compare as a
 * whole, so an extra, missing or misplaced call fails them. Awake, OnEnable and OnDisable run
 * inside the call that causes them, Start waits for a frame, and OnDestroy waits for the end of
 * one or for the engine's teardown. Several tests clear the journal first to look at a single
 * phase.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Ref.h"
#include "support/HookRecorder.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using dots::testing::HookRecorder;
using dots::testing::TestEngine;
using ::testing::ElementsAre;

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
  // 0.02 s frames: exactly one fixed step per frame.
  TestEngine t{0.02};

  // On an active object Awake and OnEnable are already in the journal when this returns, so
  // callbacks set on the recorder afterwards can only affect later hooks.
  HookRecorder* Add(SceneObject* object, const std::string& tag) {
    return object->AddComponent<HookRecorder>(journal, tag);
  }
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInEngineOrder) {
  SceneObject* object = t.CreateObject();
  Add(object, "a");
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
  journal.clear();
  t.Step();
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  SceneObject* parent = t.CreateObject("parent");
  parent->SetActive(false);
  SceneObject* child = t.CreateObject("child", parent);
  HookRecorder* recorder = Add(child, "c");
  t.Step();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The object's own flag is untouched by the parent; only the state in the hierarchy turns false.
  EXPECT_TRUE(child->ActiveSelf());

  parent->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
  parent->SetActive(false);
  // Toggling before the first frame repeats OnDisable and OnEnable but not Awake, and Start still
  // runs just once, in the step that follows.
  parent->SetActive(true);
  t.Step();
  EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.FixedUpdate",
                                   "c.Update", "c.LateUpdate"));
  EXPECT_EQ(recorder->updates, 1);
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButGetsNoFrameHooks) {
  SceneObject* object = t.CreateObject();
  HookRecorder* recorder = Add(object, "a");
  recorder->SetEnabled(false);
  t.Step(3);
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
  journal.clear();
  // Start was held back for the three disabled frames and comes with the first enabled one, after
  // a second OnEnable.
  recorder->SetEnabled(true);
  t.Step();
  EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  SceneObject* object = t.CreateObject();
  HookRecorder* first = Add(object, "a");
  HookRecorder* added = nullptr;
  first->onUpdate = [&] {
    // The check keeps later updates from adding another component.
    if (added == nullptr) added = Add(object, "b");
  };
  t.Step();
  // The new component wakes in the middle of a's Update but is left out of the rest of this frame,
  // so it has no LateUpdate before its Start.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "b.Awake",
                                   "b.OnEnable", "a.LateUpdate"));
  journal.clear();
  t.Step();
  EXPECT_THAT(journal, ElementsAre("b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                   "b.LateUpdate"));
}

TEST_F(LifecycleTest, ParentBeforeChildrenWhenActivating) {
  SceneObject* root = t.CreateObject("root");
  root->SetActive(false);
  Add(t.CreateObject("child", root), "child");
  // The child's recorder was added first, so the expected order can only come from the hierarchy
  // and not from the order of creation.
  Add(root, "root");
  root->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(LifecycleTest, DestroyDetachesAtOnceAndFreesAtEndOfFrame) {
  SceneObject* parent = t.CreateObject("parent");
  SceneObject* child = t.CreateObject("child", parent);
  HookRecorder* recorder = Add(child, "c");
  Ref<SceneObject> childRef = child;
  Ref<HookRecorder> recorderRef = recorder;
  t.Step();
  journal.clear();

  HookRecorder* destroyer = Add(t.CreateObject("destroyer"), "d");
  // This silences the update hooks only; Start is still written, which is why d.Start appears
  // below.
  destroyer->recordFrameHooks = false;
  std::vector<std::string> seenDuringFrame;
  destroyer->onUpdate = [&] {
    // The raw child pointer may be used only while its ref is alive.
    if (!childRef) return;
    Object::Destroy(child);
    seenDuringFrame.push_back("count=" + std::to_string(parent->ChildCount()));
    seenDuringFrame.push_back(childRef ? "ref-alive" : "ref-null");
    seenDuringFrame.push_back(parent->GetComponentInChildren<HookRecorder>() ? "found" : "not-found");
    // Reading the last entry right after Destroy shows that OnDisable ran inside that call. The
    // child's own Update had already run this frame, but its LateUpdate no longer comes.
    seenDuringFrame.push_back("last=" + journal.back());
  };
  journal.clear();
  t.Step();
  EXPECT_THAT(seenDuringFrame, ElementsAre("count=0", "ref-null", "not-found", "last=c.OnDisable"));
  EXPECT_FALSE(recorderRef);
  // OnDisable when it leaves the scene, no frame hooks after that, OnDestroy
  // at the end of the frame.
  EXPECT_THAT(journal, ElementsAre("d.Start", "c.FixedUpdate", "c.Update", "c.OnDisable", "c.OnDestroy"));
}

TEST_F(LifecycleTest, ObjectDestroyedFromItsOwnOnDisableWhileDeactivatingDisablesEverythingInIt) {
  SceneObject* page = t.CreateObject("page");
  SceneObject* popup = t.CreateObject("popup", page);
  SceneObject* button = t.CreateObject("button", popup);
  // Destroys the popup while the page's deactivation is still walking through it, so two
  // operations want to disable the same components.
  Add(popup, "first")->onDisable = [&] { Object::Destroy(popup); };
  HookRecorder* second = Add(popup, "second");
  HookRecorder* inner = Add(button, "inner");
  t.Step();
  const int secondUpdates = second->updates;
  const int innerUpdates = inner->updates;
  journal.clear();

  page->SetActive(false);  // hiding the page closes the popup, which destroys itself
  // Each component is disabled exactly once, whichever operation gets to it, and OnDestroy does
  // not run yet.
  EXPECT_THAT(journal, ElementsAre("first.OnDisable", "second.OnDisable", "inner.OnDisable"));
  // The counters have to be read before the next step, which frees these components.
  EXPECT_EQ(second->updates, secondUpdates);
  EXPECT_EQ(inner->updates, innerUpdates);
  journal.clear();
  t.Step(3);  // the freed components must not be called again
  EXPECT_THAT(journal, ElementsAre("first.OnDestroy", "second.OnDestroy", "inner.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingTwiceOrNullIsHarmless) {
  SceneObject* object = t.CreateObject();
  Add(object, "a");
  Object::Destroy(object);
  Object::Destroy(object);
  Object::Destroy(nullptr);
  t.Step();
  // The second Destroy adds no second OnDisable or OnDestroy. There is no Start either, as the
  // object was gone before its first frame.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectAlive) {
  SceneObject* object = t.CreateObject();
  HookRecorder* a = Add(object, "a");
  Add(object, "b");
  t.Step();
  journal.clear();
  Object::Destroy(a);
  // The component leaves the count at once, although its OnDestroy only comes after b's
  // LateUpdate.
  EXPECT_EQ(object->ComponentCount(), 1);
  t.Step();
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "b.FixedUpdate", "b.Update", "b.LateUpdate", "a.OnDestroy"));
  EXPECT_TRUE(object->IsAlive());
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
  SceneObject* object = t.CreateObject();
  object->SetActive(false);
  Add(object, "a");
  // OnDestroy is the counterpart of Awake, which an inactive object's component never received.
  Object::Destroy(object);
  t.Step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, HooksMayDestroyAndCreateDuringTeardownOfOthers) {
  SceneObject* a = t.CreateObject("a");
  SceneObject* b = t.CreateObject("b");
  HookRecorder* ra = Add(a, "a");
  Add(b, "b");
  // Runs during the end-of-frame cleanup, so it adds to the set of destroyed objects and to the
  // scene while the engine is working through them.
  ra->onDestroy = [&] {
    Object::Destroy(b);
    Add(t.CreateObject("late"), "late");
  };
  Object::Destroy(a);
  t.Step();
  // Object b lives through a full frame first. The cleanup that began with a then also finishes b
  // in the same step, while the late object wakes but has to wait for another frame to start.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.OnDisable", "b.Start",
                                   "b.FixedUpdate", "b.Update", "b.LateUpdate", "a.OnDestroy", "b.OnDisable",
                                   "late.Awake", "late.OnEnable", "b.OnDestroy"));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
  SceneObject* object = t.CreateObject("Faulty");
  HookRecorder* faulty = Add(object, "f");
  faulty->recordFrameHooks = false;
  faulty->onUpdate = [] { throw std::runtime_error("boom"); };
  HookRecorder* healthy = Add(t.CreateObject(), "h");
  healthy->recordFrameHooks = false;
  t.Step(2);
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Update of \"Faulty\": boom"));
  // A count of 2 shows that the component was called again in the second frame and not switched
  // off after its first exception.
  EXPECT_EQ(faulty->updates, 2);
  EXPECT_EQ(healthy->updates, 2);
}

TEST_F(LifecycleTest, FocusPauseAndRenderReachLiveComponents) {
  SceneObject* object = t.CreateObject();
  Add(object, "a");
  HookRecorder* off = Add(object, "off");
  off->SetEnabled(false);
  journal.clear();
  t.engine().NotifyFocus(false);
  t.engine().NotifyPause(true);
  // These notifications are delivered directly, without a frame step, and pass over the disabled
  // component.
  t.engine().ReportRendered(*object);
  EXPECT_THAT(journal, ElementsAre("a.Unfocus", "a.Pause", "a.AfterRender"));
}

TEST_F(LifecycleTest, FixedStepsCatchUpWithFrameTime) {
  SceneObject* object = t.CreateObject();
  HookRecorder* recorder = Add(object, "a");
  recorder->recordFrameHooks = false;
  t.SetFrameDelta(0.05);
  t.Step(4);  // 0.2 s of game time: ten 0.02 s steps
  // A 0.05 s frame is not a whole number of steps, so the remainder carries over: two steps leave
  // 0.01 s, and the next frame then has enough for three.
  EXPECT_EQ(recorder->fixedUpdates, 10);
  EXPECT_EQ(recorder->updates, 4);
  // A stall advances game time by at most the cap.
  t.SetFrameDelta(5.0);
  t.Step();
  // Five more steps make 0.1 s of game time out of a 5 s frame.
  EXPECT_EQ(recorder->fixedUpdates, 15);
}

TEST(EngineTeardown, DisablesAndDestroysEverythingAndResetsClassState) {
  static int resets = 0;
  static bool registered = false;
  // The registered reset outlives this test, so running the test again in one process must not add
  // it twice. The counter is static for the same reason, and the lambda can use it without a
  // capture.
  if (!registered) {
    Engine::AddClassReset([] { ++resets; });
    registered = true;
  }
  std::vector<std::string> journal;
  // Engines torn down by other tests may also have raised the counter, so only the difference is
  // compared.
  const int before = resets;
  {
    // The inner scope ends the engine before the checks, while the journal outside it is still
    // there to receive the teardown hooks.
    TestEngine t;
    t.CreateObject()->AddComponent<HookRecorder>(journal, "a");
    t.Step();
  }
  EXPECT_EQ(journal.back(), "a.OnDestroy");
  EXPECT_EQ(journal[journal.size() - 2], "a.OnDisable");
  EXPECT_EQ(resets, before + 1);
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

}  // namespace
}  // namespace dots::platform
