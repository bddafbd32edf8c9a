// Notices from the news server: records, the two kinds of popup, the news helper.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "navigation/NavigationControllerBase.h"
#include "notifications/ImageNotification.h"
#include "notifications/NewsHelper.h"
#include "notifications/NoticeScene.h"
#include "notifications/NotifyManager.h"
#include "notifications/TextNotification.h"
#include "platform/assets/Texture.h"
#include "platform/log/Log.h"
#include "widgets/ImagePopUpBase.h"
#include "widgets/TextPopUp.h"

namespace dots::notifications::testing {
namespace {

using nlohmann::json;
using platform::LogLevel;

// The id and the link are pasted into the JSON text unescaped, so neither may contain a quote or a
// backslash. The link ends up as the action of the OK button; the cancel button has only a text.
json TextRecord(const std::string& id, const std::string& link = "https://news.dots-game.org/spring") {
  return json::parse(R"({"id": ")" + id + R"(", "type": "text", "data": {"title": "Spring", "text": "New puzzles!",
    "ok_button": {"text": "See", "action": ")" +
                     link + R"("}, "cancel_button": {"text": "Not now"}}})");
}

// Carries both a free and a paid package id, so a test can tell which of the two is used.
json ImageRecord(const std::string& id) {
  return json::parse(R"({"id": ")" + id + R"(", "type": "image", "data": {"free_package": "com.littleowl.colors",
    "paid_package": "com.littleowl.colors.full", "background_x": "https://news.dots-game.org/colors.png"}})");
}

TEST(Notification, RecordsThatMakeNoNoticeAreRefusedWithOneErrorEach) {
  dots::testing::TestEngine t;
  // Each text is valid JSON but not a usable notice, paired with a part of the error it must
  // cause. A number as id counts as no id, and a package id with a space counts as none.
  const std::pair<const char*, const char*> records[] = {
      {R"([1])", "is not an object"},
      {R"({"type": "text", "data": {"title": "x"}})", "has no \"id\""},
      {R"({"id": 7, "type": "text", "data": {"title": "x"}})", "has no \"id\""},
      {R"({"id": "n1", "type": "text"})", "has no \"data\" object"},
      {R"({"id": "n1", "type": "video", "data": {}})", "has the type \"video\""},
      {R"({"id": "n1", "type": "text", "data": {"ok_button": {"text": "OK"}}})", "neither a \"title\" nor a \"text\""},
      {R"({"id": "n1", "type": "image", "data": {"free_package": "com.a"}})", "no https \"background_x\""},
      {R"({"id": "n1", "type": "image", "data": {"free_package": "com.a", "background_x": "file:///etc/x.png"}})",
       "no https \"background_x\""},
      {R"({"id": "n1", "type": "image", "data": {"background_x": "https://a.org/x.png"}})", "no store package id"},
      {R"({"id": "n1", "type": "image", "data": {"free_package": "a b", "background_x": "https://a.org/x.png"}})",
       "no store package id"},
  };
  for (const auto& [text, error] : records) {
    // Without clearing, the count would include the errors of earlier records, and an old message
    // could satisfy the search below.
    t.Log().Clear();
    EXPECT_EQ(NotificationBase::FromRecord(json::parse(text)), nullptr) << text;
    EXPECT_EQ(t.Log().Count(LogLevel::Error), 1) << text;
    EXPECT_TRUE(t.HasLog(LogLevel::Error, error)) << text;
  }
}

TEST(Notification, AnOkLinkThatIsNotHttpsIsDroppedSoOkOnlyCloses) {
  dots::testing::TestEngine t;
  // Covers other schemes, plain http, https without a host (with and without a path) and a space
  // inside the address. Starting with https is therefore not enough to be accepted.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "http://news.dots-game.org/x", "https://",
                           "https:///etc", "https://a.org/x y", "market://details?id=x"}) {
    auto notice = NotificationBase::FromRecord(TextRecord("n1", link));
    // A bad link costs only the link: the notice itself is still made, with an empty action.
    ASSERT_NE(notice, nullptr) << link;
    EXPECT_EQ(static_cast<TextNotification&>(*notice).OkAction, "") << link;
  }
  auto fine = NotificationBase::FromRecord(TextRecord("n1"));
  EXPECT_EQ(static_cast<TextNotification&>(*fine).OkAction, "https://news.dots-game.org/spring");
}

