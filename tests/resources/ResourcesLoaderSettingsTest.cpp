/*
 * Loads the pictures listed on a page when it is shown, attaches them to their receivers, and
 * takes them off and unloads them when it is hidden. An entry joins a path to its receivers; a
 * receiver is served through a table of accessors when its component is exactly a known widget
 * kind, and otherwise by member name through NamedMemberRegistry. The fixture puts a counting
 * loader into the slot and keeps the page inactive, so that a test can fill the lists before the
 * settings wake. The closing tests check path handling and the filling of list members on their
 * own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/CanvasImage.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "resources/NamedMemberRegistry.h"
#include "resources/ReflectionLoader.h"
#include "resources/ResourcesLoaderDefault.h"
#include "resources/ResourcesLoaderSettingsUi.h"
#include "shell/registry/EntryPointSlots.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestImages.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::Sprite;
using platform::Texture;

// A component the settings do not know: filled through its published members.
class Badge : public platform::Component {
 public:
  std::shared_ptr<Texture> Picture;
  std::shared_ptr<Sprite> Icon;
  std::vector<std::shared_ptr<Texture>> Pages;
  std::vector<std::shared_ptr<Sprite>> Frames;

  // Lets a test read the private member, which is filled by its published name alone.
  const std::shared_ptr<Texture>& Shine() const { return _shine; }

 private:
  std::shared_ptr<Texture> _shine;
  // A static member and not a free variable, because its initializer must be able to name the
  // private `_shine`.
  static const bool published;
};

// The comma operator runs the five Publish calls in turn and leaves true as the value. This
// happens during static initialization, so the names are known before a test starts.
const bool Badge::published =
    (NamedMemberRegistry::Publish("Picture", &Badge::Picture), NamedMemberRegistry::Publish("Icon", &Badge::Icon),
     NamedMemberRegistry::Publish("Pages", &Badge::Pages), NamedMemberRegistry::Publish("Frames", &Badge::Frames),
     NamedMemberRegistry::Publish("_shine", &Badge::_shine), true);

// Publishes nothing itself: its members must be found under the kind it derives from.
class GoldBadge : public Badge {};

// Not the textured widget's exact kind, so it is filled by name.
class FramedPicture : public ui::UITexture {
 public:
  std::shared_ptr<Texture> Frame;
};

// Publishing through a free variable is enough here, since `Frame` is public.
const bool framePublished = (NamedMemberRegistry::Publish("Frame", &FramedPicture::Frame), true);

// The store's own loader, with every call to it written down.
class CountingLoader final : public ResourcesLoaderBase {
 public:
  using ResourcesLoaderBase::Load;
  using ResourcesLoaderBase::Unload;

  std::shared_ptr<platform::Asset> Load(platform::AssetKind kind, std::string_view path) override {
    // Noted before the store is asked, so a request that finds nothing is counted too.
    loads.emplace_back(path);
    return _store.Load(kind, path);
  }
  void Unload(platform::Object* asset) override {
    // Counts calls, not destroyed assets: a call with null raises the number as well.
    ++unloads;
    _store.Unload(asset);
  }
  std::vector<std::shared_ptr<Sprite>> ExtractSprites(std::string_view path,
                                                      const std::shared_ptr<Texture>& texture) override {
    return _store.ExtractSprites(path, texture);
  }
  void SetNavigationController(NavigationControllerBase* /*navigationController*/) override {}

  std::vector<std::string> loads;
  int unloads = 0;

 private:
  ResourcesLoaderDefault _store;
};

constexpr const char* SunPath = "Images/Menu/sun.png";
constexpr const char* MoonPath = "Images/Menu/moon.png";

// An empty field name suits the widget kinds in the table, and an empty sprite name asks for the
// texture itself.
ObjectToAttach Receiver(platform::Component* component, std::string fieldName = {}, std::string spriteName = {}) {
  ObjectToAttach receiver;
  receiver.Component = component;
  receiver.FieldName = std::move(fieldName);
  receiver.SpriteName = std::move(spriteName);
  return receiver;
}

AssetToLoad Entry(std::string path, std::vector<ObjectToAttach> receivers) {
  AssetToLoad entry;
  entry.Path = std::move(path);
  entry.ObjectsToLoading = std::move(receivers);
  return entry;
}

class ResourcesLoaderSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write(SunPath, testing::TwoPixelPng());
    // Gives the sun picture two sprites of one pixel each, "red" on the left and "blue" on the
    // right. The moon picture gets no description.
    assets.Write(std::string(SunPath) + ".meta",
                 "sprites:\n- name: red\n  rect:\n    x: 0\n    y: 0\n    width: 1\n    height: 1\n"
                 "- name: blue\n  rect:\n    x: 1\n    y: 0\n    width: 1\n    height: 1\n");
    assets.Write(MoonPath, testing::TwoPixelPng());
    t.engine().GetResources().SetRoot(assets.Path());
    // Has to be in place before a page is activated, since the settings take their loader from
    // this slot. The fixture keeps its own pointer to read the counters and to survive a test that
    // empties the slot.
    EntryPointSlots::ResourcesLoader = loader;
    page = NewPage("Page");
    settings = page->GetComponent<ResourcesLoaderSettingsUi>();
  }

  // Inactive, so the lists are filled before the settings first wake.
  SceneObject* NewPage(std::string name) {
    SceneObject* object = t.CreateObject(std::move(name));
    object->SetActive(false);
    object->AddComponent<ResourcesLoaderSettingsUi>();
    return object;
  }

  template <class T>
  T* Add(std::string name, SceneObject* parent = nullptr) {
    // Without a parent the widget goes under the fixture's page; tests that build further pages
    // must name theirs.
    return t.CreateObject(std::move(name), parent != nullptr ? parent : page)->AddComponent<T>();
  }

  platform::ResourceStore::TextureMemory Live() { return t.engine().GetResources().LiveTextures(); }

  testing::TempFolder assets;
  testing::TestEngine t;
  std::shared_ptr<CountingLoader> loader = std::make_shared<CountingLoader>();
  SceneObject* page = nullptr;
  ResourcesLoaderSettingsUi* settings = nullptr;
};

TEST_F(ResourcesLoaderSettingsTest, EnteringAttachesThePictureEverywhereAndLeavingGivesItBack) {
  auto* background = Add<ui::UITexture>("Background");
  auto* image = Add<ui::CanvasImage>("Image");
  auto* unnamed = Add<ui::CanvasImage>("Unnamed");
  auto* badge = Add<Badge>("Badge");
  auto* gold = Add<GoldBadge>("Gold");
  auto* framed = Add<FramedPicture>("Framed");
  const auto stale = Texture::Create("stale", 1, 1);
  // An old sprite, so the test can tell a receiver that was cleared from one that was never
  // touched.
  unnamed->sprite = Sprite::Create(stale, {0, 0, 1, 1});
  badge->Frames = {nullptr, nullptr, nullptr};
  ObjectToAttach frames = Receiver(badge, "Frames", "red");
  // One flag per position: 0 is left alone and 1 is written. The list has three places, so the
  // third has no flag and stays as it is.
  frames.PositionsInCollection = {false, true};
  settings->ImagesToLoad.push_back(
      Entry(SunPath, {Receiver(background), Receiver(image, {}, "blue"), Receiver(unnamed, {}, "green"),
                      Receiver(badge, "Icon", "blue"), Receiver(badge, "_shine"), frames, Receiver(badge, "Nothing"),
                      Receiver(gold, "Picture"), Receiver(framed, "Frame")}));
  AssetToLoad detected = Entry(SunPath, {});
  // A picture that the settings did not load themselves: hiding the page must clear this pointer
  // without a second call to Unload.
  detected.LoadedTexture = stale;
  settings->DetectedImages.push_back(detected);
  std::vector<std::string> events;
  settings->LoadStarted.Add([&] { events.push_back("LoadStarted"); });
  settings->LoadFinished.Add([&] { events.push_back("LoadFinished"); });
  settings->UnloadStarted.Add([&] { events.push_back("UnloadStarted"); });
  settings->UnloadFinished.Add([&] { events.push_back("UnloadFinished"); });

  page->SetActive(true);
  const std::shared_ptr<Texture> sun = settings->ImagesToLoad[0].LoadedTexture;
  ASSERT_NE(sun, nullptr);
  // One load serves all the receivers of the entry, and the loader is asked for the path without
  // its extension.
  EXPECT_EQ(loader->loads, std::vector<std::string>{"Images/Menu/sun"});
  EXPECT_EQ(background->mainTexture, sun);
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->Name(), "blue");
  EXPECT_EQ(image->sprite->GetTexture(), sun);
  EXPECT_EQ(unnamed->sprite, nullptr);  // no sprite of that name: the old one goes all the same
  ASSERT_NE(badge->Icon, nullptr);
  EXPECT_EQ(badge->Icon->Name(), "blue");
  EXPECT_EQ(badge->Shine(), sun);
  ASSERT_EQ(badge->Frames.size(), 3u);  // long enough: kept, only position 1 written
  EXPECT_EQ(badge->Frames[1]->Name(), "red");
  EXPECT_EQ(badge->Frames[0], nullptr);
  EXPECT_EQ(gold->Picture, sun);  // published by the kind it derives from
  EXPECT_EQ(framed->Frame, sun);
  EXPECT_EQ(framed->mainTexture, nullptr);  // the textured widget's accessor serves that exact kind only
  // `stale` is still held at this point, so a texture made with Create is not part of this count.
  EXPECT_EQ(Live().count, 1u);
  // What authoring tools read back through the table.
  const auto& table = settings->ComponentsWithoutReflection;
  // at() throws when a kind is missing from the table, so these lines also check that both widgets
  // are registered.
  EXPECT_EQ(ResourceAs<Texture>(table.at(typeid(ui::UITexture)).at(0).GetResources(*background)), sun);
  EXPECT_EQ(ResourceAs<Sprite>(table.at(typeid(ui::CanvasImage)).at(0).GetResources(*image)), image->sprite);

  page->SetActive(false);
  EXPECT_EQ(background->mainTexture, nullptr);
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_EQ(badge->Icon, nullptr);
  EXPECT_EQ(badge->Shine(), nullptr);
  EXPECT_EQ(badge->Frames[1], nullptr);
  EXPECT_EQ(gold->Picture, nullptr);
  EXPECT_EQ(framed->Frame, nullptr);
  EXPECT_EQ(settings->ImagesToLoad[0].LoadedTexture, nullptr);
  EXPECT_EQ(settings->DetectedImages[0].LoadedTexture, nullptr);
  // One call for the single loaded entry, however many receivers it had.
  EXPECT_EQ(loader->unloads, 1);
  EXPECT_FALSE(sun->IsAlive());
  EXPECT_EQ(Live().count, 0u);
  EXPECT_EQ(Live().bytes, 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"LoadStarted", "LoadFinished", "UnloadStarted", "UnloadFinished"}));
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);
}

