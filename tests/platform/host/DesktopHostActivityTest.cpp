// The desktop's host activity: what the native plug-in reaches by method name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backend/host/DesktopHostActivity.h"
#include "platform/backend/posix/UserLocale.h"
#include "platform/log/Log.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

using dots::testing::TempFolder;
using dots::testing::TestEngine;

// Replaces the application's URL opener with one that records each address and reports success, so
// the tests can see what would be opened without starting a browser. The constructor body runs
// after all members are built, so the recording list already exists when the opener is installed.
class DesktopHostActivityTest : public ::testing::Test {
 protected:
  DesktopHostActivityTest() {
    t.engine().GetApplication().SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }

  // Errors add up over a test, so callers compare the count before and after a call.
  int Errors() { return t.Log().Count(LogLevel::Error); }

  TestEngine t;
  TempFolder folder;
  DesktopHostActivity host{folder.Path()};
  std::vector<std::string> opened;
};

TEST_F(DesktopHostActivityTest, EveryStoreMethodOpensTheAppsHttpsPage) {
  // Maps each method name to the path segment that its store has in the page address.
  const std::map<std::string, std::string> stores{{"openAppInGooglePlay", "google-play"},
                                                  {"openAppInNookStore", "nook"},
                                                  {"openAppInAmazonStore", "amazon"},
                                                  {"openAppInSamsungStore", "samsung"},
                                                  {"openAppInFuhuStore", "fuhu"}};
  for (const auto& [method, store] : stores) {
    // Cleared for each method, so the comparison below demands exactly one page from this call:
    // none, two or a wrong one all fail.
    opened.clear();
    host.Call(method, {std::string("com.littleowl.colors")});
    EXPECT_EQ(opened, std::vector<std::string>{"https://apps.dots-game.org/" + store + "/com.littleowl.colors"})
        << method;
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(DesktopHostActivityTest, OpensNothingForWhatIsNotAPackageIdAndSaysSoOnce) {
  // The ids break different rules: empty, a space, a scheme with a colon, shell characters, a
  // trailing newline, a dot at either end, slashes, and 256 characters, one over the limit.
  const std::vector<std::string> ids{"",
                                     "com.littleowl dots",
                                     "javascript:alert(1)",
                                     "file:///etc/passwd",
                                     "com.littleowl.dots;xdg-open${IFS}x",
                                     "com.littleowl.dots\n",
                                     "$(reboot)",
                                     ".com.littleowl",
                                     "com.littleowl.",
                                     "com/../../etc",
                                     std::string(256, 'a')};
  for (const std::string& id : ids) {
    // Counted per id, so a second error for the same id fails as well as a missing one.
    const int before = Errors();
    host.Call("openAppInGooglePlay", {id});
    EXPECT_EQ(Errors(), before + 1) << id;
  }
  EXPECT_TRUE(opened.empty());
  host.Call("openAppInGooglePlay", {std::string(255, 'a')});
  EXPECT_EQ(opened.size(), 1u) << "255 characters are still a package id";
}

TEST_F(DesktopHostActivityTest, OnlyAnHttpsStoreAddressLeavesTheGame) {
  // The package id below is valid, which leaves the scheme of the base address as the reason for
  // refusal.
  host.StorePagesUrl = "http://apps.dots-game.org";
  host.Call("openAppInGooglePlay", {std::string("com.littleowl.dots")});
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "must be https"));
}

