// The parents' settings page as the game builds it: its eight controls in
// order with their texts in the game's language, the values it starts with,
// what a tap changes in the store (and a restart keeps), the sequence group
// that only numbers have, and the click sounds that follow "Sound effects".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/Application.h"
#include "game/SettingsPage.h"
#include "game/UIPlaySoundControl.h"
#include "navigation/NavigationControllerBase.h"
#include "navigation/PageBase.h"
#include "platform/backend/sqlite/SqlitePreferences.h"
#include "platform/core/Application.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPlaySound.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "scene/SettingsPageTemplate.h"
#include "settings/controls/SettingsCheckbox.h"
#include "settings/controls/SettingsHelper.h"
#include "settings/controls/SettingsRadioButtonGroup.h"
#include "settings/controls/SettingsTemplates.h"
#include "settings/controls/SettingsTitle.h"
#include "settings/localizer/AppLocalizer.h"
#include "settings/localizer/GameLanguages.h"
#include "settings/localizer/LocalizedTexts.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using platform::SystemLanguage;
using platform::Vector2;
using Caption = OptionsProvider::EnumCaption;
using Sequence = OptionsProvider::EnumSequence;
using Hint = OptionsProvider::EnumHint;

// The order of the list.
enum Control { Title, CaptionGroup, SequenceGroup, Voice, FinishSound, NameImage, SoundEffects, HintGroup };

// The main menu, for the way in and out.
class MenuStandIn final : public PageBase {};

// An option takes two entries in the store: "HintMode" becomes HintModeValue with the number and
// HintModeType with the kind. A test that fills the store by hand needs both to match what the
// game writes.
void StoreInt(platform::Preferences& store, const std::string& name, int value) {
  store.SetInt(name + "Value", value);
  store.SetString(name + "Type", "Int");
}

// There is no separate kind of value for a yes or no: it is stored as the number 1 or 0, and only
// the type text tells it from a plain number.
void StoreBool(platform::Preferences& store, const std::string& name, bool value) {
  store.SetInt(name + "Value", value ? 1 : 0);
  store.SetString(name + "Type", "Boolean");
}

// The game's entry object on the reference screen with the settings page as
// the scene builds it, in the device's language, and a stand-in for the menu.
struct SettingsPageScene {
  struct Options {
    SystemLanguage language = SystemLanguage::English;
    std::filesystem::path storeFile = {};  // empty: in memory
    // Runs on the store before the game's objects exist, so the game finds these values at its
    // start. Null leaves the store as it is.
    std::function<void(platform::Preferences&)> stored = nullptr;
    bool startOnMenu = false;  // else the settings page is the start page
  };

  // The engine is declared before the stage, so the stage is destroyed first; the destructor has
  // to detach it before that happens.
  dots::testing::TestEngine t;
  ui::UIRenderStage stage;
  SceneObject* root = nullptr;
  Application* app = nullptr;
  PageBase* menu = nullptr;
  SettingsPage* page = nullptr;
  AppLocalizer* localizer = nullptr;

  // The order matters: assets, stage, store, stored values and language must be in place before
  // the entry object is switched on, because the page takes its first values and texts from them.
  explicit SettingsPageScene(const Options& options) {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().SetRenderStage(&stage);
    // Must come before the stored values are written, or they would go into the store that is
    // being replaced.
    if (!options.storeFile.empty()) t.engine().SetPreferences(platform::SqlitePreferences::Open(options.storeFile));
    if (options.stored) options.stored(t.engine().GetPreferences());
    t.engine().GetApplication().SetSystemLanguage(options.language);
    root = t.CreateObject("Dots");
    // Stays inactive while its components, the menu and the page are added, so that nothing below
    // it runs before StartPage is set.
    root->SetActive(false);
    app = root->AddComponent<Application>();
    app->NewsNotify = false;
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    menu = t.CreateObject("Menu", root)->AddComponent<MenuStandIn>();
    // Also gives the application its SettingsTemplate, from which the page makes its controls.
    page = SettingsPageTemplate::Build(*root, *app);
    app->StartPage = options.startOnMenu ? menu : static_cast<PageBase*>(page);
    root->SetActive(true);
    localizer = GameLanguages::Attach(*root);
    t.Step(3);
  }
  SettingsPageScene() : SettingsPageScene(Options{}) {}
  // The engine still holds a pointer to the stage, which is destroyed before it, so the pointer is
  // cleared here.
  ~SettingsPageScene() { t.engine().SetRenderStage(nullptr); }

