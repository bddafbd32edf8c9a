/*
 * Checks toggles as single check boxes and as groups in which turning one on turns the others off.
 * The fixture's toggles write their reports into one shared list, so the tests can compare the
 * order of reports across toggles as well as their number. A toggle takes its group and starting
 * state before the first step, and that step makes it start and report its value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIWidget.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using testing::InteractionScene;

class UiToggle : public ::testing::Test {
 protected:
  InteractionScene scene;
  std::vector<std::string> changes;

  // A button-sized toggle at (x, 0) whose changes go into `changes` as "<name> on/off".
  UIToggle* AddToggle(const std::string& name, float x, int group, bool startsActive) {
    UITexture* widget = scene.AddButton(name, nullptr, {x, 0, 0});
    UITexture* check = scene.AddButton(name + " check", &widget->Owner(), {}, 10, 10, 1);
    // The check mark lies on top of the button, so its collider is switched off to let taps reach
    // the toggle's own.
    check->GetComponent<BoxCollider>()->SetEnabled(false);
    auto* toggle = widget->Owner().AddComponent<UIToggle>();
    toggle->group = group;
    toggle->startsActive = startsActive;
    toggle->activeSprite = check;
    toggle->onChange.Add([this, toggle, name](bool on) {
      EXPECT_EQ(UIToggle::current, toggle);
      changes.push_back(name + (on ? " on" : " off"));
    });
    return toggle;
  }

  // Hands over the reports and empties the list, so each expectation covers only what happened
  // since the previous call.
  std::vector<std::string> TakeChanges() {
    std::vector<std::string> taken;
    taken.swap(changes);
    return taken;
  }
};

TEST_F(UiToggle, StartingReportsTheInitialValueOnceAndClicksFlipACheckBox) {
  UIToggle* box = AddToggle("Box", 0, 0, true);
  // The starting state can be read before the first step, although it has not been reported yet.
  EXPECT_TRUE(box->Value());
  // Three steps rather than one, so that a start-up report repeated in a later frame would be
  // caught.
  scene.t.Step(3);
  EXPECT_EQ(TakeChanges(), std::vector<std::string>{"Box on"});
  EXPECT_EQ(UIToggle::current, nullptr);
  EXPECT_FLOAT_EQ(box->activeSprite->Alpha(), 1.0f);

  scene.Tap(InteractionScene::Screen(0, 0));
  EXPECT_FALSE(box->Value());
  EXPECT_FLOAT_EQ(box->activeSprite->Alpha(), 0.0f);
  // A false second argument changes the value without a report. The call after it then finds the
  // box already on, so "Box off" from the tap stays the only entry.
  box->Set(true, false);  // quietly
  box->Set(true);         // no change, no report
  EXPECT_TRUE(box->Value());
  EXPECT_EQ(TakeChanges(), std::vector<std::string>{"Box off"});
}

TEST_F(UiToggle, TurningOneOfAGroupOnTurnsTheOthersOff) {
  UIToggle* a = AddToggle("A", -60, 1, true);
  UIToggle* b = AddToggle("B", 0, 1, false);
  UIToggle* c = AddToggle("C", 60, 1, false);
  UIToggle* other = AddToggle("Other", 0, 2, true);
  // Moves Other up from B's place, as both were added at x 0.
  other->Owner().SetLocalPosition({0, 40, 0});
  scene.t.Step();
  EXPECT_EQ(TakeChanges(), (std::vector<std::string>{"A on", "B off", "C off", "Other on"}));

  // The toggle that gives way reports before the one that was turned on.
  b->SetValue(true);
  EXPECT_EQ(TakeChanges(), (std::vector<std::string>{"A off", "B on"}));
  EXPECT_EQ(UIToggle::GetActiveToggle(1), b);

  scene.Tap(InteractionScene::Screen(60, 0));
  EXPECT_EQ(TakeChanges(), (std::vector<std::string>{"B off", "C on"}));
  scene.Tap(InteractionScene::Screen(60, 0));  // the one that is on stays on
  EXPECT_TRUE(c->Value());
  // Until this is set, a tap on the toggle that is on does nothing, which is why "C off" appears
  // once although C was tapped twice. With it the group may end up with none on, and
  // GetActiveToggle gives null.
  c->optionCanBeNone = true;
  scene.Tap(InteractionScene::Screen(60, 0));
  EXPECT_EQ(TakeChanges(), std::vector<std::string>{"C off"});
  EXPECT_EQ(UIToggle::GetActiveToggle(1), nullptr);
  // Other belongs to group 2, so nothing done in group 1 reaches it.
  EXPECT_TRUE(other->Value());
  EXPECT_FALSE(a->Value());
}

// A radio group built from a template whose buttons all start on: the
// builder switches off all but the current value before they start.
TEST_F(UiToggle, ValuesSetBeforeStartAreWhatTheStartUpReportGives) {
  UIToggle* a = AddToggle("A", -60, 4, true);
  UIToggle* b = AddToggle("B", 0, 4, true);
  UIToggle* c = AddToggle("C", 60, 4, true);
  // Before a toggle has started, Set changes the value but reports nothing. The first step then
  // reports the value held by that time, not the one in startsActive.
  a->Set(false);
  c->Set(false);
  EXPECT_FALSE(a->HasStarted());
  EXPECT_TRUE(TakeChanges().empty());
  scene.t.Step();
  EXPECT_EQ(TakeChanges(), (std::vector<std::string>{"A off", "B on", "C off"}));
  EXPECT_EQ(UIToggle::GetActiveToggle(4), b);
}

}  // namespace
}  // namespace dots::ui
