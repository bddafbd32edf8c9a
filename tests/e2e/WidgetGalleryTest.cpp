/*
 * Runs the built program as a separate process and judges it by its exit code, its printed output
 * and the PNG files it leaves behind. Each test writes into its own temporary folder, then starts
 * a test engine in its own process to load the pictures and read their sizes or pixels. The pixel
 * checks compare two runs that differ only in the notch option, so they need no stored reference
 * picture.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/Texture.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Returns the program's exit code, or -1 when the pipe can't be opened or the process didn't exit
// normally, for example when a signal ended it. Text is appended to output, so a string reused for
// several runs holds all of them.
int RunDotsWith(const std::string& arguments, std::string& output) {
  // The shell folds standard error into standard output, so error messages reach the pipe as well
  // and show up in a failing assertion.
  const std::string command = std::string(DOTS_BINARY) + " --data-dir " + ::testing::TempDir() +
                              "dots-e2e-data --assets " + DOTS_ASSETS_DIR + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  // Called only after reading to the end of the stream, since a child with a full pipe would block
  // and never exit. The status is a wait status, which is why the exit code has to be extracted
  // from it.
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns null when the bytes don't decode. A file that can't be opened isn't reported here: it
// simply yields no bytes to decode.
std::shared_ptr<dots::platform::Texture> ReadPng(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto texture = dots::platform::Texture::Create(path.filename().string(), 0, 0);
  texture->SetReadable(true);
  return texture->LoadImage(bytes) ? texture : nullptr;
}

TEST(WidgetGallery, WritesEveryWidgetInItsStatesAndTheContactSheet) {
  dots::testing::TempFolder folder;
  std::string output;
  ASSERT_EQ(RunDotsWith("--gallery " + folder.Path().string(), output), 0) << output;
  dots::testing::TestEngine t;  // for the textures
  const char* shots[] = {"button_idle",       "button_held_balloon_3",       "balloon_2",
                         "balloon_1",         "popup_text_sliding",          "popup_text_open",
                         "popup_image_open",  "popup_input_open",            "popup_simple_image_open",
                         "progress_partly",   "corners_phone_notch",         "corners_phone_upright_notch",
                         "corners_tablet_notch", "pages_sliding",               "pages_loading"};
  for (const char* shot : shots) {
    SCOPED_TRACE(shot);
    EXPECT_TRUE(fs::exists(folder.Path() / (std::string(shot) + ".png")));
  }
  auto phone = ReadPng(folder.Path() / "corners_phone_notch.png");
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->Width(), 2340);
  EXPECT_EQ(phone->Height(), 1080);
  auto sheet = ReadPng(folder.Path() / "widgets.png");
  ASSERT_NE(sheet, nullptr);
  EXPECT_GT(sheet->Width(), 1000);
  // The search is case-sensitive and covers both output streams, so any lower-case "error" in the
  // text fails the test, even inside a longer word.
  EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

TEST(WidgetGallery, TheSafeAreaOptionsNeedNoWindow) {
  dots::testing::TempFolder folder;
  const std::string notched = (folder.Path() / "notch.png").string();
  const std::string plain = (folder.Path() / "plain.png").string();
  std::string output;
  EXPECT_EQ(RunDotsWith("--headless --widgets --notch --size 2340x1080 --frames 3 --screenshot " + notched, output), 0)
      << output;
  EXPECT_EQ(RunDotsWith("--headless --widgets --size 2340x1080 --frames 3 --screenshot " + plain, output), 0) << output;
  // This run takes no picture. It only checks that explicit insets are accepted and the program
  // ends normally.
  EXPECT_EQ(RunDotsWith("--headless --widgets --safe-area 132,0,0,63 --frames 3", output), 0) << output;
  // Declared before the textures, so it is destroyed after them.
  dots::testing::TestEngine t;
  auto withNotch = ReadPng(notched);
  auto without = ReadPng(plain);
  ASSERT_NE(withNotch, nullptr);
  ASSERT_NE(without, nullptr);
  // Sums the three colour channels and leaves alpha out. The shaded pixel must fall below 60 % of
  // the plain one: a plain sum of 2.0 requires less than 1.2.
  auto brightness = [](const dots::platform::Color& c) { return c.r + c.g + c.b; };
  // The notch's band (130 px at the left) is shaded; the middle of the screen is as it was.
  EXPECT_LT(brightness(withNotch->GetPixel(20, 540)), 0.6f * brightness(without->GetPixel(20, 540)));
  EXPECT_EQ(withNotch->GetPixel(1170, 540), without->GetPixel(1170, 540));
  // The home button moved out of the band: where it was is now shaded page, not button.
  EXPECT_NE(withNotch->GetPixel(110, 110), without->GetPixel(110, 110));
}

}  // namespace
