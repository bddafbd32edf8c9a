/*
 * Loads, cuts and releases assets through the default loader, over a folder that the fixture makes
 * the store's root. A miss gives null or an empty list with no message, and repeated loads share
 * one object until it is unloaded. Unload takes scene objects and components as well as assets.
 * Sprite requests are accepted with or without the extension because both are reduced to one key.
 */
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "resources/ResourcesLoaderDefault.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"

namespace dots {
namespace {

using platform::SceneObject;
using platform::TextAsset;

class ResourcesLoaderDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("dots_1250x750.json", R"({"categories": []})");
    assets.Write("UI/Buttons.png", testing::TwoPixelPng());
    assets.Write("UI/Buttons.png.meta",
                 "sprites:\n- name: red\n  rect:\n    x: 0\n    y: 0\n    width: 1\n    height: 1\n"
                 "- name: blue\n  rect:\n    x: 1\n    y: 0\n    width: 1\n    height: 1\n");
    assets.Write("Dot.png", testing::TwoPixelPng());
    assets.Write("Dot.png.meta", "spritePixelsToUnits: 100\nsprites: []\n");
    t.engine().GetResources().SetRoot(assets.Path());
  }

  testing::TempFolder assets;
  testing::TestEngine t;
  ResourcesLoaderDefault loader;
};

TEST_F(ResourcesLoaderDefaultTest, LoadsEachKindAndNullForMissing) {
  const auto catalogue = loader.Load<TextAsset>("dots_1250x750");
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->Text(), R"({"categories": []})");
  EXPECT_NE(loader.Load<platform::Texture>("UI/Buttons"), nullptr);
  EXPECT_NE(loader.Load<platform::Sprite>("UI/Buttons"), nullptr);
  // A page names a picture at the top of the store as a sprite key does.
  EXPECT_EQ(loader.Load<platform::Texture>("/Dot"), loader.Load<platform::Texture>("Dot"));
  EXPECT_NE(loader.Load<platform::Texture>("/Dot"), nullptr);
  EXPECT_EQ(loader.Load<TextAsset>("nothing/here"), nullptr);
  // The name exists, but as text: a file of another kind counts as missing.
  EXPECT_EQ(loader.Load<platform::Texture>("dots_1250x750"), nullptr);
  EXPECT_EQ(loader.Load<platform::AudioClip>("UI/Buttons"), nullptr);
  EXPECT_EQ(t.Log().Entries().size(), 0u);  // missing is not worth a message
}

TEST_F(ResourcesLoaderDefaultTest, UnloadDestroysSceneObjectsAndReleasesAssets) {
  SceneObject* object = t.CreateObject("Picture");
  // A Ref turns false when its object is destroyed, so it can be tested afterwards where the raw
  // pointer could not.
  platform::Ref<SceneObject> ref = object;
  loader.Unload(object);
  EXPECT_FALSE(ref);

  struct Probe : platform::Component {};
  platform::Ref<Probe> probe = t.CreateObject("Host")->AddComponent<Probe>();
  loader.Unload(probe.Get());
  EXPECT_FALSE(probe);

  const auto first = loader.Load<TextAsset>("dots_1250x750");
  loader.Unload(first);
  EXPECT_FALSE(first->IsAlive());
  const auto again = loader.Load<TextAsset>("dots_1250x750");
  // `first` is still held, so its address cannot be reused and the difference proves a new object.
  EXPECT_NE(again, first);
  EXPECT_EQ(again->Text(), R"({"categories": []})");

  // The cast picks the overload that takes a raw object pointer.
  loader.Unload(static_cast<platform::Object*>(nullptr));  // the drawer unloads what may never have loaded
}

TEST_F(ResourcesLoaderDefaultTest, ExtractSpritesWithOrWithoutTheExtension) {
  const auto texture = loader.Load<platform::Texture>("UI/Buttons");
  const auto withExtension = loader.ExtractSprites("UI/Buttons.png", texture);
  const auto without = loader.ExtractSprites("UI/Buttons", nullptr);
  ASSERT_EQ(withExtension.size(), 2u);
  EXPECT_EQ(withExtension, without);
  EXPECT_EQ(withExtension[0]->Name(), "red");
  EXPECT_EQ(withExtension[1]->Name(), "blue");

  // A name without a folder gets a leading slash, so "Dot.png" becomes "/Dot", while "a/b/c.png"
  // just loses its extension.
  EXPECT_EQ(ResourcesLoaderDefault::SpriteKey("Dot.png"), "/Dot");
  EXPECT_EQ(ResourcesLoaderDefault::SpriteKey("a/b/c.png"), "a/b/c");
  const auto single = loader.ExtractSprites("Dot", nullptr);  // a key at the root: "/Dot"
  // The empty "sprites: []" list yields one sprite named after the picture, unlike a missing
  // picture, which yields none.
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0]->Name(), "Dot");
  EXPECT_TRUE(loader.ExtractSprites("UI/Missing.png", nullptr).empty());
}

}  // namespace
}  // namespace dots
