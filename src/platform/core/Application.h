#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/SystemLanguage.h"

namespace dots::platform {

// Process-level settings and requests of the running game.
class Application {
 public:
  static Application& Current();

  static constexpr int QualityLevelCount = 6;

  // -1: as fast as the display allows.
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

  int QualityLevel() const { return _qualityLevel; }
  void SetQualityLevel(int level);
  void DecreaseQualityLevel() { SetQualityLevel(_qualityLevel - 1); }
  void IncreaseQualityLevel() { SetQualityLevel(_qualityLevel + 1); }

  // Ends the run after this frame. `exitCode` is the process's status: the
  // first code other than 0 is kept, so a later plain Quit does not hide a failure.
  void Quit(int exitCode = 0) {
    _quitRequested = true;
    if (_exitCode == 0) _exitCode = exitCode;
  }
  bool QuitRequested() const { return _quitRequested; }
  int ExitCode() const { return _exitCode; }

  // Opens http and https addresses with the system's handler; anything else
  // is refused with a warning. Returns whether the address was handed on.
  bool OpenURL(std::string_view url);
  // Backends install the real opener; without one the address is only recorded.
  void SetUrlOpener(std::function<bool(const std::string&)> opener) { _urlOpener = std::move(opener); }
  // The addresses handed on while no opener was installed.
  const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
  static constexpr std::size_t MaxRecordedUrls = 100;

  SystemLanguage GetSystemLanguage() const { return _systemLanguage; }
  void SetSystemLanguage(SystemLanguage language) { _systemLanguage = language; }

 private:
  int _targetFrameRate = -1;
  int _qualityLevel = QualityLevelCount - 1;
  bool _quitRequested = false;
  int _exitCode = 0;
  SystemLanguage _systemLanguage = SystemLanguage::English;
  std::function<bool(const std::string&)> _urlOpener;
  std::vector<std::string> _openedUrls;
};

}  // namespace dots::platform