TEST(Notification, ReadsItsFieldsAndTakesTheIdAsItsPrefix) {
  dots::testing::TestEngine t;
  auto text = NotificationBase::FromRecord(TextRecord("spring"));
  // FromRecord returns the base type, so the cast also proves that the "type" field selected the
  // right class.
  auto* words = dynamic_cast<TextNotification*>(text.get());
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->Title, "Spring");
  EXPECT_EQ(words->OkText, "See");
  EXPECT_EQ(words->CancelText, "Not now");
  // The id under which the options remember the notice is "notification_" plus the record's id,
  // while Prefix further down is the bare id.
  EXPECT_EQ(words->NotificationId(), "notification_spring");
  auto image = NotificationBase::FromRecord(ImageRecord("colors1"));
  auto* picture = dynamic_cast<ImageNotification*>(image.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Prefix, "colors1");
  EXPECT_EQ(picture->PaidPackage, "com.littleowl.colors.full");
  EXPECT_TRUE(t.HasLog(LogLevel::Info, "News: Creating image notification id = colors1"));
}

TEST(TextNotification, CancelClosesAndOkAfterTheHoldMarksItDoneClosesAndOpensItsLink) {
  NoticeScene scene;
  // Both passes share one options store. Cancel goes first because the confirming pass leaves
  // "notification_spring" marked as done.
  for (const bool confirm : {false, true}) {
    auto notice = NotificationBase::FromRecord(TextRecord("spring"));
    int closed = 0;
    notice->PopUpClosed.Add([&closed] { ++closed; });
    notice->Show(*scene.a);
    scene.t.StepSeconds(0.8);  // slid in
    ASSERT_EQ(scene.a->OpenPopUps().size(), 1u);
    auto* popup = static_cast<TextPopUp*>(scene.a->OpenPopUps().front().Get());
    EXPECT_EQ(popup->Title->text, "Spring");
    if (confirm) {
      // 0.1 s on OK is too short to count, and the popup stays open for the second press; 2.1 s is
      // long enough. Cancel needs no hold.
      scene.Press(*popup->OkButton, 0.1);
      EXPECT_TRUE(scene.opened.empty()) << "a tap on OK does nothing";
      scene.Press(*popup->OkButton, 2.1);
    } else {
      scene.Press(*popup->CancelButton, 0.1);
    }
    scene.t.StepSeconds(0.8);
    EXPECT_TRUE(scene.a->OpenPopUps().empty());
    EXPECT_EQ(closed, 1);
    // Only a confirmed notice is done for good. A cancelled one is still due and may be shown
    // again.
    EXPECT_EQ(notice->NeedShowLater(), !confirm);
    EXPECT_EQ(scene.options->IsShowNotificationLater("notification_spring"), !confirm);
    // The list of opened links is kept across the passes. It is empty after the cancel pass, so
    // the one link at the end comes from OK.
    EXPECT_EQ(scene.opened,
              confirm ? std::vector<std::string>{"https://news.dots-game.org/spring"} : std::vector<std::string>{});
  }
}

TEST(TextNotification, ANoticeGoneBeforeItsPopupIsAnsweredLeavesNoTrace) {
  NoticeScene scene;
  auto notice = NotificationBase::FromRecord(TextRecord("spring"));
  notice->Show(*scene.a);
  scene.t.StepSeconds(0.8);
  auto* popup = static_cast<TextPopUp*>(scene.a->OpenPopUps().front().Get());
  // The popup outlives its notice here. Its OK button still works as a button, but the answer must
  // not reach the destroyed notice: no link is opened and nothing is marked as done.
  notice.reset();
  scene.Press(*popup->OkButton, 2.1);
  EXPECT_TRUE(scene.opened.empty());
  EXPECT_TRUE(scene.options->IsShowNotificationLater("notification_spring"));
}

