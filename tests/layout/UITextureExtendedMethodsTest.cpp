/*
 * Checks the helpers that read and write a texture widget's size and place, the loading of a
 * picture into it, and the adapter that passes animated fields on to a sprite. The helpers act at
 * once, while the adapter's changes reach the sprite only when a frame is stepped.
 */
#include <gtest/gtest.h>

#include "layout/SpriteAnimationAdapter.h"
#include "layout/UITextureExtendedMethods.h"
#include "platform/ui/UIPanel.h"
#include "resources/ResourcesLoaderDefault.h"
#include "shell/EntryPointBase.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"

namespace dots {
namespace {

using platform::Vector2;
using platform::Vector3;

class UITextureExtendedMethodsTest : public ::testing::Test {
 protected:
  // Declared before the engine, so the folder is destroyed after it and outlives whatever the
  // engine loaded from there.
  testing::TempFolder assets;
  testing::TestEngine t;
  ui::UITexture* widget = t.CreateObject("Picture")->AddComponent<ui::UITexture>();
};

TEST_F(UITextureExtendedMethodsTest, SizeScaleAndPlace) {
  widget->width = 300;
  widget->height = 120;
  EXPECT_EQ(UITextureExtendedMethods::GetScale(*widget), Vector2(300, 120));
  EXPECT_EQ(UITextureExtendedMethods::Widht(widget), 1.0f);  // the local scale, not the size
  // A null widget is allowed here and counts as zero.
  EXPECT_EQ(UITextureExtendedMethods::Height(nullptr), 0.0f);
  // Fractions are cut, not rounded: 10.9 becomes 10.
  UITextureExtendedMethods::SetScale(*widget, {10.9f, 20.2f});
  EXPECT_EQ(widget->width, 10);
  EXPECT_EQ(widget->height, 20);
  UITextureExtendedMethods::SetPosition(*widget, {4, 5, 0});
  EXPECT_EQ(UITextureExtendedMethods::GetPosition(*widget), Vector3(4, 5, 0));
  EXPECT_EQ(UITextureExtendedMethods::X(*widget), 4.0f);
  EXPECT_EQ(UITextureExtendedMethods::Y(*widget), 5.0f);
}

TEST_F(UITextureExtendedMethodsTest, LoadTextureTakesThePicturesPixelSize) {
  assets.Write("Images/Pair.png", testing::TwoPixelPng());
  // The root and the loader must both be in place before LoadTexture, which is given the path
  // without its extension.
  t.engine().GetResources().SetRoot(assets.Path());
  EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
  UITextureExtendedMethods::LoadTexture(*widget, "Images/Pair");
  ASSERT_NE(widget->mainTexture, nullptr);
  EXPECT_EQ(UITextureExtendedMethods::GetScale(*widget->mainTexture), Vector2(2, 1));
  EXPECT_EQ(widget->width, 2);
  EXPECT_EQ(widget->height, 1);
}

TEST(SpriteAnimationAdapter, AppliesWhatChanged) {
  testing::TestEngine t;
  platform::SceneObject* object = t.CreateObject("Hand");
  object->AddComponent<ui::UIPanel>();
  ui::UISprite* sprite = object->AddComponent<ui::UISprite>();
  auto* adapter = object->AddComponent<SpriteAnimationAdapter>();
  EXPECT_EQ(sprite->color, platform::Color::White());  // taken over at creation
  // Depth is a float on the adapter but a whole number on the sprite, so 7.9 arrives as 7.
  adapter->Depth = 7.9f;
  adapter->Color = platform::Color(1, 0, 0, 0.5f);
  auto texture = platform::Texture::Create("atlas", 4, 4);
  adapter->Sprite = platform::Sprite::Create(texture, platform::Rect{0, 0, 2, 2}, {0.5f, 0.5f}, 100, "pressed");
  t.Step();
  EXPECT_EQ(sprite->depth, 7);
  EXPECT_EQ(sprite->color, platform::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(sprite->spriteName, "pressed");
  // The adapter writes only when its own fields change; if it wrote every frame, this name would
  // be replaced by "pressed" again.
  sprite->spriteName = "changed elsewhere";
  t.Step();  // nothing changed on the adapter: the widget is left alone
  EXPECT_EQ(sprite->spriteName, "changed elsewhere");
}

}  // namespace
}  // namespace dots