  // The enum value is the position in the helper's list, so Control must keep the order of that
  // list. The page must already have its helper.
  SceneObject& ControlObject(Control control) { return *page->Helper()->Controls().at(control).Get(); }
  // Only for CaptionGroup, SequenceGroup and HintGroup; the other controls have no such component,
  // and the pointer is not checked.
  SettingsRadioButtonGroup& Group(Control control) {
    return *ControlObject(control).GetComponent<SettingsRadioButtonGroup>();
  }
  SettingsCheckbox& Box(Control control) { return *ControlObject(control).GetComponent<SettingsCheckbox>(); }
  // Takes the enumeration's value, not the button's position: the "Never" button of the hint group
  // is -1.
  ui::UIToggle& Button(Control group, std::int64_t value) { return *Group(group).ToggleOf(value); }
  ui::UIToggle& Toggle(Control box) { return *ControlObject(box).GetComponentInChildren<ui::UIToggle>(); }

  // What a parent reads, top to bottom.
  std::vector<std::string> Texts() {
    std::vector<ui::UILabel*> labels = page->Owner().GetComponentsInChildren<ui::UILabel>();
    // Larger y is higher on the screen, so it comes first. Labels less than half a unit apart
    // count as level, which keeps tiny rounding differences from deciding the order.
    std::stable_sort(labels.begin(), labels.end(), [](const ui::UILabel* a, const ui::UILabel* b) {
      return a->Owner().Position().y > b->Owner().Position().y + 0.5f;
    });
    std::vector<std::string> texts;
    for (const ui::UILabel* label : labels) texts.push_back(label->text);
    return texts;
  }

  static Vector2 ScreenPoint(const SceneObject& object) { return ui::UIRoot::WorldToScreenPoint(object.Position()); }

  // Scrolls the list by dragging beside it, as a parent would, until the
  // object's collider is the one a tap at its centre reaches.
  bool Reach(const SceneObject& object) {
    const auto* collider = object.GetComponent<ui::BoxCollider>();
    // Gives up after 40 drags, so an object that stays covered or out of view ends in a failed
    // test and not in an endless loop. An object without a collider fails at once.
    for (int attempt = 0; attempt < 40 && collider != nullptr; ++attempt) {
      const Vector2 at = ScreenPoint(object);
      // Being on the screen is not enough: the object's own collider must be the one hit, or a tap
      // would land on something that covers it.
      if (ui::UICamera::Raycast(at) == collider) return true;
      const float direction = at.y < 600.0f ? 1.0f : -1.0f;  // below the middle: pull the list up
      // The list is 960 wide in the middle of a 1920 wide screen, from 480 to 1440, so x = 160
      // lies beside it and the drag presses no control. For an object below the middle the finger
      // goes from y = 450 up to 750, otherwise from 750 down to 450.
      const Vector2 from{160.0f, 600.0f - direction * 150.0f};
      t.TouchDown(1, from);
      t.Step();
      // Ten moves of 30 with a frame after each make a drag of 300; a single jump would not
      // resemble a finger.
      for (int i = 1; i <= 10; ++i) {
        t.TouchMove(1, from + Vector2(0.0f, direction * 30.0f * static_cast<float>(i)));
        t.Step();
      }
      // Lets go exactly where the last move ended, so the release adds no movement of its own.
      t.TouchUp(1, from + Vector2(0.0f, direction * 300.0f));
      t.Step(90);  // the glide ends
    }
    return false;
  }

