#include <gtest/gtest.h>

#include "layout/SpriteAnimationAdapter.h"
#include "layout/UITextureExtendedMethods.h"
#include "platform/ui/UIPanel.h"
#include "resources/ResourcesLoaderDefault.h"
#include "shell/registry/ServiceRegistry.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::Vector2;
using platform::Vector3;

// A 2x1 PNG.
constexpr unsigned char TwoPixelPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
    0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x01, 0x0f, 0xf9, 0x03,
    0xfd, 0x85, 0x11, 0x99, 0x76, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class UITextureExtendedMethodsTest : public ::testing::Test {
 protected:
  testing::TempFolder assets;
  testing::TestEngine t;
  ui::UITexture* widget = t.CreateObject("Picture")->AddComponent<ui::UITexture>();
};

TEST_F(UITextureExtendedMethodsTest, SizeScaleAndPlace) {
  widget->width = 300;
  widget->height = 120;
  EXPECT_EQ(UITextureExtendedMethods::GetScale(*widget), Vector2(300, 120));
  EXPECT_EQ(UITextureExtendedMethods::Widht(widget), 1.0f);  // the local scale, not the size
  EXPECT_EQ(UITextureExtendedMethods::Height(nullptr), 0.0f);
  UITextureExtendedMethods::SetScale(*widget, {10.9f, 20.2f});
  EXPECT_EQ(widget->width, 10);
  EXPECT_EQ(widget->height, 20);
  UITextureExtendedMethods::SetPosition(*widget, {4, 5, 0});
  EXPECT_EQ(UITextureExtendedMethods::GetPosition(*widget), Vector3(4, 5, 0));
  EXPECT_EQ(UITextureExtendedMethods::X(*widget), 4.0f);
  EXPECT_EQ(UITextureExtendedMethods::Y(*widget), 5.0f);
}

TEST_F(UITextureExtendedMethodsTest, LoadTextureTakesThePicturesPixelSize) {
  assets.Write("Images/Pair.png", std::string_view(reinterpret_cast<const char*>(TwoPixelPng), sizeof TwoPixelPng));
  t.engine().GetResources().SetRoot(assets.Path());
  ServiceRegistry::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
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
  adapter->Depth = 7.9f;
  adapter->Color = platform::Color(1, 0, 0, 0.5f);
  auto texture = platform::Texture::Create("atlas", 4, 4);
  adapter->Sprite = platform::Sprite::Create(texture, platform::Rect{0, 0, 2, 2}, {0.5f, 0.5f}, 100, "pressed");
  t.Step();
  EXPECT_EQ(sprite->depth, 7);
  EXPECT_EQ(sprite->color, platform::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(sprite->spriteName, "pressed");
  sprite->spriteName = "changed elsewhere";
  t.Step();  // nothing changed on the adapter: the widget is left alone
  EXPECT_EQ(sprite->spriteName, "changed elsewhere");
}

}  // namespace
}  // namespace dots
