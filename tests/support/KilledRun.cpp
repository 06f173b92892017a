#include "support/KilledRun.h"

#include "support/FaultyFileCalls.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `run` in a child with faulty file calls that kill it after killAfter calls; the child
// writes the number of calls it made into `report` (when it lives that long). The wait status.
int RunInChild(int killAfter, const std::function<void()>& run, int report)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        int calls = 0;
        {
            FaultyFileCalls faulty;
            faulty.killAfter = killAfter;
            run();
            calls = static_cast<int>(faulty.steps.size());
        }
        if (report >= 0 && ::write(report, &calls, sizeof calls) != static_cast<ssize_t>(sizeof calls))
            ::_exit(2);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

}  // namespace

int CountFileCalls(const std::function<void()>& run)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const int status = RunInChild(0, run, fds[1]);
    ::close(fds[1]);
    int calls = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || ::read(fds[0], &calls, sizeof calls) != sizeof calls)
        calls = -1;
    ::close(fds[0]);
    return calls;
}

bool RunKilledAfter(int killAfter, const std::function<void()>& run)
{
    const int status = RunInChild(killAfter, run, -1);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
