/*
 * Checks how settings are kept in the preferences: a setting is stored as two entries, its name
 * plus "Value" and its name plus "Type", and a read uses the type entry to decide how to interpret
 * the value. The tests save through an options object and look at the raw preferences, or plant
 * raw entries and read them back through the options. Reads that find nothing usable give the
 * caller's default, while the first-launch date also stores what it returns. Saving and announcing
 * a change are separate steps that the caller has to combine.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/prefs/MemoryPreferences.h"
#include "settings/OptionsProviderBase.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::DateTime;
using platform::LogLevel;

// Opens the protected interface to the tests, as a game's options class would use it.
class TestOptions : public OptionsProviderBase {
 public:
  using OptionsProviderBase::GetValueOrDefault;
  using OptionsProviderBase::LoadDateTime;
  using OptionsProviderBase::OnPropertyChanged;
  using OptionsProviderBase::PropKey;
  using OptionsProviderBase::Save;
  using OptionsProviderBase::TypeKey;
};

// The order of the members matters: prefs is a reference obtained from the engine, so t has to be
// constructed first. The options object is given no preferences, yet its saves are expected to
// appear in prefs.
class OptionsProviderBaseTest : public ::testing::Test {
 protected:
  testing::TestEngine t;
  platform::Preferences& prefs = t.engine().GetPreferences();
  TestOptions options;
};

TEST_F(OptionsProviderBaseTest, EveryKindRoundTripsWithItsTypeEntry) {
  struct Case {
    const char* name;
    OptionValue value;
    const char* typeName;
  };
  // The 16-bit integer shares the type name "Int" with the 32-bit one, so its width is not kept.
  // The quote, apostrophe and non-ASCII entries cover characters that careless text handling would
  // damage.
  const Case cases[] = {
      {"Count", std::int32_t{-7}, "Int"},
      {"Small", std::int16_t{12}, "Int"},
      {"Volume", 0.25f, "Float"},
      {"Title", std::string("Dots \"à\""), "String"},
      {"Empty", std::string(), "String"},
      {"Sound", true, "Boolean"},
      {"Letter", u'ж', "Char"},
      {"Apostrophe", u'\'', "Char"},
      {"When", DateTime{2026, 2, 28, 7, 5, 9}, "DateTime"},
  };
  for (const Case& c : cases) {
    options.Save(c.name, c.value);
    EXPECT_EQ(prefs.GetString(TestOptions::TypeKey(c.name)), c.typeName) << c.name;
    OptionValue expected = c.value;
    // Variants of different alternatives are never equal, even with the same number inside, so the
    // expected 12 has to become 32-bit as well.
    if (const auto* small = std::get_if<std::int16_t>(&expected)) expected = std::int32_t{*small};  // widened
    // The empty default makes a failed read visible: it would come back as monostate, which equals
    // none of the cases.
    EXPECT_EQ(options.GetValueOrDefault(c.name, std::monostate{}), expected) << c.name;
  }
  // The stored layout: booleans as integers, characters as one-character strings.
  EXPECT_EQ(prefs.GetInt("SoundValue"), 1);
  EXPECT_EQ(prefs.GetString("LetterValue"), "ж");
  EXPECT_EQ(prefs.GetString("WhenValue"), "2026-02-28T07:05:09");
}

TEST_F(OptionsProviderBaseTest, EachSaveWritesValueThenTypeAndFlushes) {
  auto& memory = dynamic_cast<platform::MemoryPreferences&>(prefs);
  const int before = memory.SaveCount();
  options.Save("PlayTitleSound", true);
  EXPECT_EQ(prefs.GetInt("PlayTitleSoundValue"), 1);
  EXPECT_EQ(prefs.GetString("PlayTitleSoundType"), "Boolean");
  // Two entries are written but flushed together, once per Save.
  EXPECT_EQ(memory.SaveCount(), before + 1);
}

TEST_F(OptionsProviderBaseTest, UnsavableValuesChangeNothing) {
  options.Save("Kept", std::int32_t{5});
  // Refusal goes by kind, not by size: 9 would fit a 32-bit integer and is still not saved. "Kept"
  // shows that an old value survives the attempt, "Fresh" that no half-written pair is left.
  for (const OptionValue& value : {OptionValue(std::monostate{}), OptionValue(std::int64_t{9}), OptionValue(2.5)}) {
    options.Save("Kept", value);
    options.Save("Fresh", value);
  }
  EXPECT_EQ(options.GetValueOrDefault("Kept", std::monostate{}), OptionValue(std::int32_t{5}));
  EXPECT_FALSE(prefs.HasKey("FreshValue"));
  EXPECT_FALSE(prefs.HasKey("FreshType"));
}

TEST_F(OptionsProviderBaseTest, MissingOrOddEntriesGiveTheDefault) {
  EXPECT_EQ(options.GetValueOrDefault("HintMode", std::int32_t{3}), OptionValue(std::int32_t{3}));
  // Reading gives the default back without storing it.
  EXPECT_FALSE(prefs.HasKey("HintModeValue"));

  prefs.SetInt("FlagValue", 2);
  prefs.SetString("FlagType", "Boolean");
  // The default is true here, so false proves that the stored 2 was read as a Boolean and not
  // skipped.
  EXPECT_EQ(options.GetValueOrDefault("Flag", true), OptionValue(false));  // only 1 is true

  // A type entry without its value counts as missing.
  prefs.SetString("OnlyTypeType", "Int");
  EXPECT_EQ(options.GetValueOrDefault("OnlyType", std::int32_t{4}), OptionValue(std::int32_t{4}));

  prefs.SetInt("BlankValue", 1);
  prefs.SetString("BlankType", "");
  EXPECT_EQ(options.GetValueOrDefault("Blank", std::int32_t{6}), OptionValue(std::int32_t{6}));
  // Missing and blank entries are ordinary cases and stay silent; only the unknown type name that
  // follows is reported.
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);

  prefs.SetFloat("RatioValue", 1.5f);
  prefs.SetString("RatioType", "Double");
  EXPECT_EQ(options.GetValueOrDefault("Ratio", 1.0f), OptionValue(1.0f));
  EXPECT_TRUE(t.HasLog(LogLevel::Error, "GetValueOrDefault: typeName Double is not suported."));
  EXPECT_EQ(prefs.GetString("RatioType"), "Double");  // left as it was
}

TEST_F(OptionsProviderBaseTest, DateTextThatDoesNotParseReadsAsTheDefault) {
  const DateTime fallback{2020, 1, 1, 0, 0, 0};
  prefs.SetString("WhenType", "DateTime");
  // The last two have the right shape but no such date exists: month 13, and 30 February. The type
  // entry stays valid throughout, so it is the text alone that causes the fallback.
  for (const char* text : {"", "yesterday", "2026-13-01T00:00:00", "2026-02-30T10:00:00"}) {
    prefs.SetString("WhenValue", text);
    EXPECT_EQ(options.GetValueOrDefault("When", fallback), OptionValue(fallback)) << text;
  }
  // 22 cannot be a month, which makes the order unambiguous, and 11 PM has to become hour 23.
  prefs.SetString("WhenValue", "12/22/2026 11:05:45 PM");  // the month-first form
  EXPECT_EQ(options.GetValueOrDefault("When", fallback), OptionValue(DateTime{2026, 12, 22, 23, 5, 45}));
}

TEST_F(OptionsProviderBaseTest, FirstLaunchIsStoredByTheFirstRead) {
  EXPECT_FALSE(prefs.HasKey("FirstLaunchValue"));
  const DateTime first = options.FirstLaunch();
  EXPECT_EQ(prefs.GetString("FirstLaunchType"), "DateTime");
  // Replacing the stored date makes the second read tell apart a value taken from the preferences
  // and one taken from the clock again.
  prefs.SetString("FirstLaunchValue", "2025-06-01T08:30:00");  // as if a minute had passed long ago
  EXPECT_EQ(options.FirstLaunch(), (DateTime{2025, 6, 1, 8, 30, 0}));
  // The moment of the first read is not known exactly, so only a lower bound is checked.
  EXPECT_LE((DateTime{2026, 1, 1}), first);

  prefs.SetString("FirstLaunchValue", "garbled");
  // Unreadable text is replaced by a new date that is stored at once; otherwise each read could
  // return a different one.
  const DateTime repaired = options.FirstLaunch();
  EXPECT_EQ(options.FirstLaunch(), repaired);
  EXPECT_EQ(prefs.GetString("FirstLaunchValue"), repaired.ToIsoString());
}

TEST_F(OptionsProviderBaseTest, CountLaunchAddsOneAndHoldsAtTheLargestCount) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since none of the lambdas below captures anything.
    void (*store)(platform::Preferences& stored);
    int expected;
  };
  // At INT_MAX adding one would overflow a signed integer, so the count stays where it is. A
  // stored String cannot be counted on from, so counting starts over at 1 and the type entry
  // becomes "Int".
  const Case cases[] = {
      {"first launch", [](platform::Preferences&) {}, 1},
      {"counted before", [](platform::Preferences& stored) { stored.SetInt("LaunchCountValue", 41); }, 42},
      {"at the largest count", [](platform::Preferences& stored) { stored.SetInt("LaunchCountValue", INT_MAX); },
       INT_MAX},
      {"another kind stored",
       [](platform::Preferences& stored) {
         stored.SetString("LaunchCountValue", "many");
         stored.SetString("LaunchCountType", "String");
       },
       1},
  };
  auto& memory = dynamic_cast<platform::MemoryPreferences&>(prefs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store; without clearing it, the entries of one case would decide the
    // next.
    prefs.DeleteAll();
    c.store(prefs);
    const int saves = memory.SaveCount();
    EXPECT_EQ(options.CountLaunch(), c.expected);
    EXPECT_EQ(options.LaunchCount(), c.expected);
    EXPECT_EQ(prefs.GetString("LaunchCountType"), "Int");
    // One flush is expected in each case, including the one where the count does not move.
    EXPECT_EQ(memory.SaveCount(), saves + 1);
  }
}

TEST_F(OptionsProviderBaseTest, FrameworkSettings) {
  EXPECT_EQ(options.LaunchCount(), 0);
  options.SetLaunchCount(options.LaunchCount() + 1);
  EXPECT_EQ(options.LaunchCount(), 1);
  EXPECT_EQ(prefs.GetInt("LaunchCountValue"), 1);

  // An unknown notification reads as true, and the choice is kept per notification name.
  EXPECT_TRUE(options.IsShowNotificationLater("notification_7"));
  options.ShowNotificationLater("notification_7", false);
  EXPECT_FALSE(options.IsShowNotificationLater("notification_7"));
  EXPECT_TRUE(options.IsShowNotificationLater("notification_8"));
  // The name is built into the key. The default of -1 separates a stored false, which is 0, from
  // an entry that is not there.
  EXPECT_EQ(prefs.GetInt("NotificationLaternotification_7Value", -1), 0);

  EXPECT_FALSE(options.IsPromoShown("Zoo"));
  options.MarkPromoAsShown("Zoo");
  EXPECT_TRUE(options.IsPromoShown("Zoo"));
  EXPECT_FALSE(options.IsPromoShown("Farm"));

  EXPECT_FALSE(options.MbRateWasShowed());
  options.SetMbRateWasShowed(true);
  EXPECT_EQ(prefs.GetString("MBRateWasShowedType"), "Boolean");
  // This flag starts out true, unlike the two before it.
  EXPECT_TRUE(options.NeedToShowFullVersionVanteloPromo());
  options.SetNeedToShowFullVersionVanteloPromo(false);
  EXPECT_FALSE(options.NeedToShowFullVersionVanteloPromo());
  options.SetVanteloPromoShowsCount(3);
  EXPECT_EQ(options.VanteloPromoShowsCount(), 3);
}

TEST_F(OptionsProviderBaseTest, TypedReadOfAnotherKindFallsBackToTheDefault) {
  // Saved under the name LaunchCount uses, but as text. The typed read answers 0 and logs a
  // warning, not an error.
  options.Save("LaunchCount", std::string("three"));
  EXPECT_EQ(options.LaunchCount(), 0);
  EXPECT_TRUE(t.HasLog(LogLevel::Warning, "Setting LaunchCount holds another kind"));
}

TEST_F(OptionsProviderBaseTest, PropertyChangedIsRaisedOnlyOnRequest) {
  std::vector<std::string> changed;
  // The handler fills a local list by reference, so that list must outlive any raising of the
  // event.
  options.PropertyChanged.Add([&](OptionsProviderBase& sender, const std::string& name) {
    EXPECT_EQ(&sender, &options);
    changed.push_back(name);
  });
  options.Save("PlaySoundEffects", false);
  EXPECT_TRUE(changed.empty());
  // Save alone stays silent, so code that wants listeners to know has to make this call itself.
  options.OnPropertyChanged("PlaySoundEffects");
  EXPECT_EQ(changed, std::vector<std::string>{"PlaySoundEffects"});
}

}  // namespace
}  // namespace dots
