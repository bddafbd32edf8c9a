/*
 * Builds small object trees and checks what follows from the parent links: world placement, child
 * order, path lookup, inherited activity and component search. Changing a parent has to show up in
 * its descendants at the next query, and a refused change must leave the tree as it was. Each test
 * gets a new engine from the fixture, so no objects carry over.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using dots::testing::TestEngine;

// Compares with a margin, since rotations and inverse transforms leave small float errors.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SceneObjectTest : public ::testing::Test {
 protected:
  TestEngine t;
};

TEST_F(SceneObjectTest, WorldPlacementFollowsTheParentChain) {
  SceneObject* parent = t.CreateObject("parent");
  parent->SetLocalPosition({100, 50, 0});
  parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  parent->SetLocalScale({2, 2, 1});
  SceneObject* child = t.CreateObject("child", parent);
  child->SetLocalPosition({10, 0, 0});

  ExpectNear(child->Position(), {100, 70, 0});  // rotated onto +y, scaled by 2
  ExpectNear(child->LossyScale(), {2, 2, 1});
  ExpectNear(child->InverseTransformPoint(child->Position()), {0, 0, 0});

  // Moving the parent moves the cached world placement of the child.
  parent->SetLocalPosition({0, 0, 0});
  ExpectNear(child->Position(), {0, 20, 0});

  // Takes a world position, so the local one must be solved through the parent's 90 degree turn
  // and scale of 2: here (2.5, -2.5, 0).
  child->SetPosition({5, 5, 0});
  ExpectNear(child->Position(), {5, 5, 0});
}

TEST_F(SceneObjectTest, SetParentKeepsWorldOrLocalPlacement) {
  SceneObject* a = t.CreateObject("a");
  a->SetLocalPosition({100, 0, 0});
  a->SetLocalScale({2, 2, 2});
  SceneObject* b = t.CreateObject("b");
  b->SetLocalPosition({10, 20, 0});

  // Keeping the world placement rewrites the local one: (10 - 100) / 2 = -45 and 20 / 2 = 10. The
  // local scale has to become 0.5 to cancel the parent's 2.
  b->SetParent(a, true);
  ExpectNear(b->Position(), {10, 20, 0});
  ExpectNear(b->LocalPosition(), {-45, 10, 0});
  ExpectNear(b->LossyScale(), {1, 1, 1});

  // Keeps the local numbers instead, so (-45, 10, 0) now counts as the world position and the
  // object jumps.
  b->SetParent(nullptr, false);
  EXPECT_EQ(b->Parent(), nullptr);
  ExpectNear(b->Position(), {-45, 10, 0});
}

TEST_F(SceneObjectTest, ChildrenKeepTheirOrder) {
  SceneObject* parent = t.CreateObject("parent");
  SceneObject* first = t.CreateObject("first", parent);
  SceneObject* second = t.CreateObject("second", parent);
  SceneObject* third = t.CreateObject("third", parent);
  // The order becomes third, first, second; moving first to the end then gives third, second,
  // first.
  third->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), third);
  EXPECT_EQ(parent->GetChild(1), first);
  EXPECT_EQ(second->GetSiblingIndex(), 2);
  first->SetAsLastSibling();
  EXPECT_EQ(parent->GetChild(2), first);
  EXPECT_EQ(parent->GetChild(3), nullptr);
  EXPECT_EQ(parent->Find("second"), second);
}

TEST_F(SceneObjectTest, FindWalksAPath) {
  SceneObject* root = t.CreateObject("root");
  SceneObject* panel = t.CreateObject("Panel", root);
  SceneObject* button = t.CreateObject("Button", panel);
  EXPECT_EQ(root->Find("Panel/Button"), button);
  EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
  // An empty path finds nothing, not the object itself.
  EXPECT_EQ(root->Find(""), nullptr);
}

TEST_F(SceneObjectTest, CannotBecomeItsOwnDescendant) {
  SceneObject* parent = t.CreateObject("parent");
  SceneObject* child = t.CreateObject("child", parent);
  // Accepting this would close a loop, and a walk up the parents would never reach a root. Both
  // links stay as they were.
  parent->SetParent(child);
  EXPECT_EQ(child->Parent(), parent);
  EXPECT_EQ(parent->Parent(), nullptr);
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "cannot become a child of itself"));
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDeactivates) {
  SceneObject* hidden = t.CreateObject("hidden");
  hidden->SetActive(false);
  SceneObject* object = t.CreateObject("object");
  object->SetParent(hidden);
  // The object's own flag is untouched by the parent, which is why it becomes active again once
  // detached.
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_FALSE(object->ActiveInHierarchy());
  object->SetParent(nullptr);
  EXPECT_TRUE(object->ActiveInHierarchy());
}

TEST_F(SceneObjectTest, ComponentLookupsSkipInactiveUnlessAsked) {
  struct Marker : Component {};
  SceneObject* root = t.CreateObject("root");
  SceneObject* off = t.CreateObject("off", root);
  off->SetActive(false);
  Marker* hidden = off->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hidden);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
  // The upward search starts at the object itself and finds the component there although that
  // object is inactive.
  EXPECT_EQ(off->GetComponentInParent<Marker>(), hidden);
}

}  // namespace
}  // namespace dots::platform
