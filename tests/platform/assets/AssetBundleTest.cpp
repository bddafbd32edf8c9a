/*
 * Packs small files into a zip in memory, opens it as an asset bundle and checks what the bundle
 * lists, makes, shares and refuses. Assets are asked for by lower-case archive name with
 * extension, while the assets made carry the path and case a resource store would use. The bundle
 * keeps no asset alive by itself: sharing works only while a caller holds the result, so several
 * tests depend on what is held at each step. The test engine gathers the log and supplies the
 * settings for deferred decoding.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture.h"
#include "platform/assets/ZipArchive.h"
#include "platform/assets/ZipBytes.h"
#include "platform/audio/AudioClip.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"
#include "support/TestSounds.h"

namespace dots::platform {
namespace {

using ::testing::HasSubstr;
using testing::ZipBytes;
using testing::ZipFile;

// The lower-case form of an entry that GameBundle stores as "Assets/Resources/UI/Buttons.png";
// lookups use this form.
constexpr const char* Buttons = "assets/resources/ui/buttons.png";

class AssetBundleTest : public ::testing::Test {
 protected:
  // Zips the files in memory and makes a bundle of them, or null if the bundle refuses the
  // entries.
  std::shared_ptr<AssetBundle> Bundle(const std::vector<ZipFile>& files) {
    std::string error;
    auto archive = ZipArchive::OpenBytes(testing::AsBytes(ZipBytes(files)), error);
    // Not a fatal assertion: those can only be used in functions that return void.
    EXPECT_NE(archive, nullptr) << error;
    return AssetBundle::FromArchive("game.zip", std::move(archive));
  }
  // One archive for most tests: a compressed text, a picture cut into two one-pixel sprites, a
  // picture whose description lists no sprites, a sound, and a picture that is listed like the
  // others but fails when it is loaded.
  std::shared_ptr<AssetBundle> GameBundle() {
    return Bundle({
        {.name = "Assets/Resources/dots_1250x750.json", .data = "[]", .deflate = true},
        {.name = "Assets/Resources/UI/Buttons.png", .data = std::string(testing::TwoPixelPng())},
        {.name = "Assets/Resources/UI/Buttons.png.meta",
         .data = "    wrapMode: 0\nsprites:\n- name: red\n  rect:\n    x: 0\n    y: 0\n    width: 1\n    height: 1\n"
                 "- name: blue\n  rect:\n    x: 1\n    y: 0\n    width: 1\n    height: 1\n"},
        {.name = "Assets/Resources/Dot.png", .data = std::string(testing::TwoPixelPng())},
        {.name = "Assets/Resources/Dot.png.meta", .data = "spritePixelsToUnits: 50\nsprites: []\n"},
        {.name = "Assets/Resources/Sounds/Dots/1.wav", .data = testing::ToneWav(0.1)},
        {.name = "Assets/Resources/Broken.png", .data = "not a picture"},
    });
  }

  testing::TestEngine t;
};

TEST_F(AssetBundleTest, ListsLowerCaseNamesAndMakesEachKindWithItsStorePath) {
  auto bundle = GameBundle();
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->Name(), "game.zip");
  EXPECT_THAT(bundle->GetAllAssetNames(), ::testing::Contains(Buttons));

  auto text = std::dynamic_pointer_cast<TextAsset>(
      bundle->LoadAsset(AssetKind::TextAsset, "assets/resources/dots_1250x750.json"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "[]");
  // The leading "Assets/Resources/" and the extension are cut off.
  EXPECT_EQ(text->Path(), "dots_1250x750");

  auto texture = std::dynamic_pointer_cast<Texture>(bundle->LoadAsset(AssetKind::Texture, Buttons));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_EQ(texture->Path(), "UI/Buttons");             // the store path, case kept
  EXPECT_EQ(texture->GetWrapMode(), WrapMode::Repeat);  // from its description
  auto dot = std::dynamic_pointer_cast<Texture>(bundle->LoadAsset(AssetKind::Texture, "assets/resources/dot.png"));
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->GetWrapMode(), WrapMode::Repeat);  // a description without a wrap mode line
  // Large pictures wait to be drawn, as the store's own do.
  t.engine().GetResources().SetDeferredDecodePixels(2);
  // The old texture must be let go first. While it is held, the bundle would hand out the same,
  // already decoded object and the new setting would go untested.
  dot.reset();
  auto later = std::dynamic_pointer_cast<Texture>(bundle->LoadAsset(AssetKind::Texture, "assets/resources/dot.png"));
  EXPECT_EQ(later->Width(), 2);
  EXPECT_FALSE(later->IsReady());
  t.engine().GetResources().SetDeferredDecodePixels(0);

  // The audio log names clips by their store path, so a bundle's read as the folder's do.
  auto clip = std::dynamic_pointer_cast<AudioClip>(
      bundle->LoadAsset(AssetKind::AudioClip, "assets/resources/sounds/dots/1.wav"));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Label(), "Sounds/Dots/1");

  // A name of another kind is no asset of this one, and says nothing.
  EXPECT_EQ(bundle->LoadAsset(AssetKind::Texture, "assets/resources/dots_1250x750.json"), nullptr);
  // The description is an entry of the archive but is not served as a text.
  EXPECT_EQ(bundle->LoadAsset(AssetKind::TextAsset, "assets/resources/ui/buttons.png.meta"), nullptr);
  EXPECT_EQ(bundle->LoadAsset(AssetKind::AudioClip, Buttons), nullptr);
  // The extension is part of the name here; a store path without it finds nothing.
  EXPECT_EQ(bundle->LoadAsset(AssetKind::Texture, "assets/resources/ui/buttons"), nullptr);
  // Checked before the broken picture is loaded, so it covers each wrong-kind request above.
  EXPECT_TRUE(t.Log().Entries().empty());

  EXPECT_EQ(bundle->LoadAsset(AssetKind::Texture, "assets/resources/broken.png"), nullptr);
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "Bundle \"game.zip\": texture \"assets/resources/broken.png\" cannot be"));
}

TEST_F(AssetBundleTest, CutsSpritesByTheDescriptionBesideThePicture) {
  auto bundle = GameBundle();
  const auto sprites = bundle->LoadAssetWithSubAssets(Buttons);
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->Name(), "red");
  EXPECT_EQ(sprites[1]->GetRect().x, 1.0f);
  // The sprites hold their texture, so asking for it directly must give the same object and not a
  // second copy.
  EXPECT_EQ(sprites[0]->GetTexture(), bundle->LoadAsset(AssetKind::Texture, Buttons));
  // A picture asked for as a single sprite gives the first of its list.
  EXPECT_EQ(bundle->LoadAsset(AssetKind::Sprite, Buttons), sprites[0]);

  // An empty list means one sprite over the whole picture, here 2 pixels wide, with the 50 pixels
  // per unit of its description.
  const auto whole = bundle->LoadAssetWithSubAssets("assets/resources/dot.png");  // "sprites: []"
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0]->GetRect().width, 2.0f);
  EXPECT_EQ(whole[0]->PixelsPerUnit(), 50.0f);
  EXPECT_TRUE(bundle->LoadAssetWithSubAssets("assets/resources/dots_1250x750.json").empty());
}

TEST_F(AssetBundleTest, KeepsAnAssetOnlyWhileItIsHeld) {
  auto bundle = GameBundle();
  // The returned pointer dies at the end of this statement. A weak pointer that has expired
  // afterwards shows that the bundle has no owning reference of its own.
  std::weak_ptr<Asset> first = bundle->LoadAsset(AssetKind::Texture, Buttons);
  EXPECT_TRUE(first.expired());  // nobody held it: it is gone already

  auto held = bundle->LoadAsset(AssetKind::Texture, Buttons);
  EXPECT_EQ(bundle->LoadAsset(AssetKind::Texture, Buttons), held);
  auto sprites = bundle->LoadAssetWithSubAssets(Buttons);
  // Compares the pointers in the two lists, so equality means the very same sprites.
  EXPECT_EQ(bundle->LoadAssetWithSubAssets(Buttons), sprites);
}

TEST_F(AssetBundleTest, ClosingKeepsOrDestroysWhatWasLoaded) {
  // Each pass opens a new bundle, since a closed one has nothing left to load.
  for (bool destroy : {false, true}) {
    auto bundle = GameBundle();
    auto texture = bundle->LoadAsset(AssetKind::Texture, Buttons);
    auto sprites = bundle->LoadAssetWithSubAssets(Buttons);
    bundle->Unload(destroy);
    EXPECT_FALSE(bundle->IsOpen());
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_EQ(bundle->LoadAsset(AssetKind::Texture, Buttons), nullptr);
    // With true, the assets are destroyed although this test still holds them: the pointers stay
    // valid, but the objects report that they are dead.
    EXPECT_EQ(texture->IsAlive(), !destroy);
    EXPECT_EQ(sprites[0]->IsAlive(), !destroy);
  }
}

TEST_F(AssetBundleTest, NamesAlikeButForCaseOrUnreadableFilesAreRefusedWithOneError) {
  // Both names become "assets/resources/cat.png" in lower case, so a lookup could not tell them
  // apart.
  EXPECT_EQ(Bundle({{.name = "Assets/Resources/Cat.png"}, {.name = "Assets/Resources/cat.png"}}), nullptr);
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "two entries are named \"assets/resources/cat.png\""));

  testing::TempFolder folder;
  // Starts with a zip entry's signature but has nothing usable after it.
  const auto file = folder.Write("images.zip", "PK\x03\x04 cut short");
  EXPECT_EQ(AssetBundle::LoadFromFile(file), nullptr);
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Bundle \"" + file.string() + "\" cannot be opened: not a readable zip"));
  // One entry for each of the two refusals, and nothing besides.
  EXPECT_EQ(t.Log().Entries().size(), 2u);
}

}  // namespace
}  // namespace dots::platform
