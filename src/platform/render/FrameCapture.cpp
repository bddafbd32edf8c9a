/*
 * Decides which frames are saved as PNG files and writes them. WantsFrame and Capture share the
 * same tests, so a frame drawn on request is also the one written; one readback serves both the
 * folder shot and the final shot. Flags record what was requested, written or failed.
 */
#include "platform/render/FrameCapture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/assets/PngWriter.h"
#include "platform/log/Log.h"
#include "platform/render/DrawList.h"

namespace dots::platform {

FrameCapture::FrameCapture(Options options) : _options(std::move(options)) {
  // Every is the divisor of a remainder in FolderWants, so it must not be zero.
  if (_options.Every < 1) _options.Every = 1;
}

bool FrameCapture::FolderWants(int frame) const {
  // With Every at 3, frames 3, 6 and 9 qualify; the last-frame test stops a repeated Capture of
  // one frame from writing it twice.
  return !_options.Folder.empty() && !_folderFailed && frame > 0 && frame % _options.Every == 0 &&
         frame != _lastFolderFrame;
}

bool FrameCapture::WantsFrame(int frame) const { return FolderWants(frame) || (_finalRequested && WantsFinal()); }

void FrameCapture::RequestFinal() {
  if (WantsFinal()) _finalRequested = true;
}

void FrameCapture::Capture(int frame, RenderDevice& device) {
  const bool folder = FolderWants(frame);
  const bool final = _finalRequested && WantsFinal();
  // Leaves before ReadPixels, so frames that are not due cost no readback.
  if (!folder && !final) return;
  const std::vector<std::uint8_t> rgba = device.ReadPixels();
  if (folder) {
    _lastFolderFrame = frame;
    _folderFailed = !Write(FramePath(frame), device, rgba, "; no more frame screenshots are written");
  }
  if (final) {
    _finalRequested = false;
    // Set whatever Write returns: the final shot is tried once.
    _finalWritten = true;
    Write(_options.FinalShotPath, device, rgba, "");
  }
}

std::string FrameCapture::FramePath(int frame) const {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06d.png", frame);
  return (std::filesystem::path(_options.Folder) / name).string();
}

namespace {

// Opens `path` for writing as the PNG writer will, and removes it again
// unless it was there before.
bool CanWriteFile(const std::filesystem::path& path, std::string& error) {
  std::error_code failure;
  const std::filesystem::path parent = path.parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, failure);
  if (failure) {
    error = "cannot make the folder " + parent.string() + " (" + failure.message() + ")";
    return false;
  }
  // Must be asked before the open below, which creates a missing file.
  const bool existed = std::filesystem::exists(path, failure);
  // Append mode leaves the contents of an existing file untouched.
  if (!std::ofstream(path, std::ios::binary | std::ios::app)) {
    error = "cannot write " + path.string();
    return false;
  }
  if (!existed) std::filesystem::remove(path, failure);
  return true;
}

}  // namespace

bool FrameCapture::CheckWritable(std::string& error) const {
  if (!_options.FinalShotPath.empty() && !CanWriteFile(_options.FinalShotPath, error)) return false;
  // Frame 0 is never captured, so its name serves as the probe.
  if (!_options.Folder.empty() && !CanWriteFile(FramePath(0), error)) return false;
  return true;
}

bool FrameCapture::Write(const std::string& path, const RenderDevice& device, const std::vector<std::uint8_t>& rgba,
                         const char* afterFailure) {
  // This text stands when the pixels are empty, as WritePng is then not called.
  std::string error = "the picture could not be read back";
  if (!rgba.empty() && WritePng(path, device.Width(), device.Height(), rgba, error)) {
    Log::Info("Screenshot: " + path);
    return true;
  }
  Log::Warning("Could not write screenshot " + path + ": " + error + afterFailure);
  _writeFailed = true;
  return false;
}

}  // namespace dots::platform
