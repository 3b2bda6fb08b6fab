#include "tests/support/unprivileged.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>

namespace dimchain::testing {

#ifdef _WIN32
// Windows has no superuser that ignores file rights: the tests that need one are POSIX only.
int RunUnprivileged(const std::function<bool()>& /*body*/) {
    return -1;
}
#else
int RunUnprivileged(const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            std::_Exit(2);
        }
        std::_Exit(body() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 2) {
        return -1;
    }
    return WEXITSTATUS(status);
}
#endif

}  // namespace dimchain::testing
