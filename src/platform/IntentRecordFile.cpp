/*
 * Keeps one intent record on disk. Create makes it under a unique name in the given folder and
 * tries an exclusive, non-blocking lock on a second handle. Write sends the text, syncs it and
 * closes the write handle, while the lock handle stays open. Remove deletes the file and only then
 * closes the lock handle. The destructor closes any handles still open but leaves the file in
 * place.
 */
#include "platform/IntentRecordFile.h"

#include "platform/FileCalls.h"
#include "platform/FileSetRecord.h"
#include "platform/UniqueName.h"

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

CIntentRecordFile::~CIntentRecordFile() { CloseHandles(); }

void CIntentRecordFile::CloseHandles()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

bool CIntentRecordFile::Create(const std::string& folder, const std::string& firstName, std::string& reason)
{
    std::string pattern = folder + CFileSetRecord::NamePrefix(firstName) + "XXXXXX";
    // CreateTemp fills in the pattern's trailing "XXXXXX" in place, so it needs a writable,
    // NUL-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    m_fd = FileCalls().CreateTemp(name.data());
    if (m_fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    m_path = name.data();
    // The lock lives on a handle of its own: closing the written record is a step of the save,
    // and a settling of the folder leaves the record of a save that still runs alone until it ends.
    m_lockFd = ::dup(m_fd);
    if (m_lockFd >= 0)
        ::flock(m_lockFd, LOCK_EX | LOCK_NB);
    return true;
}

// Returns the characters CreateTemp put in place of the pattern's "XXXXXX".
std::string CIntentRecordFile::UniquePart() const { return m_path.substr(m_path.size() - kUniquePartLength); }

bool CIntentRecordFile::Write(const std::string& text, std::string& reason)
{
    // Clearing m_fd first means only the Close below ever closes this handle, whatever the
    // outcome, so Remove and the destructor never close it again.
    const int fd = m_fd;
    m_fd = -1;
    const char* p = text.data();
    std::size_t left = text.size();
    bool written = true;
    while (written && left > 0) {
        const ssize_t n = FileCalls().Write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns zero is reported as EIO, so the loop cannot spin without progress.
        if (n <= 0) {
            reason = std::strerror(n < 0 ? errno : EIO);
            written = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (written && FileCalls().Sync(fd) != 0) {
        reason = std::strerror(errno);
        written = false;
    }
    // A Close error is reported only when nothing failed earlier, which keeps the first reason.
    if (FileCalls().Close(fd) != 0 && written) {
        reason = std::strerror(errno);
        written = false;
    }
    return written;
}

bool CIntentRecordFile::Remove()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // A record never made, or already removed, counts as removed. The file goes before its lock
    // handle closes, so it is not left unlocked while still on the disk.
    const bool removed = m_path.empty() || FileCalls().Remove(m_path.c_str()) == 0;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
    m_path.clear();
    return removed;
}
