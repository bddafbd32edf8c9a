/*
 * Decodes pictures from their bytes into new textures and cuts sprites by the text description
 * stored beside them. The fixture writes small pictures and descriptions into a temporary folder
 * and makes it the root of the engine's store, which the loader reads through. Cutting a path puts
 * its texture and sprites into a map whose size is read statically, and from then on that path
 * answers from the map until its texture is unloaded. The last test reaches the same loader
 * through ResourcesWrapper, which picks it up from a slot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "resources/ResourcesLoaderBytes.h"
#include "resources/ResourcesWrapper.h"
#include "shell/registry/EntryPointSlots.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::Texture;
using platform::WrapMode;
using ::testing::HasSubstr;

// `x` is text while `width` is a number, so that a test can write a rectangle that does not parse,
// as "nan" does with "abc". The fixed y and height fit a picture one row high.
std::string Sprite(const std::string& name, const std::string& x, int width) {
  return "- name: " + name + "\n  rect:\n    x: " + x + "\n    y: 0\n    width: " + std::to_string(width) +
         "\n    height: 1\n";
}

// The 2x1 picture with a header that promises 100,000 x 100,000 pixels.
std::string HugeHeaderPng() {
  std::string png(testing::TwoPixelPng());
  // A PNG header keeps width at byte 16 and height at byte 20, four bytes each, highest first: 00
  // 01 86 a0 is 65536 + 34464 = 100000. The explicit length 4 is needed because the text begins
  // with a zero byte and would otherwise end up empty.
  for (std::size_t at : {16u, 20u}) png.replace(at, 4, std::string("\x00\x01\x86\xa0", 4));
  return png;
}

// Members are destroyed in reverse order, so the loader and the engine go before the folder they
// read from.
class ResourcesLoaderBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string png(testing::TwoPixelPng());
    assets.Write("Sheet.png", png);
    assets.Write("Sheet.png.meta", "    wrapMode: 0\nsprites:\n" + Sprite("red", "0", 1) + Sprite("blue", "1", 1));
    assets.Write("Photo.jpg", png);  // the decoder goes by the bytes
    assets.Write("Photo.jpg.meta", "    wrapMode: 0\nsprites:\n" + Sprite("left", "0", 1));
    assets.Write("Whole.png", png);
    // Two descriptions disagree on purpose: this one says 100, "Whole.meta" says 40. The sprite
    // made for the whole picture must come out at 40, which shows which of them gives the scale.
    assets.Write("Whole.png.meta", "spritePixelsToUnits: 100\nsprites: []\n");
    assets.Write("Whole.meta", "spritePixelsToUnits: 40\n");
    assets.Write("Bare.png", png);
    assets.Write("Bare.png.meta", "spritePixelsToUnits: 100\n");
    assets.Write("Outside.png", png);
    // The picture is 2 pixels wide: "in" ends at 0 + 2 = 2 and fits, "wide" ends at 1 + 2 = 3 and
    // "far" at 9 + 1 = 10, so both of these are dropped.
    assets.Write("Outside.png.meta",
                 "sprites:\n" + Sprite("in", "0", 2) + Sprite("wide", "1", 2) + Sprite("far", "9", 1));
    assets.Write("Damaged.png", png);
    assets.Write("Damaged.png.meta", "sprites:\n" + Sprite("nan", "abc", 1));
    assets.Write("Huge.png", HugeHeaderPng());
    assets.Write("dots_1250x750.json", "[]");
    t.engine().GetResources().SetRoot(assets.Path());
  }

  std::vector<std::string> Names(const std::vector<std::shared_ptr<platform::Sprite>>& sprites) {
    std::vector<std::string> names;
    for (const auto& sprite : sprites) names.push_back(sprite->Name());
    return names;
  }

  testing::TempFolder assets;
  testing::TestEngine t;
  ResourcesLoaderBytes loader;
};

TEST_F(ResourcesLoaderBytesTest, DecodesEachLoadIntoANewTextureWithTheWrapModeOfThePngDescription) {
  const auto sheet = loader.Load<Texture>("Sheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Name(), "Sheet");
  EXPECT_EQ(sheet->Width(), 2);
  EXPECT_EQ(sheet->GetWrapMode(), WrapMode::Repeat);
  // The path has not been cut yet, so nothing is remembered and a second load gives another
  // texture.
  EXPECT_NE(loader.Load<Texture>("Sheet"), sheet);
  // Large pictures wait to be drawn, as the store's own do.
  t.engine().GetResources().SetDeferredDecodePixels(2);
  const auto later = loader.Load<Texture>("Sheet");
  EXPECT_EQ(later->Width(), 2);
  // The picture has 2 x 1 = 2 pixels and so reaches the limit of 2 set above. Its width is known
  // before it is drawn, and asking for the pixels still gives the full 8 bytes.
  EXPECT_FALSE(later->IsReady());
  EXPECT_EQ(later->Pixels().size(), 2u * 1u * 4u);
  t.engine().GetResources().SetDeferredDecodePixels(0);
  // Found as .jpg, but its wrap mode is read from "Photo.png.meta", which does not exist.
  EXPECT_EQ(loader.Load<Texture>("Photo")->GetWrapMode(), WrapMode::Clamp);
  EXPECT_EQ(loader.Load<platform::TextAsset>("dots_1250x750")->Text(), "[]");  // other kinds: the store's
  EXPECT_EQ(loader.Load<platform::TextAsset>("nothing"), nullptr);
  try {
    loader.Load<Texture>("Missing/Picture");
    ADD_FAILURE() << "a missing picture must raise";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Incorrect asset name:Missing/Picture");
  }
}

TEST_F(ResourcesLoaderBytesTest, CutsSpritesOncePerPathByTheFirstDescriptionWithAList) {
  struct Case {
    const char* path;
    std::vector<std::string> names;
  } cases[] = {
      {"Sheet", {"red", "blue"}},
      {"Photo", {"left"}},   // "Photo.png.meta" is missing, "Photo.jpg.meta" has a list
      {"Whole", {"Whole"}},  // "sprites: []": the whole picture, scaled by "Whole.meta"
      {"Bare", {}},          // no "sprites:" line: no sprites at all
  };
  for (const Case& c : cases) {
    const auto texture = loader.Load<Texture>(c.path);
    const auto sprites = loader.ExtractSprites(c.path, texture);
    EXPECT_EQ(Names(sprites), c.names) << c.path;
    // From now on the path gives the same entry, whatever texture is passed.
    EXPECT_EQ(loader.ExtractSprites(c.path, nullptr), sprites) << c.path;
    // Cutting has tied the texture to the path, so a load now returns that same object instead of
    // decoding again.
    EXPECT_EQ(loader.Load<Texture>(c.path), texture) << c.path;
  }
  const auto whole = loader.ExtractSprites("Whole", nullptr);
  EXPECT_EQ(whole[0]->GetRect().width, 2.0f);
  EXPECT_EQ(whole[0]->PixelsPerUnit(), 40.0f);
  EXPECT_EQ(loader.ExtractSprites("Sheet", nullptr)[1]->GetRect().x, 1.0f);
  // "Bare" counts too: an empty list of sprites is remembered like a full one. The count is
  // static, so these figures hold only when a test starts with an empty map.
  EXPECT_EQ(ResourcesLoaderBytes::CachedCount(), 4u);
}

TEST_F(ResourcesLoaderBytesTest, UnloadDestroysTheEntrysTextureOrWhatItWasGiven) {
  const auto texture = loader.Load<Texture>("Sheet");
  const auto sprites = loader.ExtractSprites("Sheet", texture);
  loader.Unload(texture);
  EXPECT_FALSE(texture->IsAlive());
  EXPECT_EQ(ResourcesLoaderBytes::CachedCount(), 0u);
  const auto again = loader.Load<Texture>("Sheet");
  // `sprites` still holds the old objects, so the new ones cannot reuse their addresses and the
  // comparison proves a second cut.
  EXPECT_NE(loader.ExtractSprites("Sheet", again), sprites);

  const auto loose = loader.Load<Texture>("Photo");  // never cut: not in the map
  loader.Unload(loose);
  EXPECT_FALSE(loose->IsAlive());
  // The one left is the second "Sheet" entry, cut a few lines above.
  EXPECT_EQ(ResourcesLoaderBytes::CachedCount(), 1u);
  loader.Unload(static_cast<platform::Object*>(nullptr));
  EXPECT_EQ(ResourcesLoaderBytes::CachedCount(), 1u);
}

TEST_F(ResourcesLoaderBytesTest, BadPicturesAndDescriptionsAreOneClearErrorEach) {
  const auto huge = loader.Load<Texture>("Huge");
  ASSERT_NE(huge, nullptr);
  EXPECT_EQ(huge->Width(), 2);  // left as made, without pixel memory for the size it promised
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "picture \"Huge.png\" cannot be decoded: its size 100000x100000 is outside"));

  const auto outside = loader.ExtractSprites("Outside", loader.Load<Texture>("Outside"));
  EXPECT_EQ(Names(outside), std::vector<std::string>{"in"});
  EXPECT_TRUE(t.HasLog(LogLevel::Error,
                       "description \"Outside.png.meta\" cuts 2 sprite(s) outside its 2x1 picture "
                       "(\"wide\", \"far\"); they are left out"));
  // One error is for "Huge" and one for "Outside", where both dropped sprites share a single
  // message.
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 2);
  EXPECT_EQ(t.Log().Count(LogLevel::Warning), 0);  // nothing was clipped on the way

  // Format errors stop the extraction and name the description: a rectangle that is not a number, and a
  // whole-picture scale read from a description without one.
  assets.Write("Whole.meta", "no scale here\n");
  // "Whole" has not been cut in this test, so the rewritten "Whole.meta" is really read; an entry
  // in the map would have answered without opening it.
  for (const char* path : {"Damaged", "Whole"}) {
    try {
      loader.ExtractSprites(path, loader.Load<Texture>(path));
      ADD_FAILURE() << path << " must raise";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr("Sprite description \"")) << path;
      EXPECT_THAT(error.what(), HasSubstr("format error")) << path;
    }
  }
}

TEST_F(ResourcesLoaderBytesTest, TheWrapperDecodesBytesOnlyUnderTheRawBytesLoadType) {
  const auto fromStore = ResourcesWrapper::Load("Sheet", platform::FilterMode::Bilinear);
  ASSERT_NE(fromStore, nullptr);
  EXPECT_EQ(fromStore, t.engine().GetResources().LoadTexture("Sheet"));
  EXPECT_EQ(ResourcesWrapper::TexturesFromBytesCount(), 0u);

  // Filling the slot is what switches the wrapper from the store to decoding bytes, so the store's
  // texture has to be fetched before this line.
  EntryPointSlots::ResourcesLoader = std::make_shared<ResourcesLoaderBytes>();
  const auto decoded = ResourcesWrapper::Load("Sheet", platform::FilterMode::Point);
  ASSERT_NE(decoded, nullptr);
  EXPECT_NE(decoded, fromStore);
  EXPECT_EQ(decoded->Width(), 2);
  EXPECT_EQ(decoded->GetFilterMode(), platform::FilterMode::Point);
  EXPECT_NE(ResourcesWrapper::LoadBytes("Sheet.png", platform::FilterMode::Bilinear), nullptr);  // the file itself
  EXPECT_EQ(ResourcesWrapper::LoadBytes("Missing", platform::FilterMode::Bilinear), nullptr);
  // The decoded "Sheet" and the "Sheet.png" made by LoadBytes make two. The missing file adds
  // none, and the second texture counts although the test kept no pointer to it.
  EXPECT_EQ(ResourcesWrapper::TexturesFromBytesCount(), 2u);

  ResourcesWrapper::UnloadAsset(decoded);
  EXPECT_FALSE(decoded->IsAlive());
  EXPECT_EQ(ResourcesWrapper::TexturesFromBytesCount(), 1u);
  ResourcesWrapper::UnloadAsset(fromStore);  // not made from bytes: the store releases it
  EXPECT_FALSE(fromStore->IsAlive());
  ResourcesWrapper::UnloadAsset(nullptr);
}

}  // namespace
}  // namespace dots
