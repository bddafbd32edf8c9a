// The whole game, started again and again on the same settings as a device
// would be: the exit promotion on back at the start page, the rate prompt,
// the start-up queue, the more-games page's store links.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/GameLaunch.h"
#include "notifications/NotifyManager.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/TextAsset.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasElement.h"
#include "promotion/MoreGamesPage.h"
#include "promotion/PromotionsHelper.h"
#include "promotion/catalogue/AppData.h"
#include "resources/ResourcesLoaderBase.h"
#include "support/TempFolder.h"
#include "widgets/ImagePopUp.h"
#include "widgets/TextPopUp.h"
#include "widgets/VanteloPopUp.h"

namespace dots::e2e {
namespace {

using dots::testing::TempFolder;
using platform::LogLevel;

// Runs the whole game through GameLaunch objects and checks which popup opens, what the settings
// keep and whether the game quits. Launches of one test share a data folder, so what one launch
// stores decides what the next one shows. Tests that need a given past write it first, through a
// launch that is not started, and then start a second one. Store visits are read from the
// PhoneHost's storePages or from the game's opened list. The start-up queue tests instead swap in
// their own notices before the game starts, then close popups one by one to see the order.
class PromotionGame : public ::testing::Test {
 protected:
  std::string Data() const { return (folder / "data").string(); }
  // Settings of a player who answered the rate prompt and, when `bannerDone`,
  // saw the host app's banner its three times.
  void Settle(bool bannerDone) {
    GameLaunch game(Data(), nullptr, /*start=*/false);
    game.Options().SetMbRateWasShowed(true);
    // Three is the limit: with this count stored the banner stays away and back goes straight to
    // the promotions.
    if (bannerDone) game.Options().SetVanteloPromoShowsCount(3);
  }
  static bool Shows(ImagePopUp* offer, const char* picture) {
    // Compares texture pointers, so it relies on Load giving the same object for the same path.
    // The null check on mainTexture keeps a popup without a picture from matching a load that
    // gives null as well.
    return offer != nullptr && offer->Message->mainTexture != nullptr &&
           offer->Message->mainTexture == EntryPointBase::ResourcesLoader->Load<platform::Texture>(picture);
  }
  // GoogleTest builds a new fixture for each test, so settings pass between the launches of one
  // test but not between tests.
  TempFolder folder;
};

TEST_F(PromotionGame, BackOnTheStartPageShowsTheHostAppsBannerThreeTimesInTheAppsLife) {
  Settle(false);
  for (int exit = 1; exit <= 3; ++exit) {
    // A new launch for each exit, because the last one has quit; the count must come back from the
    // data folder, which is why `exit` is also the expected stored value.
    GameLaunch game(Data());
    game.Back();
    auto* banner = game.TopPopUp<VanteloPopUp>();
    ASSERT_NE(banner, nullptr) << "exit " << exit;
    EXPECT_EQ(game.Options().VanteloPromoShowsCount(), exit);
    EXPECT_FALSE(game.Quit());
    game.Back();  // the back key does nothing while the prompt is up
    EXPECT_FALSE(game.Quit());
    game.Press(banner->CancelButton->Owner());
    EXPECT_TRUE(game.Quit()) << "cancel closes the banner and leaves";
  }
  GameLaunch fourth(Data());
  fourth.Back();
  EXPECT_EQ(fourth.TopPopUp<VanteloPopUp>(), nullptr);
  // The count stays at 3 when the banner is passed over: it counts showings, not exits.
  EXPECT_EQ(fourth.Options().VanteloPromoShowsCount(), 3);
  EXPECT_NE(fourth.TopPopUp<ImagePopUp>(), nullptr) << "the promotions come next";
}

TEST_F(PromotionGame, TheBannersYesAfterTheHoldOpensTheHostAppAndLeavesOnReturn) {
  Settle(false);
  auto phone = std::make_shared<PhoneHost>();
  GameLaunch game(Data(), phone);
  // The shipped catalogue has no full build of the host app in Google Play; this one has.
  std::string catalogue(platform::ResourceStore::Current().LoadText("AppsData")->Text());
  const std::string vantelo = R"("shortName": "vantelo",)";
  // Inserts the entry right behind the shortName pair. The search text must match the catalogue
  // exactly, spaces included, because the position is worked out from where it is found.
  catalogue.insert(catalogue.find(vantelo) + vantelo.size(), R"( "googlePlayFull": {"id": "com.littleowl.vantelo"},)");
  // Must come before Back, so that the banner is opened with the changed catalogue already read.
  AppData::ReadFrom(catalogue);
  game.Back();
  auto* banner = game.TopPopUp<VanteloPopUp>();
  ASSERT_NE(banner, nullptr);
  game.Press(banner->YesButton->Owner(), 0.1);
  EXPECT_TRUE(phone->storePages.empty()) << "a tap opens nothing";
  // The flag survives a tap and is cleared only once the hold has opened the store page.
  EXPECT_TRUE(game.Options().NeedToShowFullVersionVanteloPromo());
  game.Press(banner->YesButton->Owner(), 2.1);
  EXPECT_EQ(phone->storePages, std::vector<std::string>{"com.littleowl.vantelo"});
  EXPECT_FALSE(game.Options().NeedToShowFullVersionVanteloPromo());
  EXPECT_FALSE(game.Quit()) << "the store page is up";
  game.ReturnFromStore();
  EXPECT_TRUE(game.Quit());
}

TEST_F(PromotionGame, OffersTheFirstPromotionNeitherInstalledNorShownLaterKeepsItCancelMarksIt) {
  auto phone = std::make_shared<PhoneHost>();
  phone->installed = {"com.littleowl.vantelo"};  // the first promotion
  Settle(true);
  {
    GameLaunch game(Data(), phone);
    // Only this launch sets the list. The two launches below run on the game's own, which leads to
    // the same colors and then counting.
    game.app->Promos = {"vantelo", "colors", "counting"};
    game.Back();
    auto* offer = game.TopPopUp<ImagePopUp>();
    EXPECT_TRUE(Shows(offer, "Promotion/colors")) << "vantelo is installed";
    ASSERT_NE(offer, nullptr);
    game.Press(*offer->LaterButton);
    EXPECT_TRUE(game.Quit());
    // Later leaves the promotion unmarked, which is what lets the next launch offer it again.
    EXPECT_FALSE(game.Options().IsPromoShown("colors"));
  }
  {
    GameLaunch game(Data(), phone);
    game.Back();
    auto* offer = game.TopPopUp<ImagePopUp>();
    ASSERT_TRUE(Shows(offer, "Promotion/colors")) << "Later offers it again";
    game.Press(*offer->CancelButton);
    EXPECT_TRUE(game.Quit());
    EXPECT_TRUE(game.Options().IsPromoShown("colors"));
  }
  // The first promotion is skipped as installed and colors as already shown, so counting is the
  // next one left.
  GameLaunch game(Data(), phone);
  game.Back();
  auto* offer = game.TopPopUp<ImagePopUp>();
  ASSERT_TRUE(Shows(offer, "Promotion/counting"));
  game.Press(*offer->YesButton, 2.1);
  EXPECT_EQ(phone->storePages, std::vector<std::string>{"com.littleowl.counting"});
  EXPECT_TRUE(game.Options().IsPromoShown("counting"));
  game.ReturnFromStore();
  EXPECT_TRUE(game.Quit());
}

TEST_F(PromotionGame, WithNothingToPromoteBackOnTheStartPageQuitsAtOnce) {
  auto phone = std::make_shared<PhoneHost>();
  phone->installed = {"com.littleowl.vantelo", "com.littleowl.colors", "com.littleowl.counting"};
  Settle(true);
  GameLaunch game(Data(), phone);
  // Presses the key directly and allows just two steps, so a quit that waited for a popup or an
  // animation would fail here.
  game.t.PressBack();
  game.t.Step(2);
  EXPECT_TRUE(game.Quit());
  EXPECT_TRUE(game.Page().OpenPopUps().empty());
  EXPECT_TRUE(game.t.HasLog(LogLevel::Info, "quit"));
}

TEST_F(PromotionGame, AMissingPromotionPictureShowsNothingAndSaysSo) {
  auto phone = std::make_shared<PhoneHost>();
  Settle(true);
  GameLaunch game(Data(), phone);
  game.app->Promos = {"shapes"};  // promoted nowhere, so it has no poster
  game.Back();
  EXPECT_TRUE(game.Page().OpenPopUps().empty());
  // The failed promotion does not turn into a quit either: the player stays on the start page.
  EXPECT_FALSE(game.Quit());
  EXPECT_TRUE(game.t.HasLog(LogLevel::Error, "The promotion picture Promotion/shapes is missing"));
}

TEST_F(PromotionGame, ABannerCountTheGameNeverWritesIsTakenSafely) {
  struct Case {
    int stored;
    bool banner;
  };
  for (const Case c : {Case{-5, true}, Case{2, true}, Case{3, false}, Case{1 << 30, false}}) {
    // A folder of its own for each case, so that no count or launch carries over from the case
    // before.
    TempFolder data;
    {
      GameLaunch game(data.Path().string(), nullptr, /*start=*/false);
      game.Options().SetMbRateWasShowed(true);
      game.Options().SetVanteloPromoShowsCount(c.stored);
    }
    GameLaunch game(data.Path().string());
    game.Back();
    EXPECT_EQ(game.TopPopUp<VanteloPopUp>() != nullptr, c.banner) << c.stored;
    if (c.banner) {
      // A negative count is taken as 0: -5 is stored as 1 after this showing, while 2 becomes 3.
      EXPECT_EQ(game.Options().VanteloPromoShowsCount(), c.stored < 0 ? 1 : c.stored + 1);
    }
    // Values from 0 to 3 pass without a warning, so of the four cases only -5 and 1 << 30 log one.
    EXPECT_EQ(game.t.HasLog(LogLevel::Warning, "VanteloPromoShowsCount is"), c.stored < 0 || c.stored > 3);
  }
}

TEST_F(PromotionGame, TheRatePromptComesAtTheFourthLaunchNotTheThird) {
  for (int launch = 1; launch <= 3; ++launch) {
    GameLaunch game(Data());
    EXPECT_EQ(game.Options().LaunchCount(), launch);
    game.OpenCategories();
    EXPECT_EQ(game.TopPopUp<SimpleImagePopUp>(), nullptr) << "launch " << launch;
  }
  GameLaunch fourth(Data());
  EXPECT_EQ(fourth.Options().LaunchCount(), 4);
  EXPECT_EQ(fourth.TopPopUp<SimpleImagePopUp>(), nullptr) << "not on the main menu: when the categories appear";
  fourth.OpenCategories();
  ASSERT_NE(fourth.TopPopUp<SimpleImagePopUp>(), nullptr);
  // The flag is already set while the prompt is open; Later clears it again, as the next test
  // checks.
  EXPECT_TRUE(fourth.Options().MbRateWasShowed());
}

TEST_F(PromotionGame, TheRatePromptsLaterAsksAgainAndYesOrCancelEndIt) {
  {
    GameLaunch game(Data());
    // Far past the fourth launch, so the prompt is due in each launch below and its absence can
    // only come from the stored answer.
    game.Options().SetLaunchCount(10);
  }
  {
    GameLaunch game(Data());
    game.OpenCategories();
    auto* prompt = game.TopPopUp<SimpleImagePopUp>();
    ASSERT_NE(prompt, nullptr);
    game.Press(prompt->LaterButton->Owner());
    EXPECT_TRUE(game.Page().OpenPopUps().empty());
    EXPECT_FALSE(game.Options().MbRateWasShowed());
  }
  {
    GameLaunch game(Data());
    game.OpenCategories();
    auto* prompt = game.TopPopUp<SimpleImagePopUp>();
    ASSERT_NE(prompt, nullptr) << "asked again after Later";
    game.Press(prompt->YesButton->Owner(), 0.1);
    EXPECT_TRUE(game.opened.empty()) << "a tap rates nothing";
    game.Press(prompt->YesButton->Owner(), 2.1);
    EXPECT_EQ(game.opened, std::vector<std::string>{"https://apps.dots-game.org/google-play/com.littleowl.dots"});
    EXPECT_TRUE(game.Page().OpenPopUps().empty());
  }
  {
    GameLaunch game(Data());
    game.OpenCategories();
    EXPECT_EQ(game.TopPopUp<SimpleImagePopUp>(), nullptr) << "never again after Yes";
    // Clears the answer that Yes left, so that the next launch asks again and Cancel can be tried
    // on the same settings.
    game.Options().SetMbRateWasShowed(false);
  }
  {
    GameLaunch game(Data());
    game.OpenCategories();
    auto* prompt = game.TopPopUp<SimpleImagePopUp>();
    ASSERT_NE(prompt, nullptr);
    game.Press(prompt->CancelButton->Owner());
  }
  GameLaunch game(Data());
  game.OpenCategories();
  EXPECT_EQ(game.TopPopUp<SimpleImagePopUp>(), nullptr) << "never again after Cancel";
}

// A start-up notice that opens a real text popup on the shown page.
class PopUpNotice final : public NotifyHelperBase {
 public:
  PopUpNotice(std::string title, std::int32_t priority, NotifyStatus status) : _title(std::move(title)) {
    Priority = priority;
    Status = status;
  }
  bool unloaded = false;

