// The notice queue: priorities, required and optional notices, one run per trigger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "notifications/NotifyManager.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

// A helper whose popup "opens" when shown and closes when the test says so.
class FakeHelper final : public NotifyHelperBase {
 public:
  // The journal is a borrowed pointer, so the vector must outlive the helper. With opens false,
  // ShowPopUp still writes an entry but returns false, which is how the queue learns that no popup
  // came up.
  FakeHelper(std::string name, std::int32_t priority, NotifyStatus status, std::vector<std::string>* journal,
             bool opens = true)
      : _name(std::move(name)), _journal(journal), _opens(opens) {
    Priority = priority;
    Status = status;
  }
  bool wants = true;

  void Init() override { _journal->push_back(_name + ".Init"); }
  bool ShowPopUp() override {
    _journal->push_back(_name + (_opens ? ".Show" : ".CouldNotShow"));
    return _opens;
  }
  bool NeedShowPopUp() const override { return wants; }
  void UnloadResoursesIfNotShowed() override { _journal->push_back(_name + ".Unload"); }
  // Raises the base's closed event by hand. Showing returns at once and closes nothing, so the
  // queue stays at a shown notice until a test calls this.
  void Close() { OnPopUpClosedEvent(); }

 private:
  std::string _name;
  std::vector<std::string>* _journal;
  bool _opens;
};

// Members are destroyed from the last up: the manager goes before the journal its helpers write
// to, and the engine goes last.
struct Queue {
  dots::testing::TestEngine t;
  std::vector<std::string> journal;
  NotifyManager manager;

  std::shared_ptr<FakeHelper> Add(const std::string& name, std::int32_t priority, NotifyStatus status,
                                  bool opens = true) {
    auto helper = std::make_shared<FakeHelper>(name, priority, status, &journal, opens);
    manager.Notifies.push_back(helper);
    return helper;
  }
  // What happened since the last call, as one line.
  std::string Taken() {
    std::string line;
    for (const std::string& entry : journal) line += (line.empty() ? "" : " ") + entry;
    // Emptied so that the next expectation sees only newer entries.
    journal.clear();
    return line;
  }
};

TEST(NotifyManager, ShowsRequiredNoticesThenOneOptionalOneAndReleasesTheRest) {
  Queue q;
  auto a = q.Add("A", 50, NotifyStatus::Required);
  auto b = q.Add("B", 20, NotifyStatus::Optional);
  auto c = q.Add("C", 10, NotifyStatus::Optional);
  q.manager.Init();
  EXPECT_EQ(q.Taken(), "A.Init B.Init C.Init");
  q.manager.ShowPopUps();
  EXPECT_EQ(q.Taken(), "A.Show");
  EXPECT_TRUE(NotifyManager::PopUpIsShowing);
  // A (50) is required and goes first. Closing it brings B (20), the one optional notice of the
  // run; closing B ends the run, so C (10) is only unloaded.
  a->Close();
  EXPECT_EQ(q.Taken(), "B.Show");
  b->Close();
  EXPECT_EQ(q.Taken(), "C.Unload");
  EXPECT_FALSE(NotifyManager::PopUpIsShowing);
}

TEST(NotifyManager, OfEqualPrioritiesTheOneAddedLaterComesFirst) {
  Queue q;
  auto first = q.Add("First", 20, NotifyStatus::Required);
  auto second = q.Add("Second", 20, NotifyStatus::Required);
  q.manager.Init();
  // Throws away the Init entries, so the next line read holds only what the trigger caused.
  q.Taken();
  q.manager.ShowPopUps();
  EXPECT_EQ(q.Taken(), "Second.Show");
  second->Close();
  EXPECT_EQ(q.Taken(), "First.Show");
}

TEST(NotifyManager, ASecondTriggerShowsNothing) {
  Queue q;
  auto a = q.Add("A", 20, NotifyStatus::Required);
  auto b = q.Add("B", 10, NotifyStatus::Required);
  q.manager.Init();
  q.Taken();
  q.manager.ShowPopUps();
  // A is still open here; the repeated trigger must neither show A again nor start B beside it.
  q.manager.ShowPopUps();
  EXPECT_EQ(q.Taken(), "A.Show");
  a->Close();
  EXPECT_EQ(q.Taken(), "B.Show") << "closing goes on whatever the trigger said";
}

TEST(NotifyManager, AHelperThatCannotShowLeavesAndTheNextIsTriedAtOnce) {
  Queue q;
  q.Add("Broken", 30, NotifyStatus::Optional, /*opens=*/false);
  auto fine = q.Add("Fine", 20, NotifyStatus::Optional);
  auto quiet = q.Add("Quiet", 40, NotifyStatus::Required);
  // Set before Init and the trigger. Quiet has the highest priority, 40, and is required, yet it
  // is passed over and unloaded when the run ends.
  quiet->wants = false;
  q.manager.Init();
  q.Taken();
  q.manager.ShowPopUps();
  EXPECT_EQ(q.Taken(), "Broken.CouldNotShow Fine.Show") << "a failed optional one does not count";
  fine->Close();
  EXPECT_EQ(q.Taken(), "Quiet.Unload");
}

TEST(NotifyManager, AnEmptyQueueFinishesAtOnce) {
  Queue q;
  q.manager.Init();
  q.manager.ShowPopUps();
  EXPECT_EQ(q.Taken(), "");
  // The flag is read through the class, not the manager, so managers in one process share it.
  EXPECT_FALSE(NotifyManager::PopUpIsShowing);
}

TEST(NotifyManager, HelpersThatOutliveTheirQueueNoLongerReachIt) {
  dots::testing::TestEngine t;
  std::vector<std::string> journal;
  // Declared outside the block, so the helper lives on after the manager's list has dropped it.
  auto shared = std::make_shared<FakeHelper>("Shared", 20, NotifyStatus::Required, &journal);
  {
    NotifyManager manager;
    manager.Notifies.push_back(shared);
    manager.Init();
    manager.ShowPopUps();
  }
  shared->Close();  // would run the destroyed queue
  EXPECT_EQ(journal, (std::vector<std::string>{"Shared.Init", "Shared.Show"}));
}

}  // namespace
}  // namespace dots
