// The localizer: the language an AppLocalizer decides, the value a
// ComponentLockalizer picks for it and writes through the table of settable
// fields, the reports for what it cannot write, and the game's languages
// (voices folder, label texts) on top of it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/core/Application.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UILabel.h"
#include "scene/ChildLockBalloonTemplate.h"
#include "settings/SettingsScene.h"
#include "settings/controls/SettingsRadioButtonGroup.h"
#include "settings/localizer/AppLocalizer.h"
#include "settings/localizer/ComponentLockalizer.h"
#include "settings/localizer/GameLanguages.h"
#include "settings/localizer/LocalizedTexts.h"
#include "settings/localizer/SettableFields.h"
#include "sound/MediaPlayer.h"
#include "widgets/UIButtonLockableBase.h"
#include "widgets/UIChildLockBannerBalloon.h"

namespace dots {
namespace {

using platform::Color;
using platform::LogLevel;
using platform::SystemLanguage;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using settings::testing::HintType;
using settings::testing::SettingsScene;

// One field of each kind.
class Everything : public platform::Component {
 public:
  // The scalar fields start at zero, false and 0.0, so the non-zero values the tests send can only
  // show up here through a setter.
  std::int32_t number = 0;
  bool flag = false;
  Color colour;
  platform::Ref<platform::Object> object;
  Vector2 v2;
  Vector3 v3;
  Vector4 v4;
  float real = 0.0f;
  std::string text;
  EnumValue choice;
  AnimationCurve curve;
};

// Lists one member as settable: the pointer to member is captured in a setter that assigns the
// incoming value to it. V is deduced from the member, so the registered kind cannot drift from the
// field's real type. The result is passed on for the chain below.
template <class V>
bool Field(const char* name, V Everything::*member) {
  return SettableFields::Register<Everything, V>("Everything", name,
                                                 [member](Everything& e, const V& value) { e.*member = value; });
}
// Evaluated once, when the program's namespace-scope variables are initialized. The && stops at
// the first registration that returns false, leaving the later fields unlisted. One expected
// report quotes the field list as starting "number flag", so a field placed ahead of those two can
// break that expectation.
const bool everythingListed =
    Field("number", &Everything::number) && Field("flag", &Everything::flag) && Field("colour", &Everything::colour) &&
    Field("object", &Everything::object) && Field("v2", &Everything::v2) && Field("v3", &Everything::v3) &&
    Field("v4", &Everything::v4) && Field("real", &Everything::real) && Field("text", &Everything::text) &&
    Field("choice", &Everything::choice) && Field("curve", &Everything::curve);

// Each test gets its own scene with one AppLocalizer on the entry object and one Everything as the
// thing written to. The field table is shared by all tests in the process, because it is filled
// before they run.
class LocalizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Refers to the registration result, so a failed listing stops here instead of surfacing as a
    // confusing "no settable field" report.
    ASSERT_TRUE(everythingListed);
    target = scene.t.CreateObject("Target")->AddComponent<Everything>();
    // Added before any test creates a ComponentLockalizer. Those sit on other objects and are
    // handed no pointer to this one.
    localizer = scene.entry->Owner().AddComponent<AppLocalizer>();
  }

  // Changes what the application reports as its language. Tests that do this while localizers are
  // already live follow it with UseSystemLanguage or Relocalize to have the values written again.
  void SetDevice(SystemLanguage language) { scene.t.engine().GetApplication().SetSystemLanguage(language); }

  // A localizer on its own object, started enabled; the value is written as it is added.
  ComponentLockalizer* Localize(std::string field, SerializableValue defaultValue,
                                std::vector<SystemLanguage> languages = {},
                                std::vector<SerializableValue> values = {}) {
    // languages and values are parallel lists: the value at index i belongs to the language at
    // index i. With both left empty, the default value is the one written. The last member of
    // Setup stays empty.
    ComponentLockalizer::Setup setup{
        target, std::move(field), std::move(defaultValue), std::move(languages), std::move(values), {}};
    // Each call makes a new object, so earlier localizers stay alive beside the new one unless a
    // test destroys them. If two of them target the same field, the later write wins.
    return scene.t.CreateObject("Localizer")->AddComponent<ComponentLockalizer>(std::move(setup));
  }