  void Init() override {}
  bool NeedShowPopUp() const override { return true; }
  void UnloadResoursesIfNotShowed() override { unloaded = true; }
  // Returns false when the page gives no popup. Otherwise the title identifies the notice to the
  // tests, and closing the popup calls OnPopUpClosedEvent, through which the queue learns that it
  // can go on.
  bool ShowPopUp() override {
    TextPopUpBase* popup = EntryPointBase::NavigationController->ActivPage()->CreatePopUp();
    if (popup == nullptr) return false;
    popup->SetTitle(_title);
    // A weak pointer, so the popup's handler does not keep the notice alive and does nothing once
    // it is gone. weak_from_this needs a notice owned by a shared_ptr, hence make_shared in the
    // tests.
    std::weak_ptr<NotifyHelperBase> self = weak_from_this();
    popup->ClosedEvent.Add([self] {
      if (auto helper = self.lock()) helper->OnPopUpClosedEvent();
    });
    return true;
  }

 private:
  std::string _title;
};

struct QueuedGame {
  TempFolder folder;
  // Declared after `folder` because its initializer uses it; members are built in this order and
  // destroyed in reverse, so the folder outlives the game. It is not started here, which leaves
  // time to replace the queue.
  GameLaunch game{(folder / "data").string(), nullptr, /*start=*/false};
  std::vector<std::shared_ptr<PopUpNotice>> notices;

