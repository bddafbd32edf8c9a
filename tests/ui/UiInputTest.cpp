/*
 * Drives a text field as a player would, through taps, typed text and key presses, and compares
 * its value, its label and the callbacks it fires. The fixture builds the field and a second
 * button beside it, and its two lists record the change and submit callbacks in order. Calls on
 * the input alter the value at once, while the checks on the label follow a frame step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/KeyCode.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "ui/UiInteractionScene.h"

namespace dots::ui {
namespace {

using testing::InteractionScene;

class UiInput : public ::testing::Test {
 protected:
  InteractionScene scene;
  UIInput* input = nullptr;
  UILabel* label = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> submitted;

  void SetUp() override {
    // The field spans x -90..-10 and the other button 30..70, so a tap at -50 or 50 reaches just
    // one of them.
    UITexture* field = scene.AddButton("Field", nullptr, {-50, 0, 0}, 80, 20);
    scene.AddButton("Elsewhere", nullptr, {50, 0, 0});
    label = scene.Add("Text", &field->Owner())->AddComponent<UILabel>();
    input = field->Owner().AddComponent<UIInput>();
    input->defaultText = "Your name";
    input->characterLimit = 5;
    input->onChange.Add([this](const std::string& value) { changes.push_back(value); });
    input->onSubmit.Add([this](const std::string& value) { submitted.push_back(value); });
    scene.t.Step();
  }
};

TEST_F(UiInput, ShowsThePlaceholderWhileEmptyAndTypedTextWithinTheLimit) {
  EXPECT_EQ(input->label.Get(), label);  // found below the field
  EXPECT_EQ(label->text, "Your name");

  scene.Tap(InteractionScene::Screen(-50, 0));
  EXPECT_TRUE(input->IsSelected());
  EXPECT_EQ(UIInput::selection, input);
  EXPECT_EQ(label->text, "|");
  input->InsertText("Zo\xC3\xAB\n");  // a line break is dropped
  // Room is counted in characters, not bytes: the value holds four bytes but three letters, so two
  // more fit.
  input->InsertText("!!?");           // cut at five characters
  EXPECT_EQ(input->Value(), "Zo\xC3\xAB!!");
  input->Backspace();
  input->Backspace();
  EXPECT_EQ(input->Value(), "Zo\xC3\xAB");
  input->Backspace();  // the two-byte letter goes whole
  EXPECT_EQ(input->Value(), "Zo");
  scene.t.Step();
  EXPECT_EQ(label->text, "Zo|");
  EXPECT_EQ(changes, (std::vector<std::string>{"Zo\xC3\xAB", "Zo\xC3\xAB!!", "Zo\xC3\xAB!", "Zo\xC3\xAB", "Zo"}));
}

TEST_F(UiInput, TakesTheKeyboardsTypedTextOnlyWhileSelected) {
  // Text that arrives while the field is not selected is dropped, not kept for a later selection.
  scene.t.Push(platform::TextInput{"No"});
  scene.t.Step();
  EXPECT_EQ(input->Value(), "");

  input->SetSelected(true);
  scene.t.Push(platform::TextInput{"Zo"});
  scene.t.Push(platform::TextInput{"\xC3\xAB"});
  scene.t.Step();
  EXPECT_EQ(input->Value(), "Zo\xC3\xAB");
  scene.t.Step();  // a frame's text is taken once
  EXPECT_EQ(input->Value(), "Zo\xC3\xAB");
  scene.t.PressKey(platform::KeyCode::Backspace);
  scene.t.Step(2);
  EXPECT_EQ(input->Value(), "Zo");
}

TEST_F(UiInput, KeysActOnlyWhileSelectedAndAPressElsewhereLetsGo) {
  input->SetValue("Ann");
  scene.t.PressKey(platform::KeyCode::Backspace);
  scene.t.Step(2);
  EXPECT_EQ(input->Value(), "Ann");  // not selected

  scene.Tap(InteractionScene::Screen(-50, 0));
  scene.t.PressKey(platform::KeyCode::Backspace);
  scene.t.Step(2);
  EXPECT_EQ(input->Value(), "An");
  scene.Tap(InteractionScene::Screen(50, 0));
  EXPECT_FALSE(input->IsSelected());
  EXPECT_EQ(label->text, "An");

  scene.Tap(InteractionScene::Screen(-50, 0));
  // Return submits the value and also ends the selection.
  scene.t.PressKey(platform::KeyCode::Return);
  scene.t.Step(2);
  EXPECT_EQ(submitted, std::vector<std::string>{"An"});
  EXPECT_EQ(UIInput::selection, nullptr);
  // The placeholder needs both an empty value and no selection; a selected empty field shows the
  // bar.
  input->SetValue("");
  scene.t.Step();
  EXPECT_EQ(label->text, "Your name");
}

}  // namespace
}  // namespace dots::ui
