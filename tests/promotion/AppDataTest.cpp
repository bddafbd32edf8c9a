// The app catalogue: its reading, every lookup, and what a damaged one does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "promotion/CatalogueFixture.h"
#include "promotion/catalogue/AppData.h"
#include "support/TempFolder.h"

namespace dots::promotion::testing {
namespace {

using platform::LogLevel;

std::vector<std::string> Ids(const std::vector<AppBuildData>& apps) {
  std::vector<std::string> ids;
  for (const AppBuildData& app : apps) ids.push_back(app.Id);
  return ids;
}

// The free build has both an id and a redirect, and the redirect wins. The full build has no
// redirect, so its own id is given. An unknown app or build gives an empty text.
TEST(AppData, PrefersTheRedirectIdOfABuild) {
  CatalogueFixture f("dots", "googlePlayFree", TwoStores);
  EXPECT_EQ(AppData::GetIdOrRedirectId("dots", "googlePlayFree"), "com.maker.dots");
  EXPECT_EQ(AppData::GetIdOrRedirectId("dots", "googlePlayFull"), "com.maker.dots");
  EXPECT_EQ(AppData::GetIdOrRedirectId("dots", ""), "");
  EXPECT_EQ(AppData::GetIdOrRedirectId("dots", "amazonFree"), "");
  EXPECT_EQ(AppData::GetIdOrRedirectId("nobody", "googlePlayFull"), "");
  // GetId is this build's own id, not the redirect.
  EXPECT_EQ(AppData::GetId(), "com.maker.dots.free");
}

// The running build only selects the store; the pair of build names listed for that store then
// gives the free and the full id. GetAnyVersionId tries the free one first, even when a full build
// is running.
TEST(AppData, VersionIdsFollowThePairOfThisBuildsStore) {
  CatalogueFixture google("dots", "googlePlayFull", TwoStores);
  EXPECT_EQ(AppData::GetFreeVersionId("vantelo"), "com.maker.vantelo.free");
  EXPECT_EQ(AppData::GetFullVersionId("vantelo"), "com.maker.vantelo");
  EXPECT_EQ(AppData::GetAnyVersionId("vantelo"), "com.maker.vantelo.free");
  EXPECT_EQ(AppData::GetAnyVersionId("abc"), "com.maker.abc") << "no free build: the full one";

  // Renaming the build on the live entry is enough, because each lookup reads the entry's current
  // name.
  google.entry->BuildName = "appStoreFull";  // its store has no free build
  EXPECT_EQ(AppData::GetFreeVersionId("dots"), "");
  EXPECT_EQ(AppData::GetFullVersionId("dots"), "com.maker.dots.ios");
  google.entry->BuildName = "amazonFree";  // a build of no known store
  EXPECT_EQ(AppData::GetAnyVersionId("dots"), "");
}

TEST(AppData, RelatedAppsComeFromTheBuildOrElseFromItsDefaults) {
  CatalogueFixture f("dots", "googlePlayFull", TwoStores);
  // googlePlayFull lists no related apps: the default list, in its order.
  const auto related = AppData::GetRelatedApps();
  ASSERT_TRUE(related.has_value());
  // An empty list in the build counts as no list. Each short name then becomes an id of this
  // store, free before full: counting gives its free id, while abc has only a full build.
  EXPECT_EQ(Ids(*related), (std::vector<std::string>{"com.maker.abc", "com.maker.counting.free"}));
  EXPECT_EQ((*related)[1].Name, "Counting");
  EXPECT_EQ((*related)[1].Icon, "counting");
  // Colours: icon only in the defaults, name and id only in the full build.
  const auto other = AppData::GetOtherApps();
  ASSERT_TRUE(other.has_value());
  ASSERT_EQ(other->size(), 1u);
  // Fields are merged one by one, so a single result can take its icon from the defaults and its
  // name from the build.
  EXPECT_EQ(other->front().Id, "com.maker.colors");
  EXPECT_EQ(other->front().Name, "Colours");
  EXPECT_EQ(other->front().Icon, "colors");
}

TEST(AppData, AListedAppMissingFromTheStoreIsLeftOutWithAWarning) {
  CatalogueFixture f("dots", "appStoreFull", TwoStores);
  // The App Store lists colors, which has no App Store build: no id, and no name (that is in its Google Play build).
  const auto related = AppData::GetRelatedApps();
  // A list that was found but lost its entries is an empty list, not a missing one. The build
  // names colors itself, so the default list is not consulted.
  ASSERT_TRUE(related.has_value());
  EXPECT_TRUE(related->empty());
  EXPECT_TRUE(f.t.HasLog(LogLevel::Warning,
                         "Incorrect app data: icon=colors id= name= Maybe this application is not published "
                         "in this store."));
}

TEST(AppData, LookupFailuresSayWhatIsMissingAndGiveNothing) {
  CatalogueFixture f("dots", "googlePlayFull", TwoStores);
  // An AppList picks which list of a build GetApps follows. The written return type keeps it a
  // reference; a deduced one would return a copy.
  const AppData::AppList related = [](const AppBuildData& d) -> const std::vector<std::string>& {
    return d.RelatedApps;
  };
  // What counts as nothing differs by lookup: no value, a null pointer, an empty list, or a list
  // short of the unknown app.
  struct Case {
    std::function<bool()> gaveNothing;
    LogLevel level;
    std::string message;
  };
  const std::vector<std::string> names{"ghost", "abc"};
  // Ignores the build and returns the local names, which must outlive the call. Of ghost and abc
  // only ghost is unknown, so one app remains.
  const AppData::AppList ghostAndAbc = [&names](const AppBuildData&) -> const std::vector<std::string>& {
    return names;
  };
  // An unknown app or an empty store name gives no list at all, while an unknown store gives an
  // empty one. GetApps reports errors; the build and language lookups report warnings.
  const std::vector<Case> cases{
      {[&] { return !AppData::GetApps("nobody", "googlePlayFull", related); }, LogLevel::Error,
       "Can not find application:'nobody' Insert correct shortName for Application."},
      {[&] { return !AppData::GetApps("dots", "", related); }, LogLevel::Error,
       "Insert correct store name for Application."},
      {[&] { return AppData::GetApps("dots", "googlePlayFull", ghostAndAbc)->size() == 1; }, LogLevel::Error,
       "Can not find app: ghost"},
      {[&] { return AppData::GetApps("dots", "amazonFree", related)->empty(); }, LogLevel::Error,
       "Can not find store: amazonFree"},
      {[&] { return AppData::GetAppBuildData("nobody") == nullptr; }, LogLevel::Warning,
       "Can not find app in AppData."},
      {[&] { return AppData::GetAppBuildData("abc", "appStoreFull") == nullptr; }, LogLevel::Warning,
       "Can not find build appStoreFull"},
      {[&] { return !AppData::GetLanguages("com.maker.abc", "appStoreFull"); }, LogLevel::Warning,
       "Can not find build appStoreFull"},
      {[&] { return !AppData::GetLanguages("com.nobody", "googlePlayFull"); }, LogLevel::Warning,
       "Can not find app in AppData."},
  };
  for (const Case& c : cases) {
    // Clearing first ensures that the message found below comes from this lookup and not from an
    // earlier case.
    f.t.Log().Clear();
    EXPECT_TRUE(c.gaveNothing()) << c.message;
    EXPECT_TRUE(f.t.HasLog(c.level, c.message)) << c.message;
  }
  // The app is found by the id of its free build, but the languages come from the build named in
  // the second argument, here the full one with en and de.
  EXPECT_EQ(AppData::GetLanguages("com.maker.dots.free", "googlePlayFull"), (std::vector<std::string>{"en", "de"}));
}

TEST(AppData, AMissingAssetLeavesEveryLookupEmptyAndIsLookedForAgain) {
  dots::testing::TempFolder folder;
  // An empty catalogue makes the fixture skip ReadFrom, so the first lookup has to load the asset
  // from the root set below.
  CatalogueFixture f("dots", "googlePlayFull", "");
  f.t.engine().GetResources().SetRoot(folder.Path());
  EXPECT_TRUE(AppData::GetAllApps().empty());
  EXPECT_EQ(AppData::GetId(), "");
  EXPECT_EQ(f.t.Log().Count(LogLevel::Error), 2) << "each lookup looks for the asset again";
  EXPECT_TRUE(f.t.HasLog(LogLevel::Error, "Can not find AppsDataJson:AppsData"));
  // The failed loads are not remembered: once the file exists, the next lookup succeeds in the
  // same engine.
  folder.Write("AppsData.json", TwoStores);
  EXPECT_EQ(AppData::GetId(), "com.maker.dots");
}

TEST(AppData, ADamagedCatalogueLosesOnlyItsDamagedPartsWithOneErrorEach) {
  struct Case {
    const char* what;
    std::string catalogue;
    const char* error;
    std::function<void()> check;
  };
  // A sound relation list, so that in the cases using it the one error can come only from the part
  // damaged on purpose.
  const std::string relations =
      R"("buldsRelations": [{"full": "googlePlayFull", "platform": "android", "storeName": "Google Play"}])";
  // The build is pasted in as raw JSON, which lets a case pass a text where an object belongs.
  auto app = [](const std::string& build) {
    return R"({"shortName": "colors", "default": {"name": "Colors", "icon": "colors"}, "googlePlayFull": )" + build +
           "}";
  };
  auto catalogue = [&](const std::string& apps) { return "{" + relations + R"(, "apps": [)" + apps + "]}"; };
  // Damage to the whole text, or a missing apps array, leaves no apps, but missing relations still
  // leave the apps readable. A refused id leaves the lookup empty, whereas a refused redirect
  // falls back to the build's own id. The javascript case needs the longer raw string delimiter
  // because its text contains a bracket followed by a quote, which would end the plain form early.
  const std::vector<Case> cases{
      {"not JSON", "{\"apps\": [", "the text is not JSON", [] { EXPECT_TRUE(AppData::AllAppsData.empty()); }},
      {"an array", "[1, 2]", "the top level is not an object", [] { EXPECT_TRUE(AppData::AllAppsData.empty()); }},
      {"no relations",
       R"({"apps": [{"shortName": "colors", "default": {}, "googlePlayFull": {"id": "com.maker.colors"}}]})",
       "no \"buldsRelations\" array",
       [] { EXPECT_EQ(AppData::GetIdOrRedirectId("colors", "googlePlayFull"), "com.maker.colors"); }},
      {"no apps", "{" + relations + "}", "no \"apps\" array", [] { EXPECT_TRUE(AppData::AllAppsData.empty()); }},
      {"an id with a space", catalogue(app(R"({"id": "com.maker colors"})")), "is not a store package id",
       [] { EXPECT_EQ(AppData::GetIdOrRedirectId("colors", "googlePlayFull"), ""); }},
      {"a javascript: id", catalogue(app(R"x({"id": "javascript:alert(1)"})x")), "is not a store package id",
       [] { EXPECT_EQ(AppData::GetIdOrRedirectId("colors", "googlePlayFull"), ""); }},
      {"a file: redirect", catalogue(app(R"({"id": "com.maker.colors", "redirectId": "file:///etc/passwd"})")),
       "is not a store package id",
       [] { EXPECT_EQ(AppData::GetIdOrRedirectId("colors", "googlePlayFull"), "com.maker.colors"); }},
      {"a shell command id", catalogue(app(R"({"id": "a;rm -rf ~"})")), "is not a store package id",
       [] { EXPECT_EQ(AppData::GetIdOrRedirectId("colors", "googlePlayFull"), ""); }},
      {"a number for a name", catalogue(app(R"({"id": "com.maker.colors", "name": 5})")), "\"name\" is not a text",
       [] { EXPECT_EQ(AppData::GetIdOrRedirectId("colors", "googlePlayFull"), "com.maker.colors"); }},
      {"a build that is a text", catalogue(app(R"("com.maker.colors")")), "is not an object",
       [] { EXPECT_EQ(AppData::GetIdOrRedirectId("colors", "googlePlayFull"), ""); }},
      {"a list of numbers", catalogue(app(R"({"id": "com.maker.colors", "promo": [1, "dots"]})")),
       "values that are not texts",
       [] {
         // Only the number is dropped; the text beside it in the same list is kept.
         EXPECT_EQ(AppData::GetAppBuildData("colors", "googlePlayFull")->Promo, std::vector<std::string>{"dots"});
       }},
      {"an app without a short name", catalogue(R"({"default": {}}, )" + app(R"({"id": "com.maker.colors"})")),
       "has no \"shortName\"", [] { EXPECT_EQ(AppData::AllAppsData.size(), 1u); }},
      {"a relation without its store", R"({"buldsRelations": [{"free": "nookFree"}], "apps": []})",
       "lacks its \"platform\" or \"storeName\"", [] { EXPECT_EQ(BuildsRelation::AllBuilds.count("nookFree"), 1u); }},
  };
  for (const Case& c : cases) {
    CatalogueFixture f("dots", "googlePlayFull", "");
    AppData::ReadFrom(c.catalogue);
    // Counted before the check runs, so anything its lookups log cannot add to the errors of the
    // reading.
    EXPECT_EQ(f.Errors(), 1) << c.what;
    EXPECT_TRUE(f.t.HasLog(LogLevel::Error, c.error)) << c.what;
    c.check();
  }
}

TEST(AppData, AHostileCatalogueIsReadOnlyUpToItsLimits) {
  std::string apps;
  // The loop runs once past the limit, and the dots app placed in front makes the surplus two
  // apps. They still bring a single error.
  for (std::size_t i = 0; i <= AppData::MaxApps; ++i) {
    apps += (i > 0 ? "," : "") + std::string(R"({"default": {}, "shortName": "a)") + std::to_string(i) + "\"}";
  }
  std::string names;
  for (std::size_t i = 0; i <= AppData::MaxListLength; ++i) names += (i > 0 ? ",\"x\"" : "\"x\"");
  CatalogueFixture f("dots", "googlePlayFull", "");
  AppData::ReadFrom(R"({"buldsRelations": [], "apps": [{"shortName": "dots", "default": {"relatedApps": [)" + names +
                    "]}}," + apps + "]}");
  // The apps are cut from the end: the first one, with the overlong list, is kept. That list
  // repeats one name, so its length also shows that duplicates are counted and not merged.
  EXPECT_EQ(AppData::AllAppsData.size(), AppData::MaxApps);
  EXPECT_EQ(AppData::AllAppsData.front().DefaultData.RelatedApps.size(), AppData::MaxListLength);
  EXPECT_EQ(f.Errors(), 2) << "one for the apps, one for the list";
}

TEST(AppData, TheShippedCatalogueReadsCleanlyAndListsTheGamesApps) {
  CatalogueFixture f("dots", "googlePlayFull", "");
  f.t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
  const auto related = AppData::GetRelatedApps();
  const auto other = AppData::GetOtherApps();
  // Both results are dereferenced next, so the test has to stop here if either is missing.
  ASSERT_TRUE(related && other);
  EXPECT_EQ(related->size() + other->size(), 5u);
  // Requiring no warnings as well covers listed apps without a build in this store, since those
  // are left out with only a warning.
  EXPECT_EQ(f.Errors() + f.Warnings(), 0) << ::testing::PrintToString(f.t.LogLines());
}

}  // namespace
}  // namespace dots::promotion::testing
