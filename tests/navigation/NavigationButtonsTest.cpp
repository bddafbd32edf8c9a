/*
 * Checks the buttons that open a page, go back and go home, and the back key, by tapping in a
 * scene with pages a, b and c. Buttons and fields are set up first, then Start is called, and the
 * tests step time until the slide or the loading page is over before they look at the active page.
 * A transition shows itself either in the static loading type or in whether the loading page is
 * active.
 */
#include <gtest/gtest.h>

#include "navigation/NavigationScene.h"
#include "navigation/UIButtonGoBack.h"
#include "navigation/UIButtonGoBackCanvas.h"
#include "navigation/UIButtonGoHome.h"
#include "navigation/UIButtonNavigateTo.h"
#include "platform/ui/PointerEventData.h"

namespace dots::navigation::testing {
namespace {

using platform::LogLevel;
using platform::Vector3;
using LoadPage = NavigationControllerBase::LoadPage;

TEST(NavigationButtons, OpenGoBackAndGoHomeWithTheirOwnOrTheDefaultTransition) {
  NavigationScene scene;
  auto* open = scene.AddButton<UIButtonNavigateTo>(scene.a, "Open B", Vector3(0, 0, 0));
  open->TargetPanel = &scene.b->Owner();
  auto* openC = scene.AddButton<UIButtonNavigateTo>(scene.b, "Open C", Vector3(300, 0, 0));
  openC->TargetPanel = &scene.c->Owner();
  auto* back = scene.AddButton<UIButtonGoBack>(scene.b, "Back", Vector3(0, 0, 0));
  // Both lines are needed: the button's own kind counts only once the default is switched off.
  back->LoadTypyDefault = false;
  back->LoadTypy = LoadPage::LoadingPage;
  scene.AddButton<UIButtonGoHome>(scene.c, "Home", Vector3(0, 0, 0));
  EXPECT_TRUE(open->ShowBanner);
  EXPECT_EQ(open->UnlockHoldMilliseconds, 2000);
  scene.Start();

  // Buttons on different pages share this point, so the same tap opens, goes back or goes home
  // depending on the page that is showing.
  scene.Tap(Vector3(0, 0, 0));
  EXPECT_EQ(EntryPointBase::NavigateToLoadingType, LoadPage::Scrolling) << "the app's default: a slide";
  scene.StepSlide();
  EXPECT_EQ(scene.controller().ActivPage(), scene.b);

  // Its own kind: back through the loading page, though the default slides.
  scene.Tap(Vector3(0, 0, 0));
  EXPECT_TRUE(EntryPointBase::Loading->ActiveSelf());
  // Long enough for the loading page to come and go, after which it must be inactive again.
  scene.t.StepSeconds(1.2);
  EXPECT_EQ(scene.controller().ActivPage(), scene.a);
  EXPECT_FALSE(EntryPointBase::Loading->ActiveSelf());

  scene.Tap(Vector3(0, 0, 0));
  scene.StepSlide();
  scene.Tap(Vector3(300, 0, 0));
  scene.StepSlide();
  ASSERT_EQ(scene.controller().ActivPage(), scene.c);
  scene.Tap(Vector3(0, 0, 0));
  scene.StepSlide();
  EXPECT_EQ(scene.controller().ActivPage(), scene.a);
  // Going home from c leaves only the first page in the history, not the pages passed on the way.
  EXPECT_EQ(scene.History(), std::vector<IPageBaseLink*>{scene.a});
}

TEST(NavigationButtons, ALockedHomeButtonWantsTheTwoSecondHold) {
  NavigationScene scene;
  auto* open = scene.AddButton<UIButtonNavigateTo>(scene.a, "Open B", Vector3(0, 0, 0));
  open->TargetPanel = &scene.b->Owner();
  auto* home = scene.AddButton<UIButtonGoHome>(scene.b, "Home", Vector3(0, 0, 0));
  // The lock is set on the home button alone, so the open button still answers a plain tap.
  home->UseChildLock = true;
  scene.Start();
  scene.Tap(Vector3(0, 0, 0));
  scene.StepSlide();
  ASSERT_EQ(scene.controller().ActivPage(), scene.b);

  scene.Tap(Vector3(0, 0, 0));
  scene.t.StepSeconds(0.5);
  EXPECT_EQ(scene.controller().ActivPage(), scene.b) << "a tap does nothing";
  scene.t.TouchDown(0, scene.ScreenPoint(Vector3(0, 0, 0)));
  // Just over the 2000 ms hold. The page changes while the finger is still down; the lift comes
  // afterwards.
  scene.t.StepSeconds(2.1);
  EXPECT_EQ(scene.controller().ActivPage(), scene.a) << "a two-second hold goes home";
  scene.t.TouchUp(0, scene.ScreenPoint(Vector3(0, 0, 0)));
  scene.t.Step(2);
}

TEST(NavigationButtons, AnOpenButtonWithoutAPageSaysSoOnceAndDoesNothing) {
  NavigationScene scene;
  auto* open = scene.AddButton<UIButtonNavigateTo>(scene.a, "Open nothing", Vector3(0, 0, 0));
  // A real object, but with no page on it, so the button has a target and still nothing to open.
  open->TargetPanel = scene.t.CreateObject("Not a page", scene.root);
  scene.Start();
  scene.Tap(Vector3(0, 0, 0));
  // The second tap must add no second error to the log.
  scene.Tap(Vector3(0, 0, 0));
  int errors = 0;
  for (const std::string& line : scene.t.LogLines()) {
    if (line.find("no page found under the target object \"Not a page\"") != std::string::npos) ++errors;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(scene.controller().ActivPage(), scene.a);
  // A failed open must not leave a navigation marked as running.
  EXPECT_FALSE(scene.controller().IsNavigationRan);
}

TEST(NavigationButtons, TheBackKeyFollowsThePagesOwnBackButtonWhenTheAppSaysSo) {
  NavigationScene scene;
  // With this setting the back key takes its transition from the back button on the current page;
  // the app's default would slide.
  scene.app->GoBackLoadType = EntryPointBase::GoBackType::ChildrenButtonBackType;
  auto* back = scene.AddButton<UIButtonGoBack>(scene.b, "Back", Vector3(0, 0, 0));
  back->LoadTypyDefault = false;
  back->LoadTypy = LoadPage::LoadingPage;
  scene.Start();
  // Opened through the controller, as page a has no button here.
  scene.controller().NavitageTo(scene.b);
  scene.StepSlide();
  scene.t.PressBack();
  scene.t.Step();
  EXPECT_TRUE(EntryPointBase::Loading->ActiveSelf()) << "back through the loading page, as the button would";
  scene.t.StepSeconds(1.2);
  EXPECT_EQ(scene.controller().ActivPage(), scene.a);
}

TEST(NavigationButtons, TheCanvasBackButtonAlwaysGoesThroughTheLoadingPage) {
  NavigationScene scene;
  auto* back = scene.t.CreateObject("Canvas back", &scene.b->Owner())->AddComponent<UIButtonGoBackCanvas>();
  // The flag asks for the default transition, a slide, yet the click below brings up the loading
  // page.
  EXPECT_TRUE(back->LoadTypyDefault);
  scene.Start();
  scene.controller().NavitageTo(scene.b);
  scene.StepSlide();
  // The click handler is called directly, so no tap has to hit the button.
  back->OnPointerClick(ui::PointerEventData{});
  EXPECT_EQ(EntryPointBase::Loading->ActiveSelf(), true);
  scene.t.StepSeconds(1.2);
  EXPECT_EQ(scene.controller().ActivPage(), scene.a);
}

}  // namespace
}  // namespace dots::navigation::testing
