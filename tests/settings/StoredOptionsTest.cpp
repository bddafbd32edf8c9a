// What the settings store holds is not always what this version wrote: a
// number that is no value of its enumeration reads as the default, with a
// warning, and a store that cannot write keeps the value for this run.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/OptionsProvider.h"
#include "platform/backend/sqlite/SqlitePreferences.h"
#include "platform/prefs/Preferences.h"
#include "sqlite/OrdinaryUser.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

using platform::LogLevel;
using Caption = OptionsProvider::EnumCaption;
using Sequence = OptionsProvider::EnumSequence;
using Hint = OptionsProvider::EnumHint;

// Writes the two entries of a stored int, the number under name + "Value" and its kind under name
// + "Type". Going past OptionsProvider's setters lets a test store a number that no enumerator
// has.
void Store(platform::Preferences& prefs, const std::string& name, int value) {
  prefs.SetInt(name + "Value", value);
  prefs.SetString(name + "Type", "Int");
}

TEST(StoredOptions, ANumberThatIsNoValueReadsAsTheDefaultWithAWarning) {
  struct Case {
    int caption, sequence, hint;
    Caption wantCaption;
    Sequence wantSequence;
    Hint wantHint;
    int warnings;
  };
  // -1 is a value of the hint (Never) but not of the caption, so each setting is checked against
  // its own enumeration. The smallest int is written as -2147483647 - 1 because 2147483648 does
  // not fit an int.
  for (const Case& c : {Case{7, 3, -5, Caption::Numbers, Sequence::Natural, Hint::ThreeSeconds, 3},
                        Case{0, 2, -1, Caption::UpperCase, Sequence::Even, Hint::Never, 0},
                        Case{-1, -2147483647 - 1, 1, Caption::Numbers, Sequence::Natural, Hint::ThreeSeconds, 3}}) {
    testing::TestEngine t;
    Store(t.engine().GetPreferences(), "CaptionMode", c.caption);
    Store(t.engine().GetPreferences(), "SequenceMode", c.sequence);
    Store(t.engine().GetPreferences(), "HintMode", c.hint);
    OptionsProvider options;
    EXPECT_EQ(options.CaptionMode(), c.wantCaption) << c.caption;
    EXPECT_EQ(options.SequenceMode(), c.wantSequence) << c.sequence;
    EXPECT_EQ(options.HintMode(), c.wantHint) << c.hint;
    // Each bad number warns once for its one read here, so three bad settings give 3.
    EXPECT_EQ(t.Log().Count(LogLevel::Warning), c.warnings) << ::testing::PrintToString(t.LogLines());
    if (c.warnings > 0) {
      EXPECT_TRUE(t.HasLog(LogLevel::Warning, "Setting CaptionMode holds " + std::to_string(c.caption) +
                                                  ", which is no EnumCaption; using its default"))
          << ::testing::PrintToString(t.LogLines());
    }
  }
}

TEST(StoredOptions, AStoreInAReadOnlyFolderSaysSoOnceAndTheGameGoesOnWithTheValuesSet) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "preferences.sqlite3";
  bool cannotDropRoot = false;
  // Root may write to a read-only folder, so the body runs in a child process as an ordinary user.
  const bool passed = testing::RunAsOrdinaryUser(
      folder.Path(),
      [&] {
        {
          testing::TestEngine t;
          t.engine().SetPreferences(platform::SqlitePreferences::Open(file));
          OptionsProvider().SetHintMode(Hint::Always);
        }
        // Takes write permission from the folder, not from the file. SQLite by default creates its
        // journal beside the database, which now fails, while reading still works. The first
        // engine is already gone, at the end of its scope.
        std::filesystem::permissions(folder.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        {
          testing::TestEngine t;
          t.engine().SetPreferences(platform::SqlitePreferences::Open(file));
          OptionsProvider options;
          EXPECT_EQ(options.HintMode(), Hint::Always);
          options.SetCaptionMode(Caption::UpperCase);
          options.SetHintMode(Hint::Never);
          options.SetPlaySoundEffects(false);
          EXPECT_EQ(options.CaptionMode(), Caption::UpperCase);
          EXPECT_EQ(options.HintMode(), Hint::Never);
          EXPECT_FALSE(options.PlaySoundEffects());
          // Three setters could not write, yet there is one warning, and the getters above still
          // return the values set.
          EXPECT_EQ(t.Log().Count(LogLevel::Warning), 1) << ::testing::PrintToString(t.LogLines());
          EXPECT_TRUE(t.HasLog(LogLevel::Warning, file.string())) << ::testing::PrintToString(t.LogLines());
        }
        // Write permission must come back before the folder's contents can be deleted. Below,
        // Always is read again, since Never was held only by the run that set it.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
        testing::TestEngine t;
        t.engine().SetPreferences(platform::SqlitePreferences::Open(file));
        EXPECT_EQ(OptionsProvider().HintMode(), Hint::Always);  // the next run has what was kept
      },
      cannotDropRoot);
  if (cannotDropRoot) GTEST_SKIP() << "running as root and cannot become another user, so permissions stop nothing";
  EXPECT_TRUE(passed) << "the child process printed its failures above";
}

}  // namespace
}  // namespace dots
