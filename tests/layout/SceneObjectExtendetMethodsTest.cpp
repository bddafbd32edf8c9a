/*
 * Checks the helpers that copy a template under a parent and those that remove children. The
 * fixture's template has a non-default position and scale and carries its Badge on a child, so
 * both the reset of the copy and the search below its root become visible. The removal test reads
 * child counts with no engine step in between, as removal must not wait for the end of a frame.
 */
#include <gtest/gtest.h>

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/core/Ref.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::SceneObject;
using platform::Template;
using platform::Vector3;

struct Badge : platform::Component {};

class SceneObjectExtendetMethodsTest : public ::testing::Test {
 protected:
  testing::TestEngine t;
  Template badge{"Badge", [](SceneObject& root) {
                   root.SetLocalPosition({7, 8, 9});
                   root.SetLocalScale({3, 3, 3});
                   SceneObject::Create("Icon", &root)->AddComponent<Badge>();
                 }};
};

TEST_F(SceneObjectExtendetMethodsTest, AddChildResetsTheCopyUnderItsParent) {
  SceneObject* parent = t.CreateObject("Panel");
  parent->SetLocalPosition({100, 0, 0});
  parent->SetLayer(5);
  SceneObject* copy = SceneObjectExtendetMethods::AddChild(parent, badge);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->LocalPosition(), Vector3::Zero());
  EXPECT_EQ(copy->LocalScale(), Vector3::One());
  // The layer comes from the parent; the template does not set one.
  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_EQ(copy->Position(), (Vector3{100, 0, 0}));

  SceneObject* loose = SceneObjectExtendetMethods::AddChild(nullptr, badge);
  EXPECT_EQ(loose->Parent(), nullptr);
  EXPECT_EQ(loose->LocalPosition(), (Vector3{7, 8, 9}));  // left as the template made it
  // An empty template yields nullptr instead of an empty object.
  EXPECT_EQ(SceneObjectExtendetMethods::AddChild(parent, Template()), nullptr);
}

TEST_F(SceneObjectExtendetMethodsTest, AddChildByComponentFindsTheCopysComponent) {
  SceneObject* parent = t.CreateObject("Panel");
  Badge* first = SceneObjectExtendetMethods::AddChildByComponent<Badge>(parent, badge);
  Badge* second = SceneObjectExtendetMethods::AddChildByComponent<Badge>(parent, badge);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // Badge sits on Icon, so the first Parent() is the copy's root and the second is the panel.
  EXPECT_EQ(first->Owner().Parent()->Parent(), parent);
}

TEST_F(SceneObjectExtendetMethodsTest, RemovingChildrenTakesEffectAtOnce) {
  SceneObject* parent = t.CreateObject("Panel");
  // The Ref turns false once its object is destroyed, which a raw pointer could not show.
  platform::Ref<SceneObject> a = t.CreateObject("a", parent);
  SceneObject* b = t.CreateObject("b", parent);
  SceneObject* stranger = t.CreateObject("stranger");

  // An object that is not a child of the given parent must be left alive.
  SceneObjectExtendetMethods::Remove(parent, stranger);
  EXPECT_TRUE(stranger->IsAlive());
  SceneObjectExtendetMethods::Remove(parent, b);
  EXPECT_EQ(parent->ChildCount(), 1);

  t.CreateObject("c", parent);
  SceneObjectExtendetMethods::RemoveAllChild(parent);
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_FALSE(a);
  SceneObjectExtendetMethods::Destroy(nullptr);
  t.Step();
  EXPECT_EQ(parent->ChildCount(), 0);
}

}  // namespace
}  // namespace dots
