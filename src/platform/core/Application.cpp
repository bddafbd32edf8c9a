/*
 * Keeps the quality level within its range and filters addresses before they leave the game.
 * OpenURL passes an accepted address to the installed opener, or records it when there is none.
 */
#include "platform/core/Application.h"

#include <algorithm>
#include <cctype>

#include "platform/core/EngineCore.h"
#include "platform/log/Log.h"

namespace dots::platform {

namespace {

bool HasWebScheme(std::string_view url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.starts_with("https://") || lower.starts_with("http://");
}

}  // namespace

Application& Application::Current() { return EngineCore::Current().GetApplication(); }

// Stepping past either end stays there: from 5, an increase asks for 6 and gets 5.
void Application::SetQualityLevel(int level) { _qualityLevel = std::clamp(level, 0, QualityLevelCount - 1); }

bool Application::OpenURL(std::string_view url) {
  // Bytes are compared as unsigned, or UTF-8 bytes from 0x80 up could count as negative and look
  // like control characters.
  const bool hasControl = std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  if (!HasWebScheme(url) || hasControl) {
    Log::Warning("Refused to open an address that is not http or https: " + std::string(url.substr(0, 200)));
    return false;
  }
  std::string address(url);
  if (_urlOpener) return _urlOpener(address);
  // Headless: nothing to open with, so keep a record for whoever checks (bounded).
  if (_openedUrls.size() < MaxRecordedUrls) _openedUrls.push_back(address);
  return true;
}

}  // namespace dots::platform
