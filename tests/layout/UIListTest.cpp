/*
 * Checks how UIList lines up its children by the sizes of their box colliders. Each test adds
 * children through ListScene, puts the list component on their parent and steps a frame, in which
 * the list places them once. After that it moves them again only when its Reposition flag is
 * raised.
 */
#include <gtest/gtest.h>

#include "layout/UIList.h"
#include "platform/ui/BoxCollider.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::SceneObject;
using platform::Vector3;

struct ListScene {
  testing::TestEngine t;
  SceneObject* listObject = t.CreateObject("List");

  // The z of 2 is there to show that the list changes x and y and keeps the depth.
  SceneObject* Item(const std::string& name, float width, float height, bool withCollider = true) {
    SceneObject* item = t.CreateObject(name, listObject);
    item->SetLocalPosition({0, 0, 2});
    if (withCollider) item->AddComponent<ui::BoxCollider>()->size = Vector3(width, height, 0);
    return item;
  }
};

TEST(UIList, VerticalStacksDownwardsFromTheFirstCentre) {
  ListScene s;
  SceneObject* a = s.Item("a", 80, 100);
  SceneObject* b = s.Item("b", 60, 100);
  SceneObject* c = s.Item("c", 40, 100);
  s.listObject->AddComponent<UIList>();
  s.t.Step();
  // x is half the item's own width, 80 / 2 = 40, and y falls by half of each neighbour's height,
  // 50 + 50 = 100. The first centre stays at y = 0.
  EXPECT_EQ(a->LocalPosition(), Vector3(40, 0, 2));
  EXPECT_EQ(b->LocalPosition(), Vector3(30, -100, 2));  // left edges at x = 0
  EXPECT_EQ(c->LocalPosition(), Vector3(20, -200, 2));
}

TEST(UIList, HorizontalStacksRightwardsWithTopEdgesAtZero) {
  ListScene s;
  SceneObject* a = s.Item("a", 100, 40);
  SceneObject* b = s.Item("b", 50, 20);
  s.listObject->AddComponent<UIList>()->arrangement = UIList::Arrangement::Horizontal;
  s.t.Step();
  EXPECT_EQ(a->LocalPosition(), Vector3(0, -20, 2));
  // Half of each width puts the second centre at 50 + 25 = 75; half its height, 10, brings its top
  // edge to zero.
  EXPECT_EQ(b->LocalPosition(), Vector3(75, -10, 2));
}

// A hidden or collider-less first child takes no place, and the list does
// not jump by half a child because of it.
TEST(UIList, SkippedChildrenTakeNoPlace) {
  ListScene s;
  SceneObject* hidden = s.Item("hidden", 100, 100);
  // The hidden child comes first on purpose: had it counted, the items after it would start 100
  // lower.
  hidden->SetActive(false);
  SceneObject* bare = s.Item("bare", 0, 0, /*withCollider=*/false);
  bare->SetLocalPosition({7, 7, 7});
  SceneObject* a = s.Item("a", 100, 100);
  SceneObject* b = s.Item("b", 100, 100);
  s.listObject->AddComponent<UIList>();
  s.t.Step();
  EXPECT_EQ(a->LocalPosition(), Vector3(50, 0, 2));
  EXPECT_EQ(b->LocalPosition(), Vector3(50, -100, 2));
  EXPECT_EQ(bare->LocalPosition(), Vector3(7, 7, 7));
  EXPECT_EQ(hidden->LocalPosition(), Vector3(0, 0, 2));
}

TEST(UIList, InactiveChildrenTakePlaceWhenNotHidden) {
  ListScene s;
  SceneObject* off = s.Item("off", 100, 100);
  off->SetActive(false);
  SceneObject* on = s.Item("on", 100, 100);
  auto* list = s.listObject->AddComponent<UIList>();
  // The inactive child now keeps its slot, so the active one goes below it.
  list->hideInactive = false;
  s.t.Step();
  EXPECT_EQ(off->LocalPosition(), Vector3(50, 0, 2));
  EXPECT_EQ(on->LocalPosition(), Vector3(50, -100, 2));
}

TEST(UIList, SortedByNameAsPeopleReadThem) {
  ListScene s;
  SceneObject* b = s.Item("banana", 10, 10);
  SceneObject* bigA = s.Item("Apple", 10, 10);
  SceneObject* a = s.Item("apple", 10, 10);
  SceneObject* c = s.Item("cherry", 10, 10);
  s.listObject->AddComponent<UIList>()->sorted = true;
  s.t.Step();
  // The lower-case name goes before the capitalised one, where a plain comparison of character
  // codes would put "Apple" first. The children are created in another order, so only sorting can
  // give this result.
  EXPECT_EQ(a->LocalPosition().y, 0);
  EXPECT_EQ(bigA->LocalPosition().y, -10);
  EXPECT_EQ(b->LocalPosition().y, -20);
  EXPECT_EQ(c->LocalPosition().y, -30);
}

TEST(UIList, RepositionBeforeStartWaitsForStartThenRunsOnDemand) {
  ListScene s;
  SceneObject* a = s.Item("a", 10, 10);
  auto* list = s.listObject->AddComponent<UIList>();
  // Before the list has started, the call only leaves the flag raised; the first frame does the
  // placing and clears it.
  list->OnReposition();
  EXPECT_TRUE(list->Reposition);
  EXPECT_EQ(a->LocalPosition(), Vector3(0, 0, 2));  // not yet
  s.t.Step();
  EXPECT_FALSE(list->Reposition);
  EXPECT_EQ(a->LocalPosition(), Vector3(5, 0, 2));
  SceneObject* b = s.Item("b", 10, 10);
  s.t.Step();
  EXPECT_EQ(b->LocalPosition(), Vector3(0, 0, 2));  // runs once
  // Raising the flag by hand makes the next frame place the late child too, 5 + 5 = 10 below the
  // first.
  list->Reposition = true;
  s.t.Step();
  EXPECT_EQ(b->LocalPosition(), Vector3(5, -10, 2));
}

}  // namespace
}  // namespace dots