  void Tap(const SceneObject& object) {
    // A failed ASSERT leaves only this function; the calling test goes on, and its later checks
    // may fail as a result.
    ASSERT_TRUE(Reach(object)) << object.Name() << " cannot be reached";
    // Computed after Reach, because scrolling may have moved the object.
    const Vector2 at = ScreenPoint(object);
    t.TouchDown(0, at);
    // Press and release fall into separate frames, as with a real finger. Taps use finger 0 and
    // scrolling uses finger 1.
    t.Step();
    t.TouchUp(0, at);
    t.Step();
  }

  // Counts every start of the click clip since the engine was created, so tests compare the total
  // before and after a tap.
  int Clicks() {
    const auto& log = t.engine().GetAudio().AudioLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const platform::AudioLogEntry& entry) {
      return entry.Clip == SettingsTemplates::ClickSound && entry.Event == platform::AudioLogEvent::Start;
    }));
  }
};

TEST(SettingsPage, ShowsItsEightControlsInOrderWithTheirTexts) {
  SettingsPageScene scene;
  ASSERT_NE(scene.page->Helper(), nullptr);
  std::vector<std::string> names;
  for (const auto& control : scene.page->Helper()->Controls()) names.push_back(control->Name());
  // Each name starts with the control's position, so this checks the order the Control enum
  // depends on as well as the kind of each control.
  EXPECT_EQ(names, (std::vector<std::string>{"0.Title", "1.RadioButtonsGroup", "2.RadioButtonsGroup", "3.Checkbox",
                                             "4.Checkbox", "5.Checkbox", "6.Checkbox", "7.RadioButtonsGroup"}));
  // A group lists its buttons in the order of its enumeration's values.
  EXPECT_EQ(scene.Texts(), (std::vector<std::string>{
                               "Preferences", "Caption", "Upper Case - A,B,C...", "Lower Case - a,b,c...",
                               "Numbers - 1,2,3...", "Numerical sequence", "1,2,3,... (natural)", "1,3,5,... (odd)",
                               "2,4,6,... (even)", "Voice for 123 & ABC", "Play sound when \npuzzle is done",
                               "Name the image", "Sound effects", "Show hint", "Always", "After 3 seconds", "Never"}));
  // Every card is drawn: the buttons between a group's first and last have one of their own, in the atlas.
  for (Control group : {CaptionGroup, SequenceGroup, HintGroup}) {
    for (const ui::UISprite* card : scene.ControlObject(group).GetComponentsInChildren<ui::UISprite>()) {
      // Only the sprites named "Background" are cards; the group's other sprites are passed over.
      if (card->Owner().Name() != "Background") continue;
      ASSERT_NE(card->atlas, nullptr);
      EXPECT_NE(card->atlas->GetSprite(card->spriteName), nullptr) << card->spriteName;
    }
  }
  // The title stands on the list's own background, in black.
  SceneObject& title = scene.ControlObject(Title);
  // Asks for inactive sprites as well: the ones that matter here are hidden, and leaving them out
  // would let the loop pass without checking them.
  for (const ui::UISprite* sprite : title.GetComponentsInChildren<ui::UISprite>(true)) {
    EXPECT_FALSE(sprite->Owner().ActiveInHierarchy()) << sprite->Owner().Name();
  }
  const ui::UILabel* titleLabel = title.GetComponent<SettingsTitle>()->ShownLabel();
  ASSERT_NE(titleLabel, nullptr);
  EXPECT_EQ(titleLabel->color, platform::Color(0, 0, 0));
  // Half the screen wide, the whole screen high; a drag anywhere scrolls the list.
  const ui::UIWidget& background = *scene.page->Helper()->Background;
  EXPECT_EQ(background.width, 960);
  EXPECT_EQ(background.height, 1200);
  // Twice as wide as the visible background, so it spans the whole width of the screen. Reach
  // depends on this when it drags at x = 160.
  EXPECT_EQ(background.Owner().GetComponent<ui::BoxCollider>()->size, platform::Vector3(1920, 1200, 0));
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0) << ::testing::PrintToString(scene.t.LogLines());
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Warning), 0) << ::testing::PrintToString(scene.t.LogLines());
}

