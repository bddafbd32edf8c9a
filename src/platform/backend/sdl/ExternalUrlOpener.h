#pragma once

#include <string>

namespace dots::platform {

// Hands an http or https address to the desktop's handler (xdg-open) as a
// separate process, without a shell and without waiting for it. Installed
// as the Application's URL opener by the desktop backend.
class ExternalUrlOpener {
 public:
  explicit ExternalUrlOpener(std::string program = "xdg-open");

  const std::string& Program() const { return _program; }

  // False, with a warning in the log, when the address is refused or the
  // program could not be started. What the handler does later is its business.
  bool Open(const std::string& url) const;
  bool operator()(const std::string& url) const { return Open(url); }

  // http:// or https:// (any case) and no control characters.
  static bool IsWebAddress(const std::string& url);

 private:
  std::string _program;
};

}  // namespace dots::platform
