/*
 * Runs FrameCapture against a fake device and reads the PNG files back to find out which draw each
 * one shows. The device writes its draw count into the first byte of its pixels, so a test draws
 * first, then calls Capture, and compares that byte with the number of the draw it expects.
 * WantsFrame decides whether a frame is worth drawing, and RequestFinal makes the final shot due
 * at the next Capture. Device read counts and log counts show that no work is done twice and that
 * failures are reported.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FrameCapture.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

namespace fs = std::filesystem;

// A 2x1 picture whose first pixel tells which draw made it.
class FakeDevice final : public RenderDevice {
 public:
  int Width() const override { return 2; }
  int Height() const override { return 1; }
  void Draw(const DrawList&) override { ++draws; }
  // Two RGBA pixels make eight bytes, matching Width and Height. A read is counted even when it
  // fails, and an empty vector stands for that failure. The count is cast to a byte, so it tells
  // draws apart only up to 255.
  std::vector<std::uint8_t> ReadPixels() override {
    ++reads;
    if (!readable) return {};
    return {static_cast<std::uint8_t>(draws), 0, 0, 255, 9, 9, 9, 255};
  }
  int draws = 0;
  int reads = 0;
  bool readable = true;
};

// Asks stb_image for four channels so the first byte is red whatever the file holds. No byte can
// be -1, so a missing or undecodable file fails the comparison instead of matching a draw.
int FirstByte(const fs::path& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (data == nullptr) return -1;
  const int value = data[0];
  stbi_image_free(data);
  return value;
}

std::vector<int> WantedFrames(const FrameCapture& capture, int last) {
  std::vector<int> wanted;
  for (int frame = 1; frame <= last; ++frame) {
    if (capture.WantsFrame(frame)) wanted.push_back(frame);
  }
  return wanted;
}

TEST(FrameCaptureTest, WantsOnlyTheFramesItWrites) {
  struct Case {
    FrameCapture::Options options;
    std::vector<int> wanted;  // of frames 1..10
  };
  // Options run final path, folder, interval. An interval of 0 acts like 1, and one of 20 finds no
  // multiple within ten frames.
  const Case cases[] = {
      {{"", "shots", 3}, {3, 6, 9}},
      {{"", "shots", 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{"", "shots", 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{"", "shots", 20}, {}},
      {{"end.png", "", 5}, {}},  // the final shot waits for RequestFinal
      {{"", "", 1}, {}},
  };
  for (const Case& c : cases) {
    const FrameCapture capture(c.options);
    EXPECT_EQ(WantedFrames(capture, 10), c.wanted) << c.options.Folder << " every " << c.options.Every;
    // Either path is enough to enable capture, so the end.png case is enabled although it wants
    // none of the ten frames.
    EXPECT_EQ(capture.IsEnabled(), !c.options.Folder.empty() || !c.options.FinalShotPath.empty());
  }
}

TEST(FrameCaptureTest, FramesAreNamedByTheirNumberZeroPadded) {
  const FrameCapture capture({"", "out/shots", 60});
  // Six digits are a minimum width: 120 gains three zeros, while the seven digits of 1234567 stay
  // whole. That number is no multiple of 60, so naming does not depend on the interval.
  EXPECT_EQ(capture.FramePath(120), "out/shots/frame-000120.png");
  EXPECT_EQ(capture.FramePath(1234567), "out/shots/frame-1234567.png");
}

// A headless run of 7 frames, shots every 3, and the final shot drawn again after the run.
TEST(FrameCaptureTest, WritesFolderShotsAndTheFinalShotOnce) {
  dots::testing::TestEngine test;
  dots::testing::TempFolder folder;
  FrameCapture capture({(folder / "end/final.png").string(), (folder / "shots").string(), 3});
  FakeDevice device;
  const DrawList list;
  for (int frame = 1; frame <= 7; ++frame) {
    // Only frames 3 and 6 pass, so they become draws 1 and 2.
    if (!capture.WantsFrame(frame)) continue;
    device.Draw(list);
    capture.Capture(frame, device);
  }
  EXPECT_EQ(device.draws, 2);
  ASSERT_TRUE(capture.WantsFinal());
  capture.RequestFinal();
  // 7 is no multiple of 3, so only the request can make this frame wanted.
  EXPECT_TRUE(capture.WantsFrame(7));
  device.Draw(list);
  capture.Capture(7, device);
  capture.Capture(7, device);  // nothing more is due

  EXPECT_FALSE(capture.WantsFinal());
  EXPECT_FALSE(capture.WantsFrame(7));
  EXPECT_EQ(device.reads, 3);
  EXPECT_EQ(FirstByte(capture.FramePath(3)), 1);
  EXPECT_EQ(FirstByte(capture.FramePath(6)), 2);
  EXPECT_EQ(FirstByte(folder / "end/final.png"), 3);
  // Frame 7 went to the final path alone; a third file here would mean it was also saved as a
  // folder shot.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "shots"), fs::directory_iterator()), 2);
  EXPECT_TRUE(test.HasLog(LogLevel::Info, "Screenshot: " + capture.FramePath(6)));
  EXPECT_TRUE(test.HasLog(LogLevel::Info, "Screenshot: " + (folder / "end/final.png").string()));
  EXPECT_EQ(test.Log().Count(LogLevel::Info), 3);
  EXPECT_FALSE(capture.WriteFailed());
}

// Requested before the last frame, which is also a folder frame: one read serves both files.
TEST(FrameCaptureTest, FinalRequestedAheadIsTakenFromThatFrame) {
  dots::testing::TestEngine test;
  dots::testing::TempFolder folder;
  FrameCapture capture({(folder / "final.png").string(), (folder / "shots").string(), 2});
  FakeDevice device;
  capture.RequestFinal();
  EXPECT_TRUE(capture.WantsFrame(1));
  // Sets the count directly, so the picture carries 4 without any drawing.
  device.draws = 4;
  capture.Capture(4, device);
  EXPECT_EQ(device.reads, 1);
  EXPECT_FALSE(capture.WantsFinal());
  EXPECT_EQ(FirstByte(folder / "final.png"), 4);
  EXPECT_EQ(FirstByte(capture.FramePath(4)), 4);
}

TEST(FrameCaptureTest, FailuresWarnOnceAndStopFolderShots) {
  dots::testing::TestEngine test;
  dots::testing::TempFolder folder;
  // A regular file stands where a parent folder is needed, so neither path below it can be
  // created.
  const fs::path blocker = folder.Write("blocker", "x");
  FrameCapture capture({(blocker / "final.png").string(), (blocker / "shots").string(), 1});
  FakeDevice device;
  for (int frame = 1; frame <= 5; ++frame) {
    if (capture.WantsFrame(frame)) capture.Capture(frame, device);
  }
  // After frame 1 fails, frames 2 to 5 cost no further read.
  EXPECT_EQ(device.reads, 1);
  EXPECT_EQ(test.Log().Count(LogLevel::Warning), 1);
  EXPECT_TRUE(test.HasLog(LogLevel::Warning, capture.FramePath(1)));
  EXPECT_TRUE(capture.WriteFailed());  // the run must not end as a success

  // The final shot is still tried after folder shots have stopped. It adds one warning of its own,
  // and its failure also clears the request, so it is not tried again.
  capture.RequestFinal();
  capture.Capture(6, device);
  EXPECT_EQ(test.Log().Count(LogLevel::Warning), 2);
  EXPECT_FALSE(capture.WantsFinal());

  // A device that cannot read back is a failure too, not a crash.
  FrameCapture unreadable({(folder / "u.png").string(), "", 1});
  device.readable = false;
  unreadable.RequestFinal();
  unreadable.Capture(1, device);
  EXPECT_FALSE(fs::exists(folder / "u.png"));
  EXPECT_TRUE(test.HasLog(LogLevel::Warning, "read back"));
  EXPECT_TRUE(unreadable.WriteFailed());
}

TEST(FrameCaptureTest, TellsBeforeTheRunWhetherItsFilesCanBeWritten) {
  dots::testing::TempFolder folder;
  const fs::path blocker = folder.Write("blocker", "x");
  const fs::path kept = folder.Write("kept.png", "old");
  struct Case {
    FrameCapture::Options options;
    bool writable;
    const char* named;  // in the error
  };
  // The order matters: checking the first case creates the shots folder, and the last case needs
  // it there to be refused as a file path.
  const Case cases[] = {
      {{(folder / "new/end.png").string(), (folder / "shots").string(), 1}, true, ""},
      {{kept.string(), "", 1}, true, ""},
      {{(blocker / "end.png").string(), "", 1}, false, "blocker"},
      {{"", (blocker / "shots").string(), 1}, false, "blocker"},
      {{(folder / "shots").string(), "", 1}, false, "shots"},  // a folder by that name is there
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(FrameCapture(c.options).CheckWritable(error), c.writable) << c.options.FinalShotPath << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  // Checking leaves nothing behind, and nothing it found changed.
  EXPECT_FALSE(fs::exists(folder / "new/end.png"));
  EXPECT_TRUE(fs::is_empty(folder / "shots"));
  EXPECT_EQ(fs::file_size(kept), 3u);
}

}  // namespace
}  // namespace dots::platform
