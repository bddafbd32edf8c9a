/*
 * Raises real SIGTERM and SIGINT in the test process and checks that a headless engine run then
 * ends like an ordinary quit, with exit code 0 and a log line naming the signal. The received
 * signal is kept in process-wide state behind static calls, so both tests end with a reset that
 * stops it leaking into the next run.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/posix/StopSignals.h"
#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

// Without the handlers either signal would end the test process itself.
TEST(StopSignalsTest, TermAndIntEndTheRunAsAQuitDoes) {
  struct Case {
    int signal;
    const char* logged;
  };
  for (const Case& c : {Case{SIGTERM, "Stopping: SIGTERM received"}, Case{SIGINT, "Stopping: SIGINT received"}}) {
    SCOPED_TRACE(c.logged);
    dots::testing::TestEngine t;
    HeadlessBackend backend;
    StopSignals::Install();
    StopSignals::Install();  // a second install changes nothing
    ASSERT_EQ(std::raise(c.signal), 0);
    EXPECT_EQ(StopSignals::Received(), c.signal);
    // The signal is already pending when Run starts, so none of the 50 allowed frames is counted.
    EXPECT_EQ(t.engine().Run(backend, RunLimits{50}), 0);
    EXPECT_TRUE(t.engine().GetApplication().QuitRequested());
    EXPECT_EQ(t.engine().GetApplication().ExitCode(), 0);
    EXPECT_TRUE(t.HasLog(LogLevel::Info, c.logged));
    StopSignals::Reset();
    EXPECT_EQ(StopSignals::Received(), 0);
  }
}

TEST(StopSignalsTest, NothingHappensWithoutASignal) {
  dots::testing::TestEngine t;
  HeadlessBackend backend;
  StopSignals::Install();
  EXPECT_EQ(t.engine().Run(backend, RunLimits{5}), 5);
  EXPECT_FALSE(t.engine().GetApplication().QuitRequested());
  StopSignals::Reset();
}

}  // namespace
}  // namespace dots::platform