TEST_F(ResourcesLoaderSettingsTest, TheSwitchesDecideWhetherEnableAndDisableLoadAndUnload) {
  struct Case {
    bool loadOnEnable;
    bool unloadOnDisable;
    std::size_t loadsWhenShown;
    int unloadsWhenHidden;
  };
  // In the third row nothing was loaded, yet hiding the page still calls Unload once: an entry
  // with a path and a receiver is handed back even when its texture is null.
  const Case cases[] = {{true, true, 1, 1}, {true, false, 1, 0}, {false, true, 0, 1}, {false, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.loadOnEnable) + " " + ::testing::PrintToString(c.unloadOnDisable));
    SceneObject* shown = NewPage("Shown");
    auto* shownSettings = shown->GetComponent<ResourcesLoaderSettingsUi>();
    shownSettings->LoadOnEnable = c.loadOnEnable;
    shownSettings->UnloadOnDisable = c.unloadOnDisable;
    shownSettings->ImagesToLoad.push_back(Entry(SunPath, {Receiver(Add<ui::UITexture>("Picture", shown))}));
    // The counters belong to the shared loader, so they restart for each case; the pages of
    // earlier cases stay in the scene, hidden.
    loader->loads.clear();
    loader->unloads = 0;

    shown->SetActive(true);
    t.Step(2);  // neither Start nor the frames load again
    EXPECT_EQ(loader->loads.size(), c.loadsWhenShown);
    shown->SetActive(false);
    EXPECT_EQ(loader->unloads, c.unloadsWhenHidden);
  }
}

TEST_F(ResourcesLoaderSettingsTest, ImagesNeedReceiversMaterialsDoNotAndEmptyPathsAreSkipped) {
  settings->ImagesToLoad.push_back(Entry(SunPath, {}));
  settings->ImagesToLoad.push_back(Entry("", {Receiver(Add<ui::UITexture>("Picture"))}));
  settings->MaterialsToLoad.push_back(Entry(MoonPath, {}));
  settings->MaterialsToLoad.push_back(Entry("", {}));

  page->SetActive(true);
  // Three of the four entries are skipped: the image without receivers and the two with empty
  // paths. A material entry loads even with no receiver.
  EXPECT_EQ(loader->loads, std::vector<std::string>{"Images/Menu/moon"});
  EXPECT_EQ(settings->ImagesToLoad[0].LoadedTexture, nullptr);
  const std::shared_ptr<Texture> moon = settings->MaterialsToLoad[0].LoadedTexture;
  ASSERT_NE(moon, nullptr);

  page->SetActive(false);
  // Unloading passes over the same entries, so the loader gets a single call.
  EXPECT_EQ(loader->unloads, 1);
  EXPECT_FALSE(moon->IsAlive());
  EXPECT_EQ(settings->MaterialsToLoad[0].LoadedTexture, nullptr);
}