TEST(SettingsPage, SpeaksGermanOnAGermanDeviceAndFollowsALanguageSwitch) {
  // The language is set before the page is built, so this covers the first texts; the switches
  // below cover a page that is already shown.
  SettingsPageScene scene(SettingsPageScene::Options{.language = SystemLanguage::German});
  EXPECT_EQ(scene.Texts(),
            (std::vector<std::string>{"Einstellungen", "Beschriftung", "Großbuchstaben - A,B,C...",
                                      "Kleinbuchstaben - a,b,c...", "Zahlen - 1,2,3...", "Zahlenfolge",
                                      "1,2,3,... (alle Zahlen)", "1,3,5,... (ungerade)", "2,4,6,... (gerade)",
                                      "Stimme für 123 & ABC", "Ton, wenn das \nBild fertig ist", "Bild benennen",
                                      "Geräusche", "Hilfe zeigen", "Immer", "Nach 3 Sekunden", "Nie"}));
  const std::vector<std::string> german = scene.Texts();
  scene.localizer->SelectLanguage("English");
  // The labels are read only after a frame has passed, which gives them time to take up the new
  // language.
  scene.t.Step();
  const std::vector<std::string> english = scene.Texts();
  EXPECT_EQ(english.front(), "Preferences");
  // French and Spanish have every text of the page (a missing one would show in English, with a warning).
  for (const char* language : {"French", "Spanish"}) {
    scene.localizer->SelectLanguage(language);
    scene.t.Step();
    const std::vector<std::string> texts = scene.Texts();
    ASSERT_EQ(texts.size(), english.size()) << language;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // The English text is the key under which a translation is looked up, so the page read in
      // English supplies the keys for every label.
      EXPECT_EQ(texts[i], LocalizedTexts::Text(scene.localizer->GetCurrentLanguage(), english[i])) << language;
      // Guards against a label stuck on its German text. A later translation that happens to equal
      // the German one at the same place would fail here too.
      EXPECT_NE(texts[i], german[i]) << language;
    }
  }
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Warning), 0) << ::testing::PrintToString(scene.t.LogLines());
}

