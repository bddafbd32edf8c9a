// The settings kit built from its stock templates: the list, the order of its
// controls, each control's value and change handler, and the errors for
// missing parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "settings/SettingsScene.h"
#include "settings/controls/SettingsButtonSimple.h"
#include "settings/controls/SettingsCheckbox.h"
#include "settings/controls/SettingsRadioButtonGroup.h"
#include "settings/controls/SettingsSlider.h"
#include "settings/controls/SettingsTitle.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using settings::testing::CaptionType;
using settings::testing::HintType;
using settings::testing::SettingsScene;
using Hint = OptionsProvider::EnumHint;
using Caption = OptionsProvider::EnumCaption;

TEST(SettingsControls, EightControlsAreNumberedInTheOrderAddedAndTheListStacksThemDownwards) {
  SettingsScene scene;
  scene.helper->AddControl<SettingsTitle>()->Label = "Preferences";
  // A radio group without a value logs an error, which would spoil the error count of 0 at the
  // end. The checkboxes below need no value.
  for (int i = 0; i < 3; ++i)
    scene.helper->AddControl<SettingsRadioButtonGroup>()->InitValue(EnumValue(HintType(), Hint::Always));
  for (int i = 0; i < 4; ++i) scene.helper->AddControl<SettingsCheckbox>();
  scene.t.Step(3);

  const std::vector<std::string> expected{
      "0.Title",    "1.RadioButtonsGroup", "2.RadioButtonsGroup", "3.RadioButtonsGroup",
      "4.Checkbox", "5.Checkbox",          "6.Checkbox",          "7.Checkbox"};
  std::vector<std::string> names;
  float previousTop = 1e9f;
  for (const auto& control : scene.helper->Controls()) {
    names.push_back(control->Name());
    // Each control lies wholly below the one before it, the first just under the top edge.
    const float top =
        control->Position().y + 0.5f * control->GetComponent<ui::BoxCollider>()->size.y * control->LossyScale().y;
    // Only an overlap fails: half a unit is allowed for rounding, and a gap between two controls
    // passes. World y grows upwards, so a lower control has the smaller top.
    EXPECT_LE(top, previousTop + 0.5f) << control->Name();
    previousTop =
        control->Position().y - 0.5f * control->GetComponent<ui::BoxCollider>()->size.y * control->LossyScale().y;
  }
  EXPECT_EQ(names, expected);
  const float firstTop = scene.helper->Controls().front()->Position().y +
                         0.5f * SettingsTemplates::RowHeight * scene.helper->SettingsList->LossyScale().y;
  // UI y is 0 at the middle of the 1200 high screen, so the top edge is at 600. Less a margin of 5
  // % of the height, 60, the title's top is expected at 540.
  EXPECT_NEAR(firstTop, 0.5f * 1200 - 0.05f * 1200, 1.0f);
  // The list fills the background's width (half the screen).
  EXPECT_NEAR(scene.helper->SettingsList->LossyScale().x * SettingsTemplates::ControlWidth, 960.0f, 0.5f);
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0) << ::testing::PrintToString(scene.t.LogLines());
}

TEST(SettingsControls, ACheckBoxStartsAtItsValueAndReportsItAndEveryChangeButNotInitValue) {
  SettingsScene scene;
  auto* box = scene.helper->AddControl<SettingsCheckbox>();
  std::vector<bool> heard;
  // The handler has to be in place before InitValue, or the empty list below would prove nothing
  // about InitValue staying silent.
  box->OnChange = [&](const bool& value) { heard.push_back(value); };
  box->InitValue(false);
  box->Label = "Sound effects";
  EXPECT_TRUE(heard.empty());
  scene.t.Step(2);
  // The toggle's start-up report.
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  auto* label = box->Owner().GetComponentInChildren<ui::UILabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Sound effects");

  // Touches the middle of the check mark; one press and release flips the toggle from false to
  // true and gives one more report.
  scene.Tap(*box->Owner().GetComponentInChildren<ui::UIToggle>()->Owner().Find("Check"));
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  box->SetValue(true);  // unchanged, still reported
  EXPECT_EQ(heard, (std::vector<bool>{false, true, true}));
  // The control holds true here, so this is a real change of value, and still the handler is not
  // called.
  box->InitValue(false);
  EXPECT_EQ(heard.size(), 3u);
}