  SettingsScene scene;
  // Neither pointer owns anything; both components belong to objects in the scene above.
  Everything* target = nullptr;
  AppLocalizer* localizer = nullptr;
};

// No language entries are passed, so each case sends its default value through the table and then
// looks at the target with its own predicate.
TEST_F(LocalizerTest, EveryKindIsWrittenIntoItsField) {
  platform::SceneObject* referenced = scene.t.CreateObject("Referenced");
  // A line from value 1 at time 0 to value 5 at time 2, so evaluating the copied curve at 2 must
  // give 5.
  const AnimationCurve curve = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
  // The predicate is a std::function and not a plain function pointer because the object case
  // captures the referenced scene object.
  struct Case {
    const char* field;
    SerializableValue value;
    std::function<bool(const Everything&)> written;
  };
  // Floats are compared with == on purpose: the same literal is copied through without arithmetic,
  // so no rounding can come in. Multi-part values are checked by a late component, such as w of
  // the Vector4, which a partly copied value would miss.
  const std::vector<Case> cases{
      {"number", SerializableValue::Of(std::int32_t{-7}), [](const Everything& e) { return e.number == -7; }},
      {"flag", SerializableValue::Of(true), [](const Everything& e) { return e.flag; }},
      {"colour", SerializableValue::Of(Color(0.1f, 0.2f, 0.3f, 0.4f)),
       [](const Everything& e) { return e.colour.g == 0.2f && e.colour.a == 0.4f; }},
      {"object", SerializableValue::Of(platform::Ref<platform::Object>(referenced)),
       [&](const Everything& e) { return e.object.Get() == referenced; }},
      {"v2", SerializableValue::Of(Vector2(1, 2)), [](const Everything& e) { return e.v2.y == 2; }},
      {"v3", SerializableValue::Of(Vector3(1, 2, 3)), [](const Everything& e) { return e.v3.z == 3; }},
      {"v4", SerializableValue::Of(Vector4(1, 2, 3, 4)), [](const Everything& e) { return e.v4.w == 4; }},
      {"real", SerializableValue::Of(2.5f), [](const Everything& e) { return e.real == 2.5f; }},
      {"text", SerializableValue::Of("Hallo"), [](const Everything& e) { return e.text == "Hallo"; }},
      {"choice", SerializableValue::Of(EnumValue(HintType(), OptionsProvider::EnumHint::Never)),
       [](const Everything& e) {
         return e.choice.As<OptionsProvider::EnumHint>() == OptionsProvider::EnumHint::Never;
       }},
      {"curve", SerializableValue::Of(curve), [](const Everything& e) { return e.curve.Evaluate(2.0f) == 5.0f; }},
  };
  for (const Case& c : cases) {
    // The localizers pile up over the loop, which is harmless here since each one has a field to
    // itself.
    Localize(c.field, c.value);
    EXPECT_TRUE(c.written(*target)) << c.field;
  }
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0) << ::testing::PrintToString(scene.t.LogLines());

  // A Type that is no kind carries no value, and nothing is written.
  SerializableValue none;
  none.Type = static_cast<SerializeType>(42);
  EXPECT_EQ(none.Value().index(), 0u);
}