TEST(SettingsPage, StartsAtTheStoredOptionsAndAnOutOfRangeOneAtItsDefault) {
  struct Case {
    const char* name;
    std::function<void(platform::Preferences&)> stored;
    Caption caption;
    Sequence sequence;
    Hint hint;
    bool voice, finish, title, effects;
    // One warning for each stored number outside its enumeration, so three bad options give 3.
    int warnings;
  };
  // A negative number is not wrong in itself: -1 is the valid hint value for "Never", while -5
  // falls back to three seconds. Sequence values run from 0 to 2, so 3 is already outside.
  const Case cases[] = {
      {"first launch", nullptr, Caption::Numbers, Sequence::Natural, Hint::ThreeSeconds, true, true, true, true, 0},
      {"all changed",
       [](platform::Preferences& store) {
         StoreInt(store, "CaptionMode", 2);
         StoreInt(store, "SequenceMode", 2);
         StoreInt(store, "HintMode", -1);
         StoreBool(store, "PlayPointsSound", false);
         StoreBool(store, "PlayFinishMusic", true);
         StoreBool(store, "PlayTitleSound", false);
         StoreBool(store, "PlaySoundEffects", false);
       },
       Caption::Numbers, Sequence::Even, Hint::Never, false, true, false, false, 0},
      {"out of range",
       [](platform::Preferences& store) {
         StoreInt(store, "CaptionMode", 7);
         StoreInt(store, "SequenceMode", 3);
         StoreInt(store, "HintMode", -5);
       },
       Caption::Numbers, Sequence::Natural, Hint::ThreeSeconds, true, true, true, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine with a store in memory, so nothing stored for one case reaches
    // the next.
    SettingsPageScene scene(SettingsPageScene::Options{.stored = c.stored});
    for (const auto& [group, shown] :
         std::vector<std::pair<Control, std::int64_t>>{{CaptionGroup, static_cast<std::int64_t>(c.caption)},
                                                       {SequenceGroup, static_cast<std::int64_t>(c.sequence)},
                                                       {HintGroup, static_cast<std::int64_t>(c.hint)}}) {
      EXPECT_EQ(scene.Group(group).Value().Number(), shown) << group;
      // Goes through all values of the group's enumeration, so the wanted button must be on and
      // every other one off.
      for (const EnumType::Entry& value : scene.Group(group).Value().Type()->Values()) {
        EXPECT_EQ(scene.Button(group, value.value).Value(), value.value == shown) << group << " " << value.name;
      }
    }
    for (const auto& [box, on] : std::vector<std::pair<Control, bool>>{
             {Voice, c.voice}, {FinishSound, c.finish}, {NameImage, c.title}, {SoundEffects, c.effects}}) {
      // The toggle is what the parent sees and the check box is the setting behind it; both must
      // agree.
      EXPECT_EQ(scene.Toggle(box).Value(), on) << box;
      EXPECT_EQ(scene.Box(box).Value(), on) << box;
    }
    // What the page shows is what the game plays with.
    const OptionsProvider& options = *Application::AppOptions;
    EXPECT_EQ(options.CaptionMode(), c.caption);
    EXPECT_EQ(options.SequenceMode(), c.sequence);
    EXPECT_EQ(options.HintMode(), c.hint);
    EXPECT_EQ(options.PlaySoundEffects(), c.effects);
    EXPECT_EQ(scene.t.Log().Count(LogLevel::Warning), c.warnings) << ::testing::PrintToString(scene.t.LogLines());
  }
}

TEST(SettingsPage, TheSequenceGroupShowsOnlyForNumbersAndTheListClosesUp) {
  SettingsPageScene scene(
      SettingsPageScene::Options{.stored = [](platform::Preferences& store) { StoreInt(store, "CaptionMode", 0); }});
  SceneObject& sequence = scene.ControlObject(SequenceGroup);
  SceneObject& caption = scene.ControlObject(CaptionGroup);
  SceneObject& voice = scene.ControlObject(Voice);
  // Collider sizes are in the list's own units and positions are in world units, so a height must
  // be scaled before the two are added: a height of 100 at a scale of 0.5 reaches 25 either side
  // of the centre.
  const float scale = scene.page->Helper()->SettingsList->LossyScale().y;
  auto bottomOf = [&](const SceneObject& object) {
    return object.Position().y - 0.5f * object.GetComponent<ui::BoxCollider>()->size.y * scale;
  };
  auto topOf = [&](const SceneObject& object) {
    return object.Position().y + 0.5f * object.GetComponent<ui::BoxCollider>()->size.y * scale;
  };
  EXPECT_FALSE(sequence.ActiveSelf());
  // The hidden group leaves no gap: the voice box starts where the caption group ends, give or
  // take one unit.
  EXPECT_NEAR(topOf(voice), bottomOf(caption), 1.0f);

  scene.Tap(scene.Button(CaptionGroup, static_cast<std::int64_t>(Caption::Numbers)).Owner());
  EXPECT_TRUE(sequence.ActiveSelf());
  EXPECT_EQ(Application::AppOptions->CaptionMode(), Caption::Numbers);
  // The group is switched on by the tap itself, but the positions are checked only after a further
  // frame, when the list has been laid out again.
  scene.t.Step();
  EXPECT_NEAR(topOf(sequence), bottomOf(caption), 1.0f);
  EXPECT_NEAR(topOf(voice), bottomOf(sequence), 1.0f);
  // Its three buttons were made while it was hidden, and work.
  EXPECT_EQ(scene.Button(SequenceGroup, 0).Value(), true);

  scene.Tap(scene.Button(CaptionGroup, static_cast<std::int64_t>(Caption::LowerCase)).Owner());
  scene.t.Step();
  EXPECT_FALSE(sequence.ActiveSelf());
  EXPECT_EQ(Application::AppOptions->CaptionMode(), Caption::LowerCase);
  // The edges are worked out afresh at each call, so it does not matter that the taps may have
  // scrolled the list in between.
  EXPECT_NEAR(topOf(voice), bottomOf(caption), 1.0f);
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0) << ::testing::PrintToString(scene.t.LogLines());
}