  // The start-up queue holds these notices instead of the game's own.
  explicit QueuedGame(std::vector<std::shared_ptr<PopUpNotice>> queued) : notices(std::move(queued)) {
    NotifyManager& queue = *game.app->InitAppNotifyManager;
    // Shares ownership with `notices`, so a test can still look at a notice after the queue has
    // let it go. Filling the list, Init and Start must stay in this order for the start-up to show
    // these notices.
    queue.Notifies.assign(notices.begin(), notices.end());
    queue.Init();
    game.Start();
  }
  // Gives the title of the text popup on top, or an empty string when there is none, so comparing
  // with "" checks that nothing is shown.
  std::string Shown() {
    auto* popup = game.TopPopUp<TextPopUp>();
    return popup != nullptr ? popup->Title->text : "";
  }
};

TEST(StartUpQueue, ShowsARequiredNoticeThenOneOptionalOneAndReleasesTheRest) {
  QueuedGame q({std::make_shared<PopUpNotice>("A", 50, NotifyStatus::Required),
                std::make_shared<PopUpNotice>("B", 20, NotifyStatus::Optional),
                std::make_shared<PopUpNotice>("C", 10, NotifyStatus::Optional)});
  EXPECT_EQ(q.Shown(), "A");
  q.game.Back();  // closes A
  // Leaves time for A to close and for the queue to open the next notice.
  q.game.t.StepSeconds(0.8);
  EXPECT_EQ(q.Shown(), "B");
  q.game.Back();
  q.game.t.StepSeconds(0.8);
  EXPECT_EQ(q.Shown(), "");
  // C is optional like B, and one optional notice has been shown, so C is released without
  // opening.
  EXPECT_TRUE(q.notices[2]->unloaded);
  EXPECT_FALSE(q.game.Quit());
}

TEST(StartUpQueue, OfEqualPrioritiesTheLaterAddedComesFirstAndASecondTriggerShowsNothingMore) {
  QueuedGame q({std::make_shared<PopUpNotice>("First", 20, NotifyStatus::Required),
                std::make_shared<PopUpNotice>("Second", 20, NotifyStatus::Required)});
  EXPECT_EQ(q.Shown(), "Second");
  // Triggered while "Second" is still open: the popup count must stay at one, and "First" must
  // still wait for the close.
  q.game.app->InitAppNotifyManager->ShowPopUps();
  q.game.t.StepSeconds(0.8);
  EXPECT_EQ(q.game.Page().OpenPopUps().size(), 1u);
  q.game.Back();
  q.game.t.StepSeconds(0.8);
  EXPECT_EQ(q.Shown(), "First");
}

TEST_F(PromotionGame, TheMenusRateUsButtonOpensThisAppsStorePageAfterTheHoldOnly) {
  GameLaunch game(Data());
  const platform::SceneObject& rateUs = game.pages.menu->RateUsButton->Owner();
  game.Press(rateUs, 0.1);
  EXPECT_TRUE(game.opened.empty()) << "a tap rates nothing";
  game.Press(rateUs, 2.1);
  EXPECT_EQ(game.opened, std::vector<std::string>{"https://apps.dots-game.org/google-play/com.littleowl.dots"});
  // The button stays on the menu after use, unlike the rate prompt, which closes.
  EXPECT_TRUE(rateUs.ActiveInHierarchy());
}

TEST_F(PromotionGame, TheMoreGamesStoreLinksOpenOneHttpsPageAfterTheHoldOnly) {
  GameLaunch game(Data());
  // Reached with a tap on the main menu's more-games button.
  game.Press(game.pages.menu->MoreGamesButton->Owner());
  MoreGamesPage* page = game.pages.moreGames;
  // Opening the page takes a number of frames; the row has a usable place on the screen only once
  // the page is shown.
  ASSERT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(page); }, 300));
  ASSERT_NE(page->View(), nullptr);
  platform::SceneObject* row = page->View()->ItemsList->Find("Item 2");
  ASSERT_NE(row, nullptr);
  const platform::Rect rect = row->GetComponent<ui::CanvasElement>()->ScreenRect();
  // The touches go to the middle of the row's screen rectangle: x = 100 with width 40 would give
  // 120.
  const platform::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  game.t.TouchDown(0, centre);
  // Three steps make a tap, far short of the 2.1 seconds held below.
  game.t.Step(3);
  game.t.TouchUp(0, centre);
  game.t.Step(3);
  EXPECT_TRUE(game.opened.empty());
  game.t.TouchDown(0, centre);
  game.t.StepSeconds(2.1);
  game.t.TouchUp(0, centre);
  game.t.Step(3);
  // Exactly one page: the earlier tap added nothing, and the long hold fires once, not again on
  // release.
  ASSERT_EQ(game.opened.size(), 1u);
  EXPECT_TRUE(game.opened[0].starts_with("https://"));
  EXPECT_EQ(game.opened[0], "https://apps.dots-game.org/google-play/com.littleowl.shapes.free");
}

}  // namespace
}  // namespace dots::e2e
