// Runs a check as an ordinary user, for tests of file rights (a superuser ignores them).
#pragma once

#include <functional>

namespace dimchain::testing {

// Runs `body` in a child process as an ordinary user and gives back what it returned (1 true,
// 0 false); -1 if the child could not give up its privileges.
int RunUnprivileged(const std::function<bool()>& body);

}  // namespace dimchain::testing