TEST(SettingsPage, WhatAParentChangesIsStoredAndOutlivesTheEngine) {
  dots::testing::TempFolder folder;
  const std::filesystem::path file = folder / "preferences.sqlite3";
  {
    // The inner block ends this scene, with its engine and store, before the same file is opened
    // again below.
    SettingsPageScene scene(SettingsPageScene::Options{.storeFile = file});
    // Numbers is the default, so another caption is chosen first to make the next tap a real
    // change. It also hides the sequence group and brings it back before one of its buttons is
    // tapped.
    scene.Tap(scene.Button(CaptionGroup, static_cast<std::int64_t>(Caption::UpperCase)).Owner());
    scene.Tap(scene.Button(CaptionGroup, static_cast<std::int64_t>(Caption::Numbers)).Owner());
    scene.Tap(scene.Button(SequenceGroup, static_cast<std::int64_t>(Sequence::Odd)).Owner());
    scene.Tap(scene.Toggle(NameImage).Owner());
    scene.Tap(scene.Toggle(FinishSound).Owner());
    scene.Tap(scene.Button(HintGroup, static_cast<std::int64_t>(Hint::Never)).Owner());
    platform::Preferences& store = scene.t.engine().GetPreferences();
    // 99 is what GetInt returns when the entry is missing, so -1 shows that the tap really wrote a
    // value.
    EXPECT_EQ(store.GetInt("HintModeValue", 99), -1);
    EXPECT_EQ(store.GetString("HintModeType"), "Int");
    EXPECT_EQ(store.GetInt("SequenceModeValue", 99), 1);
    EXPECT_EQ(Application::AppOptions->PlayTitleSound(), false);
    EXPECT_EQ(Application::AppOptions->PlayFinishMusic(), false);
    // The voice box was not touched and must not change along with the others.
    EXPECT_EQ(Application::AppOptions->PlayPointsSound(), true);
  }
  SettingsPageScene again(SettingsPageScene::Options{.storeFile = file});
  // Everything from here on comes from the file, as no option is set or tapped in this second
  // scene.
  EXPECT_EQ(again.Group(CaptionGroup).Value().Number(), static_cast<std::int64_t>(Caption::Numbers));
  EXPECT_TRUE(again.Button(SequenceGroup, static_cast<std::int64_t>(Sequence::Odd)).Value());
  EXPECT_TRUE(again.Button(HintGroup, static_cast<std::int64_t>(Hint::Never)).Value());
  EXPECT_FALSE(again.Toggle(NameImage).Value());
  EXPECT_FALSE(again.Toggle(FinishSound).Value());
  EXPECT_TRUE(again.Toggle(Voice).Value());
  EXPECT_EQ(Application::AppOptions->HintMode(), Hint::Never);
  EXPECT_EQ(again.t.Log().Count(LogLevel::Error), 0) << ::testing::PrintToString(again.t.LogLines());
}

TEST(SettingsPage, SoundEffectsOffSilencesThePagesClicksFromTheNextFrame) {
  SettingsPageScene scene;
  // Every click sound on the page is kept in step, the radio buttons' too (they come after the page started).
  const std::vector<ui::UIPlaySound*> sounds = scene.page->Owner().GetComponentsInChildren<ui::UIPlaySound>(true);
  // That is 1 + 9 + 4 = 14, inactive ones included. Adding a control with a click sound to the
  // page changes this number.
  EXPECT_EQ(sounds.size(), 1u + 3 * 3 + 4);  // the home button, the radio buttons, the check boxes
  for (const ui::UIPlaySound* sound : sounds) {
    const auto* control = sound->Owner().GetComponent<UIPlaySoundControl>();
    ASSERT_NE(control, nullptr) << sound->Owner().Name();
    // The control must steer the sound on its own object, or switching the effects off would
    // silence the wrong one.
    EXPECT_EQ(control->PlaySound(), sound);
  }

  scene.Tap(scene.Toggle(Voice).Owner());
  // One tap gives one click; the drags that may come before it must not add any.
  EXPECT_EQ(scene.Clicks(), 1);
  scene.Tap(scene.Toggle(SoundEffects).Owner());  // off: this tap still clicks
  EXPECT_FALSE(Application::AppOptions->PlaySoundEffects());
  // Taken after the tap that switches the effects off, so the click of that tap is already part of
  // the count.
  const int beforeSilence = scene.Clicks();
  scene.t.Step();
  for (const ui::UIPlaySound* sound : sounds) EXPECT_EQ(sound->volume, 0.0f) << sound->Owner().Name();
  scene.Tap(scene.Toggle(Voice).Owner());
  scene.Tap(scene.Button(HintGroup, static_cast<std::int64_t>(Hint::Always)).Owner());
  // The two taps before this still change their options, but no further click is started.
  EXPECT_EQ(scene.Clicks(), beforeSilence);

  scene.Tap(scene.Toggle(SoundEffects).Owner());
  EXPECT_TRUE(Application::AppOptions->PlaySoundEffects());
  scene.t.Step();
  for (const ui::UIPlaySound* sound : sounds) EXPECT_EQ(sound->volume, 1.0f) << sound->Owner().Name();
  scene.Tap(scene.Button(HintGroup, static_cast<std::int64_t>(Hint::Never)).Owner());
  // Only the last tap adds a click. The one that switched the effects back on was itself still
  // silent, since the volumes follow a frame later.
  EXPECT_EQ(scene.Clicks(), beforeSilence + 1);
}

