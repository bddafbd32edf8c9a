/*
 * Fills a widget from a path when its object becomes active, and empties and releases it when the
 * object is switched off. Widget() builds the object inactive, with a texture target, an atlas
 * target, both or neither, and a test then flips the owner to drive loading and unloading.
 * Textures go through ResourcesWrapper, so the loader in the slot decides whether they come from
 * the store or are decoded from bytes. The last test covers the separate step that derives the
 * load path from a project path.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "resources/ResourcesLoaderBytes.h"
#include "resources/ResourcesLoaderDeprecated.h"
#include "resources/ResourcesWrapper.h"
#include "shell/registry/EntryPointSlots.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"

namespace dots {
namespace {

using platform::LogLevel;

class ResourcesLoaderDeprecatedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("Images/Card.png", testing::TwoPixelPng());
    assets.Write("UI/Atlas.png", testing::TwoPixelPng());
    assets.Write("UI/Atlas.png.meta",
                 "sprites:\n- name: a\n  rect:\n    x: 0\n    y: 0\n    width: 1\n    height: 1\n");
    t.engine().GetResources().SetRoot(assets.Path());
  }

  // A widget object, inactive until the loader beside it is set up.
  ResourcesLoaderDeprecated* Widget(bool texture, bool sprite, const std::string& path) {
    platform::SceneObject* object = t.CreateObject("Card");
    object->SetActive(false);
    auto* loader = object->AddComponent<ResourcesLoaderDeprecated>();
    // Both flags and neither are valid requests: one checks which target wins, the other the
    // message for a widget without a target.
    if (texture) loader->TargetTexture = object->AddComponent<ui::UITexture>();
    if (sprite) loader->TargetSprite = object->AddComponent<ui::UISprite>();
    loader->PathForLoading = path;
    return loader;
  }

  testing::TempFolder assets;
  testing::TestEngine t;
};

TEST_F(ResourcesLoaderDeprecatedTest, LoadsOnActivationAndReleasesOnDeactivation) {
  // The order matters: the slot filled in the second round is not emptied in the loop, so the
  // round that uses the store has to come first.
  for (bool rawBytes : {false, true}) {
    if (rawBytes) EntryPointSlots::ResourcesLoader = std::make_shared<ResourcesLoaderBytes>();
    ResourcesLoaderDeprecated* loader = Widget(true, false, "Images/Card");
    loader->Owner().SetActive(true);
    // A copy that outlives the widget's own pointer, so that the texture can still be asked
    // whether it is alive after the switch-off.
    const auto texture = loader->TargetTexture->mainTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, loader->LoadedTexture());
    // Under the raw-bytes load type the picture is decoded apart from the store's.
    EXPECT_EQ(texture == t.engine().GetResources().LoadTexture("Images/Card"), !rawBytes);
    EXPECT_EQ(ResourcesWrapper::TexturesFromBytesCount(), rawBytes ? 1u : 0u);

    loader->Owner().SetActive(false);
    EXPECT_EQ(loader->TargetTexture->mainTexture, nullptr);
    EXPECT_EQ(loader->LoadedTexture(), nullptr);
    EXPECT_FALSE(texture->IsAlive());
    EXPECT_EQ(ResourcesWrapper::TexturesFromBytesCount(), 0u);
  }
}

TEST_F(ResourcesLoaderDeprecatedTest, AnAtlasTargetGetsTheStoresAtlasAndWinsTheKindButNotTheLoad) {
  ResourcesLoaderDeprecated* atlas = Widget(false, true, "UI/Atlas");
  atlas->Owner().SetActive(true);
  // The component sets the kind itself from the targets it finds: with an atlas target it is
  // Template.
  EXPECT_EQ(atlas->TypeOfResource, platform::AssetKind::Template);
  ASSERT_NE(atlas->TargetSprite->atlas, nullptr);
  EXPECT_NE(atlas->TargetSprite->atlas->GetSprite("a"), nullptr);
  atlas->Owner().SetActive(false);
  EXPECT_EQ(atlas->TargetSprite->atlas, nullptr);
  EXPECT_EQ(atlas->LoadedPrefab(), nullptr);

  ResourcesLoaderDeprecated* both = Widget(true, true, "Images/Card");
  both->Owner().SetActive(true);
  // The kind follows the atlas target, but the texture is the one that gets loaded, and the atlas
  // stays empty.
  EXPECT_EQ(both->TypeOfResource, platform::AssetKind::Template);
  EXPECT_NE(both->TargetTexture->mainTexture, nullptr);
  EXPECT_EQ(both->TargetSprite->atlas, nullptr);
}

TEST_F(ResourcesLoaderDeprecatedTest, EachMistakeIsOneErrorAndLeavesTheWidgetEmpty) {
  struct Case {
    bool texture;
    bool sprite;
    const char* path;
    const char* piece;
  } cases[] = {
      {false, false, "Images/Card", ": set TargetTexture or TargetSprite."},
      {true, false, "", ": get correct PathForLoading."},
      {true, false, "Images/None", ": Can not load Texture. Get correct PathForLoading."},
      {false, true, "UI/None", ": Can not load Prefab. Get correct PathForLoading."},
  };
  for (const Case& c : cases) {
    // The log is shared by all rounds, so it must be emptied for the count of exactly one message
    // to belong to this case.
    t.Log().Clear();
    ResourcesLoaderDeprecated* loader = Widget(c.texture, c.sprite, c.path);
    loader->Owner().SetActive(true);
    EXPECT_TRUE(t.HasLog(LogLevel::Error, std::string("ResourcesLoaderDeprecated on Card") + c.piece)) << c.piece;
    EXPECT_EQ(t.Log().Entries().size(), 1u) << c.piece;
    if (c.texture) {
      EXPECT_EQ(loader->TargetTexture->mainTexture, nullptr);
    }
    if (c.sprite) {
      EXPECT_EQ(loader->TargetSprite->atlas, nullptr);
    }
  }
}

TEST_F(ResourcesLoaderDeprecatedTest, ThePathForLoadingComesFromTheProjectPathUnderResources) {
  // The load path is what follows "Resources/", without the extension:
  // "Assets/Game/Resources/Deep/Er/Card.jpg" gives "Deep/Er/Card". The folder may stand at any of
  // the depths listed here.
  struct Case {
    const char* fullPath;
    const char* pathForLoading;
    PathStatus status;
  } cases[] = {
      {"Assets/Resources/Cards/Card.png", "Cards/Card", PathStatus::CorrectPath},
      {"Assets/Resources/Card.png", "Card", PathStatus::CorrectPath},
      {"Assets/Game/Resources/Deep/Er/Card.jpg", "Deep/Er/Card", PathStatus::CorrectPath},
      {"Assets/Art/Card.png", "", PathStatus::OutsideOfResources},
      {"Card.png", "", PathStatus::OutsideOfResources},
  };
  for (const Case& c : cases) {
    t.Log().Clear();
    // Starts from a path that is not empty, so the rows outside the folder prove that the old
    // value is cleared and not merely left alone.
    ResourcesLoaderDeprecated* loader = Widget(true, false, "before");
    loader->FullPath = c.fullPath;
    loader->UpdatePathForLoad();
    EXPECT_EQ(loader->PathForLoading, c.pathForLoading) << c.fullPath;
    EXPECT_EQ(loader->CurrentPathStatus, c.status) << c.fullPath;
    const bool outside = c.status == PathStatus::OutsideOfResources;
    // Demands the message for outside paths and its absence for the others. For "Card.png" rfind
    // finds no slash and returns npos; npos + 1 wraps to 0, so the whole name is used.
    EXPECT_EQ(t.HasLog(LogLevel::Error, "ResourcesLoaderDeprecated on Card Please place the file " +
                                            std::string(c.fullPath).substr(std::string(c.fullPath).rfind('/') + 1) +
                                            " inside the 'Resources' folder"),
              outside)
        << c.fullPath;
  }
}

}  // namespace
}  // namespace dots
