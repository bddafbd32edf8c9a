/*
 * Steps an engine in 0.1 second frames and checks when coroutine routines start, resume, stop and
 * fail. The routines append to the fixture's log, mostly stamped with the frame number, so one
 * comparison covers both order and timing. StartRoutine runs a body up to its first wait before it
 * returns; later progress comes from Step. Where routines are stopped, abandoned or throw, the
 * engine's routine count must also drop back to zero.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Routine.h"
#include "support/HookRecorder.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using dots::testing::TestEngine;
using ::testing::ElementsAre;

// A component with nothing of its own: routines need an owner.
class Host : public Component {};

// Members are built in the order declared, so the engine has to come before the object and
// component made from it. The object and component are plain pointers that the fixture does not
// delete.
class RoutineTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
  TestEngine t{0.1};
  SceneObject* object = t.CreateObject("Host");
  Host* host = object->AddComponent<Host>();

  std::string Stamp(const std::string& what) { return what + "@" + std::to_string(t.engine().GetTime().FrameCount()); }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesByWaitKind) {
  // The lambda is kept in a named local because the coroutine reads its captures through the
  // closure, which must still exist at each resume.
  auto routine = [this]() -> Routine {
    log.push_back(Stamp("start"));
    co_await NextFrame();
    log.push_back(Stamp("next"));
    co_await WaitForSeconds(0.25);  // from t=0.1: due at 0.35, so frame 4 (t=0.4)
    log.push_back(Stamp("seconds"));
    co_await WaitForEndOfFrame();
    log.push_back(Stamp("end-of-frame"));
    // Asked for during the end of frame 4, so it must not be met by that same end of frame; it
    // resumes in frame 5.
    co_await WaitForEndOfFrame();
    log.push_back(Stamp("end-of-next-frame"));
  };
  host->StartRoutine(routine());
  EXPECT_THAT(log, ElementsAre("start@0"));
  t.Step(6);
  EXPECT_THAT(log, ElementsAre("start@0", "next@1", "seconds@4", "end-of-frame@4", "end-of-next-frame@5"));
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsAFrame) {
  auto routine = [this]() -> Routine {
    while (true) {
      log.push_back(Stamp("tick"));
      // A zero delay that did not suspend would make this loop spin forever inside StartRoutine.
      co_await WaitForSeconds(0);
    }
  };
  host->StartRoutine(routine());
  t.Step(2);
  EXPECT_THAT(log, ElementsAre("tick@0", "tick@1", "tick@2"));
}

TEST_F(RoutineTest, ConditionIsCheckedAtOnceThenEveryFrame) {
  int counter = 0;
  auto routine = [&]() -> Routine {
    co_await WaitUntil([] { return true; });
    log.push_back(Stamp("immediate"));
    // The counter is 1 when the wait begins in frame 0, 2 in frame 1 and 3 in frame 2, where the
    // routine goes on.
    co_await WaitUntil([&] { return ++counter >= 3; });
    log.push_back(Stamp("condition"));
  };
  host->StartRoutine(routine());
  t.Step(5);
  EXPECT_THAT(log, ElementsAre("immediate@0", "condition@2"));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItFirst) {
  auto inner = [this](std::string name) -> Routine {
    log.push_back(Stamp(name + "-begin"));
    co_await NextFrame();
    log.push_back(Stamp(name + "-end"));
  };
  auto outer = [&]() -> Routine {
    // The outer routine goes on in the frame in which the inner one ends, hence a-end and b-begin
    // both in frame 1.
    co_await inner("a");
    co_await inner("b");
    log.push_back(Stamp("outer-done"));
  };
  RoutineHandle handle = host->StartRoutine(outer());
  t.Step(3);
  EXPECT_THAT(log, ElementsAre("a-begin@0", "a-end@1", "b-begin@1", "b-end@2", "outer-done@2"));
  EXPECT_FALSE(host->IsRoutineRunning(handle));
}

TEST_F(RoutineTest, StoppedByHandleOrFromInside) {
  // The name is passed by value so that it lives in the coroutine frame; a reference to the
  // caller's temporary string would dangle at the next resume.
  auto forever = [this](std::string name) -> Routine {
    while (true) {
      log.push_back(Stamp(name));
      co_await NextFrame();
    }
  };
  RoutineHandle a = host->StartRoutine(forever("a"));
  RoutineHandle self;
  auto selfStopping = [&]() -> Routine {
    // This wait lets StartRoutine return and fill in the handle before the next line uses it.
    co_await NextFrame();
    host->StopRoutine(self);
    log.push_back(Stamp("after-stop"));  // runs on to its next wait
    co_await NextFrame();
    log.push_back(Stamp("never"));
  };
  self = host->StartRoutine(selfStopping());
  t.Step();
  host->StopRoutine(a);
  t.Step(2);
  EXPECT_THAT(log, ElementsAre("a@0", "a@1", "after-stop@1"));
  EXPECT_EQ(t.engine().Routines().Count(), 0);
}

TEST_F(RoutineTest, BoundToItsObjectAndComponent) {
  // Waits before it logs, so nothing appears for frame 0.
  auto forever = [this](std::string name) -> Routine {
    while (true) {
      co_await NextFrame();
      log.push_back(Stamp(name));
    }
  };
  SceneObject* other = t.CreateObject("Other");
  Host* otherHost = other->AddComponent<Host>();
  host->StartRoutine(forever("deactivated"));
  otherHost->StartRoutine(forever("destroyed"));
  Host* third = t.CreateObject("Third")->AddComponent<Host>();
  third->StartRoutine(forever("component-destroyed"));
  third->SetEnabled(false);  // disabling alone keeps it going
  t.Step();
  object->SetActive(false);
  Object::Destroy(other);
  t.Step();
  // Destroys the component and not its object, which must be enough to end the routine: there is
  // no entry for frame 3.
  Object::Destroy(third);
  t.Step();
  object->SetActive(true);  // an abandoned routine does not come back
  t.Step();
  EXPECT_THAT(log, ElementsAre("deactivated@1", "destroyed@1", "component-destroyed@1", "component-destroyed@2"));
  EXPECT_EQ(t.engine().Routines().Count(), 0);
}

TEST_F(RoutineTest, NotStartedOnAnInactiveObject) {
  object->SetActive(false);
  auto routine = [this]() -> Routine {
    log.push_back("ran");
    co_return;
  };
  // Calling the lambda creates the coroutine without entering its body, and a refused start yields
  // a handle that tests false.
  EXPECT_FALSE(host->StartRoutine(routine()));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "Routine not started"));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  auto inner = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("broken wire");
  };
  auto outer = [&]() -> Routine {
    // The exception leaves the inner routine in frame 1 and passes through this wait, so the outer
    // one ends too.
    co_await inner();
    log.push_back("outer went on");
  };
  host->StartRoutine(outer());
  int frames = 0;
  dots::testing::HookRecorder* recorder = object->AddComponent<dots::testing::HookRecorder>(log, "r");
  recorder->recordFrameHooks = false;
  // Counting updates shows that the throw does not cut short its own frame or stop later ones.
  recorder->onUpdate = [&] { ++frames; };
  t.Step(3);
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Routine of \"Host\": broken wire"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "outer went on"), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(t.engine().Routines().Count(), 0);
}

TEST_F(RoutineTest, ThrowingConditionEndsTheRoutine) {
  auto routine = [this]() -> Routine {
    int calls = 0;
    // The first check, made at once, returns false. The throw comes from the second, in frame 1,
    // when the routine is already suspended.
    co_await WaitUntil([&calls]() -> bool {
      if (++calls > 1) throw std::runtime_error("bad predicate");
      return false;
    });
    log.push_back("never");
  };
  host->StartRoutine(routine());
  t.Step(2);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "bad predicate"));
  EXPECT_EQ(t.engine().Routines().Count(), 0);
}

}  // namespace
}  // namespace dots::platform
