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

// Runs a shell command, its standard error with its output.
inline RunResult RunCommand(const std::string& command) {
  RunResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Runs the real `dots` with the repository's assets and the given settings folder.
inline RunResult RunDots(const std::string& arguments, const std::string& dataDir) {
  return RunCommand(std::string(DOTS_BINARY) + " --data-dir " + dataDir + " --assets " + DOTS_ASSETS_DIR + " " +
                    arguments);
}

inline std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace dots::e2e