TEST_F(LocalizerTest, TheDevicesLanguageChoosesItsEntryEachTimeTheLocalizerIsEnabled) {
  SetDevice(SystemLanguage::German);
  // German is the third language, so the third value, "Hallo", is picked. Putting the match last
  // shows that the search passes over the French and Spanish entries.
  ComponentLockalizer* lockalizer = Localize(
      "text", SerializableValue::Of("Hello"), {SystemLanguage::French, SystemLanguage::Spanish, SystemLanguage::German},
      {SerializableValue::Of("Bonjour"), SerializableValue::Of("Hola"), SerializableValue::Of("Hallo")});
  EXPECT_EQ(target->text, "Hallo");
  // Emptied so that the second "Hallo" can only come from enabling the object again, not from the
  // first write.
  target->text.clear();
  lockalizer->Owner().SetActive(false);
  lockalizer->Owner().SetActive(true);
  EXPECT_EQ(target->text, "Hallo");

  // Fixed at "Default": the default value, whatever the device says.
  localizer->SelectLanguage("Default");
  EXPECT_EQ(target->text, "Hello");
  // A fixed language by name.
  localizer->SelectLanguage("Spanish");
  EXPECT_EQ(target->text, "Hola");
  // A device language without an entry gets the default.
  SetDevice(SystemLanguage::Italian);
  // Gives up the fixed "Spanish" and follows the device again. Without this call the fixed name
  // would still decide and the text would stay "Hola".
  localizer->UseSystemLanguage();
  EXPECT_EQ(target->text, "Hello");
  // A disabled localizer writes nothing at a language change.
  lockalizer->SetEnabled(false);
  // French has an entry, "Bonjour", so an enabled localizer would have changed the text. "Hello"
  // staying put is what shows that this one did nothing.
  localizer->SelectLanguage("French");
  EXPECT_EQ(target->text, "Hello");
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0) << ::testing::PrintToString(scene.t.LogLines());
}

// Each bad setup is tried twice, by the enabling inside Localize and by a direct Init, and has to
// report both times without touching the target.
TEST_F(LocalizerTest, WhatCannotBeWrittenIsReportedAndLeavesTheFieldAlone) {
  // Values that differ from the field defaults, so that a write of an empty string or a zero would
  // be noticed as well.
  target->text = "kept";
  target->number = 5;
  struct Case {
    const char* what;
    const char* field;
    SerializableValue value;
    const char* report;
  };
  // The reports are fragments of the full messages; the first one even ends inside an open
  // parenthesis. Rewording a message in the localizer or the table means updating them here.
  const std::vector<Case> cases{
      {"unknown field", "txet", SerializableValue::Of("x"), "has no settable field \"txet\" (its fields: number flag"},
      {"wrong kind", "text", SerializableValue::Of(Color(1, 0, 0)), "Everything.text takes a String, not a Color"},
      {"no kind", "number",
       [] {
         // The value is built by hand because Type has to be set to a number that is no kind,
         // independently of any payload. The lambda is called on the spot to give an initializer.
         SerializableValue v;
         v.Type = static_cast<SerializeType>(11);
         return v;
       }(),
       "Everything.number takes an Int, not a value of no kind"},
      {"key on a plain field", "text[de]", SerializableValue::Of("x"), "Everything.text takes no key"},
      {"no field at all", "", SerializableValue::Of("x"), "set TargetComponent and TargetField"},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, since errors from earlier cases remain in the log.
    const int errors = scene.t.Log().Count(LogLevel::Error);
    ComponentLockalizer* lockalizer = Localize(c.field, c.value);
    EXPECT_FALSE(lockalizer->Init()) << c.what;
    EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, c.report))
        << c.what << ": " << ::testing::PrintToString(scene.t.LogLines());
    EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), errors + 2) << c.what;  // once enabled, once by hand
    // A failing localizer that stayed enabled would be tried again by the language change further
    // down and could add its own errors to the count expected there.
    platform::Object::Destroy(&lockalizer->Owner());
  }
  EXPECT_EQ(target->text, "kept");
  EXPECT_EQ(target->number, 5);

  // A name that is no language: said once, and the values keep their defaults.
  const int errors = scene.t.Log().Count(LogLevel::Error);
  localizer->SelectLanguage("Deutsch");
  // The German entry is not picked, because languages are matched by names such as "German" and
  // not by what a language calls itself. The default "Hello" is written instead.
  Localize("text", SerializableValue::Of("Hello"), {SystemLanguage::German}, {SerializableValue::Of("Hallo")});
  localizer->Relocalize();
  EXPECT_EQ(target->text, "Hello");
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), errors + 1);
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "SelectedLanguage \"Deutsch\" is no language name"));
}