TEST_F(DesktopHostActivityTest, NoPhoneAppIsInstalledOrStartedAndNothingVibrates) {
  // A list is accepted even with an empty id in it, and the answer is a count of zero, not an
  // error.
  EXPECT_EQ(host.Call("getNumberOfInstalledApps", {std::vector<std::string>{"com.littleowl.vantelo", ""}}),
            HostValue(std::int32_t{0}));
  EXPECT_EQ(host.Call("isInstalled", {std::string("com.littleowl.vantelo")}), HostValue(false));
  // The call succeeds but gives back an empty value, unlike the typed answers above.
  EXPECT_EQ(host.Call("vibrate", {std::int64_t{500}}), HostValue());
  host.Call("startAnotherAppAndFinishCurrent", {std::string("com.littleowl.vantelo")});
  EXPECT_FALSE(t.engine().GetApplication().QuitRequested()) << "the game goes on";
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "cannot be started here"));
  EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopHostActivityTest, UnknownMethodsAndWrongArgumentsDoNothingWithOneError) {
  struct Case {
    std::string method;
    std::vector<HostValue> arguments;
  };
  // One unknown method, then known methods with a missing argument, a number where a string
  // belongs, a string where a list belongs, and a string where a number belongs.
  const std::vector<Case> cases{{"openAppInAppleStore", {std::string("com.littleowl.dots")}},
                                {"openAppInGooglePlay", {}},
                                {"openAppInGooglePlay", {std::int32_t{7}}},
                                {"getNumberOfInstalledApps", {std::string("com.littleowl.dots")}},
                                {"vibrate", {std::string("long")}}};
  for (const Case& c : cases) {
    const int before = Errors();
    host.Call(c.method, c.arguments);
    EXPECT_EQ(Errors(), before + 1) << c.method;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopHostActivityTest, CountryAndLanguageComeFromTheLocale) {
  // LC_MESSAGES outranks LANG, so the French entry must not show up in either answer.
  std::map<std::string, std::string> environment{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}};
  // The map is captured by reference so that later edits reach the host. A null pointer stands for
  // an unset variable, as with getenv, and the returned text stays valid until its map entry
  // changes.
  DesktopHostActivity german(folder.Path(), [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(german.Call("getLanguage", {}), HostValue(std::string("de")));
  EXPECT_EQ(german.Call("getCountry", {}), HostValue(std::string("AT")));
  // Emptying the map after the host was built and used changes its answers, so the locale has to
  // be looked up on each call and not remembered. With nothing set, the answer falls back to en
  // and US.
  environment = {};
  EXPECT_EQ(german.Call("getLanguage", {}), HostValue(std::string("en")));
  EXPECT_EQ(german.Call("getCountry", {}), HostValue(std::string("US")));
}

TEST(UserLocale, GivesTheStoresTwoCodes) {
  struct Case {
    const char* locale;
    const char* language;
    const char* country;
  };
  // The encoding after the dot and the modifier after the @ are dropped, and letter case is
  // normalised. C, POSIX and an empty locale become en and US. A malformed language empties both
  // codes, while a missing or malformed country empties just that one: de_D;E keeps de. Region
  // codes may be digits, as in 419.
  const Case cases[] = {{"de_DE.UTF-8", "de", "DE"},
                        {"pt_BR@latin", "pt", "BR"},
                        {"es_419.UTF-8", "es", "419"},
                        {"EN_us", "en", "US"},
                        {"fr", "fr", ""},
                        {"C", "en", "US"},
                        {"C.UTF-8", "en", "US"},
                        {"POSIX", "en", "US"},
                        {"", "en", "US"},
                        {"x", "", ""},
                        {"../../etc", "", ""},
                        {"de_D;E", "de", ""}};
  for (const Case& c : cases) {
    const LocaleCodes codes = LocaleCodesOf(c.locale);
    EXPECT_EQ(codes.language, c.language) << c.locale;
    EXPECT_EQ(codes.country, c.country) << c.locale;
  }
}

TEST(UserLocale, TakesTheFirstOfLcAllLcMessagesAndLangThatIsSet) {
  // LC_ALL is present but empty, so the search moves on to LC_MESSAGES and stops there before
  // reaching LANG.
  std::map<std::string, std::string> environment{{"LC_ALL", ""}, {"LC_MESSAGES", "sv_SE"}, {"LANG", "de_DE"}};
  const EnvironmentLookup lookup = [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(UserLocale(lookup), "sv_SE") << "an empty LC_ALL counts as unset";
  environment["LC_ALL"] = "it_IT";
  EXPECT_EQ(UserLocale(lookup), "it_IT");
  environment.clear();
  // With nothing set the result is an empty string, which LocaleCodesOf turns into en and US.
  EXPECT_EQ(UserLocale(lookup), "");
}

TEST(FileSystemStats, ADataFolderNotMadeYetReadsTheDiskItWillBeOn) {
  TempFolder folder;
  const auto made = ReadFileSystemStats(folder.Path());
  // None of these three levels has been created, so the numbers have to come from a folder above
  // them that exists.
  const auto later = ReadFileSystemStats(folder.Path() / "dots" / "not" / "made");
  // Asserted, because reading an empty optional below would be undefined.
  ASSERT_TRUE(made.has_value());
  ASSERT_TRUE(later.has_value());
  EXPECT_GT(made->blockSize, 0u);
  // Block size is compared and not free space, which other programs can change between the two
  // reads.
  EXPECT_EQ(later->blockSize, made->blockSize);
}

}  // namespace
}  // namespace dots::platform
