// The parents' settings in the whole game: reached from the main menu behind
// the two-second lock, a change there holds in the next puzzle and across a
// restart, and the sound-effects switch silences the page's clicks.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameLaunch.h"
#include "game/Dot.h"
#include "game/GameTaskDrawer.h"
#include "game/SettingsPage.h"
#include "game/UICategory.h"
#include "layout/StripManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPlaySound.h"
#include "platform/ui/UIToggle.h"
#include "settings/controls/SettingsHelper.h"
#include "settings/controls/SettingsRadioButtonGroup.h"
#include "support/TempFolder.h"

namespace dots::e2e {
namespace {

// Position of the caption group among the controls the page's helper builds. CaptionButton indexes
// with it, so reordering the page's controls means changing this number too.
constexpr std::size_t CaptionGroup = 1;

// GoogleTest builds a new fixture for each test, so launches within one test share a data folder
// while separate tests start from separate ones. That sharing is what lets a second GameLaunch
// stand for a restart.
class SettingsGame : public ::testing::Test {
 protected:
  std::string Data() const { return (folder / "data").string(); }
  // Stops as soon as no pop-up is open, because a further Back would act on the page underneath.
  // The limit of three keeps a notice that refuses to close from hanging the test.
  static void CloseNotices(GameLaunch& game) {
    for (int i = 0; i < 3 && !game.Page().OpenPopUps().empty(); ++i) game.Back();
  }
  // A two-second hold on the menu's preferences button, until the page is shown.
  static SettingsPage& OpenSettings(GameLaunch& game) {
    // A tenth of a second over the lock's two seconds, so frame rounding can't leave the hold too
    // short.
    game.Press(game.pages.menu->PreferenceButton->Owner(), 2.1);
    // An EXPECT rather than an ASSERT: GoogleTest's fatal assertions return without a value, which
    // a function returning a reference can't do.
    EXPECT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.settings); }, 300));
    return *game.pages.settings;
  }
  static ui::UIToggle& CaptionButton(SettingsPage& page, OptionsProvider::EnumCaption caption) {
    SettingsRadioButtonGroup* group =
        page.Helper()->Controls().at(CaptionGroup)->GetComponent<SettingsRadioButtonGroup>();
    return *group->ToggleOf(static_cast<std::int64_t>(caption));
  }
  dots::testing::TempFolder folder;
};

TEST_F(SettingsGame, ATapOnPreferencesOpensNothingAndATwoSecondHoldOpensTheSettings) {
  GameLaunch game(Data());
  CloseNotices(game);
  game.Press(game.pages.menu->PreferenceButton->Owner(), 0.1);
  // Leaves a wrongly opened page time to come up before the menu is checked.
  game.t.StepSeconds(1.0);
  EXPECT_TRUE(NavigationController::IsShown(game.pages.menu)) << "a child's tap";
  OpenSettings(game);
  game.Back();
  EXPECT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.menu); }, 300));
}

// The inner block destroys the first game before the second one starts on the same data folder, so
// the second can know the caption mode only from what was stored.
TEST_F(SettingsGame, UpperCaseHidesTheSequenceGroupShowsLettersInTheNextPuzzleAndSurvivesARestart) {
  {
    GameLaunch game(Data());
    CloseNotices(game);
    SettingsPage& page = OpenSettings(game);
    ASSERT_NE(page.Helper(), nullptr);
    EXPECT_TRUE(page.SequenceRadioGroup()->Owner().ActiveInHierarchy());
    game.Press(CaptionButton(page, OptionsProvider::EnumCaption::UpperCase).Owner());
    EXPECT_FALSE(page.SequenceRadioGroup()->Owner().ActiveInHierarchy());
    EXPECT_EQ(game.Options().CaptionMode(), OptionsProvider::EnumCaption::UpperCase);

    game.Back();
    ASSERT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.menu); }, 300));
    game.OpenCategories();
    CloseNotices(game);
    game.Press(game.pages.categories->StripManager->Items.front()->Owner());
    ASSERT_TRUE(game.t.StepUntil([&] { return NavigationController::IsShown(game.pages.puzzle); }, 300));
    const GameTaskDrawer& drawer = *game.pages.puzzle->GameTaskDrawer;
    ASSERT_GE(drawer.PointsList.size(), 2u);
    EXPECT_EQ(drawer.PointsList[0]->MyCaptionLabel->text, "A");
    EXPECT_EQ(drawer.PointsList[1]->MyCaptionLabel->text, "B");
  }
  GameLaunch again(Data());
  EXPECT_EQ(again.Options().CaptionMode(), OptionsProvider::EnumCaption::UpperCase) << "kept in the store";
  SettingsPage& page = OpenSettings(again);
  EXPECT_TRUE(CaptionButton(page, OptionsProvider::EnumCaption::UpperCase).Value());
  EXPECT_FALSE(page.SequenceRadioGroup()->Owner().ActiveInHierarchy());
}

TEST_F(SettingsGame, SoundEffectsOffSilencesThePagesClicks) {
  GameLaunch game(Data());
  CloseNotices(game);
  // Switched off before the page is opened, so the page has to pick up a setting made earlier, not
  // only a change made on it.
  game.Options().SetPlaySoundEffects(false);
  SettingsPage& page = OpenSettings(game);
  game.t.Step(2);
  int clicks = 0;
  for (const ui::UIPlaySound* click : page.Owner().GetComponentsInChildren<ui::UIPlaySound>(true)) {
    EXPECT_EQ(click->volume, 0.0f) << click->Owner().Name();
    ++clicks;
  }
  // Without a lower bound the loop above would also pass on a page where it finds no click
  // components.
  EXPECT_GT(clicks, 4) << "the page's buttons click";
}

}  // namespace
}  // namespace dots::e2e
