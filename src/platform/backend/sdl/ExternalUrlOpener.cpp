#include "platform/backend/sdl/ExternalUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace dots::platform {

namespace {

constexpr std::size_t LoggedUrlLength = 200;

std::string Shortened(const std::string& url) { return url.substr(0, LoggedUrlLength); }

// Owns the file actions so that every early return destroys them.
class SpawnFileActions {
 public:
  SpawnFileActions() { _status = posix_spawn_file_actions_init(&_actions); }
  ~SpawnFileActions() {
    if (_status == 0) posix_spawn_file_actions_destroy(&_actions);
  }
  SpawnFileActions(const SpawnFileActions&) = delete;
  SpawnFileActions& operator=(const SpawnFileActions&) = delete;

  // The handler must not read the game's terminal nor write over its log.
  int SilenceStandardStreams() {
    if (_status != 0) return _status;
    if (int e = posix_spawn_file_actions_addopen(&_actions, 0, "/dev/null", O_RDONLY, 0)) return e;
    if (int e = posix_spawn_file_actions_addopen(&_actions, 1, "/dev/null", O_WRONLY, 0)) return e;
    return posix_spawn_file_actions_addopen(&_actions, 2, "/dev/null", O_WRONLY, 0);
  }
  const posix_spawn_file_actions_t* Get() const { return &_actions; }

 private:
  posix_spawn_file_actions_t _actions{};
  int _status = 0;
};

}  // namespace

ExternalUrlOpener::ExternalUrlOpener(std::string program) : _program(std::move(program)) {}

bool ExternalUrlOpener::IsWebAddress(const std::string& url) {
  std::string scheme = url.substr(0, 8);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!scheme.starts_with("https://") && !scheme.starts_with("http://")) return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool ExternalUrlOpener::Open(const std::string& url) const {
  // The Application checks this too; an opener that can start programs checks for itself.
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open an address that is not http or https: " + Shortened(url));
    return false;
  }
  SpawnFileActions actions;
  if (int error = actions.SilenceStandardStreams()) {
    Log::Warning("Could not open " + Shortened(url) + ": " + std::strerror(error));
    return false;
  }
  std::string program = _program;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (int error = posix_spawnp(&child, program.c_str(), actions.Get(), nullptr, argv, environ)) {
    Log::Warning("Could not open " + Shortened(url) + ": " + std::strerror(error));
    return false;
  }
  // Reaped off the game's thread, so the handler never lingers as a zombie
  // and a slow one never holds up a frame.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace dots::platform
