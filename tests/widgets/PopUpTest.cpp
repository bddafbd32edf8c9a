/*
 * Runs the text, image and input popups through their life above a page: creation from a template,
 * sliding in, reacting to taps, sliding out and being destroyed. Popups are made as children of
 * the page, so hiding or destroying the page must end them too. Most tests hold a popup through a
 * Ref, which turns false once the object is destroyed, and step the engine between an action and
 * its check because slides and removal happen over frames. Further tests cover button layout, font
 * sizes, rejected arguments and templates with parts left out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIStretch.h"
#include "scene/PopUpTemplates.h"
#include "widgets/ImagePopUp.h"
#include "widgets/InputPopUp.h"
#include "widgets/TextPopUp.h"
#include "widgets/UIButtonSimple.h"
#include "widgets/WidgetScene.h"

namespace dots::widgets::testing {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::Vector2;

// A page under the UI root that the popups cover.
struct PopUpScene : WidgetScene {
  SceneObject* page = nullptr;

  // The page gets a panel of its own, so a popup's panel depth can be compared with it.
  explicit PopUpScene(int width = 1920, int height = 1200) : WidgetScene(width, height) {
    page = t.CreateObject("Page", root);
    page->AddComponent<ui::UIPanel>();
  }

  // Builds the popup under the page and returns its T component. Nothing has been stepped yet, so
  // a test can set texts and buttons before the popup's first frame.
  template <class T>
  T* Create(const platform::Template& popupTemplate) {
    return SceneObjectExtendetMethods::AddChildByComponent<T>(page, popupTemplate, false);
  }

  // Steps past a slide and the frame that completes it.
  void StepSlide() { t.StepSeconds(PopUpBase::SlideSeconds + 0.05); }
};

TEST(TextPopUp, SlidesInOverTheDimmedPageAndIsGoneAfterClosing) {
  PopUpScene scene;
  scene.t.Step();
  // A Ref and not a plain pointer, because the test goes on asking about the popup after it has
  // been destroyed.
  platform::Ref<TextPopUp> popup(scene.Create<TextPopUp>(PopUpTemplates::MakeText()));
  ASSERT_TRUE(popup);
  popup->SetTitle("Grown-ups only");
  popup->SetMessage("Hold the green button to go on.");
  popup->SetButtonsCount(2, true);
  int closed = 0;
  popup->ClosedEvent.Add([&closed] { ++closed; });

  scene.t.Step();
  EXPECT_FALSE(popup->PopUpWidget->IsVisible()) << "nothing in the frame it was made";
  // One full screen height, 1200, above its resting place at 0, so no part of the layout shows
  // before the slide.
  EXPECT_NEAR(popup->PopUpLayout->LocalPosition().y, 1200.0f, 0.01f) << "waits just above the screen";
  scene.t.Step();
  EXPECT_LT(popup->PopUpLayout->LocalPosition().y, 1200.0f) << "the slide has begun";
  // Far enough for the title to be visible, yet still inside the slide, as IsSliding confirms.
  scene.t.StepSeconds(0.2);
  EXPECT_TRUE(popup->Title->IsVisible()) << "texts set in the first frame come with the slide";
  EXPECT_EQ(popup->Title->text, "Grown-ups only");
  EXPECT_TRUE(popup->IsSliding());

  scene.StepSlide();
  EXPECT_FALSE(popup->IsSliding());
  EXPECT_FLOAT_EQ(popup->PopUpLayout->LocalPosition().y, 0.0f) << "fully in";
  EXPECT_FLOAT_EQ(popup->Background->Alpha(), popup->MaxAlphaForGrayBackground);
  // The popup's panel must lie above the page's, or the page would be drawn over it.
  EXPECT_GT(popup->Owner().GetComponent<ui::UIPanel>()->depth, scene.page->GetComponent<ui::UIPanel>()->depth);

  int completions = 0;
  // The completion action runs at the end of the slide and may outlive the popup, so it captures a
  // Ref it can test and not a pointer.
  platform::Ref<SceneObject> object(&popup->Owner());
  popup->Close([&completions, object] {
    ++completions;
    // As a page's action does; the text popup destroys itself once hidden.
    if (object) object->SetActive(false);
    if (object) platform::Object::Destroy(object.Get());
  });
  // Checked without a step in between: Close switches the button's collider off itself and does
  // not wait for the slide to end.
  EXPECT_FALSE(popup->OkButton->GetComponent<ui::BoxCollider>()->Enabled()) << "no button reacts while it leaves";
  scene.StepSlide();
  EXPECT_EQ(completions, 1) << "the completion runs once, though it deactivates the popup";
  // The completion has already run, but the popup goes only with the following step. ClosedEvent
  // must have fired once by then.
  scene.t.Step();
  EXPECT_FALSE(popup);
  EXPECT_EQ(closed, 1);
}

TEST(TextPopUp, ButtonsTappedDuringTheSlideOutDoNotReact) {
  PopUpScene scene;
  auto* popup = scene.Create<TextPopUp>(PopUpTemplates::MakeText());
  popup->SetButtonsCount(1, true);
  auto* ok = scene.entry->CreateUiButtonSimple(*popup->OkButton);
  int clicks = 0;
  ok->Click.Add([&clicks](platform::Object*, const platform::EventArgs&) { ++clicks; });
  // The button is tapped only after the slide, when its position has come to rest. The tap before
  // closing proves that this point does hit OK, so the unchanged count later means that closing
  // stopped it.
  scene.StepSlide();
  scene.t.Step();
  const Vector2 at = scene.Screen(popup->OkButton->Position());
  scene.t.TouchDown(0, at);
  scene.t.Step();
  scene.t.TouchUp(0, at);
  scene.t.Step();
  ASSERT_EQ(clicks, 1) << "OK works while open";

  platform::Ref<TextPopUp> closing(popup);
  popup->Close();
  popup->Close();  // a second close changes nothing
  // Pressed straight after Close, while the button has hardly left the place where it was hit
  // before.
  scene.t.TouchDown(0, at);
  scene.t.Step();
  scene.t.TouchUp(0, at);
  scene.t.Step();
  EXPECT_EQ(clicks, 1);
  scene.StepSlide();
  scene.t.Step();
  EXPECT_FALSE(closing) << "without a completion action it destroys itself";
}

TEST(TextPopUp, GoesWithItsPageWhenThePageIsHidden) {
  PopUpScene scene;
  platform::Ref<TextPopUp> popup(scene.Create<TextPopUp>(PopUpTemplates::MakeText()));
  scene.StepSlide();
  // No Close here: hiding the page is enough to end the popup, and one step later it is gone.
  scene.page->SetActive(false);
  scene.t.Step();
  EXPECT_FALSE(popup);
  scene.page->SetActive(true);
  scene.t.StepSeconds(0.5);  // the engine goes on without the popup's parts
  // Showing the page again must not bring anything back; the popup has left no child behind.
  EXPECT_EQ(scene.page->ChildCount(), 0);
}

TEST(TextPopUp, GoesWithItsPageWhenThePageIsDestroyed) {
  PopUpScene scene;
  platform::Ref<TextPopUp> popup(scene.Create<TextPopUp>(PopUpTemplates::MakeText()));
  scene.StepSlide();
  // The popup is open and at rest when its parent is destroyed. The half second of steps
  // afterwards would bring out any callback still pointing at it.
  platform::Object::Destroy(scene.page);
  scene.t.StepSeconds(0.5);  // nothing of the popup is called after it is freed
  EXPECT_FALSE(popup);
}

TEST(TextPopUp, ClosedInTheFrameItWasMadeItNeverSlidesIn) {
  PopUpScene scene;
  platform::Ref<TextPopUp> popup(scene.Create<TextPopUp>(PopUpTemplates::MakeText()));
  // Closed before its first step, so it has not been shown yet.
  popup->Close();
  scene.t.Step(2);
  // Two steps later the popup still exists with its layout switched off. It goes once the time of
  // a slide has passed, so callers cannot count on it vanishing at once.
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->PopUpLayout->ActiveSelf());
  scene.StepSlide();
  scene.t.Step();
  EXPECT_FALSE(popup);
}

TEST(TextPopUp, AppearsWithoutTheSlideWhenAskedTo) {
  PopUpScene scene;
  // The flag is static and shared by all popups. It counts while the popup is being created, so it
  // can be set back right after, and then it does not leak into other tests.
  PopUpBase::AnimateOpenClose = false;
  auto* popup = scene.Create<TextPopUp>(PopUpTemplates::MakeText());
  PopUpBase::AnimateOpenClose = true;
  auto* panel = popup->Owner().GetComponent<ui::UIPanel>();
  // The header has its own panel, so its alpha must be held at 0 and raised together with the main
  // one.
  EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
  EXPECT_FLOAT_EQ(popup->HeaderPanel->alpha, 0.0f);
  scene.t.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(panel->alpha, 1.0f) << "shown 50 ms after creation";
  EXPECT_FLOAT_EQ(popup->HeaderPanel->alpha, 1.0f);
  EXPECT_TRUE(popup->PopUpLayout->ActiveSelf());
  EXPECT_FLOAT_EQ(popup->PopUpLayout->LocalPosition().y, 0.0f);
}

struct ButtonsCase {
  int count;
  bool okLeft;
  float ok, cancel, later;  // x offsets
  bool cancelShown, laterShown;
  Vector2 okLabel;
};

TEST(TextPopUp, SetsOutItsButtonsByCount) {
  // With three buttons the outer two sit 0.32 from the middle, with two 0.24, and okLeft decides
  // which of them gets the plus sign. A single OK goes to the middle, while the hidden Cancel
  // still gets -0.24. Three buttons leave less room, so the label narrows from 0.34 to 0.24.
  const ButtonsCase cases[] = {
      {3, true, 0.32f, -0.32f, 0.0f, true, true, {0.24f, 0.18f}},
      {3, false, -0.32f, 0.32f, 0.0f, true, true, {0.24f, 0.18f}},
      {2, true, 0.24f, -0.24f, 0.0f, true, false, {0.34f, 0.17f}},
      {2, false, -0.24f, 0.24f, 0.0f, true, false, {0.34f, 0.17f}},
      {1, true, 0.0f, -0.24f, 0.0f, false, false, {0.34f, 0.17f}},
  };
  for (const ButtonsCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.okLeft ? " ok left" : " ok right"));
    PopUpScene scene;
    auto* popup = scene.Create<TextPopUp>(PopUpTemplates::MakeText());
    popup->SetButtonsCount(c.count, c.okLeft);
    auto offset = [](const platform::Ref<SceneObject>& button) {
      return button->GetComponent<ui::UIAnchor>()->relativeOffset;
    };
    EXPECT_FLOAT_EQ(offset(popup->OkButton).x, c.ok);
    EXPECT_FLOAT_EQ(offset(popup->OkButton).y, -0.3f);
    EXPECT_FLOAT_EQ(offset(popup->CancelButton).x, c.cancel);
    EXPECT_EQ(popup->CancelButton->ActiveSelf(), c.cancelShown);
    EXPECT_EQ(popup->LaterButton->ActiveSelf(), c.laterShown);
    // Later has a place only in the row of three, so its offset is not checked otherwise.
    if (c.laterShown) {
      EXPECT_FLOAT_EQ(offset(popup->LaterButton).x, c.later);
    }
    // The label's size is set through its stretch component, as a share and not in pixels.
    const Vector2 label = popup->OkButtonLable->Owner().GetComponent<ui::UIStretch>()->relativeSize;
    EXPECT_FLOAT_EQ(label.x, c.okLabel.x);
    EXPECT_FLOAT_EQ(label.y, c.okLabel.y);
  }
}

struct FontCase {
  int width, height;
  int title, message, cancel;
};

TEST(TextPopUp, SizesItsTextByTheScreen) {
  // Title, message and Cancel are 20, 19 and 18 points, cut to whole pixels. At 1920 x 1200 a
  // point is 0.055 x 1200 / 20 = 3.3, so the message is 62.7, cut to 62.
  const FontCase cases[] = {
      {1920, 1080, 59, 56, 53},  // 0.055 x 1080 / 20 = 2.97 per point
      {1920, 1200, 66, 62, 59},
      {1080, 1920, 76, 72, 69},  // portrait: 0.04 x 1920 / 20 = 3.84
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    PopUpScene scene(c.width, c.height);
    auto* popup = scene.Create<TextPopUp>(PopUpTemplates::MakeText());
    EXPECT_EQ(popup->Title->fontSize, c.title);
    EXPECT_EQ(popup->Message->fontSize, c.message);
    EXPECT_EQ(popup->CancelButtonLable->fontSize, c.cancel);
    popup->SetTitleFontSize(10);
    EXPECT_EQ(popup->Title->fontSize, c.title) << "stored only";
    // Setting the OK size applies all the stored sizes, the title's 10 points included: at 2.97
    // per point that is 29 pixels.
    popup->SetOkFontSize(20);
    EXPECT_EQ(popup->Title->fontSize, static_cast<int>(TextPopUpBase::FontUnit() * 10)) << "applied with the others";
  }
}

TEST(TextPopUp, KeepsEachButtonsWordWholeOnANarrowScreen) {
  // In portrait the font grows with the height, 0.04 x 2340 / 20 = 4.68 per point, while the
  // labels have only 1080 pixels of width to share. Three buttons also use the narrower labels, so
  // a word could easily wrap or run over here.
  PopUpScene scene(1080, 2340);
  auto* popup = scene.Create<TextPopUp>(PopUpTemplates::MakeText());
  popup->SetButtonsCount(3, true);
  scene.StepSlide();
  for (const auto& label : {popup->OkButtonLable, popup->CancelButtonLable, popup->LaterButtonLabel}) {
    SCOPED_TRACE(label->text);
    EXPECT_EQ(label->Lines().size(), 1u);
    EXPECT_LE(label->PrintedSize().x, static_cast<float>(label->width));
  }
}

TEST(TextPopUp, RejectsSizesAndAlignmentsItDoesNotKnow) {
  PopUpScene scene;
  auto* popup = scene.Create<TextPopUp>(PopUpTemplates::MakeText());
  // The size type brings its alignment along: the message turns left, and its pivot and anchor
  // side must move together, or the text would hang off the wrong edge.
  popup->SetSizeType(TextPopupType::FullScreenPopup);
  EXPECT_FLOAT_EQ(popup->PopupRelativeSize.x, 0.94f);
  EXPECT_EQ(popup->MessageAlignment(), TextAlignment::Left);
  EXPECT_EQ(popup->Message->pivot, ui::UIPivot::Left);
  EXPECT_EQ(popup->Message->Owner().GetComponent<ui::UIAnchor>()->side, ui::UIAnchor::Side::Left);
  popup->SetTitleAlignment(TextAlignment::Right);
  EXPECT_EQ(popup->Title->pivot, ui::UIPivot::Right);

  // These numbers lie outside the enums. Each call must throw before it stores anything, which the
  // checks after them confirm for the size type and the message.
  EXPECT_THROW(popup->SetSizeType(static_cast<TextPopupType>(2)), std::out_of_range);
  EXPECT_THROW(popup->SetMessageAlignment(static_cast<TextAlignment>(3)), std::out_of_range);
  EXPECT_THROW(popup->SetTitleAlignment(static_cast<TextAlignment>(-1)), std::out_of_range);
  EXPECT_EQ(popup->SizeType(), TextPopupType::FullScreenPopup) << "nothing changed";
  EXPECT_EQ(popup->MessageAlignment(), TextAlignment::Left);
  EXPECT_EQ(popup->Message->pivot, ui::UIPivot::Left);
}

TEST(TextPopUp, ATemplateMissingItsLayoutIsReportedAndShowsWithoutTheSlide) {
  PopUpScene scene;
  // The root stays switched off while it is put together and is switched on last, so the popup
  // comes to life with its parts as they will be. Here it has a panel but no layout, title or
  // buttons.
  const platform::Template broken("BrokenPopUp", [](SceneObject& root) {
    root.SetActive(false);
    root.AddComponent<ui::UIPanel>();
    root.AddComponent<TextPopUp>();
    root.SetActive(true);
  });
  platform::Ref<TextPopUp> popup(scene.Create<TextPopUp>(broken));
  ASSERT_TRUE(popup);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "TextPopUp on \"BrokenPopUp\": the popup template has no PopUpLayout"));
  // The setters are called although the label and buttons they work on were never assigned; they
  // must cope with that.
  popup->SetTitle("x");
  popup->SetButtonsCount(3, true);
  scene.t.Step(3);
  popup->Close();
  // With no slide to wait for, one step after Close is enough for the popup to go.
  scene.t.Step();
  EXPECT_FALSE(popup);
}

TEST(ImagePopUp, FitsThePictureAndSharesItsBottomBetweenTheButtonsInOrder) {
  struct Case {
    int count;
    int expectedWidth;  // of each shown button
  };
  // One or two buttons are half the picture wide, 806 pixels, and three a third, 537. A single
  // button is therefore not stretched over the whole width.
  for (const Case c : {Case{1, 1612 / 2}, Case{2, 1612 / 2}, Case{3, 1612 / 3}}) {
    SCOPED_TRACE(c.count);
    PopUpScene scene;
    auto* popup = scene.Create<ImagePopUp>(PopUpTemplates::MakeImage());
    popup->Init(platform::Texture::Create("Poster", 1280, 800), c.count);
    // The screen less 5 % of its width on each side, keeping the picture's shape.
    EXPECT_EQ(popup->Message->width, 1612);
    EXPECT_EQ(popup->Message->height, 1008);
    EXPECT_GT(popup->Owner().GetComponent<ui::UIPanel>()->depth, scene.page->GetComponent<ui::UIPanel>()->depth);
    scene.StepSlide();
    scene.t.Step();
    // This popup slides its own root object, where the text popup slides the layout inside it.
    EXPECT_FLOAT_EQ(popup->Owner().LocalPosition().y, 0.0f) << "slid all the way in";
    EXPECT_TRUE(popup->Message->IsVisible());
    EXPECT_FLOAT_EQ(popup->Background->Alpha(), popup->MaxAlphaForGrayBackground);
    // The order from left to right. A count of n shows the first n of these and hides the rest.
    const platform::Ref<SceneObject> order[] = {popup->YesButton, popup->CancelButton, popup->LaterButton};
    const auto picture = popup->Message->WorldCorners();
    // Holds the x at which the next button should begin. Corner 0 is the bottom left and corner 3
    // the bottom right, so after each button it moves on to that button's right edge.
    float left = picture[0].x;
    for (int i = 0; i < 3; ++i) {
      const bool shown = i < c.count;
      EXPECT_EQ(order[i]->ActiveSelf(), shown) << i;
      if (!shown) continue;
      const auto* face = order[i]->GetComponent<ui::UIWidget>();
      EXPECT_EQ(face->width, c.expectedWidth);
      EXPECT_EQ(face->height, 1008 / 5);
      const auto corners = face->WorldCorners();
      EXPECT_NEAR(corners[0].y, picture[0].y, 0.5f) << "on the picture's bottom edge";
      if (c.count == 1) {
        EXPECT_NEAR((corners[0].x + corners[3].x) / 2, (picture[0].x + picture[3].x) / 2, 0.5f) << "in the middle";
      } else {
        EXPECT_NEAR(corners[0].x, left, 0.5f) << "after the one before";
        left = corners[3].x;
      }
    }
  }
}

TEST(ImagePopUp, ItsCompletionRunsOnceThoughTheActionHidesIt) {
  PopUpScene scene;
  auto* popup = scene.Create<ImagePopUp>(PopUpTemplates::MakeImage());
  popup->Init(platform::Texture::Create("Poster", 640, 400), 2);
  scene.StepSlide();
  // Taken before closing, because the popup pointer must not be used once the action has destroyed
  // the object.
  platform::Ref<SceneObject> object(&popup->Owner());
  int completions = 0;
  popup->Close([&completions, object] {
    ++completions;
    if (object) object->SetActive(false);
    if (object) platform::Object::Destroy(object.Get());
  });
  // Close takes effect on the controls at once: the close button is hidden and Yes stops taking
  // touches before the slide out begins to move.
  EXPECT_TRUE(popup->CloseButton->ActiveSelf() == false);
  EXPECT_FALSE(popup->YesButton->GetComponent<ui::BoxCollider>()->Enabled());
  scene.StepSlide();
  scene.t.Step();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(object);
}

TEST(ImagePopUp, ATemplateWithoutAPanelIsReportedAndShowsWithoutTheSlide) {
  PopUpScene scene;
  const platform::Template broken("PanelLess", [](SceneObject& root) {
    root.SetActive(false);
    // Only the message is supplied, and it is set before the root is switched on. The UIPanel is
    // left out on purpose.
    root.AddComponent<ImagePopUp>()->Message = SceneObject::Create("Message", &root)->AddComponent<ui::UITexture>();
    root.SetActive(true);
  });
  auto* popup = scene.Create<ImagePopUp>(broken);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "the image popup template has no UIPanel on its root"));
  // Init still has to work after the error, with none of the buttons present in the template.
  popup->Init(platform::Texture::Create("Poster", 100, 100));
  scene.t.Step(2);
  // Without a panel the popup stands in its final place after two steps.
  EXPECT_FLOAT_EQ(popup->Owner().LocalPosition().y, 0.0f);
  EXPECT_FALSE(popup->IsSliding());
}

TEST(InputPopUp, TakesTypedTextAndKeepsOkUntouchableWhileEmpty) {
  PopUpScene scene;
  auto* popup = scene.Create<InputPopUp>(PopUpTemplates::MakeInput());
  popup->SetPlaceholder("Your name");
  // Set before the slide, so OK is already blocked when the popup opens with an empty field.
  popup->BlockOkButtonIfEmpty = true;
  scene.StepSlide();
  scene.t.Step();
  EXPECT_FLOAT_EQ(popup->Background->Alpha(), 1.0f) << "its backdrop closes the page off";
  // The bar is the text cursor. It shows that the field is selected without a tap and that the
  // placeholder has given way.
  EXPECT_EQ(popup->Input->label->text, "|") << "selected when it opens";
  auto* ok = popup->OkButton->GetComponent<ui::BoxCollider>();
  EXPECT_FALSE(ok->Enabled());

  // The text goes in as an input event, so the field takes it up only in the next step.
  scene.t.Push(platform::TextInput{"Mia"});
  scene.t.Step();
  EXPECT_EQ(popup->InputText(), "Mia");
  EXPECT_TRUE(ok->Enabled());
  EXPECT_EQ(popup->Input->label->fontSize, popup->Message->fontSize);
  // One press for each letter of "Mia". Several steps follow, so that all three presses are worked
  // through before the text is read.
  scene.t.PressKey(platform::KeyCode::Backspace);
  scene.t.PressKey(platform::KeyCode::Backspace);
  scene.t.PressKey(platform::KeyCode::Backspace);
  scene.t.Step(7);
  EXPECT_EQ(popup->InputText(), "");
  // OK follows the text both ways: it opens with the first input and closes again when the field
  // is emptied.
  EXPECT_FALSE(ok->Enabled());
}

}  // namespace
}  // namespace dots::widgets::testing