TEST_F(ResourcesLoaderSettingsTest, AMissingMaterialIsLoggedAndTheOthersAreServed) {
  const auto material = ui::Material::Create(nullptr);
  ObjectToAttach served;
  served.Material = material;
  // The receiver without a material comes first, to show that the loop carries on to the next one
  // after its message.
  settings->MaterialsToLoad.push_back(Entry(SunPath, {ObjectToAttach{}, served}));

  page->SetActive(true);
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "Missing material! Images/Menu/sun.png"));
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 1);
  ASSERT_NE(material->mainTexture, nullptr);
  EXPECT_EQ(material->mainTexture, settings->MaterialsToLoad[0].LoadedTexture);

  page->SetActive(false);
  // Taking the picture off walks the same receivers, so the missing material is reported a second
  // time.
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 2);
  EXPECT_EQ(material->mainTexture, nullptr);
}

TEST_F(ResourcesLoaderSettingsTest, AnAtlasSpriteWidgetLosesItsMaterialOnUnloadAndGetsNothingOnLoad) {
  auto* star = Add<ui::UISprite>("Star");
  star->atlas = std::make_shared<ui::UIAtlas>("Stars");
  const auto material = ui::Material::Create(nullptr, Texture::Create("stars", 2, 2));
  star->atlas->spriteMaterial = material;
  auto* bare = Add<ui::UISprite>("Bare");  // no atlas: nothing to write to
  settings->ImagesToLoad.push_back(Entry(SunPath, {Receiver(star), Receiver(bare)}));

  page->SetActive(true);
  // The table offers a material for this widget, not a texture, so loading leaves the atlas as it
  // was.
  EXPECT_EQ(star->atlas->spriteMaterial, material);
  const AccessResources& atlasMaterial = settings->ComponentsWithoutReflection.at(typeid(ui::UISprite)).at(0);
  EXPECT_EQ(atlasMaterial.Type, ResourceKind::Material);
  EXPECT_EQ(ResourceAs<ui::Material>(atlasMaterial.GetResources(*star)), material);
  EXPECT_EQ(ResourceAs<ui::Material>(atlasMaterial.GetResources(*bare)), nullptr);
  page->SetActive(false);
  // The material is cleared on the atlas itself. Showing the page again does not bring it back, as
  // the next lines check.
  EXPECT_EQ(star->atlas->spriteMaterial, nullptr);
  page->SetActive(true);
  EXPECT_EQ(star->atlas->spriteMaterial, nullptr);
  EXPECT_EQ(bare->atlas, nullptr);
}

TEST_F(ResourcesLoaderSettingsTest, LoadingBeforeTheFirstActivationKnowsTheWidgets) {
  auto* background = Add<ui::UITexture>("Background");
  settings->ImagesToLoad.push_back(Entry(SunPath, {Receiver(background)}));
  // The table of known widgets must be ready even though activation has not run; without it the
  // plain texture widget could not be served.
  settings->LoadAssets();  // the page was never shown, so the settings never woke
  ASSERT_NE(background->mainTexture, nullptr);
  EXPECT_EQ(background->mainTexture, settings->ImagesToLoad[0].LoadedTexture);
}

TEST_F(ResourcesLoaderSettingsTest, RemoveSafelyLeavesThePicturesAttached) {
  auto* background = Add<ui::UITexture>("Background");
  settings->ImagesToLoad.push_back(Entry(SunPath, {Receiver(background)}));
  platform::Ref<ResourcesLoaderSettingsUi> handle = settings;
  page->SetActive(true);

  // Destroys the component while the page is active, without the unloading that hiding the page
  // would do: the handle is empty at once and the loader gets no call.
  settings->RemoveSafely();
  EXPECT_FALSE(handle);
  t.Step();
  ASSERT_NE(background->mainTexture, nullptr);
  EXPECT_TRUE(background->mainTexture->IsAlive());
  EXPECT_EQ(loader->unloads, 0);
}

TEST_F(ResourcesLoaderSettingsTest, WithoutALoaderNothingLoadsButUnloadingStillTakesThePicturesOff) {
  auto* background = Add<ui::UITexture>("Background");
  settings->ImagesToLoad.push_back(Entry(SunPath, {Receiver(background)}));
  // Keeps activation from loading, so that the attached picture below is one the test set by hand
  // and its survival can be checked.
  settings->LoadOnEnable = false;
  page->SetActive(true);
  const auto shown = Texture::Create("shown", 1, 1);
  background->mainTexture = shown;
  settings->ImagesToLoad[0].LoadedTexture = shown;
  EntryPointSlots::ResourcesLoader.reset();

  settings->LoadAssets();
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "No resource loader"));
  EXPECT_EQ(background->mainTexture, shown);
  // Detaching needs no loader: the receiver and the entry are cleared even though there is nothing
  // to hand the texture to.
  settings->UnloadAssets();
  EXPECT_EQ(background->mainTexture, nullptr);
  EXPECT_EQ(settings->ImagesToLoad[0].LoadedTexture, nullptr);
}

