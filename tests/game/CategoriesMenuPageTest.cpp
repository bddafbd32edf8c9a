/*
 * Drives the category menu in a built scene of game pages: the strip is filled from a catalogue,
 * and simulated touches then tap or swipe its icons. A tap has to lead through the navigation
 * controller to the puzzle page with the tapped category, while a swipe has to leave the menu
 * active. Options for the scene are set before Start, and StepSlide lets a page change finish
 * before the active page is read. The last test watches when the notice queue is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GamePagesScene.h"
#include "notifications/NotifyHelperBase.h"
#include "notifications/NotifyManager.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::Vector2;
using testing::GamePagesScene;
using testing::TestCategory;

// Each category gets one thing with the same number, so the names tell the entries apart and
// reveal their order.
std::vector<TestCategory> Numbered(int count) {
  std::vector<TestCategory> categories;
  for (int i = 0; i < count; ++i) categories.push_back({"category" + std::to_string(i), {"thing" + std::to_string(i)}});
  return categories;
}

// Reads the names from the icons' models in the order Icons returns them, so comparing the result
// checks both content and order.
std::vector<std::string> Names(const StripManager& strip) {
  std::vector<std::string> names;
  for (UICategory* icon : GamePagesScene::Icons(strip)) names.push_back(icon->Model->InternalName);
  return names;
}

// A notice that counts how often its queue shows it.
class CountingNotice final : public NotifyHelperBase {
 public:
  int shown = 0;
  void Init() override {}
  bool ShowPopUp() override {
    ++shown;
    return true;
  }
  // The notice is willing every time it is asked, so a count that stays at 1 shows that it wasn't
  // shown again, not that it declined.
  bool NeedShowPopUp() const override { return true; }
  void UnloadResoursesIfNotShowed() override {}
};

TEST(CategoriesMenuPage, ShowsOneIconPerCategoryInCatalogueOrder) {
  for (const int count : {1, 3, 40}) {
    GamePagesScene s(GamePagesScene::Catalogue(Numbered(count)));
    s.Start();
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) expected.push_back("category" + std::to_string(i));
    EXPECT_EQ(Names(*s.menuStrip), expected) << count;
    const auto icons = GamePagesScene::Icons(*s.menuStrip);
    EXPECT_EQ(s.menuStrip->Strip->ChildCount(), count);
    // Depths are checked relative to this widget: the selection mark lies on the base depth and
    // the picture one above it, so the mark can't cover the picture.
    const int baseDepth = s.menu->StripBaseDepthWidget->depth;
    for (std::size_t i = 0; i < icons.size(); ++i) {
      const UICategory& icon = *icons[i];
      EXPECT_NE(icon.Texture->mainTexture, nullptr) << i;
      EXPECT_EQ(icon.Texture->width, GamePagesScene::IconSize);
      EXPECT_EQ(icon.Texture->height, GamePagesScene::IconSize);
      EXPECT_EQ(icon.Texture->depth, baseDepth + 1);
      EXPECT_EQ(icon.Selected->depth, baseDepth);
      // Only the width is widened, by ColliderExtensionForItem (12 %).
      EXPECT_FLOAT_EQ(icon.BoxCollider->size.x, 224.0f);
      EXPECT_FLOAT_EQ(icon.BoxCollider->size.y, 200.0f);
      EXPECT_FALSE(icon.Selected->Owner().ActiveSelf());
      if (i > 0) {
        EXPECT_FLOAT_EQ(icon.Owner().LocalPosition().x - icons[i - 1]->Owner().LocalPosition().x, 224.0f);
      }
    }
    EXPECT_FLOAT_EQ(s.menuStrip->ScaleCoeffForDrag, 1.0f);
  }
}

TEST(CategoriesMenuPage, TheStripDragsAtTheBackgroundsScale) {
  GamePagesScene s;
  // Changed before Start so that the menu comes up with the doubled source size. The strip has to
  // take over the resulting 0.5; otherwise it would not keep pace with a finger measured in screen
  // pixels.
  s.menu->TextureBackground->GetComponent<Scaler>()->SourceSize = {3840, 2400};
  s.Start();
  EXPECT_FLOAT_EQ(s.menu->TextureBackground->LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(s.menuStrip->ScaleCoeffForDrag, 0.5f);
}

// The first and the last icon are tried, so neither a fixed category nor an off-by-one index would
// pass. For "fruit" the page must start with "apple", the first of its two things.
TEST(CategoriesMenuPage, ATapOnAnIconOpensThePuzzlePageWithThatCategory) {
  for (const std::size_t index : {std::size_t{0}, std::size_t{2}}) {
    GamePagesScene s(
        GamePagesScene::Catalogue({{"animals", {"cat"}}, {"toys", {"ball"}}, {"fruit", {"apple", "pear"}}}));
    s.Start();
    ASSERT_EQ(s.controller().ActivPage(), s.menu);
    UICategory* icon = GamePagesScene::Icons(*s.menuStrip).at(index);
    s.Tap(icon->Owner());
    s.StepSlide();
    EXPECT_EQ(s.controller().ActivPage(), s.page) << index;
    EXPECT_EQ(s.Category(), icon->Model->InternalName);
    EXPECT_EQ(s.Thing(), index == 0 ? "cat" : "apple");
    // Back on the menu, another tap opens the page again.
    s.controller().GoBack();
    s.StepSlide();
    ASSERT_EQ(s.controller().ActivPage(), s.menu);
    s.t.StepSeconds(1.0);  // the strip at rest
    // "toys" is neither of the categories opened first, so a page that kept its earlier category
    // would be noticed.
    s.Tap(GamePagesScene::Icons(*s.menuStrip).at(1)->Owner());
    s.StepSlide();
    EXPECT_EQ(s.Category(), "toys");
  }
}

TEST(CategoriesMenuPage, ASwipeOnTheStripIsNotATap) {
  GamePagesScene s(GamePagesScene::Catalogue(Numbered(12)));
  s.Start();
  UICategory* icon = GamePagesScene::Icons(*s.menuStrip).at(3);
  const float startX = s.menuStrip->Strip->Position().x;
  // The strip follows the finger, so it is lifted over the icon it went down on.
  Vector2 finger = s.ScreenOf(icon->Owner());
  s.t.TouchDown(0, finger);
  s.t.Step(2);
  // Twenty moves of 15 pixels make 300 in all. The check below asks for more than 250, leaving
  // room for some lag or a starting threshold.
  for (int i = 0; i < 20; ++i) {
    finger.x -= 15.0f;
    s.t.TouchMove(0, finger);
    s.t.Step();
  }
  EXPECT_LT(s.menuStrip->Strip->Position().x, startX - 250.0f);
  // Proves that the finger is still over the icon it went down on. Without this, the menu could
  // stay active merely because the release missed the icon.
  ASSERT_EQ(ui::UICamera::Raycast(finger), icon->BoxCollider.Get());
  s.t.TouchUp(0, finger);
  s.t.Step(2);
  s.StepSlide();
  EXPECT_EQ(s.controller().ActivPage(), s.menu);
  // A tap with a finger that trembles a little is still a tap.
  s.t.StepSeconds(2.0);
  // Looked up again, because the swipe has moved the icon to another place on the screen.
  finger = s.ScreenOf(icon->Owner());
  s.t.TouchDown(0, finger);
  s.t.Step();
  s.t.TouchMove(0, finger + Vector2(3, 2));
  s.t.Step();
  s.t.TouchUp(0, finger + Vector2(3, 2));
  s.t.Step(2);
  s.StepSlide();
  EXPECT_EQ(s.controller().ActivPage(), s.page);
  EXPECT_EQ(s.Category(), icon->Model->InternalName);
}

TEST(CategoriesMenuPage, AMissingIconLogsOneLineAndTheStripStillWorks) {
  GamePagesScene::Options options = GamePagesScene::Catalogue({{"animals", {"cat"}}, {"toys", {"ball"}}});
  options.missingIcons = {"toys"};
  GamePagesScene s(options);
  s.Start();
  const auto icons = GamePagesScene::Icons(*s.menuStrip);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[1]->Texture->mainTexture, nullptr);
  EXPECT_NE(icons[0]->Texture->mainTexture, nullptr);
  // Counts the lines that name the icon, so a repeated attempt that logs again would fail. The
  // next check adds that the line is a warning.
  EXPECT_EQ(s.Count("Icons/toys"), 1);
  EXPECT_TRUE(s.t.HasLog(LogLevel::Warning, "Icons/toys"));
  // The icon without its picture keeps its place and its touch area.
  EXPECT_FLOAT_EQ(icons[1]->BoxCollider->size.x, 224.0f);
  s.Tap(icons[1]->Owner());
  s.StepSlide();
  EXPECT_EQ(s.controller().ActivPage(), s.page);
  EXPECT_EQ(s.Category(), "toys");
}

// Covers three moments: before Start nothing is shown, the first appearance of the menu shows the
// notice once, and coming back from a puzzle doesn't show it again.
TEST(CategoriesMenuPage, ThePromotionalNoticesComeWhenTheMenuHasAppearedTheFirstTime) {
  GamePagesScene s;
  auto notice = std::make_shared<CountingNotice>();
  // Added before Init, so the notice is already in the queue when the manager is initialised.
  s.app->PromoNotifyManager->Notifies.push_back(notice);
  s.app->PromoNotifyManager->Init();
  s.t.StepSeconds(0.5);
  EXPECT_EQ(notice->shown, 0);  // not before the app has started
  s.Start();
  EXPECT_EQ(notice->shown, 1);
  s.OpenCategory("animals");
  s.controller().GoBack();
  s.StepSlide();
  EXPECT_EQ(s.controller().ActivPage(), s.menu);
  EXPECT_EQ(notice->shown, 1);
}

}  // namespace
}  // namespace dots