// The part in brackets is a key: it names the enum value whose button text is to be replaced, so
// one field can serve several buttons.
TEST_F(LocalizerTest, ARadioGroupsButtonTextsAreKeyedByValueName) {
  auto* group = scene.helper->AddControl<SettingsRadioButtonGroup>();
  // The group gets its enum type and runs two steps before the localizer is added, because the key
  // is resolved as soon as the localizer is enabled.
  group->InitValue(EnumValue(HintType(), OptionsProvider::EnumHint::Always));
  scene.t.Step(2);
  SetDevice(SystemLanguage::German);
  auto* lockalizer = scene.t.CreateObject("Localizer")
                         ->AddComponent<ComponentLockalizer>(ComponentLockalizer::Setup{group,
                                                                                        "RadiobuttonsLabels[Never]",
                                                                                        SerializableValue::Of("Never"),
                                                                                        {SystemLanguage::German},
                                                                                        {SerializableValue::Of("Nie")},
                                                                                        {}});
  // -1 is the numeric value of the toggle that the key "Never" has to reach.
  EXPECT_EQ(group->ToggleOf(-1)->Owner().GetComponentInChildren<ui::UILabel>()->text, "Nie");
  // The target field can be changed on a live localizer; Init then resolves it afresh. An unknown
  // value name makes it return false and report, like the other failures.
  lockalizer->TargetField = "RadiobuttonsLabels[Sometimes]";
  EXPECT_FALSE(lockalizer->Init());
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Error, "RadiobuttonsLabels has no value \"Sometimes\""));
}

TEST_F(LocalizerTest, LocalizedLabelsFollowALanguageSwitch) {
  auto* label = scene.t.CreateObject("Label")->AddComponent<ui::UILabel>();
  // The English wording serves as both the lookup key and the fallback, so it is what the label
  // shows before a language has been selected.
  LocalizedTexts::Localize(*label, "text", "Sound effects");
  EXPECT_EQ(label->text, "Sound effects");
  // The order matters: Italian comes after Spanish, so "Sound effects" shows that a language
  // without this text goes back to English and does not keep the previous translation.
  for (const auto& [language, text] : std::vector<std::pair<const char*, const char*>>{{"German", "Geräusche"},
                                                                                       {"French", "Effets sonores"},
                                                                                       {"Spanish", "Efectos de sonido"},
                                                                                       {"Italian", "Sound effects"},
                                                                                       {"Default", "Sound effects"}}) {
    localizer->SelectLanguage(language);
    EXPECT_EQ(label->text, text) << language;
    EXPECT_EQ(LocalizedTexts::Current("Sound effects"), text) << language;
  }
}

// The word for seconds has two forms of display, a text label and an atlas sprite, and exactly one
// is expected to be enabled after each Show.
TEST_F(LocalizerTest, TheChildLocksBalloonSaysSecondsInTheLanguage) {
  platform::SceneObject* face = scene.t.CreateObject("Button", scene.uiRoot);
  face->AddComponent<ui::UIWidget>()->SetDimensions(160, 160);
  face->AddComponent<ui::BoxCollider>();
  auto* button = scene.entry->CreateUiButtonLockable(*face);
  auto* balloon =
      SceneObjectExtendetMethods::AddChildByComponent<UIChildLockBannerBalloon>(face, ChildLockBalloonTemplate::Make());
  ASSERT_NE(balloon, nullptr);
  // The language is set before Show, here and in the English part below, so the suffix is checked
  // on a freshly shown balloon.
  localizer->SelectLanguage("German");
  balloon->Show(*button);
  ASSERT_NE(balloon->SuffixText, nullptr);
  EXPECT_EQ(balloon->SuffixText->text, "Sekunden");
  EXPECT_TRUE(balloon->SuffixText->Enabled());
  EXPECT_FALSE(balloon->Suffix->Enabled());
  // The singular is due only while the shown count is 1, so the test steps to that moment, at most
  // 200 steps. Asserting stops the test if it never comes, as the next check would then mean
  // nothing.
  ASSERT_TRUE(scene.t.StepUntil([&] { return balloon->ShownSeconds() == 1; }, 200));
  EXPECT_EQ(balloon->SuffixText->text, "Sekunde");

  // English is drawn by the atlas.
  localizer->SelectLanguage("English");
  balloon->Show(*button);
  EXPECT_TRUE(balloon->Suffix->Enabled());
  // The earlier run had reached the singular; showing the balloon again starts a new count, so the
  // plural sprite is expected.
  EXPECT_EQ(balloon->Suffix->spriteName, "plural_suffix");
  EXPECT_FALSE(balloon->SuffixText->Enabled());
}

