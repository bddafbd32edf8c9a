#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace dots::e2e {

struct RunResult {
  int status = -1;
  std::string output;  // standard error and standard output together
};

// Runs the real `dots` with the repository's assets and the given settings
// folder, its standard error with its output.
inline RunResult RunDots(const std::string& arguments, const std::string& dataDir) {
  const std::string command =
      std::string(DOTS_BINARY) + " --data-dir " + dataDir + " --assets " + DOTS_ASSETS_DIR + " " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace dots::e2e
