#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/backend/sdl/ExternalUrlOpener.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SystemLocale.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (_old) {
      setenv(_name.c_str(), _old->c_str(), 1);
    } else {
      unsetenv(_name.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string _name;
  std::optional<std::string> _old;
};

class SdlBackendTest : public ::testing::Test {
 protected:
  // A window on an invisible driver: dummy first (no GL libraries to load), offscreen where that is missing.
  std::unique_ptr<SdlBackend> OpenBackend(const SdlBackend::Options& options = SdlBackend::Options()) {
    std::string error;
    for (const char* driver : {"dummy", "offscreen"}) {
      _driver.emplace("SDL_VIDEODRIVER", driver);
      auto backend = std::make_unique<SdlBackend>(options);
      if (backend->Open(_test.engine(), error)) return backend;
    }
    _failure = error;
    return nullptr;
  }

  Engine& engine() { return _test.engine(); }

  dots::testing::TestEngine _test;
  std::optional<ScopedEnvironment> _driver;
  std::string _failure;
};

#define OPEN_OR_SKIP(backend, ...)         \
  auto backend = OpenBackend(__VA_ARGS__); \
  if (!backend) GTEST_SKIP() << "neither the offscreen nor the dummy SDL video driver opened: " << _failure

TEST_F(SdlBackendTest, RunsFramesAndSizesTheScreen) {
  OPEN_OR_SKIP(backend, SdlBackend::Options{640, 480});
  ASSERT_NE(backend->Window(), nullptr);
  ASSERT_NE(backend->Renderer(), nullptr);
  EXPECT_EQ(engine().GetScreen().Width(), 640);
  EXPECT_EQ(engine().GetScreen().Height(), 480);
  EXPECT_FALSE(engine().GetScreen().FullScreen());

  EXPECT_EQ(engine().Run(*backend, RunLimits{5}), 5);
  EXPECT_EQ(engine().GetTime().FrameCount(), 5);
  EXPECT_GT(engine().GetTime().TimeSinceStart(), 0);
}

TEST_F(SdlBackendTest, PushedQuitEndsRun) {
  OPEN_OR_SKIP(backend);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
  EXPECT_EQ(engine().Run(*backend, RunLimits{50}), 0);
  EXPECT_TRUE(engine().GetApplication().QuitRequested());
}

TEST_F(SdlBackendTest, WindowChangesAndKeysReachTheEngine) {
  OPEN_OR_SKIP(backend, SdlBackend::Options{640, 480});
  SDL_SetWindowSize(backend->Window(), 800, 500);
  SDL_Event escape{};
  escape.key.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&escape), 1) << SDL_GetError();
  engine().Run(*backend, RunLimits{1});
  EXPECT_EQ(engine().GetScreen().Width(), 800);
  EXPECT_EQ(engine().GetScreen().Height(), 500);
  EXPECT_TRUE(engine().GetInput().BackKeyDown());

  SDL_Event f11{};
  f11.key.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  ASSERT_EQ(SDL_PushEvent(&f11), 1) << SDL_GetError();
  backend->PollEvents(engine());
  EXPECT_TRUE(engine().GetScreen().FullScreen());
  EXPECT_NE(SDL_GetWindowFlags(backend->Window()) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(SdlBackendTest, InstallsTheUrlOpenerAndTheSystemLanguage) {
  const ScopedEnvironment lcAll("LC_ALL", nullptr);
  const ScopedEnvironment lcMessages("LC_MESSAGES", nullptr);
  const ScopedEnvironment lang("LANG", "de_DE.UTF-8");
  SdlBackend::Options options;
  options.urlOpenerProgram = "dots-test-no-such-program";
  OPEN_OR_SKIP(backend, options);
  EXPECT_EQ(engine().GetApplication().GetSystemLanguage(), SystemLanguage::German);
  // The stand-in program is missing, so only the installed opener can say no.
  EXPECT_FALSE(engine().GetApplication().OpenURL("https://example.org/"));
  EXPECT_TRUE(_test.HasLog(LogLevel::Warning, "Could not open https://example.org/"));
}

TEST_F(SdlBackendTest, WithoutADisplayOpenFailsWithAReason) {
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
    GTEST_SKIP() << "this machine has a display";
  }
  const ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
  SdlBackend backend;
  std::string error;
  EXPECT_FALSE(backend.Open(engine(), error));
  EXPECT_FALSE(backend.IsOpen());
  EXPECT_NE(error.find("display"), std::string::npos) << error;
  // A caller that runs it anyway gets no frames instead of an endless unseen loop.
  EXPECT_EQ(engine().Run(backend, RunLimits{50}), 0);
}

TEST(SdlSystemLocaleTest, TakesTheFirstSetVariable) {
  struct Case {
    std::map<std::string, std::string> environment;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "de_DE"}}, SystemLanguage::French},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "de_DE"}}, SystemLanguage::Russian},
      {{{"LC_MESSAGES", ""}, {"LANG", "nb_NO.UTF-8"}}, SystemLanguage::Norwegian},
      {{{"LANG", "tlh"}}, SystemLanguage::Unknown},
      {{}, SystemLanguage::English},
  };
  for (const Case& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DetectSystemLanguage(lookup), c.expected) << SystemLanguageName(c.expected);
  }
}

TEST(SdlExternalUrlOpenerTest, RefusesAnythingButWebAddressesWithoutStartingAProgram) {
  dots::testing::TestEngine test;
  // If it started the program, the missing one would show as "Could not open".
  const ExternalUrlOpener opener("dots-test-no-such-program");
  for (const char* url :
       {"ftp://example.org/", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.org",
        "httpx://example.org", "https:/example.org", "", "https://example.org/\n--help", "-https://example.org"}) {
    EXPECT_FALSE(opener.Open(url)) << url;
  }
  EXPECT_FALSE(test.HasLog(LogLevel::Warning, "Could not open"));
  EXPECT_TRUE(test.HasLog(LogLevel::Warning, "not http or https: javascript:alert(1)"));
}

TEST(SdlExternalUrlOpenerTest, StartsTheProgramOrSaysWhyNot) {
  dots::testing::TestEngine test;
  EXPECT_TRUE(ExternalUrlOpener("true").Open("https://example.org/a?b=c&d"));
  EXPECT_TRUE(ExternalUrlOpener("true").Open("HTTP://EXAMPLE.ORG"));
  EXPECT_FALSE(test.HasLog(LogLevel::Warning, "Could not open"));

  EXPECT_FALSE(ExternalUrlOpener("dots-test-no-such-program").Open("https://example.org/"));
  EXPECT_TRUE(test.HasLog(LogLevel::Warning, "Could not open https://example.org/: No such file or directory"));
}

}  // namespace
}  // namespace dots::platform