TEST_F(ResourcesLoaderSettingsTest, LoadUnloadRulesListMaterialsThenImagesWithTheirMetaFiles) {
  settings->ImagesToLoad.push_back(Entry(SunPath, {}));
  // The rules come from the paths alone, with no receiver or loaded texture needed. Each line
  // begins with a line break, so the text starts with one too.
  EXPECT_EQ(settings->GetLoadUnloadRules(),
            "\nAssets/Resources/Images/Menu/sun.png\nAssets/Resources/Images/Menu/sun.png.meta");
  settings->MaterialsToLoad.push_back(Entry(MoonPath, {}));
  EXPECT_EQ(settings->GetLoadUnloadRules(),
            "\nAssets/Resources/Images/Menu/moon.png\nAssets/Resources/Images/Menu/moon.png.meta"
            "\nAssets/Resources/Images/Menu/sun.png\nAssets/Resources/Images/Menu/sun.png.meta");
}

TEST(AssetToLoad, PathWithoutExtension) {
  // Only the last extension goes, so "sun.big.png" keeps ".big" and the dot in the folder "v1.2"
  // is no extension. Backslashes become slashes, and a bare file name gets a leading slash, the
  // form used for pictures at the root.
  const std::pair<const char*, const char*> cases[] = {{"Images/Menu/sun.png", "Images/Menu/sun"},
                                                       {"sun.png", "/sun"},
                                                       {"Images\\Menu\\sun.png", "Images/Menu/sun"},
                                                       {"Images/v1.2/sun.big.png", "Images/v1.2/sun.big"},
                                                       {"Images/sun", "Images/sun"}};
  for (const auto& [path, expected] : cases) {
    AssetToLoad entry;
    entry.Path = path;
    EXPECT_EQ(entry.PathWithoutExtension(), expected) << path;
  }
}

// 'o' an old picture, 'T' the loaded one, '.' none.
std::string Pattern(const std::vector<std::shared_ptr<Texture>>& list, const std::shared_ptr<Texture>& loaded) {
  std::string pattern;
  // Null is tested first, so an empty place gives '.' even if `loaded` were null as well.
  for (const auto& texture : list) pattern += texture == nullptr ? '.' : texture == loaded ? 'T' : 'o';
  return pattern;
}

TEST(ReflectionLoader, ListMembersTakeThePictureAtTheFlaggedPositions) {
  struct Case {
    const char* before;
    std::vector<bool> flags;
    const char* afterSet;
    const char* afterReset;
  };
  // A list shorter than its flags is replaced by an empty one of their length: "" with three flags
  // becomes ".TT". A list that is long enough is kept, and places beyond the flags are not
  // touched: "ooo" with one flag becomes "Too", then ".oo" after the reset.
  const Case cases[] = {
      {"", {false, true, true}, ".TT", "..."},
      // Too short: replaced, and the old picture is not carried over.
      {"o", {false, true}, ".T", ".."},
      {"ooo", {true}, "Too", ".oo"},
      {"oo", {false, false}, "oo", "oo"},
      {"", {}, "", ""},
  };
  testing::TestEngine t;
  auto* badge = t.CreateObject("Badge")->AddComponent<Badge>();
  const auto old = Texture::Create("old", 1, 1);
  AssetToLoad entry;
  // Set by hand, so the reflection step runs without a loader or a page.
  entry.LoadedTexture = Texture::Create("loaded", 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Only the length of `before` counts: it makes that many places, all holding the old picture.
    badge->Pages.assign(std::string_view(c.before).size(), old);
    ObjectToAttach receiver = Receiver(badge, "Pages");
    receiver.PositionsInCollection = c.flags;
    ReflectionLoader::SetImageWithReflection(receiver, entry);
    EXPECT_EQ(Pattern(badge->Pages, entry.LoadedTexture), c.afterSet);
    // Works from the flags alone and does not look at what a place holds, so it needs the receiver
    // but not the entry.
    ReflectionLoader::ResetImageWithReflection(receiver);
    EXPECT_EQ(Pattern(badge->Pages, entry.LoadedTexture), c.afterReset);
  }
}

}  // namespace
}  // namespace dots
