#pragma once
// File calls for the series tests, installed for their lifetime: a disk that fills up while a
// chosen file is being written, and a rename of a chosen folder that fails. Everything else goes
// to the system's calls.
//
//     SeriesFileFaults faults;
//     faults.FillDiskAt("Sweep.layer", 3);   // the third write of a Sweep.layer finds the disk full
//     faults.FailRenamesOf(".Run.staging-"); // the finished series can't be put in place

#include "platform/FileCalls.h"

#include <cerrno>
#include <string>

class SeriesFileFaults : public IFileCalls {
public:
    SeriesFileFaults() { SetFileCalls(this); }
    ~SeriesFileFaults() override { SetFileCalls(nullptr); }

    // The disk is full from the moment the n-th file named `name` is written: that write and every
    // later one fail with ENOSPC, as they do on a full disk.
    void FillDiskAt(const std::string& name, int n)
    {
        m_fillName = name;
        m_fillAt = n;
    }
    // Every rename of an entry whose name begins with `prefix` fails (EIO).
    void FailRenamesOf(const std::string& prefix) { m_renamePrefix = prefix; }

    bool DiskFull() const { return m_full; }

    int CreateTemp(char* pattern) override { return WatchFill(SystemFileCalls().CreateTemp(pattern), pattern); }
    int CreateNew(const char* path) override { return WatchFill(SystemFileCalls().CreateNew(path), path); }
    ssize_t Write(int fd, const void* data, std::size_t size) override
    {
        if (fd == m_fillFd)
            m_full = true;
        if (m_full) {
            errno = ENOSPC;
            return -1;
        }
        return SystemFileCalls().Write(fd, data, size);
    }
    int Sync(int fd) override { return SystemFileCalls().Sync(fd); }
    int Close(int fd) override
    {
        if (fd == m_fillFd)
            m_fillFd = -1;
        return SystemFileCalls().Close(fd);
    }
    int Rename(const char* from, const char* to) override
    {
        if (!m_renamePrefix.empty() && NameOf(from).rfind(m_renamePrefix, 0) == 0) {
            errno = EIO;
            return -1;
        }
        return SystemFileCalls().Rename(from, to);
    }
    int Link(const char* from, const char* to) override { return SystemFileCalls().Link(from, to); }
    int Remove(const char* path) override { return SystemFileCalls().Remove(path); }
    int SyncFolder(const char* folder) override { return SystemFileCalls().SyncFolder(folder); }

private:
    // A safe write's temporary file is ".<name>.saving-XXXXXX" beside its target.
    int WatchFill(int fd, const std::string& path)
    {
        if (fd >= 0 && !m_fillName.empty() && NameOf(path).rfind("." + m_fillName + ".saving-", 0) == 0 &&
            ++m_seen == m_fillAt)
            m_fillFd = fd;
        return fd;
    }
    static std::string NameOf(const std::string& path)
    {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    std::string m_fillName;
    int m_fillAt = 0;
    int m_seen = 0;
    int m_fillFd = -1;
    bool m_full = false;
    std::string m_renamePrefix;
};