// Works in two passes: the first collects the English keys used by any language, the second holds
// each language other than English against that union. A text added to one language only therefore
// fails for the others.
TEST(GameLanguages, EveryLanguageHasEveryTextOnceAndNoneIsEmpty) {
  std::set<std::string_view> keys;
  for (const GameLanguage& language : GameLanguages::All()) {
    for (const auto& [english, text] : language.texts) keys.insert(english);
  }
  // With no keys at all, the comparisons below would match empty against empty and pass.
  ASSERT_FALSE(keys.empty());
  for (const GameLanguage& language : GameLanguages::All()) {
    // English is recognized by address, so the loop variable must stay a reference; a copy would
    // never compare equal.
    if (&language == &GameLanguages::English()) continue;
    // A multiset keeps repeats. For keys {a, b}, a language listing a, b, b matches as a set, but
    // its size of 3 against 2 gives the repeat away.
    std::multiset<std::string_view> own;
    for (const auto& [english, text] : language.texts) {
      own.insert(english);
      EXPECT_FALSE(text.empty()) << language.code << ": " << english;
      // A line break stays where the layout expects one.
      EXPECT_EQ(english.find('\n') != std::string_view::npos, text.find('\n') != std::string_view::npos)
          << language.code << ": " << english;
    }
    EXPECT_EQ(std::set<std::string_view>(own.begin(), own.end()), keys) << language.code;
    EXPECT_EQ(own.size(), keys.size()) << language.code << " has a text twice";
  }
}

// Uses its own scene instead of the fixture, whose SetUp already puts an AppLocalizer on the entry
// object.
TEST(GameLanguages, TheEntryObjectsLocalizerPointsTheSoundPlayerAtTheDevicesLanguage) {
  SettingsScene scene;
  auto player = std::make_shared<MediaPlayer>(&scene.entry->Owner(), "Sounds/");
  // The shared player has to be in place before Attach, because the Spanish folder is expected
  // right after it with no Relocalize in between.
  EntryPointBase::MediaPlayer = player;
  scene.t.engine().GetApplication().SetSystemLanguage(SystemLanguage::Spanish);
  AppLocalizer* localizer = GameLanguages::Attach(scene.entry->Owner());
  EXPECT_EQ(player->LanguageSoundsPath(), "Sounds_es/");
  // The language code goes before the final slash, so "Sounds/" becomes "Sounds_de/". Japanese
  // follows French to show that an unsupported language returns to the plain folder instead of
  // keeping the last one.
  for (const auto& [device, folder] :
       std::vector<std::pair<SystemLanguage, const char*>>{{SystemLanguage::German, "Sounds_de/"},
                                                           {SystemLanguage::French, "Sounds_fr/"},
                                                           {SystemLanguage::Japanese, "Sounds/"},
                                                           {SystemLanguage::English, "Sounds/"}}) {
    scene.t.engine().GetApplication().SetSystemLanguage(device);
    localizer->Relocalize();
    EXPECT_EQ(player->LanguageSoundsPath(), folder) << platform::SystemLanguageName(device);
  }
  EXPECT_EQ(scene.t.Log().Count(LogLevel::Error), 0) << ::testing::PrintToString(scene.t.LogLines());
}

}  // namespace
}  // namespace dots
