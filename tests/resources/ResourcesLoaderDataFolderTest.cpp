/*
 * Loads assets out of zip bundles in a data folder and checks how bundles are opened, searched,
 * closed and tied to page changes. The fixture packs small zips and a bundles.json table, then
 * points the engine's store at the folder. A loader keeps its bundles in opening order and
 * searches them in that order by lower-case project path. If a helper component exists before the
 * loader is made, the loader takes the shared bundles from it at once and follows page events for
 * the others. The last test covers a second loader that is handed its bundles and still loads from
 * the store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/ZipBytes.h"
#include "platform/audio/AudioClip.h"
#include "resources/DataFolderHelper.h"
#include "resources/PageChangeEvents.h"
#include "resources/ResourcesLoaderDataFolder.h"
#include "resources/ResourcesLoaderFromBundle.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"
#include "support/TestSounds.h"

namespace dots {
namespace {

using platform::AssetKind;
using platform::LogLevel;
using platform::TextAsset;
using platform::Texture;
using testing::ZipBytes;

// Describes one sprite over the left pixel, enough to tell by its name which picture was cut.
std::string Meta(const std::string& sprite) {
  return "sprites:\n- name: " + sprite + "\n  rect:\n    x: 0\n    y: 0\n    width: 1\n    height: 1\n";
}

// Stands for the navigation controllers, which only travel as senders here.
NavigationControllerBase* Navigator(int& tag) { return reinterpret_cast<NavigationControllerBase*>(&tag); }

// There is no loader among the members: it looks for its companion when it is constructed, so a
// test must first decide whether to create one.
class ResourcesLoaderDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string png(testing::TwoPixelPng());
    // Entries carry full project paths. The loader puts "assets/resources/" before a requested
    // name and compares in lower case, so "UI/Buttons" meets "Assets/Resources/UI/Buttons.png".
    data.Write("ui.zip", ZipBytes({{.name = "Assets/Resources/UI/Buttons.png", .data = png},
                                   {.name = "Assets/Resources/UI/Buttons.png.meta", .data = Meta("red")},
                                   {.name = "Assets/Resources/Dot.png", .data = png},
                                   {.name = "Assets/Resources/Dot.png.meta", .data = Meta("dot")}}));
    // The JSON entry is deflated so that reading a compressed entry is covered as well.
    data.Write("data.zip", ZipBytes({{.name = "Assets/Resources/dots_1250x750.json", .data = "[1]", .deflate = true},
                                     {.name = "Assets/Resources/Sounds/Dots/1.wav", .data = testing::ToneWav(0.1)}}));
    // The same store path in a later bundle: the first bundle opened wins.
    data.Write("more.zip", ZipBytes({{.name = "Assets/Resources/dots_1250x750.json", .data = "[2]"}}));
    data.Write("settings.zip", ZipBytes({{.name = "Assets/Resources/Settings/Back.png", .data = png}}));
    data.Write("bundles.json", R"({"shared": ["data.zip", "ui.zip"], "pages": {"Settings": ["settings.zip"]}})");
    t.engine().GetResources().SetDataFolder(data.Path());
  }

  // "Incorrect asset name:..." from `load`, or "" when it did not raise.
  template <class Load>
  static std::string Raised(Load load) {
    // Another kind of exception is not caught here and fails the test, so an empty result means
    // that `load` returned normally.
    try {
      load();
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    return "";
  }

  testing::TempFolder data;
  testing::TestEngine t;
};

TEST_F(ResourcesLoaderDataFolderTest, WithoutACompanionItWarnsAndEveryAssetIsAnIncorrectName) {
  ResourcesLoaderDataFolder loader;
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "no DataFolderHelperBase component was found"));
  EXPECT_TRUE(loader.GetLoadedBundles().empty());
  // The message gives the name as it was searched, with the prefix added and in lower case, not as
  // the caller wrote it.
  EXPECT_EQ(Raised([&] { loader.Load<TextAsset>("Dots/Dots_1250x750"); }),
            "Incorrect asset name:assets/resources/dots/dots_1250x750");
  loader.SetNavigationController(nullptr);  // no companion to hand it to
}

TEST_F(ResourcesLoaderDataFolderTest, FindsAssetsByFullPathInOpeningOrderAndByPrefix) {
  ResourcesLoaderDataFolder loader;
  loader.LoadBundles({"data.zip", "ui.zip", "more.zip"}, false);
  EXPECT_EQ(loader.Load<TextAsset>("dots_1250x750")->Text(), "[1]");
  loader.UnloadBundle("data.zip", false);
  // With "data.zip" closed, the same path is now answered by "more.zip". Opening "data.zip" again
  // puts it last in the order; the sound checked below is found in that bundle alone.
  EXPECT_EQ(loader.Load<TextAsset>("dots_1250x750")->Text(), "[2]");
  loader.LoadBundles({"data.zip"}, true);

  const auto texture = loader.Load<Texture>("UI/Buttons");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(loader.Load<Texture>("ui/buttons"), texture);  // names are compared in lower case
  EXPECT_EQ(loader.Load<Texture>("UI/Butt"), texture);     // and by their beginning
  EXPECT_EQ(loader.Load<Texture>("/Dot")->Path(), "Dot");  // a picture at the top, as pages name it
  EXPECT_EQ(loader.Load<platform::AudioClip>("Sounds/Dots/1")->Label(), "Sounds/Dots/1");

  const auto sprites = loader.ExtractSprites("UI/Buttons.png", nullptr);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0]->Name(), "red");
  // Vectors of shared pointers compare by address, so this shows that both spellings of the path
  // give the very same sprites, whether or not a texture is passed.
  EXPECT_EQ(loader.ExtractSprites("UI/Buttons", texture), sprites);
  EXPECT_EQ(loader.ExtractSprites("Dot.png", nullptr)[0]->Name(), "dot");

  EXPECT_EQ(Raised([&] { loader.Load<Texture>("UI/Missing"); }), "Incorrect asset name:assets/resources/ui/missing");
  EXPECT_EQ(Raised([&] { loader.Load<Texture>("dots_1250x750"); }),
            "Incorrect asset name:assets/resources/dots_1250x750");  // there, but no picture
  EXPECT_EQ(Raised([&] { loader.ExtractSprites("UI/Missing.png", nullptr); }),
            "Incorrect asset name:assets/resources/ui/missing");
  // This search reports a miss by its result, where Load and ExtractSprites raise.
  EXPECT_FALSE(loader.FindAssetsByFullPath("Assets/Resources/UI/Missing"));
}

TEST_F(ResourcesLoaderDataFolderTest, OpensEachFileOnceInsideTheDataFolderOnlyAndKeepsAPlaceForFailures) {
  testing::TempFolder outside;
  outside.Write("stolen.zip", ZipBytes({{.name = "Assets/Resources/secret.json", .data = "{}"}}));
  // The link lies inside the data folder but leads out of it, so "linked/stolen.zip" leaves the
  // folder without any ".." in its name. A check of the text alone would let it through.
  std::filesystem::create_directory_symlink(outside.Path(), data / "linked");
  // A zip archive keeps its table of entries at the end, so the first 40 bytes cannot be read as
  // one.
  data.Write("damaged.zip", ZipBytes({{.name = "Assets/Resources/x.json", .data = "{}"}}).substr(0, 40));

  ResourcesLoaderDataFolder loader;
  // Taken before anything is opened: the reference must show later changes, which a copy would
  // not.
  std::vector<ResourcesLoaderDataFolder::Bundle>& bundles = loader.GetLoadedBundles();
  loader.LoadBundles(
      {"ui.zip", "ui.zip", "missing.zip", "damaged.zip", "../" + outside.Path().filename().string() + "/stolen.zip",
       "linked/stolen.zip", outside.Path().string() + "/stolen.zip"},
      false);
  // Seven names were given. The repeated "ui.zip" is dropped and each failure keeps a null place,
  // which leaves 6, with names and bundles matching by position.
  ASSERT_EQ(bundles.size(), 6u);  // the live list
  // The two wildcards stand for names that contain the temporary folder's path, which changes from
  // run to run.
  EXPECT_THAT(
      loader.GetLoadedBundlesFileNames(),
      ::testing::ElementsAre("ui.zip", "missing.zip", "damaged.zip", ::testing::_, "linked/stolen.zip", ::testing::_));
  EXPECT_NE(bundles[0], nullptr);
  for (std::size_t i = 1; i < bundles.size(); ++i) EXPECT_EQ(bundles[i], nullptr) << i;
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Bundle \"" + (data / "missing.zip").string() + "\" cannot be opened"));
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "damaged.zip\" cannot be opened: not a readable zip archive"));
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Bundle \"linked/stolen.zip\" is refused: its name would leave the data"));
  EXPECT_EQ(Raised([&] { loader.Load<TextAsset>("secret"); }), "Incorrect asset name:assets/resources/secret");

  t.engine().GetResources().SetDataFolder({});
  loader.LoadBundles({"data.zip"}, false);
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Bundle \"data.zip\" cannot be opened: no data folder is set"));
}

TEST_F(ResourcesLoaderDataFolderTest, ClosingABundleByNameOrByHandingItBack) {
  ResourcesLoaderDataFolder loader;
  loader.LoadBundles({"data.zip", "ui.zip"}, false);
  // The number of messages before the call, to show that closing an unknown name logs nothing.
  const std::size_t logged = t.Log().Entries().size();
  loader.UnloadBundle("none.zip", true);
  EXPECT_EQ(loader.GetLoadedBundles().size(), 2u);
  EXPECT_EQ(t.Log().Entries().size(), logged);

  const auto texture = loader.Load<Texture>("UI/Buttons");
  // With true, closing also destroys what was loaded from the bundle, even while a test still
  // holds the texture.
  loader.UnloadBundle("ui.zip", true);
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "Unloading Bundle ui.zip"));
  EXPECT_FALSE(texture->IsAlive());
  EXPECT_THAT(loader.GetLoadedBundlesFileNames(), ::testing::ElementsAre("data.zip"));

  // Handing back a picture only frees what nobody holds; handing back a bundle closes it, keeping its assets.
  loader.LoadBundles({"ui.zip"}, false);
  auto picture = loader.Load<Texture>("UI/Buttons");
  loader.Unload(picture);
  EXPECT_EQ(loader.GetLoadedBundles().size(), 2u);
  EXPECT_TRUE(picture->IsAlive());
  // A copy of the pointer, because closing removes the bundle from the list and the test still has
  // to ask it whether it is open.
  std::shared_ptr<platform::AssetBundle> bundle = loader.GetLoadedBundles()[1];
  loader.Unload(bundle);
  EXPECT_FALSE(bundle->IsOpen());
  EXPECT_TRUE(picture->IsAlive());
  EXPECT_THAT(loader.GetLoadedBundlesFileNames(), ::testing::ElementsAre("data.zip"));
}

TEST_F(ResourcesLoaderDataFolderTest, TheCompanionOpensSharedBundlesAtOnceAndPageBundlesAroundPageChanges) {
  // The companion has to exist before the next line; a loader made first would find none and open
  // nothing.
  auto* helper = t.CreateObject("Bundles")->AddComponent<DataFolderHelper>();
  ResourcesLoaderDataFolder loader;
  EXPECT_THAT(loader.GetLoadedBundlesFileNames(), ::testing::ElementsAre("data.zip", "ui.zip"));
  EXPECT_THAT(helper->PageBundles("Settings"), ::testing::ElementsAre("settings.zip"));

  // Two variables used for their addresses alone. The events compare senders and nothing here
  // looks behind the pointers.
  int navigator = 0;
  int another = 0;
  loader.SetNavigationController(Navigator(navigator));
  PageChangeEvents::Navigating.Raise(Navigator(another), "Puzzle", "Settings");  // not the loader's navigator
  EXPECT_EQ(loader.GetLoadedBundles().size(), 2u);

  // Navigating opens the bundles of the page being entered, so its picture can be loaded before
  // Navigated is raised.
  PageChangeEvents::Navigating.Raise(Navigator(navigator), "Puzzle", "Settings");
  EXPECT_NE(loader.Load<Texture>("Settings/Back"), nullptr);
  PageChangeEvents::Navigated.Raise(Navigator(navigator), "Puzzle", "Settings");
  // "data.zip", "ui.zip" and "settings.zip": arriving on a page must not close the bundle opened
  // for it.
  EXPECT_EQ(loader.GetLoadedBundles().size(), 3u);  // still shown

  PageChangeEvents::Navigating.Raise(Navigator(navigator), "Settings", "Puzzle");
  PageChangeEvents::Navigated.Raise(Navigator(navigator), "Settings", "Puzzle");
  EXPECT_THAT(loader.GetLoadedBundlesFileNames(), ::testing::ElementsAre("data.zip", "ui.zip"));
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "Unloading Bundle settings.zip"));
}

TEST_F(ResourcesLoaderDataFolderTest, AMissingOrDamagedTableOfBundlesIsOneErrorAndOpensNothing) {
  t.CreateObject("Bundles")->AddComponent<DataFolderHelper>();
  // In the last row 7 and the empty name are passed over while "data.zip" still opens, hence 1.
  // Its "pages" is a list, which gives the second message checked after the loop.
  struct Case {
    const char* table;  // null: no file
    const char* error;
    std::size_t opened;
  } cases[] = {
      {nullptr, "bundles.json cannot be read in the data folder", 0},
      {"[\"data.zip\"]", "bundles.json is not a JSON object", 0},
      {R"({"shared": ["data.zip", 7, ""], "pages": []})", "bundles.json \"shared\" holds 7", 1},
  };
  for (const Case& c : cases) {
    if (c.table != nullptr) {
      data.Write("bundles.json", c.table);
    } else {
      std::filesystem::remove(data / "bundles.json");
    }
    // Made anew in each round, since the table is read when a loader is constructed. The helper
    // stays the same throughout.
    ResourcesLoaderDataFolder loader;
    EXPECT_TRUE(t.HasLog(LogLevel::Error, std::string("DataFolderHelper: ") + c.error)) << c.error;
    EXPECT_EQ(loader.GetLoadedBundles().size(), c.opened) << c.error;
  }
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "\"pages\" is not an object of page names"));
}

TEST_F(ResourcesLoaderDataFolderTest, TheBundleListLoaderServesTheStoreAndItsSearchesFindNothing) {
  data.Write("dots_1250x750.json", "[3]");
  t.engine().GetResources().SetRoot(data.Path());
  ResourcesLoaderFromBundle loader;
  // No bundle has been handed over yet and the store's root is the data folder, so "[3]" comes
  // from the loose file and not from "data.zip", whose copy says "[1]".
  EXPECT_EQ(loader.Load<TextAsset>("dots_1250x750")->Text(), "[3]");
  auto bundle = platform::AssetBundle::LoadFromFile(data / "ui.zip");
  loader.SetBundles({bundle});
  EXPECT_TRUE(loader.IsBundleLoaded("ui.zip"));
  EXPECT_FALSE(loader.IsBundleLoaded("UI.zip"));
  // The picture is in the bundle, as the direct LoadAsset below proves, yet the loader's own
  // search raises.
  EXPECT_EQ(Raised([&] { loader.FindAssetByFullPath(AssetKind::Texture, "Assets/Resources/UI/Buttons"); }),
            "Incorrect asset name:assets/resources/ui/buttons");
  auto texture = bundle->LoadAsset(AssetKind::Texture, "assets/resources/ui/buttons.png");
  // Closes the bundles and destroys what was loaded from them, although `texture` is still held.
  loader.UnloadAllBundles();
  EXPECT_FALSE(loader.IsBundleLoaded("ui.zip"));
  EXPECT_FALSE(texture->IsAlive());
}

}  // namespace
}  // namespace dots