TEST(SettingsPage, IsReachedFromTheMenuBuiltOnceAndLeftByTheBackKey) {
  SettingsPageScene scene(SettingsPageScene::Options{.startOnMenu = true});
  ASSERT_TRUE(scene.t.StepUntil([&] { return scene.menu->IsActiv; }, 200));
  // The page exists from the start but stays switched off until it is navigated to.
  EXPECT_FALSE(scene.page->Owner().ActiveSelf());
  NavigationControllerBase& controller = *EntryPointBase::NavigationController;
  // The second visit shows that the page is reused: a second build would leave more than eight
  // controls or a second helper.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    controller.NavitageTo(scene.page->GetLink());
    ASSERT_TRUE(scene.t.StepUntil([&] { return scene.page->IsActiv; }, 200));
    ASSERT_NE(scene.page->Helper(), nullptr);
    EXPECT_EQ(scene.page->Helper()->Controls().size(), 8u);
    EXPECT_EQ(scene.page->Owner().GetComponentsInChildren<SettingsHelper>().size(), 1u);
    // Slid in from the side, the list still lies across the middle of the screen and takes taps.
    scene.Tap(scene.Toggle(Voice).Owner());
    // The voice starts switched on, so the tap of visit 0 turns it off and the tap of visit 1
    // turns it on again. The second result also shows that the change outlived leaving the page.
    EXPECT_EQ(Application::AppOptions->PlayPointsSound(), visit == 1);
    scene.t.PressBack();
    ASSERT_TRUE(scene.t.StepUntil([&] { return scene.menu->IsActiv; }, 200));
    EXPECT_EQ(controller.ActivPage(), scene.menu);
  }
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0) << ::testing::PrintToString(scene.t.LogLines());
}

TEST(SettingsPage, WithoutASettingsTemplateItSaysSoAndStaysEmpty) {
  // Built by hand instead of with SettingsPageScene, because the template has to be taken away
  // between building the page and switching the entry object on.
  dots::testing::TestEngine t;
  t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
  SceneObject* root = t.CreateObject("Dots");
  root->SetActive(false);
  auto* app = root->AddComponent<Application>();
  app->NewsNotify = false;
  SettingsPage* page = SettingsPageTemplate::Build(*root, *app);
  // An empty template replaces the one that Build provided. It must happen before activation, when
  // the page would otherwise make its controls from it.
  app->SettingsTemplate = platform::Template();
  app->StartPage = page;
  root->SetActive(true);
  t.Step(3);
  EXPECT_EQ(page->Helper(), nullptr);
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "SettingsPage: the entry object has no SettingsTemplate"));
  // The home button still clicks in step with the options.
  ASSERT_EQ(page->Owner().GetComponentsInChildren<UIPlaySoundControl>().size(), 1u);
}

}  // namespace
}  // namespace dots
