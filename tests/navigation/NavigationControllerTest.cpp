/*
 * Drives page navigation through a simulated three-page scene and checks which page is active,
 * where it stands, what the history holds and in which order the page hooks run. A request starts
 * a transition, stepping the test clock carries it on, and the hooks write to a journal that is
 * compared as one line. Checks placed directly after a request cover what happens inside the call;
 * those after a step cover what needs frames. The history, the page index and the change events
 * are static, so they are not tied to the lifetime of one scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "navigation/NavigationScene.h"
#include "platform/core/Application.h"
#include "resources/PageChangeEvents.h"
#include "widgets/TextPopUp.h"

namespace dots::navigation::testing {
namespace {

using platform::LogLevel;

TEST(NavigationStartUp, HidesThePagesEntersTheStartPageAndStartsTheAppWhenItHasLoaded) {
  NavigationScene scene;
  EXPECT_EQ(scene.app->AllPages().size(), 3u);
  scene.t.Step();
  EXPECT_TRUE(scene.a->Owner().ActiveSelf());
  EXPECT_FALSE(scene.b->Owner().ActiveSelf());
  EXPECT_FALSE(scene.c->Owner().ActiveSelf());
  // Only the entry hook has run. The start page has nothing to slide against, so its ToCompleted
  // waits for Loaded instead of for the end of a slide.
  EXPECT_EQ(scene.JournalSince(0), "A.To");
  EXPECT_EQ(scene.app->started, 0);
  EXPECT_FALSE(scene.a->IsActiv);

  // WaitTimeLoadScreen (1 s) after entry, at a frame's end: loaded, then run.
  scene.t.StepSeconds(0.9);
  EXPECT_EQ(scene.app->started, 0);
  // The first frame and 0.9 s make about 0.92 s, still short of the 1 s wait; another 0.2 s brings
  // it to about 1.12 s.
  scene.t.StepSeconds(0.2);
  EXPECT_EQ(scene.JournalSince(0), "A.To A.Loaded A.ToCompleted");
  EXPECT_TRUE(scene.a->IsActiv);
  EXPECT_EQ(scene.app->started, 1);
  EXPECT_EQ(scene.History(), std::vector<IPageBaseLink*>{scene.a});

  // Entering the start page again does not start the app again.
  scene.controller().NavitageTo(scene.b);
  scene.StepSlide();
  scene.controller().GoBack();
  // 1.5 s covers the 0.3 s slide back and a whole new 1 s wait on A, so a second start would have
  // shown by now.
  scene.t.StepSeconds(1.5);
  EXPECT_EQ(scene.app->started, 1);
}

TEST(NavigationSlide, MovesBothPagesAScreenApartForThreeHundredMillisecondsWithTheHooksInOrder) {
  NavigationScene scene;
  scene.Start();
  // The journal already holds the start-up hooks. Remembering its length lets the later
  // comparisons see only what this navigation adds.
  const std::size_t mark = scene.journal.size();
  scene.controller().NavitageTo(scene.b, std::any(std::string("animals")));
  EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 1);
  EXPECT_EQ(scene.controller().ActivPage(), scene.b) << "the destination, from the start of the transition";
  EXPECT_TRUE(scene.b->Owner().ActiveSelf());
  EXPECT_EQ(std::any_cast<std::string>(scene.b->lastArg), "animals");
  // Both pages are told inside the call, the old one first. The two Completed hooks are held back
  // until the slide ends.
  EXPECT_EQ(scene.JournalSince(mark), "A.From B.To");

  // A request during the slide is dropped.
  scene.controller().NavitageTo(scene.c);
  EXPECT_FALSE(scene.c->Owner().ActiveSelf());

  // A starts at x = 0 and may only move left or stand still from one frame to the next, so a first
  // frame without movement passes too.
  float lastA = 0;
  for (int frame = 0; frame < 10; ++frame) {
    scene.t.Step();
    const float ax = scene.a->Owner().LocalPosition().x;
    const float bx = scene.b->Owner().LocalPosition().x;
    // The distance is checked, not the single positions, which leaves the easing free: with A at
    // -480, B has to be at 1440.
    EXPECT_NEAR(bx - ax, 1920.0f, 0.01f) << "frame " << frame;
    EXPECT_LE(ax, lastA) << "A leaves to the left";
    lastA = ax;
  }
  EXPECT_TRUE(scene.controller().IsNavigationRan);
  // Ten frames have used 10/60 s, about 0.167 s. The remaining 0.133 s plus 0.04 s ends the slide,
  // yet stays well below B's 1 s wait, so no B.Loaded appears in the journal below.
  scene.t.StepSeconds(0.3 - 10.0 / 60 + 0.04);
  EXPECT_FALSE(scene.controller().IsNavigationRan);
  EXPECT_EQ(scene.JournalSince(mark), "A.From B.To A.FromCompleted B.ToCompleted");
  EXPECT_FALSE(scene.a->Owner().ActiveSelf());
  // The page that left is put back to x = 0 once it is switched off, not kept at -1920.
  EXPECT_EQ(scene.a->Owner().LocalPosition().x, 0.0f);
  EXPECT_EQ(scene.b->Owner().LocalPosition().x, 0.0f);
  EXPECT_EQ(scene.History(), (std::vector<IPageBaseLink*>{scene.a, scene.b}));

  // Back: B leaves to the right, the index drops at once, the history at the end.
  scene.controller().GoBack();
  EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0);
  EXPECT_EQ(scene.History().size(), 2u);
  // Three frames are about 0.05 s, early in the slide, so both pages are still off centre and
  // their signs show the direction.
  scene.t.Step(3);
  EXPECT_GT(scene.b->Owner().LocalPosition().x, 0.0f);
  EXPECT_LT(scene.a->Owner().LocalPosition().x, 0.0f);
  scene.StepSlide();
  EXPECT_EQ(scene.History(), std::vector<IPageBaseLink*>{scene.a});
  EXPECT_FALSE(scene.b->Owner().ActiveSelf());
  EXPECT_TRUE(scene.a->Owner().ActiveSelf());
}

// The history holds pages, not visits, so the same pointer can stand in it twice. Going back has
// to drop the last entry: removing the first match for A from A, B, A would leave B, A and lose
// the start page.
TEST(NavigationSlide, KeepsTheRightEntryWhenAPageIsInTheHistoryTwice) {
  NavigationScene scene;
  scene.Start();
  scene.controller().NavitageTo(scene.b);
  scene.StepSlide();
  scene.controller().NavitageTo(scene.a);
  scene.StepSlide();
  EXPECT_EQ(scene.History(), (std::vector<IPageBaseLink*>{scene.a, scene.b, scene.a}));
  scene.controller().GoBack();
  scene.StepSlide();
  EXPECT_EQ(scene.History(), (std::vector<IPageBaseLink*>{scene.a, scene.b})) << "the start page stays first";
  EXPECT_TRUE(scene.b->Owner().ActiveSelf());
}

TEST(NavigationBack, ClosesPopupsNewestFirstThenLeavesThenQuitsFromTheStartPage) {
  NavigationScene scene;
  scene.Start();
  scene.controller().NavitageTo(scene.b);
  scene.StepSlide();
  TextPopUpBase* older = scene.b->CreatePopUp();
  TextPopUpBase* newer = scene.b->CreatePopUp();
  ASSERT_NE(older, nullptr);
  ASSERT_NE(newer, nullptr);
  EXPECT_EQ(scene.b->PopUps.size(), 2u);
  // A Ref turns false once its object is destroyed, while the raw pointers would dangle. The
  // checks after each key press therefore use only the Refs.
  platform::Ref<TextPopUpBase> olderRef(older);
  platform::Ref<TextPopUpBase> newerRef(newer);
  // A second gives a popup time to finish its opening or closing movement before the next key
  // press.
  scene.t.StepSeconds(1.0);

  scene.t.PressBack();
  scene.t.StepSeconds(1.0);
  EXPECT_FALSE(newerRef) << "the newer popup closed and went";
  EXPECT_TRUE(olderRef);
  // One press of the back key is used up by one popup; the page beneath it stays.
  EXPECT_EQ(scene.controller().ActivPage(), scene.b);

  scene.t.PressBack();
  scene.t.StepSeconds(1.0);
  EXPECT_FALSE(olderRef);
  EXPECT_EQ(scene.controller().ActivPage(), scene.b);

  scene.t.PressBack();
  scene.t.StepSeconds(1.0);
  EXPECT_EQ(scene.controller().ActivPage(), scene.a);
  EXPECT_FALSE(platform::Application::Current().QuitRequested());

  // On the start page a popup is closed first; then the app ends.
  platform::Ref<TextPopUpBase> onStart(scene.a->CreatePopUp());
  scene.t.Step();
  // The history has a single entry here, so it is the open popup alone that makes going back
  // possible.
  EXPECT_TRUE(scene.controller().CanGoBack());
  scene.t.PressBack();
  scene.t.StepSeconds(1.0);
  EXPECT_FALSE(onStart);
  EXPECT_FALSE(platform::Application::Current().QuitRequested());
  scene.t.PressBack();
  // With no popup open and no earlier page, the same key now asks the application to quit.
  scene.t.Step(3);
  EXPECT_TRUE(platform::Application::Current().QuitRequested());
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Info, "quit"));
}

TEST(NavigationLoadingPage, CutsBehindTheLoadingPageUntilTheNewPageHasLoaded) {
  NavigationScene scene;
  scene.Start();
  platform::SceneObject* loading = EntryPointBase::Loading.Get();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->Name(), "Loading Page");
  EXPECT_FALSE(loading->ActiveSelf());
  const std::size_t mark = scene.journal.size();

  scene.controller().NavitageTo(scene.b, NavigationControllerBase::LoadPage::LoadingPage);
  // The kind of transition is also kept in a static of the entry point, set as soon as the request
  // is made.
  EXPECT_EQ(EntryPointBase::NavigateToLoadingType, NavigationControllerBase::LoadPage::LoadingPage);
  EXPECT_TRUE(loading->ActiveSelf());
  EXPECT_EQ(scene.JournalSince(mark), "") << "nothing happens before the loading page is seen";
  scene.t.Step();  // drawn for the first time
  EXPECT_EQ(scene.JournalSince(mark), "");
  scene.t.Step();  // the next frame goes on
  // A cut has no movement to wait for, so leaving, entering and the completion of the exit fall
  // into one frame. B.ToCompleted is missing because it comes with the load, unlike in a slide,
  // where it comes before it.
  EXPECT_EQ(scene.JournalSince(mark), "A.From B.To A.FromCompleted");
  EXPECT_FALSE(scene.a->Owner().ActiveSelf());
  EXPECT_TRUE(scene.b->Owner().ActiveSelf());

  // The loading page stays up for B's WaitTimeLoadScreen, and so does the busy flag.
  scene.t.StepSeconds(0.9);
  EXPECT_TRUE(loading->ActiveSelf());
  EXPECT_TRUE(scene.controller().IsNavigationRan);
  // Sent while the busy flag is set, about 0.9 s into B's wait; the last check of this test shows
  // that it is neither run nor kept for later.
  scene.controller().NavitageTo(scene.c);
  scene.t.StepSeconds(0.2);
  EXPECT_EQ(scene.JournalSince(mark), "A.From B.To A.FromCompleted B.Loaded B.ToCompleted");
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_FALSE(scene.controller().IsNavigationRan);
  EXPECT_FALSE(scene.c->Owner().ActiveSelf()) << "the request during the cut was dropped";
}

TEST(NavigationLoadingPage, WithoutALoadingPageTheNavigationSlides) {
  NavigationScene scene({.loadingPage = false, .splash = false, .splashTemplate = {}});
  scene.Start();
  scene.controller().NavitageTo(scene.b, NavigationControllerBase::LoadPage::LoadingPage);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Warning, "No loading page"));
  // 0.35 s is enough for a slide but not for a cut, which would stay busy for B's 1 s wait. The
  // cleared busy flag below therefore proves that the fallback was a slide.
  scene.StepSlide();
  EXPECT_EQ(scene.controller().ActivPage(), scene.b);
  EXPECT_FALSE(scene.controller().IsNavigationRan);
}

TEST(NavigationHome, RemovesThePopupsAndSlidesTheStartPageInFromTheLeft) {
  NavigationScene scene;
  scene.Start();
  scene.controller().NavitageTo(scene.b);
  scene.StepSlide();
  // C gets an argument so that the check on A further down can tell whether home passes an old one
  // along.
  scene.controller().NavitageTo(scene.c, std::any(std::string("x")));
  scene.StepSlide();
  platform::Ref<TextPopUpBase> popUp(scene.c->CreatePopUp());
  scene.t.Step();
  scene.controller().GoToStartPage();
  EXPECT_TRUE(scene.c->PopUps.empty());
  EXPECT_FALSE(scene.a->lastArg.has_value()) << "home hands no argument";
  // Home cuts the history from three entries to one inside the call, whereas GoBack keeps the
  // leaving page in it until the slide has ended.
  EXPECT_EQ(scene.History(), std::vector<IPageBaseLink*>{scene.a});
  EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0);
  scene.t.Step(3);
  EXPECT_GT(scene.c->Owner().LocalPosition().x, 0.0f) << "the third page leaves to the right";
  EXPECT_FALSE(popUp) << "removed at once, without its close animation";
  scene.StepSlide();
  EXPECT_FALSE(scene.c->Owner().ActiveSelf());
  EXPECT_EQ(scene.controller().ActivPage(), scene.a);

  // Home from the start page: nothing to slide, the start page stays.
  scene.controller().GoToStartPage();
  // No slide follows that could clear the busy flag later, and if it stayed set, every further
  // request would be dropped.
  EXPECT_FALSE(scene.controller().IsNavigationRan);
  EXPECT_TRUE(scene.a->Owner().ActiveSelf());
}

TEST(NavigationPageChanges, AreToldBeforeTheNewPageAsksAndAfterTheOldOneGaveBack) {
  for (const auto kind : {NavigationControllerBase::LoadPage::Scrolling, NavigationControllerBase::LoadPage::LoadingPage}) {
    SCOPED_TRACE(kind == NavigationControllerBase::LoadPage::Scrolling ? "slide" : "loading page");
    NavigationScene scene;
    scene.Start();
    std::vector<std::string> told;
    PageChangeEvents::Navigating.Add([&](NavigationControllerBase*, std::string_view from, std::string_view to) {
      told.push_back("navigating " + std::string(from) + ">" + std::string(to) + " B active " +
                     (scene.b->Owner().ActiveSelf() ? "yes" : "no"));
    });
    PageChangeEvents::Navigated.Add([&](NavigationControllerBase*, std::string_view from, std::string_view to) {
      told.push_back("navigated " + std::string(from) + ">" + std::string(to) + " A active " +
                     (scene.a->Owner().ActiveSelf() ? "yes" : "no"));
    });
    // The handlers were added after Start(), so the entry of the start page is not among the
    // recorded lines.
    scene.controller().NavitageTo(scene.b, kind);
    // 1.3 s is long enough for both kinds: 0.3 s for the slide, or two frames and the 1 s wait
    // behind the loading page.
    scene.t.StepSeconds(1.3);
    EXPECT_EQ(told, (std::vector<std::string>{"navigating A>B B active no", "navigated A>B A active no"}));
    // The events are static, but the handlers hold references to this pass's scene and list. Left
    // in place, they would be called in the next pass with both already gone.
    PageChangeEvents::Navigating.Clear();
    PageChangeEvents::Navigated.Clear();
  }
}

TEST(NavigationBadRequests, LeaveTheShownPageAndTheHistoryAsTheyWere) {
  NavigationScene scene;
  scene.Start();
  scene.controller().NavitageTo(nullptr);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "Cannot navigate: the target is not a page"));
  // Asking for the page already shown counts as harmless and is logged as Info, while a null
  // target is an Error. Neither may set the busy flag or add to the history.
  scene.controller().NavitageTo(scene.a);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Info, "it is shown already"));
  EXPECT_FALSE(scene.controller().IsNavigationRan);
  EXPECT_EQ(scene.History(), std::vector<IPageBaseLink*>{scene.a});
  EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0);
  EXPECT_TRUE(scene.a->Owner().ActiveSelf());

  // A page that goes away leaves the history with it.
  scene.controller().NavitageTo(scene.b);
  scene.StepSlide();
  platform::Object::Destroy(&scene.b->Owner());
  // The history is checked one frame after Destroy, when the page is gone. The active page then
  // falls back to the entry before it.
  scene.t.Step();
  EXPECT_EQ(scene.History(), std::vector<IPageBaseLink*>{scene.a});
  EXPECT_EQ(scene.controller().ActivPage(), scene.a);
}

TEST(NavigationPage, WaitTimeBelowZeroIsTakenAsOneSecond) {
  NavigationScene scene;
  scene.Start();
  scene.b->WaitTimeLoadScreen = -2;
  scene.controller().NavitageTo(scene.b);
  // The value is corrected inside the request and written back to the field, so -2 reads as 1
  // before any frame has passed.
  EXPECT_EQ(scene.b->WaitTimeLoadScreen, 1.0f);
  scene.t.StepSeconds(0.9);
  EXPECT_FALSE(scene.b->IsActiv);
  scene.t.StepSeconds(0.2);
  EXPECT_TRUE(scene.b->IsActiv);
  EXPECT_EQ(scene.b->WaitTimeLoadScreen, 1.0f);
}

TEST(NavigationPage, LeftDuringItsWaitNeverReportsItselfLoaded) {
  NavigationScene scene;
  scene.Start();
  scene.controller().NavitageTo(scene.b);
  // The slide takes 0.35 s of B's 1 s wait, so B is left with about 0.65 s still to run. The 2 s
  // after GoBack go well past that point, and the pending report must not fire.
  scene.StepSlide();
  scene.controller().GoBack();
  scene.t.StepSeconds(2.0);
  EXPECT_EQ(scene.JournalSince(0).find("B.Loaded"), std::string::npos);
  EXPECT_FALSE(scene.b->IsActiv);
}

TEST(NavigationPage, ClipsToTheScreenAndFollowsItsSize) {
  NavigationScene scene;
  scene.t.Step();
  auto* panel = scene.a->Owner().GetComponent<ui::UIPanel>();
  EXPECT_EQ(panel->clipping, ui::UIClipping::AlphaClip);
  EXPECT_EQ(panel->baseClipRegion, platform::Vector4(0, 0, 1920, 1200));
  // The size changes after the panel was first set up, so the region has to be refreshed while
  // running; one frame is enough for it.
  scene.t.engine().GetScreen().SetSize(800, 600);
  scene.t.Step();
  EXPECT_EQ(panel->baseClipRegion, platform::Vector4(0, 0, 800, 600));
}

}  // namespace
}  // namespace dots::navigation::testing
