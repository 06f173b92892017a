#include "platform/StagedFolder.h"

#include "platform/FileCalls.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/UniqueName.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

bool EntryExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

void RemoveTree(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string SystemReason(int error) { return std::strerror(error); }

const char kStagingMark[] = "staging";
const char kOldMark[] = "old";
// What an earlier folder is renamed to inside its aside folder once the new one has taken its
// place: never the target's own name, so that a removal cut short is never put back as a whole.
const char kReplacedSuffix[] = ".replaced";

// Takes the lock by which a run marks a hidden folder of its own: -1 when another run holds it or
// the entry is no folder (a link is not followed).
int LockFolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void CloseLock(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Whether entry is ".<target>.<mark>-" and six letters or digits, as MakeTempName names a folder;
// target receives the name of the folder the run was for.
bool IsLeftoverOf(const std::string& entry, const char* mark, std::string& target)
{
    const std::string suffix = std::string(".") + mark + "-";
    if (entry.size() <= 1 + suffix.size() + kUniquePartLength || entry[0] != '.')
        return false;
    target = entry.substr(1, entry.size() - 1 - suffix.size() - kUniquePartLength);
    return target != "." && target != ".." && IsUniqueName(entry, "." + target + suffix);
}

// A hidden folder a run left, locked for as long as it is being dealt with.
struct Leftover {
    std::string path;
    bool aside = false;  // an earlier folder moved aside (else a run's temporary folder)
    int lockFd = -1;
};

// The leftovers in parent (ending in "/") by the name of their target, each one locked: the
// entries of a run that still runs, and entries that are no folders, are not among them.
std::map<std::string, std::vector<Leftover>> LockedLeftovers(const std::string& parent)
{
    std::map<std::string, std::vector<Leftover>> found;
    DIR* dir = ::opendir(parent.c_str());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        std::string target;
        Leftover leftover;
        leftover.path = parent + entry->d_name;
        leftover.aside = IsLeftoverOf(entry->d_name, kOldMark, target);
        if (!leftover.aside && !IsLeftoverOf(entry->d_name, kStagingMark, target))
            continue;
        leftover.lockFd = LockFolder(leftover.path);
        if (leftover.lockFd >= 0)
            found[target].push_back(leftover);
    }
    ::closedir(dir);
    return found;
}

// The aside folder holding the newest earlier folder of target, nullptr when none holds one.
Leftover* NewestAside(std::vector<Leftover>& leftovers, const std::string& target)
{
    Leftover* newest = nullptr;
    struct stat newestSt {};
    for (Leftover& leftover : leftovers) {
        struct stat st;
        if (!leftover.aside || !EntryExists(leftover.path + "/" + target) || ::lstat(leftover.path.c_str(), &st) != 0)
            continue;
        if (!newest || st.st_mtim.tv_sec > newestSt.st_mtim.tv_sec ||
            (st.st_mtim.tv_sec == newestSt.st_mtim.tv_sec && st.st_mtim.tv_nsec > newestSt.st_mtim.tv_nsec)) {
            newest = &leftover;
            newestSt = st;
        }
    }
    return newest;
}

}  // namespace

CStagedFolder::~CStagedFolder() { Abort(); }

bool CStagedFolder::Create(const std::string& target)
{
    Abort();
    m_strError.clear();
    std::string native = NativePath(target);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    const std::string name = PathFileName(native);
    if (name.empty() || name == "." || name == ".." || name == "/") {
        m_strError = "\"" + target + "\" names no folder of its own.";
        m_target.clear();
        return false;
    }
    // The parent may exist in another case (found ignoring it); the new folder goes inside that one.
    std::string parent = PathFolder(native);
    if (!parent.empty() && !FolderExists(ResolveExistingPath(parent))) {
        if (!MakeDirectoryPath(parent, false)) {
            m_strError = "Can't create the folder " + parent;
            return false;
        }
        m_madeParent = parent;
    }
    parent = parent.empty() ? std::string() : ResolveExistingPath(parent);
    if (!parent.empty() && parent.back() != '/')
        parent += '/';
    m_target = parent + name;
    // An earlier folder of this name in another case is the one replaced.
    const std::string existing = ResolveExistingPath(m_target);
    if (existing != m_target && PathFolder(existing) == parent && EntryExists(existing))
        m_target = existing;
    if (!MakeTempName(kStagingMark, m_path)) {
        RemoveMadeParent();
        return false;
    }
    // The new folder takes the mode of any other new folder: a series is read by whoever may
    // read the folder it lies in (a batch account running the simulator), not only by its writer.
    ::chmod(m_path.c_str(), CreationMode(0777));
    // Best effort: without the lock only a run settling leftovers at this same moment could take
    // the folder for one.
    m_lockFd = LockFolder(m_path);
    m_path += '/';
    return true;
}

