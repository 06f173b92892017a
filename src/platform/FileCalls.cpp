/*
 * Holds the system implementation of the file-call service and the switch that selects it.
 * FileCalls returns an installed replacement when one is set, and otherwise the static
 * SystemCalls, whose methods map one to one onto POSIX calls and open descriptors with
 * close-on-exec. SystemFileCalls always reaches the system calls, so a replacement can pass calls
 * through.
 */
#include "platform/FileCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

class SystemCalls : public IFileCalls {
public:
    // mkostemp fills in the "XXXXXX" in place, which gives the caller the name it created.
    int CreateTemp(char* pattern) override { return ::mkostemp(pattern, O_CLOEXEC); }
    int CreateNew(const char* path) override
    {
        // O_EXCL fails when the name exists, and O_NOFOLLOW refuses a final symbolic link.
        return ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
    int Sync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int Rename(const char* from, const char* to) override { return ::rename(from, to); }
    int Link(const char* from, const char* to) override { return ::link(from, to); }
    int Remove(const char* path) override { return ::unlink(path); }
    int SyncFolder(const char* folder) override
    {
        // An empty folder stands for the current directory.
        const int fd = ::open(*folder ? folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        const int synced = ::fsync(fd);
        // errno is saved across close, so the caller sees the error from fsync rather than from
        // close.
        const int error = errno;
        ::close(fd);
        errno = error;
        return synced;
    }
};

SystemCalls g_systemCalls;
IFileCalls* g_fileCalls = nullptr;

}  // namespace

IFileCalls& FileCalls() { return g_fileCalls ? *g_fileCalls : g_systemCalls; }

void SetFileCalls(IFileCalls* calls) { g_fileCalls = calls; }

IFileCalls& SystemFileCalls() { return g_systemCalls; }