struct SliderCase {
  const char* name;
  // May be greater than max: position 0 stands for min and position 1 for max, whichever is
  // larger.
  float min;
  float max;
  float value;
  std::optional<float> startPosition;  // none: not wired
  float moveTo;
  float valueAfterMove;
};

class SettingsSliderCases : public ::testing::TestWithParam<SliderCase> {};

// The position is (value - Min) / (Max - Min), held to 0..1, and the way back is Min + position *
// (Max - Min). So 25 in 10..20 gives 1.5, held to 1. A reversed range works too: with Min 1 and
// Max 0, the value 0.25 gives -0.75 / -1 = 0.75, and moving to 1 gives 1 + 1 * -1 = 0.
TEST_P(SettingsSliderCases, MapsItsRangeOntoTheToolkitsSliderBothWays) {
  const SliderCase& c = GetParam();
  SettingsScene scene;
  auto* slider = scene.helper->AddControl<SettingsSlider>();
  slider->Min = c.min;
  slider->Max = c.max;
  slider->InitValue(c.value);
  std::vector<float> heard;
  slider->OnChange = [&](const float& value) { heard.push_back(value); };
  scene.t.Step(2);
  auto* widget = slider->Owner().GetComponentInChildren<ui::UISlider>();
  ASSERT_NE(widget, nullptr);
  // A span of 0.005 is refused. The widget is still built but not connected: moving it to 0.5
  // neither calls the handler nor changes the value. The return keeps the code below from
  // dereferencing an empty startPosition.
  if (!c.startPosition) {
    EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "Insert correct Max and Min."));
    widget->SetValue(c.moveTo);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(slider->Value(), c.value);
    return;
  }
  EXPECT_NEAR(widget->Value(), *c.startPosition, 1e-5f);
  widget->SetValue(c.moveTo);
  // Exactly one report, from the move: placing the widget at its start position is not heard,
  // unlike a checkbox's start-up report.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard.front(), c.valueAfterMove, 1e-4f);
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0) << ::testing::PrintToString(scene.t.LogLines());
}

INSTANTIATE_TEST_SUITE_P(Ranges, SettingsSliderCases,
                         ::testing::Values(SliderCase{"TooNarrow", 0.0f, 0.005f, 0.0f, std::nullopt, 0.5f, 0.0f},
                                           SliderCase{"ValueAboveTheRange", 10.0f, 20.0f, 25.0f, 1.0f, 0.5f, 15.0f},
                                           SliderCase{"ValueBelowTheRange", 10.0f, 20.0f, -3.0f, 0.0f, 0.25f, 12.5f},
                                           SliderCase{"Reversed", 1.0f, 0.0f, 0.25f, 0.75f, 1.0f, 0.0f}),
                         [](const auto& suite) { return std::string(suite.param.name); });

// The button labels of a group, in the list's order, and which backgrounds they got.
struct Shown {
  // The three lists run in parallel: entry i of each is about the same button, counted from the
  // top.
  std::vector<std::string> labels;
  std::vector<std::string> backgrounds;
  std::vector<bool> on;
};

Shown ShownButtons(const SettingsRadioButtonGroup& group) {
  Shown shown;
  std::vector<std::pair<float, SceneObject*>> buttons;
  for (auto* toggle : group.Owner().GetComponentsInChildren<ui::UIToggle>()) {
    // y grows upwards, so its negative makes the ascending sort below run from top to bottom. The
    // pointer decides only between buttons at equal height.
    buttons.emplace_back(-toggle->Owner().Position().y, &toggle->Owner());
  }
  std::sort(buttons.begin(), buttons.end());
  for (const auto& [y, button] : buttons) {
    shown.labels.push_back(button->GetComponentInChildren<ui::UILabel>()->text);
    shown.backgrounds.push_back(button->Find("Background")->GetComponent<ui::UISprite>()->spriteName);
    shown.on.push_back(button->GetComponent<ui::UIToggle>()->Value());
  }
  return shown;
}

