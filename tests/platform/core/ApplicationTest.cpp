/*
 * Checks the address filter in front of the URL opener, the clamping of the quality level and the
 * lookup of system languages. The URL test puts a recording callback in the opener's place, which
 * shows both what OpenURL returns and what gets past the filter.
 */
#include <gtest/gtest.h>

#include "platform/system/SystemLanguage.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

TEST(Application, OpensOnlyWebAddresses) {
  dots::testing::TestEngine t;
  Application& app = t.engine().GetApplication();
  std::vector<std::string> opened;
  app.SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  for (const Case& c : {Case{"https://example.org/app", true}, Case{"HTTP://example.org", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"market://details?id=x", false}, Case{"https://a\nb", false}, Case{"", false}}) {
    EXPECT_EQ(app.OpenURL(c.url), c.opens) << c.url;
  }
  // Two of the seven cases are allowed, so the refused ones never reached the opener.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "Refused to open"));

  app.SetUrlOpener(nullptr);  // headless: only recorded
  EXPECT_TRUE(app.OpenURL("https://example.org/more-games"));
  EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{"https://example.org/more-games"});
}

TEST(Application, QualityLevelStaysInRange) {
  dots::testing::TestEngine t;
  Application& app = t.engine().GetApplication();
  app.SetQualityLevel(0);
  app.DecreaseQualityLevel();
  EXPECT_EQ(app.QualityLevel(), 0);
  app.SetQualityLevel(99);
  EXPECT_EQ(app.QualityLevel(), Application::QualityLevelCount - 1);
}

TEST(SystemLanguage, FromLocalesAndNames) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // The language code before the underscore decides. "C" and an empty locale count as English, but
  // an unlisted code such as xx gives Unknown instead of falling back.
  for (const Case& c : {Case{"de_DE.UTF-8", SystemLanguage::German}, Case{"fr", SystemLanguage::French},
                        Case{"C", SystemLanguage::English}, Case{"", SystemLanguage::English},
                        Case{"nn_NO", SystemLanguage::Norwegian}, Case{"xx_YY", SystemLanguage::Unknown}}) {
    EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
  }
  // Names, unlike URL schemes, must match in exact case.
  EXPECT_EQ(ParseSystemLanguage("German"), SystemLanguage::German);
  EXPECT_EQ(ParseSystemLanguage("german"), std::nullopt);
  EXPECT_EQ(SystemLanguageName(SystemLanguage::Russian), "Russian");
}

}  // namespace
}  // namespace dots::platform
