/*
 * Runs a test body in a forked child that gives up root, so that file modes apply to it. The
 * parent waits and reads the exit status: 0 is a pass, 77 means the user could not be changed, and
 * other endings count as failure.
 */
#include "OrdinaryUser.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dots::testing {

namespace {

constexpr uid_t Nobody = 65534;
constexpr int CannotDropRoot = 77;

}  // namespace

bool RunAsOrdinaryUser(const std::filesystem::path& folder, const std::function<void()>& body, bool& cannotDropRoot) {
  cannotDropRoot = false;
  const bool root = ::geteuid() == 0;
  if (root && ::chown(folder.c_str(), Nobody, Nobody) != 0) {
    cannotDropRoot = true;
    return false;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    // Groups go before the user id, because after setuid the child may no longer change them.
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0 ||
                 ::access(folder.c_str(), W_OK) != 0)) {
      ::_exit(CannotDropRoot);
    }
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  if (WIFEXITED(status) && WEXITSTATUS(status) == CannotDropRoot) cannotDropRoot = true;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace dots::testing
