/*
 * Checks how the game's options are kept in the preferences and how caption sequences turn into
 * numbers. A setter writes a value and a type name under keys made from the option's name, and a
 * getter reads the stored value back or falls back to a default. Since instances share the
 * preferences and hold no copy, a change made through one is seen by the others. The last test
 * covers the first caption and step that belong to a sequence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/EnumSequenceExtensions.h"
#include "game/OptionsProvider.h"
#include "platform/prefs/Preferences.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using Caption = OptionsProvider::EnumCaption;
using Sequence = OptionsProvider::EnumSequence;
using Hint = OptionsProvider::EnumHint;

class OptionsProviderTest : public ::testing::Test {
 protected:
  testing::TestEngine t;
  // The options object takes no argument and works on the engine's preferences, so the engine is
  // declared first and exists before it.
  platform::Preferences& prefs = t.engine().GetPreferences();
  OptionsProvider options;
};

TEST_F(OptionsProviderTest, AFirstLaunchReadsNumbersNaturalAllSoundsOnAndHintsAfterThreeSeconds) {
  EXPECT_EQ(options.CaptionMode(), Caption::Numbers);
  EXPECT_EQ(options.SequenceMode(), Sequence::Natural);
  EXPECT_TRUE(options.PlayPointsSound());
  EXPECT_TRUE(options.PlayFinishMusic());
  EXPECT_TRUE(options.PlayTitleSound());
  EXPECT_TRUE(options.PlaySoundEffects());
  EXPECT_EQ(options.HintMode(), Hint::ThreeSeconds);
  // The hint option's number is its delay in seconds, with 0 for Always and -1 for Never as the
  // cases below show.
  EXPECT_EQ(static_cast<int>(options.HintMode()), 3);
  // Reading a default stores nothing.
  for (const char* name : {"CaptionMode", "SequenceMode", "PlayPointsSound", "PlayFinishMusic", "PlayTitleSound",
                           "PlaySoundEffects", "HintMode"}) {
    // Keys are the option's name plus Value, so CaptionMode is looked up as CaptionModeValue. A
    // getter that stored its default would leave such a key behind.
    EXPECT_FALSE(prefs.HasKey(std::string(name) + "Value")) << name;
  }
}

// Numbers and switches are both stored as integers, a switch as 0 or 1, and the type entry tells
// them apart. The stored numbers are what existing preferences hold, so renumbering an enum would
// change the meaning of saved settings.
TEST_F(OptionsProviderTest, EachOptionIsStoredUnderItsNameWithItsTypeAndReadByAnotherInstance) {
  struct Case {
    const char* name;
    std::function<void(OptionsProvider&)> set;
    std::function<bool(const OptionsProvider&)> readsBack;
    int storedValue;
    const char* typeName;
  };
  const Case cases[] = {
      {"CaptionMode", [](OptionsProvider& o) { o.SetCaptionMode(Caption::LowerCase); },
       [](const OptionsProvider& o) { return o.CaptionMode() == Caption::LowerCase; }, 1, "Int"},
      {"CaptionMode", [](OptionsProvider& o) { o.SetCaptionMode(Caption::UpperCase); },
       [](const OptionsProvider& o) { return o.CaptionMode() == Caption::UpperCase; }, 0, "Int"},
      {"SequenceMode", [](OptionsProvider& o) { o.SetSequenceMode(Sequence::Even); },
       [](const OptionsProvider& o) { return o.SequenceMode() == Sequence::Even; }, 2, "Int"},
      {"SequenceMode", [](OptionsProvider& o) { o.SetSequenceMode(Sequence::Odd); },
       [](const OptionsProvider& o) { return o.SequenceMode() == Sequence::Odd; }, 1, "Int"},
      {"HintMode", [](OptionsProvider& o) { o.SetHintMode(Hint::Never); },
       [](const OptionsProvider& o) { return o.HintMode() == Hint::Never && static_cast<int>(o.HintMode()) == -1; }, -1,
       "Int"},
      {"HintMode", [](OptionsProvider& o) { o.SetHintMode(Hint::Always); },
       [](const OptionsProvider& o) { return o.HintMode() == Hint::Always; }, 0, "Int"},
      {"PlayPointsSound", [](OptionsProvider& o) { o.SetPlayPointsSound(false); },
       [](const OptionsProvider& o) { return !o.PlayPointsSound(); }, 0, "Boolean"},
      {"PlayFinishMusic", [](OptionsProvider& o) { o.SetPlayFinishMusic(false); },
       [](const OptionsProvider& o) { return !o.PlayFinishMusic(); }, 0, "Boolean"},
      {"PlayTitleSound", [](OptionsProvider& o) { o.SetPlayTitleSound(false); },
       [](const OptionsProvider& o) { return !o.PlayTitleSound(); }, 0, "Boolean"},
      {"PlaySoundEffects", [](OptionsProvider& o) { o.SetPlaySoundEffects(false); },
       [](const OptionsProvider& o) { return !o.PlaySoundEffects(); }, 0, "Boolean"},
      {"PlaySoundEffects", [](OptionsProvider& o) { o.SetPlaySoundEffects(true); },
       [](const OptionsProvider& o) { return o.PlaySoundEffects(); }, 1, "Boolean"},
  };
  // The cases share one store, so the later case for an option overwrites the earlier one.
  // PlaySoundEffects set to true after false must therefore be stored as 1, not merely fall back
  // to its default.
  for (const Case& c : cases) {
    c.set(options);
    // The fallback of 99 is not an expected value in the table, so a missing key fails the check
    // instead of passing as a default.
    EXPECT_EQ(prefs.GetInt(std::string(c.name) + "Value", 99), c.storedValue) << c.name;
    EXPECT_EQ(prefs.GetString(std::string(c.name) + "Type"), c.typeName) << c.name;
    EXPECT_TRUE(c.readsBack(options)) << c.name;
    // Nothing is cached: a second instance (as after a restart) reads the same.
    OptionsProvider other;
    EXPECT_TRUE(c.readsBack(other)) << c.name;
  }
}

TEST_F(OptionsProviderTest, AChangeOnOneInstanceIsSeenByAnotherAtItsNextRead) {
  OptionsProvider page;  // as the settings page writes while the game reads
  // Read once before the change, so a getter that kept its first answer would return Numbers again
  // below.
  EXPECT_EQ(options.CaptionMode(), Caption::Numbers);
  page.SetCaptionMode(Caption::UpperCase);
  page.SetHintMode(Hint::Never);
  EXPECT_EQ(options.CaptionMode(), Caption::UpperCase);
  EXPECT_EQ(options.HintMode(), Hint::Never);
}

TEST_F(OptionsProviderTest, OnlyTheSoundEffectsSwitchAnnouncesItsChangeAfterSavingIt) {
  std::vector<std::string> announced;
  std::vector<bool> valueSeenByHandler;
  options.PropertyChanged.Add([&](OptionsProviderBase& sender, const std::string& name) {
    EXPECT_EQ(&sender, &options);
    announced.push_back(name);
    // The handler reads the option while it is being announced. Seeing false here means that the
    // new value was saved before the event was raised.
    valueSeenByHandler.push_back(options.PlaySoundEffects());
  });
  options.SetCaptionMode(Caption::LowerCase);
  options.SetSequenceMode(Sequence::Odd);
  options.SetPlayPointsSound(false);
  options.SetPlayFinishMusic(false);
  options.SetPlayTitleSound(false);
  options.SetHintMode(Hint::Always);
  // Five setters and the hint setter have run by now, and the other options change without an
  // event; code that depends on them has to read them again.
  EXPECT_TRUE(announced.empty());

  options.SetPlaySoundEffects(false);
  EXPECT_EQ(announced, std::vector<std::string>{"PlaySoundEffects"});
  EXPECT_EQ(valueSeenByHandler, std::vector<bool>{false});
}

TEST_F(OptionsProviderTest, AValueStoredAsAnotherKindReadsAsTheDefault) {
  // A damaged or foreign preferences file: the entries exist but hold another kind.
  prefs.SetString("CaptionModeValue", "letters");
  prefs.SetString("CaptionModeType", "String");
  prefs.SetString("PlayTitleSoundValue", "no");
  prefs.SetString("PlayTitleSoundType", "String");
  // The text is not interpreted: "no" does not switch the title sound off, and the getter returns
  // its default of true.
  EXPECT_EQ(options.CaptionMode(), Caption::Numbers);
  EXPECT_TRUE(options.PlayTitleSound());
}

// A caption is the offset plus the step times its place, counted from 0: Odd gives 1, 3, 5 and
// Even gives 2, 4, 6. A number outside the enum, as a stored setting might hold, must still give a
// usable sequence, so it counts 1, 2, 3.
TEST(EnumSequenceExtensionsTest, EachSequenceGivesItsFirstCaptionAndStep) {
  struct Case {
    Sequence sequence;
    int offset;
    int step;
  };
  const Case cases[] = {
      {Sequence::Natural, 1, 1},
      {Sequence::Odd, 1, 2},
      {Sequence::Even, 2, 2},
      // Values outside the three names count like the natural numbers.
      {static_cast<Sequence>(3), 1, 1},
      {static_cast<Sequence>(-1), 1, 1},
      {static_cast<Sequence>(1000), 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnumSequenceExtensions::GetOffset(c.sequence), c.offset) << static_cast<int>(c.sequence);
    EXPECT_EQ(EnumSequenceExtensions::GetStep(c.sequence), c.step) << static_cast<int>(c.sequence);
  }
}

}  // namespace
}  // namespace dots