bool CStagedFolder::MakeTempName(const char* mark, std::string& path)
{
    const std::string pattern = PathFolder(m_target) + "." + PathFileName(m_target) + "." + mark + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        m_strError = "Can't create a folder beside " + m_target + ": " + SystemReason(errno);
        return false;
    }
    path = buffer.data();
    return true;
}

bool CStagedFolder::Commit()
{
    if (m_path.empty()) {
        m_strError = "Nothing was staged for " + m_target + ".";
        return false;
    }
    std::string staged = m_path;
    staged.pop_back();
    std::string aside;
    int asideLock = -1;
    if (EntryExists(m_target)) {
        // The earlier folder is moved into a folder of its own beside the target: a rename never
        // lands on another entry, and removing that one folder later removes exactly it.
        if (!MakeTempName(kOldMark, aside)) {
            Abort();
            return false;
        }
        asideLock = LockFolder(aside);
        const std::string kept = aside + "/" + PathFileName(m_target);
        if (FileCalls().Rename(m_target.c_str(), kept.c_str()) != 0) {
            m_strError = "Can't move the earlier " + m_target + " aside: " + SystemReason(errno);
            ::rmdir(aside.c_str());
            CloseLock(asideLock);
            Abort();
            return false;
        }
        if (FileCalls().Rename(staged.c_str(), m_target.c_str()) != 0) {
            m_strError = "Can't rename " + staged + " to " + m_target + ": " + SystemReason(errno);
            FileCalls().Rename(kept.c_str(), m_target.c_str());
            ::rmdir(aside.c_str());
            CloseLock(asideLock);
            Abort();
            return false;
        }
    } else if (FileCalls().Rename(staged.c_str(), m_target.c_str()) != 0) {
        m_strError = "Can't rename " + staged + " to " + m_target + ": " + SystemReason(errno);
        Abort();
        return false;
    }
    m_path.clear();
    m_madeParent.clear();
    Unlock();
    FileCalls().SyncFolder(PathFolder(m_target).empty() ? "." : PathFolder(m_target).c_str());
    if (!aside.empty()) {
        const std::string kept = aside + "/" + PathFileName(m_target);
        FileCalls().Rename(kept.c_str(), (kept + kReplacedSuffix).c_str());
        RemoveTree(aside);
        CloseLock(asideLock);
    }
    return true;
}

void CStagedFolder::Abort()
{
    if (!m_path.empty())
        RemoveTree(m_path);
    m_path.clear();
    Unlock();
    RemoveMadeParent();
}

void CStagedFolder::Unlock() { CloseLock(m_lockFd); }

void CStagedFolder::RemoveMadeParent()
{
    if (!m_madeParent.empty())
        RemoveEmptyFolder(m_madeParent);
    m_madeParent.clear();
}

bool CStagedFolder::SettleLeftovers(const std::string& parentIn, std::string& errorText)
{
    errorText.clear();
    std::string parent = NativePath(parentIn);
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    parent = ResolveExistingPath(parent.empty() ? std::string(".") : parent);
    if (parent.empty() || !FolderExists(parent))
        return true;
    if (parent.back() != '/')
        parent += '/';
    for (auto& [target, leftovers] : LockedLeftovers(parent)) {
        // Killed between Commit's two renames: the new folder never arrived, the earlier one goes back.
        Leftover* keep = nullptr;
        if (!EntryExists(parent + target)) {
            if (Leftover* newest = NewestAside(leftovers, target)) {
                const std::string kept = newest->path + "/" + target;
                if (FileCalls().Rename(kept.c_str(), (parent + target).c_str()) != 0) {
                    errorText += (errorText.empty() ? "" : "\n") + std::string("The earlier ") + parent + target +
                                 ", moved aside by a run that was cut off, can't be put back: " +
                                 SystemReason(errno) + ". It is kept as " + kept + ".";
                    keep = newest;
                } else {
                    FileCalls().SyncFolder(parent.c_str());
                }
            }
        }
        for (Leftover& leftover : leftovers) {
            if (&leftover != keep)
                RemoveTree(leftover.path);
            CloseLock(leftover.lockFd);
        }
    }
    return errorText.empty();
}