TEST(ImageNotification, ShowsNothingWithoutItsPictureAndOpensTheStoreAfterTheHold) {
  NoticeScene scene;
  auto notice = NotificationBase::FromRecord(ImageRecord("colors1"));
  auto& image = static_cast<ImageNotification&>(*notice);
  // Background is still null. Show gets as far as its log line and then opens no popup, leaving
  // the notice free to be shown later.
  image.Show(*scene.a);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Info, "News: Is showing"));
  EXPECT_TRUE(scene.a->OpenPopUps().empty());

  image.Background = platform::Texture::Create("colors", 64, 40);
  image.Show(*scene.a);
  scene.t.StepSeconds(0.8);
  ASSERT_EQ(scene.a->OpenPopUps().size(), 1u);
  auto* popup = static_cast<ImagePopUpBase*>(scene.a->OpenPopUps().front().Get());
  EXPECT_TRUE(popup->CloseButton->ActiveSelf());
  EXPECT_FALSE(popup->CancelButton->ActiveSelf()) << "one button";
  scene.Press(*popup->YesButton, 0.1);
  // As with the text popup, a tap does not count, so no store page has been asked for yet.
  EXPECT_TRUE(scene.store->pages.empty());
  scene.Press(*popup->YesButton, 2.1);
  // The record names two packages, and the free one is asked for, although this build is named
  // googlePlayFull.
  EXPECT_EQ(scene.store->pages, std::vector<std::string>{"com.littleowl.colors"});
  EXPECT_FALSE(notice->NeedShowLater());
}

TEST(NewsHelper, FetchesNothingAndSoNeverAsksToBeShown) {
  NoticeScene scene;
  const auto& news = NewsHelper::Instance();
  EXPECT_FALSE(news->NeedShowPopUp());
  const platform::RoutineHandle fetch =
      scene.app->StartRoutine(news->FetchNotification(scene.app->NewsFileUrl(), *scene.app));
  // The routine does not finish inside StartRoutine; it waits for a frame first, so its handle is
  // still running here.
  EXPECT_TRUE(scene.app->IsRoutineRunning(fetch));
  scene.t.Step(1);
  EXPECT_FALSE(scene.app->IsRoutineRunning(fetch)) << "ended in the next frame";
  EXPECT_FALSE(news->IsFetched);
  EXPECT_EQ(news->Notification, nullptr);
  // Showing without a notice is allowed and answers false instead of failing.
  EXPECT_FALSE(news->ShowPopUp());
}

TEST(NewsHelper, ADeliveredTextNoticeIsShownOnceOnTheActivePageAndTheQueueGoesOn) {
  NoticeScene scene;
  const auto& news = NewsHelper::Instance();
  // Written under the full notification id, not the bare "old" of the record; with the bare id the
  // notice would still count as due.
  scene.options->ShowNotificationLater("notification_old", false);  // confirmed in an earlier run
  // The first record has no data and is refused, "old" is already confirmed, so "spring" is the
  // first one left. One bad record does not spoil the rest of the file.
  ASSERT_TRUE(news->TakeNotices(
      R"({"notifications": [{"id": "broken"}, )" + TextRecord("old").dump() + ", " + TextRecord("spring").dump() + "]}",
      *scene.app));
  EXPECT_EQ(news->Notification->Id, "spring");
  EXPECT_TRUE(news->NeedShowPopUp());

  NotifyManager queue;
  queue.Notifies.push_back(news);
  queue.Init();
  queue.ShowPopUps();
  scene.t.StepSeconds(0.8);
  ASSERT_EQ(scene.a->OpenPopUps().size(), 1u);
  EXPECT_TRUE(NotifyManager::PopUpIsShowing);
  // Stays false even though the notice has not been confirmed, so the queue cannot open it a
  // second time in this run.
  EXPECT_FALSE(news->NeedShowPopUp()) << "shown once per start";
  scene.t.PressBack();  // closes the popup
  scene.t.StepSeconds(0.8);
  // The flag is static and marks the queue as busy. It has to drop when the popup closes by the
  // back key too, not only through its buttons.
  EXPECT_FALSE(NotifyManager::PopUpIsShowing);
  EXPECT_TRUE(scene.a->OpenPopUps().empty());
}

