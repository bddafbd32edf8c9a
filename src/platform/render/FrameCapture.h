#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dots::platform {

class RenderDevice;

// Which frames a run writes to disk as PNG files, and writing them.
// Frames are numbered as Time::FrameCount() reads while the frame renders
// (the first frame is 1).
//
// Use: each frame the render stage builds its draw list; it draws it only
// when WantsFrame(frame) holds (headless), or always (window), and then calls
// Capture(frame, device) before the window presents. For the final shot the
// render stage keeps its last draw list; once the run is over, the runner
// calls RequestFinal(), draws that list again and calls Capture. A runner
// that knows beforehand which frame is the last may call RequestFinal()
// before that frame instead; WantsFinal() then reads false after the run.
class FrameCapture {
 public:
  struct Options {
    std::string FinalShotPath;  // --screenshot FILE.png: the last frame of the run
    std::string Folder;         // --screenshots DIR: FramePath(N), FramePath(2N), ...
    int Every = 1;              // --every N; below 1 counts as 1
  };

  FrameCapture() = default;
  explicit FrameCapture(Options options);

  const Options& GetOptions() const { return _options; }
  // Whether anything is to be written at all.
  bool IsEnabled() const { return !_options.Folder.empty() || !_options.FinalShotPath.empty(); }
  // Whether `frame` must be drawn: a folder shot is due, or the final shot
  // was requested and not written yet.
  bool WantsFrame(int frame) const;
  // A final shot was asked for and has not been written.
  bool WantsFinal() const { return !_options.FinalShotPath.empty() && !_finalWritten; }
  // The next Capture writes the final shot as well.
  void RequestFinal();
  // Writes what is due for `frame` from what `device` drew last; each file
  // logs "Screenshot: PATH". A failure warns once: after a folder shot fails,
  // the folder shots stop.
  void Capture(int frame, RenderDevice& device);

  // Folder/frame-000120.png: six digits or more, so names sort by frame.
  std::string FramePath(int frame) const;

  // Checks before the run that the final shot and the folder can be written
  // (making the folders they need), so a run does not learn it only at its
  // end; leaves no file behind. On failure `error` names the path and why.
  bool CheckWritable(std::string& error) const;
  // Whether a file could not be written: the run then ends with a failure.
  bool WriteFailed() const { return _writeFailed; }

 private:
  bool FolderWants(int frame) const;
  bool Write(const std::string& path, const RenderDevice& device, const std::vector<std::uint8_t>& rgba,
             const char* afterFailure);

  Options _options;
  bool _finalRequested = false;
  bool _finalWritten = false;
  bool _folderFailed = false;
  bool _writeFailed = false;
  int _lastFolderFrame = 0;
};

}  // namespace dots::platform
