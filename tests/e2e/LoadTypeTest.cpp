// The whole game from each store its resources can come from: the assets
// folder, the raw bytes of its picture files, and the packed bundles of the
// data folder that the build makes (tools/bundles/pack.py).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/DotsRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// All runs here share one data folder below the test's temporary directory. The arguments come
// last on the command line, which the case of an option without its value relies on.
dots::e2e::RunResult Dots(const std::string& arguments) {
  return dots::e2e::RunCommand(std::string(DOTS_BINARY) + " --data-dir " + ::testing::TempDir() +
                               "dots-load-type-data " + arguments);
}

std::string Read(const fs::path& file) { return dots::e2e::ReadText(file.string()); }

// The assets folder without anything the resource loader serves, so that a
// run from bundles can only have found it there. What the engine reads itself
// stays: interface atlases, fonts, the scaling rules.
fs::path AssetsWithoutLoadedResources(const dots::testing::TempFolder& folder) {
  // Works on a copy, so the removals below leave the build's own assets alone.
  const fs::path assets = folder / "assets";
  fs::copy(DOTS_ASSETS_DIR, assets, fs::copy_options::recursive);
  for (const char* served : {"Images", "Sounds", "Promotion", "VanteloDotsJson", "dots_1250x750.json"}) {
    fs::remove_all(assets / served);
  }
  return assets;
}

// The folder run comes first and its audio log becomes the measure for the other two. The bundle
// run gets the stripped assets, so a clip or picture that its bundles lack cannot be quietly taken
// from the folder.
TEST(LoadType, TheWholeGamePlaysTheSameFromBundlesAndFromRawBytesAsFromTheFolder) {
  dots::testing::TempFolder folder;
  const fs::path stripped = AssetsWithoutLoadedResources(folder);
  struct Case {
    const char* name;
    std::string arguments;
  } cases[] = {
      {"folder", std::string("--assets ") + DOTS_ASSETS_DIR},
      {"bytes", std::string("--assets ") + DOTS_ASSETS_DIR + " --load-type bytes"},
      {"bundles", "--assets " + stripped.string() + " --load-type datafolder --data-folder " + DOTS_BUNDLES_DIR},
  };
  std::string folderSounds;
  for (const Case& c : cases) {
    const fs::path audio = folder / (std::string(c.name) + ".audio");
    const fs::path log = folder / (std::string(c.name) + ".log");
    // The seed is the same in every case, as the audio logs could not be compared if the runs
    // played differently.
    const auto run = Dots("--headless --autoplay --seed 5 " + c.arguments + " --audio-log " + audio.string() +
                              " --log " + log.string());
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.output;
    const std::string text = Read(log);
    EXPECT_NE(text.find("Autoplay: every puzzle finished"), std::string::npos) << c.name << ": " << text;
    EXPECT_EQ(text.find("error:"), std::string::npos) << c.name << ": " << text;
    const std::string sounds = Read(audio);
    // Makes sure that the logs compared below hold real sounds: two empty logs would be equal too.
    EXPECT_NE(sounds.find("Sounds/Dots/n1\tstart"), std::string::npos) << c.name;
    if (folderSounds.empty()) {
      folderSounds = sounds;
    } else {
      // Compares the full text of the logs, so the clips, their order, their events and the times
      // written beside them must all agree.
      EXPECT_EQ(sounds, folderSounds) << c.name;
    }
  }
}

TEST(LoadType, ADamagedBundleGivesItsErrorAndTheGameStillStarts) {
  dots::testing::TempFolder folder;
  const fs::path data = folder / "bundles";
  fs::copy(DOTS_BUNDLES_DIR, data, fs::copy_options::recursive);
  // A zip keeps its directory of entries at the end of the file, so cutting off the second half
  // takes the directory away and leaves an archive that cannot be opened.
  fs::resize_file(data / "sounds.zip", fs::file_size(data / "sounds.zip") / 2);
  const fs::path log = folder / "run.log";
  const auto run = Dots(std::string("--headless --frames 300 --assets ") + DOTS_ASSETS_DIR +
                            " --load-type datafolder --data-folder " + data.string() + " --log " + log.string());
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string text = Read(log);
  // The error has to name the damaged file by its full path, while the exit status above stays 0.
  EXPECT_NE(text.find("error: Bundle \"" + (data / "sounds.zip").string() + "\" cannot be opened: not a readable zip"),
            std::string::npos)
      << text;
  // Shows that the game ran on through all the frames asked for and did not stop at the error.
  EXPECT_NE(text.find("Stopped after 300 frames"), std::string::npos) << text;
}

TEST(LoadType, ABadLoadTypeOrAMissingDataFolderIsABadStart) {
  // The second case ends the command line right after the option, so there is no value to quote
  // and its message lacks the "not ..." part. The third is a valid type whose folder does not
  // exist.
  struct Case {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--load-type zip", "option --load-type needs default, bytes or datafolder, not 'zip'"},
      {"--load-type", "option --load-type needs default, bytes or datafolder"},
      {"--load-type datafolder --data-folder /nonexistent/bundles", "the data folder '/nonexistent/bundles' does not"},
  };
  for (const Case& c : cases) {
    const auto run = Dots(std::string("--headless --frames 1 --assets ") + DOTS_ASSETS_DIR + " " + c.arguments);
    // Status 2 marks a start refused because of its options, unlike the damaged bundle above,
    // which is reported while the game plays on.
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << ": " << run.output;
  }
}

}  // namespace