TEST(NewsHelper, AnImageNoticeWaitsForItsPictureWhichNothingDelivers) {
  NoticeScene scene;
  const auto& news = NewsHelper::Instance();
  // True means that a notice was accepted, not that it can be shown: IsFetched stays false below
  // for want of the picture.
  ASSERT_TRUE(news->TakeNotices(R"({"notifications": [)" + ImageRecord("colors1").dump() + "]}", *scene.app));
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Info, "News: Starting fetching background image..."));
  scene.t.Step(3);
  EXPECT_FALSE(news->IsFetched);
  EXPECT_FALSE(news->NeedShowPopUp());
  EXPECT_FALSE(scene.t.HasLog(LogLevel::Info, "News: Background is fetched"));
}

TEST(NewsHelper, ANoticeFileOfAnotherShapeShowsNothing) {
  NoticeScene scene;
  // In order: no JSON at all, a list at the top, an object where the list should be, and a list
  // whose entries are not objects. All four end in false, without an exception reaching the
  // caller.
  for (const char* document : {"", "[]", R"({"notifications": {}})", R"({"notifications": [1, 2]})"}) {
    EXPECT_FALSE(NewsHelper::Instance()->TakeNotices(document, *scene.app)) << document;
    EXPECT_FALSE(NewsHelper::Instance()->NeedShowPopUp());
  }
}

TEST(NewsHelper, TheNoticeFileIsNamedByTheBuildAndTheApp) {
  NoticeScene scene;
  scene.app->NewsUrl = "https://news.example.org/base";
  scene.app->BuildName = "amazonFree";
  scene.app->ShortName = "dots";
  // The parts are joined as base, build name, short name and file name. The slashes are added in
  // between, so the base is given without one at its end.
  EXPECT_EQ(scene.app->NewsFileUrl(), "https://news.example.org/base/amazonFree/dots/notification.json");
}

}  // namespace
}  // namespace dots::notifications::testing

namespace dots::notifications::testing {
namespace {

TEST(NewsFeed, TheEntryQueuesTheNewsHelperForThePromoQueueAndItsFetchEndsInTheNextFrame) {
  for (const bool newsNotify : {true, false}) {
    dots::testing::TestEngine t;
    platform::SceneObject* root = t.CreateObject("Entry");
    // Activation wakes the entry object, which reads its settings then. It is kept off until
    // NewsNotify and StartPage are set.
    root->SetActive(false);
    auto* app = root->AddComponent<navigation::testing::TestApp>();
    app->NewsNotify = newsNotify;
    platform::SceneObject* page = t.CreateObject("Start", root);
    page->AddComponent<ui::UIPanel>();
    // This page gets no journal; its hooks check for null and record nothing.
    app->StartPage = page->AddComponent<navigation::testing::RecordingPage>();
    root->SetActive(true);

    // The queue is filled during activation, before any frame has been stepped.
    const auto& promo = app->PromoNotifyManager->Notifies;
    EXPECT_TRUE(app->InitAppNotifyManager->Notifies.empty());
    if (!newsNotify) {
      EXPECT_TRUE(promo.empty());
      t.Step();
      // With news switched off no fetch is started, so the handle is empty even after the frame in
      // which it would have begun.
      EXPECT_FALSE(app->NewsFetch());
      continue;
    }
    ASSERT_EQ(promo.size(), 1u);
    // The queue holds the shared helper itself, not a copy, so notices taken through Instance()
    // are seen by the queue.
    EXPECT_EQ(promo[0], NewsHelper::Instance());
    EXPECT_EQ(promo[0]->Priority, 20);
    EXPECT_EQ(promo[0]->Status, NotifyStatus::Optional);
    t.Step();  // the entry object starts: the fetch begins
    ASSERT_TRUE(app->NewsFetch());
    EXPECT_TRUE(app->IsRoutineRunning(app->NewsFetch()));
    t.Step();
    EXPECT_FALSE(app->IsRoutineRunning(app->NewsFetch())) << "ended by the second frame";
    // The fetch has ended without delivering a notice, so the queued helper has nothing to show.
    EXPECT_FALSE(promo[0]->NeedShowPopUp());
  }
}

}  // namespace
}  // namespace dots::notifications::testing
