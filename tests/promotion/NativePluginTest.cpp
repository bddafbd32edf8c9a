// The native plug-in: its choice, and the host activity calls of AndroidNativePlugin.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "platform/log/Log.h"
#include "promotion/CatalogueFixture.h"
#include "promotion/RecordingHost.h"
#include "promotion/plugin/AndroidNativePlugin.h"
#include "promotion/plugin/DefaultNativePlugin.h"
#include "promotion/plugin/EditorNativePlugin.h"
#include "promotion/plugin/NativePluginFactory.h"

namespace dots::promotion::testing {
namespace {

using platform::HostValue;
using platform::LogLevel;

// Binds the plug-in to a recording host, so each test reads back from `host->calls` what the
// plug-in asked for. `host` must stay declared above `plugin`: members are initialised in
// declaration order, and the plug-in is built from it.
struct PluginFixture : CatalogueFixture {
  explicit PluginFixture(std::string_view buildName) : CatalogueFixture("dots", buildName, TwoStores) {}
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
  AndroidNativePlugin plugin{host};
};

TEST(AndroidNativePlugin, OpensOtherAppsInTheStoreOfThisBuild) {
  // Each build name is paired with the host method its store needs. The ending does not change the
  // method: googlePlayFull and googlePlayFree both lead to openAppInGooglePlay.
  const std::pair<const char*, const char*> builds[] = {{"googlePlayFull", "openAppInGooglePlay"},
                                                        {"googlePlayFree", "openAppInGooglePlay"},
                                                        {"nookFull", "openAppInNookStore"},
                                                        {"nookFree", "openAppInNookStore"},
                                                        {"amazonFull", "openAppInAmazonStore"},
                                                        {"amazonFree", "openAppInAmazonStore"},
                                                        {"amazonUnderground", "openAppInAmazonStore"},
                                                        {"samsungFull", "openAppInSamsungStore"},
                                                        {"fuhuFull", "openAppInFuhuStore"},
                                                        {"fuhuFree", "openAppInFuhuStore"}};
  for (const auto& [build, method] : builds) {
    // A new fixture for each build starts with no recorded calls, so `calls[0]` belongs to this
    // build.
    PluginFixture f(build);
    f.plugin.ShowOtherApp("com.maker.colors");
    // The test stops here if the count is wrong, because the next lines index `calls[0]`.
    ASSERT_EQ(f.host->calls.size(), 1u) << build;
    EXPECT_EQ(f.host->calls[0].method, method) << build;
    EXPECT_EQ(f.host->calls[0].arguments, std::vector<HostValue>{std::string("com.maker.colors")}) << build;
  }
}

TEST(AndroidNativePlugin, ABuildWithoutAStoreIsAMistakeThatReachesTheCaller) {
  PluginFixture f("appStoreFull");
  EXPECT_THROW(f.plugin.ShowOtherApp("com.maker.colors"), std::out_of_range);
  // The store is looked up before the host is called, so the failed lookup leaves no call behind.
  EXPECT_TRUE(f.host->calls.empty());
  // A store named by the caller wins over the build.
  f.plugin.ShowAppForCurrentStore("com.maker.colors", "amazonFree");
  EXPECT_EQ(f.host->calls.at(0).method, "openAppInAmazonStore");
}

TEST(AndroidNativePlugin, RatingOpensThisAppsOwnPage) {
  PluginFixture f("googlePlayFree");
  f.plugin.RateThisApp();
  f.plugin.OpenAppPage();
  // The id appears twice because rating and opening the page each make one store call.
  EXPECT_EQ(f.host->StorePages(), (std::vector<std::string>{"com.maker.dots.free", "com.maker.dots.free"}));
}

TEST(AndroidNativePlugin, PublisherPagesUseTheStoresOwnAddresses) {
  {
    // The inner braces end this fixture before the next one is built, so the second log check sees
    // only its own entries.
    PluginFixture f("googlePlayFull");
    f.plugin.ShowPublisherApps();
    EXPECT_TRUE(
        f.t.HasLog(LogLevel::Info, "Showing MoreGames. URL=market://search?q=pub:Tovira Educational Games for Kids"));
    // The store app's scheme is no web address: the desktop opens nothing.
    EXPECT_TRUE(f.t.HasLog(LogLevel::Warning, "Refused to open"));
    EXPECT_TRUE(f.t.engine().GetApplication().OpenedUrls().empty());
  }
  PluginFixture f("amazonFree");
  f.plugin.ShowPublisherApps("Anyone");
  EXPECT_TRUE(f.t.HasLog(LogLevel::Info, "Showing MoreGames. URL=amzn://apps/android?p=&showAll=1"));
}

TEST(AndroidNativePlugin, AsksTheHostWhatIsInstalledWithOneList) {
  PluginFixture f("googlePlayFull");
  // Answers are keyed by host method name. The exact type matters, since a HostValue remembers
  // which alternative it holds, hence the explicit int32_t and string.
  f.host->answers["getNumberOfInstalledApps"] = std::int32_t{1};
  f.host->answers["isInstalled"] = true;
  f.host->answers["getCountry"] = std::string("DE");
  EXPECT_EQ(f.plugin.CountInstalledApps({"com.maker.abc", "com.maker.colors"}), 1);
  // One HostValue holding a list of two ids, not two HostValues: the host method takes the whole
  // list as a single argument.
  const std::vector<HostValue> oneList{std::vector<std::string>{"com.maker.abc", "com.maker.colors"}};
  EXPECT_EQ(f.host->calls.back().arguments, oneList);
  EXPECT_TRUE(f.plugin.IsAppInstalled("com.maker.abc"));
  EXPECT_EQ(f.plugin.Country(), "DE");
  // No answer was set for the language, so the host returns an empty HostValue and the plug-in
  // turns that into nullopt.
  EXPECT_EQ(f.plugin.Language(), std::nullopt) << "the host gave no text";
  f.plugin.RunOtherApp("com.maker.abc");
  f.plugin.Vibrate(300);
  // RunOtherApp and Vibrate make one call each, so the last entry is the vibration and the one
  // before it is the app start.
  EXPECT_EQ(f.host->calls.at(f.host->calls.size() - 2).method, "startAnotherAppAndFinishCurrent");
  // The duration has to arrive as a 64-bit value: an int32_t 300 would be another alternative and
  // compare unequal.
  EXPECT_EQ(f.host->calls.back().arguments, std::vector<HostValue>{std::int64_t{300}});
}

TEST(AndroidNativePlugin, FreeSpaceIsWholeMebibytesOfTheDataFolder) {
  struct Case {
    std::int32_t level;
    std::uint64_t blocks;
    std::uint64_t blockSize;
    std::int32_t mebibytes;
  };
  // The result is blocks x blockSize / 1,048,576, so 1000 x 1024 gives 0.98 and reads as 0. At
  // level 17 the count 2^32 + 1024 keeps its low 32 bits, 1024, which makes 1 MiB; at level 18 it
  // stays whole and makes 4,194,305. The last case is 2^82 bytes, whose product would wrap to 0 in
  // 64 bits, yet the answer must stop at INT_MAX.
  const Case cases[] = {
      {30, 1024, 1024, 1},
      {30, 1000, 1024, 0},  // the fraction is cut off
      {30, 3u * 1024 * 1024, 4096, 12 * 1024},
      {17, (1ull << 32) + 1024, 1024, 1},  // up to level 17 the counts were 32-bit
      {18, (1ull << 32) + 1024, 1024, 4 * 1024 * 1024 + 1},
      {30, 1ull << 62, 1ull << 20, INT_MAX},  // beyond what 32 bits say
  };
  for (const Case& c : cases) {
    PluginFixture f("googlePlayFull");
    f.host->apiLevel = c.level;
    f.host->stats = platform::FileSystemStats{c.blocks, c.blockSize};
    EXPECT_EQ(f.plugin.FreeSpace(), c.mebibytes) << c.level << " " << c.blocks << " x " << c.blockSize;
  }
  // `stats` is left unset here, so the host reports no storage figures and FreeSpace throws
  // instead of answering 0.
  PluginFixture f("googlePlayFull");
  EXPECT_THROW(f.plugin.FreeSpace(), std::runtime_error) << "unreadable storage is not hidden";
}

TEST(AndroidNativePlugin, WithoutAHostActivityEveryCallIsNeutral) {
  // The plain catalogue fixture is used because PluginFixture always supplies a host. The build is
  // the one that throws out_of_range when a host is present, which shows that the missing host is
  // noticed before the store is looked up.
  CatalogueFixture f("dots", "appStoreFull", TwoStores);
  AndroidNativePlugin plugin(nullptr);
  EXPECT_NO_THROW(plugin.ShowOtherApp("com.maker.colors")) << "not even the build is looked at";
  plugin.RateThisApp();
  plugin.ShowPublisherApps();
  EXPECT_EQ(plugin.CountInstalledApps({"com.maker.colors"}), 0);
  EXPECT_FALSE(plugin.IsAppInstalled("com.maker.colors"));
  EXPECT_EQ(plugin.Country(), std::nullopt);
  EXPECT_EQ(plugin.Language(), std::nullopt);
  // Without a host the answer is 0, whereas a host without storage figures makes the same call
  // throw.
  EXPECT_EQ(plugin.FreeSpace(), 0);
  EXPECT_FALSE(f.t.HasLog(LogLevel::Info, "Showing MoreGames"));
}

TEST(NativePluginFactory, ChoosesTheHostActivitysPluginWhereThereIsOne) {
  dots::testing::TestEngine t;
  // No host activity has been set at this point, so the factory falls back to the default plug-in.
  EXPECT_NE(dynamic_cast<DefaultNativePlugin*>(NativePluginFactory().GetNativePlugin().get()), nullptr);
  platform::HostActivity::SetCurrent(std::make_shared<RecordingHost>());
  // This factory is made after the host is set, because one that had already chosen would keep its
  // earlier plug-in.
  NativePluginFactory factory;
  const auto plugin = factory.GetNativePlugin();
  EXPECT_NE(dynamic_cast<AndroidNativePlugin*>(plugin.get()), nullptr);
  EXPECT_EQ(factory.GetNativePlugin(), plugin) << "a factory keeps its choice";
  // The recording host is still current, so this also shows that an explicit kind wins over the
  // host.
  NativePluginFactory::Use = NativePluginFactory::Kind::Editor;
  EXPECT_NE(dynamic_cast<EditorNativePlugin*>(NativePluginFactory().GetNativePlugin().get()), nullptr);
}

TEST(DefaultNativePlugin, IsAnEnglishDeviceInTheUsWithNothingInstalledAndNoStorage) {
  DefaultNativePlugin plugin;
  EXPECT_EQ(plugin.Country(), "US");
  EXPECT_EQ(plugin.Language(), "en");
  EXPECT_EQ(plugin.CountInstalledApps({"com.maker.colors"}), 0);
  EXPECT_THROW(plugin.FreeSpace(), std::logic_error);
}

}  // namespace
}  // namespace dots::promotion::testing
