#pragma once

#include <filesystem>
#include <functional>

namespace dots::testing {

// Runs `body` in a child process as a user that permissions apply to: when
// the tests run as root, the child becomes "nobody" (root reads and writes
// whatever the modes say). `folder` is handed to that user first. Failures
// of the child's assertions are printed by the child; returns true when
// there were none. Sets `cannotDropRoot` when the child could not become
// another user (then nothing ran).
bool RunAsOrdinaryUser(const std::filesystem::path& folder, const std::function<void()>& body, bool& cannotDropRoot);

}  // namespace dots::testing
