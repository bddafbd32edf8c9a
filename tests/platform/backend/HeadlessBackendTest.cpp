/*
 * Runs the engine on a headless backend with scripted finger input and checks in which frame each
 * touch arrives and how many frames each run takes. A component records the touches from its
 * update, and later runs continue the clock of the first.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

class TouchWatcher : public Component {
 public:
  std::vector<std::pair<int, TouchPhase>> seen;  // frame, phase

 protected:
  void Update() override {
    for (const Touch& touch : Input::Current().Touches()) seen.emplace_back(Time::Current().FrameCount(), touch.phase);
  }
};

TEST(HeadlessBackend, DeliversScriptedInputAtItsFrameAndStopsAtTheLimits) {
  dots::testing::TestEngine t;
  Engine& engine = t.engine();
  engine.GetApplication().SetTargetFrameRate(50);
  TouchWatcher* watcher = t.CreateObject()->AddComponent<TouchWatcher>();
  HeadlessBackend backend(800, 600);
  // Frames are 0.02 s apart: frame n runs at n * 0.02 s.
  backend.Schedule(0.05, FingerInput{1, FingerAction::Down, {10, 10}});
  backend.Schedule(0.06, FingerInput{1, FingerAction::Up, {10, 10}});

  // The press at 0.05 s falls between frames 2 and 3 and is seen in frame 3. The release is seen
  // one frame later.
  EXPECT_EQ(engine.Run(backend, RunLimits{4, -1}), 4);
  EXPECT_EQ(engine.GetScreen().Width(), 800);
  ASSERT_EQ(watcher->seen.size(), 2u);
  EXPECT_EQ(watcher->seen[0], std::make_pair(3, TouchPhase::Began));
  EXPECT_EQ(watcher->seen[1], std::make_pair(4, TouchPhase::Ended));
  EXPECT_TRUE(backend.ScriptFinished());

  // Game time 0.2 s is frame 10, and four frames have already run, leaving six. A limit of -1 is
  // off.
  EXPECT_EQ(engine.Run(backend, RunLimits{-1, 0.2}), 6);  // on to 0.2 s of game time
  engine.GetApplication().Quit();
  EXPECT_EQ(engine.Run(backend), 0);
}

}  // namespace
}  // namespace dots::platform