TEST(SettingsControls, AHintGroupListsAlwaysAfterThreeSecondsNeverTopToBottomAndReportsChoices) {
  SettingsScene scene;
  auto* group = scene.helper->AddControl<SettingsRadioButtonGroup>();
  group->Title = "Show hint";
  // The texts are keyed by the enumeration's number. Never has none here, to see what a value
  // without an entry shows.
  group->RadiobuttonsLabels = {{static_cast<int>(Hint::Always), "Always"},
                               {static_cast<int>(Hint::ThreeSeconds), "After 3 seconds"}};
  group->InitValue(EnumValue(HintType(), Hint::ThreeSeconds));
  std::vector<std::int64_t> heard;
  group->OnChange = [&](const EnumValue& value) { heard.push_back(value.Number()); };
  scene.t.Step(3);

  const Shown shown = ShownButtons(*group);
  // A value without a text shows its name.
  EXPECT_EQ(shown.labels, (std::vector<std::string>{"Always", "After 3 seconds", "Never"}));
  EXPECT_EQ(shown.backgrounds,
            (std::vector<std::string>{"RadiobuttonTopBackground", SettingsTemplates::MiddleBackgroundSprite,
                                      "RadiobuttonBotomBackground"}));
  EXPECT_EQ(shown.on, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(heard, (std::vector<std::int64_t>{3}));  // the toggles' start-up report
  EXPECT_EQ(group->Label->text, "Show hint");

  // ToggleOf takes the enumeration's number, and -1 is Never. Only the newly chosen value is
  // reported; the old button going off adds nothing.
  scene.Tap(group->ToggleOf(-1)->Owner());
  EXPECT_EQ(heard, (std::vector<std::int64_t>{3, -1}));
  EXPECT_EQ(ShownButtons(*group).on, (std::vector<bool>{false, false, true}));
  // The card holds the title and the three buttons.
  EXPECT_EQ(group->Owner().GetComponent<ui::UISprite>()->height,
            20 + SettingsTemplates::GroupTitleHeight + 3 * SettingsTemplates::RadioButtonHeight);
}

TEST(SettingsControls, TwoGroupsOnOneScreenDoNotSwitchEachOtherOff) {
  SettingsScene scene;
  auto* hints = scene.helper->AddControl<SettingsRadioButtonGroup>();
  hints->InitValue(EnumValue(HintType(), Hint::Always));
  auto* captions = scene.helper->AddControl<SettingsRadioButtonGroup>();
  captions->InitValue(EnumValue(CaptionType(), Caption::Numbers));
  std::vector<std::int64_t> heardCaptions;
  captions->OnChange = [&](const EnumValue& value) { heardCaptions.push_back(value.Number()); };
  scene.t.Step(3);
  ASSERT_NE(hints->ToggleOf(0), nullptr);
  // Always and UpperCase both have the number 0, so the number alone cannot keep the two controls
  // apart. Each needs a toggle group of its own, or choosing a caption would switch the hint off.
  EXPECT_NE(hints->ToggleOf(0)->group, captions->ToggleOf(2)->group);

  scene.Tap(captions->ToggleOf(static_cast<int>(Caption::UpperCase))->Owner());
  EXPECT_TRUE(hints->ToggleOf(0)->Value());
  EXPECT_TRUE(captions->ToggleOf(static_cast<int>(Caption::UpperCase))->Value());
  EXPECT_FALSE(captions->ToggleOf(static_cast<int>(Caption::Numbers))->Value());
  EXPECT_EQ(heardCaptions, (std::vector<std::int64_t>{2, 0}));
}

TEST(SettingsControls, MissingPartsAreReportedAndNothingIsBuiltForThem) {
  SettingsScene scene;
  // The control is still added and returned, but holds no toggles. It is the one control counted
  // at the end of the test.
  auto* group = scene.helper->AddControl<SettingsRadioButtonGroup>();  // no value
  scene.t.Step(2);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "Value of SettingsRadioButtonGroup can not be null."));
  EXPECT_TRUE(group->Owner().GetComponentsInChildren<ui::UIToggle>().empty());

  // With an empty template AddControl logs the type's name and returns null, so a caller must
  // check the result before using it.
  scene.helper->ButtonSimpleTemplate = platform::Template();
  EXPECT_EQ(scene.helper->AddControl<SettingsButtonSimple>(), nullptr);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "no template for SettingsButtonSimple"))
      << ::testing::PrintToString(scene.t.LogLines());

  // Cleared last, because it is not put back. The checkbox template is still the stock one, so the
  // list is the only part missing here.
  scene.helper->SettingsList = nullptr;
  EXPECT_EQ(scene.helper->AddControl<SettingsCheckbox>(), nullptr);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "Can`t find SettingsList."));
  EXPECT_EQ(scene.helper->Controls().size(), 1u);
}

}  // namespace
}  // namespace dots
