/*
 * Checks how the menu page arranges its small buttons, guards the rating button with a long press
 * and mutes the click sounds of its pop-ups. MenuScene builds the entry object while it is
 * inactive, fills in the fields of Application and MenuPage, then activates it and runs the clock
 * until the app has started. The tests then act on the page directly or send touches through the
 * engine, and read back positions, active flags, sound volumes and the number of rating requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Application.h"
#include "game/MenuPage.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIPlaySound.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "scene/ChildLockBalloonTemplate.h"
#include "scene/PopUpTemplates.h"
#include "support/TestEngine.h"
#include "widgets/TextPopUpBase.h"
#include "widgets/UIButtonLockable.h"

namespace dots {
namespace {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// With this column the rating button, 150 units up, is at (800 + 960, -300 + 150 + 600) = (1760,
// 450) on the screen, as ScreenOf works out.
constexpr Vector3 ColumnAt{800.0f, -300.0f, 0.0f};

// The main menu as the start page, its column of small buttons out of y
// order: preferences lowest (121 high), rate us 150 above it, more games at
// the top (both 101 high). The gap between the lowest two is 150 - (60 + 50).
struct MenuScene {
  dots::testing::TestEngine t;
  ui::UIRenderStage stage;
  SceneObject* root = nullptr;
  Application* app = nullptr;
  MenuPage* menu = nullptr;
  SceneObject* column = nullptr;
  ui::UIWidget* preferences = nullptr;
  ui::UIWidget* moreGames = nullptr;
  ui::UIWidget* rateUs = nullptr;
  int rateRequests = 0;

  explicit MenuScene(bool showExternalLinks) {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().SetRenderStage(&stage);
    // The hook is a static member shared by all menu pages, so each new scene points it at its own
    // counter.
    MenuPage::RateThisApp = [this] { ++rateRequests; };
    root = t.CreateObject("Entry");
    // While the root is inactive its components do not start, so the order in which the fields
    // below are filled does not matter as long as it happens before SetActive(true).
    root->SetActive(false);
    app = root->AddComponent<Application>();
    app->NewsNotify = false;
    app->ShowExternalLinks = showExternalLinks;
    app->ChildLockTemplate = ChildLockBalloonTemplate::Make();
    app->PopUpTemplate = PopUpTemplates::MakeText();
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    SceneObject* page = t.CreateObject("Menu", root);
    page->AddComponent<ui::UIPanel>();
    column = t.CreateObject("Little Buttons", page);
    column->SetLocalPosition(ColumnAt);
    // Created in an order that is neither top-down nor bottom-up, so the page has to sort by
    // position to find the neighbours whose gap it measures.
    preferences = Button("Preferences", 0.0f, 121);
    moreGames = Button("More Games", 300.0f, 101);
    rateUs = Button("Rate Us", 150.0f, 101);
    menu = page->AddComponent<MenuPage>();
    menu->ButtonsContainer = column;
    menu->PreferenceButton = preferences;
    menu->MoreGamesButton = moreGames;
    menu->RateUsButton = rateUs;
    app->StartPage = menu;
    root->SetActive(true);
    t.StepSeconds(1.1);  // the app has started
  }
  // The stage is declared after the engine and so is destroyed first; detaching it here keeps the
  // engine from holding a pointer to a stage that is gone.
  ~MenuScene() { t.engine().SetRenderStage(nullptr); }

  ui::UIWidget* Button(const std::string& name, float y, int height) {
    SceneObject* object = t.CreateObject(name, column);
    object->SetLocalPosition({0.0f, y, 0.0f});
    auto* face = object->AddComponent<ui::UISprite>();
    face->SetDimensions(120, height);
    object->AddComponent<ui::BoxCollider>();
    return face;
  }

  Vector2 ScreenOf(const SceneObject& object) const {
    const Vector3 at = object.Position();
    return {at.x + 960.0f, at.y + 600.0f};
  }
  int RateRequests() const { return rateRequests; }
};

TEST(MenuPage, EachHiddenButtonMovesTheColumnDownByHalfAButtonAndHalfAGap) {
  struct Case {
    bool showExternalLinks;
    bool hidePreferences;
    float down;  // 121 / 2 + (150 - (101 / 2 + 121 / 2)) / 2 = 60.5 + 20 per hidden button
    bool linksShown;
  };
  const Case cases[] = {
      {true, false, 0.0f, true},
      {false, false, 161.0f, false},  // more games and rate us: moved twice
      {true, true, 80.5f, true},
  };
  for (const Case& c : cases) {
    MenuScene s(c.showExternalLinks);
    // Hides the button after the page has started, so the column has to move from where it stands:
    // from -300 to -380.5.
    if (c.hidePreferences) s.menu->DisableLittleButton(s.preferences);
    // Hiding both link buttons gives 2 * 80.5 = 161, so the column ends at -461. The x value must
    // stay as it was.
    EXPECT_EQ(s.column->LocalPosition(), Vector3(ColumnAt.x, ColumnAt.y - c.down, 0.0f))
        << c.showExternalLinks << c.hidePreferences;
    EXPECT_EQ(s.moreGames->Owner().ActiveSelf(), c.linksShown);
    EXPECT_EQ(s.rateUs->Owner().ActiveSelf(), c.linksShown);
    EXPECT_EQ(s.preferences->Owner().ActiveSelf(), !c.hidePreferences);
    // The lock component is present only on a rating button that is shown.
    EXPECT_EQ(s.rateUs->Owner().GetComponent<UIButtonLockable>() != nullptr, c.linksShown);
  }
}

TEST(MenuPage, RateUsIsBehindTheChildLock) {
  MenuScene s(true);
  SceneObject& button = s.rateUs->Owner();
  // A tap does nothing.
  s.t.TouchDown(0, s.ScreenOf(button));
  s.t.Step(3);
  s.t.TouchUp(0, s.ScreenOf(button));
  // Longer than the two-second hold, so a request that the tap had merely delayed would be
  // counted.
  s.t.StepSeconds(3.0);
  EXPECT_EQ(s.RateRequests(), 0);
  // A hold of two seconds asks the store's rating page, once.
  s.t.TouchDown(0, s.ScreenOf(button));
  s.t.StepSeconds(1.9);
  EXPECT_EQ(s.RateRequests(), 0);
  // Brings the hold to 2.1 s. The request comes while the finger is still down, not when it is
  // lifted.
  s.t.StepSeconds(0.2);
  EXPECT_EQ(s.RateRequests(), 1);
  s.t.TouchUp(0, s.ScreenOf(button));
  s.t.StepSeconds(1.0);
  // Neither holding on past the two seconds nor lifting the finger asks again; a new touch is
  // needed.
  EXPECT_EQ(s.RateRequests(), 1);
  EXPECT_TRUE(button.ActiveSelf());
  // And again, a second time.
  s.t.TouchDown(0, s.ScreenOf(button));
  s.t.StepSeconds(2.1);
  s.t.TouchUp(0, s.ScreenOf(button));
  s.t.Step(2);
  EXPECT_EQ(s.RateRequests(), 2);
}

TEST(MenuPage, PopUpClickSoundsFollowTheSoundEffectsSwitch) {
  MenuScene s(true);
  TextPopUpBase* popUp = s.menu->CreatePopUp();
  ASSERT_NE(popUp, nullptr);
  // Added after the pop-up was created, so the page has to look up the sounds when the switch
  // changes rather than once at creation.
  auto* click = s.t.CreateObject("Ok", &popUp->Owner())->AddComponent<ui::UIPlaySound>();
  SceneObject* hidden = s.t.CreateObject("Hidden", &popUp->Owner());
  auto* hiddenClick = hidden->AddComponent<ui::UIPlaySound>();
  hidden->SetActive(false);
  // A click sound elsewhere on the page is not a popup's.
  auto* pageClick = s.t.CreateObject("Page Button", &s.menu->Owner())->AddComponent<ui::UIPlaySound>();
  // The switch sets volumes of 0 or 1, so 0.5 would reveal a change made to this sound by mistake.
  pageClick->volume = 0.5f;
  // Off, on and off again covers both directions of the switch, with the inactive child following
  // like the active one.
  for (const bool effects : {false, true, false}) {
    Application::AppOptions->SetPlaySoundEffects(effects);
    s.t.Step();
    EXPECT_EQ(click->volume, effects ? 1.0f : 0.0f) << effects;
    EXPECT_EQ(hiddenClick->volume, effects ? 1.0f : 0.0f) << effects;
    EXPECT_EQ(pageClick->volume, 0.5f);
  }
}

}  // namespace
}  // namespace dots
