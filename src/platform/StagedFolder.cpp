#include "platform/StagedFolder.h"

#include "platform/FileCalls.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    if (!MakeTempName("staging", m_path)) {
        RemoveMadeParent();
        return false;
    }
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
    if (EntryExists(m_target)) {
        // The earlier folder is moved into a folder of its own beside the target: a rename never
        // lands on another entry, and removing that one folder later removes exactly it.
        if (!MakeTempName("old", aside)) {
            Abort();
            return false;
        }
        const std::string kept = aside + "/" + PathFileName(m_target);
        if (FileCalls().Rename(m_target.c_str(), kept.c_str()) != 0) {
            m_strError = "Can't move the earlier " + m_target + " aside: " + SystemReason(errno);
            ::rmdir(aside.c_str());
            Abort();
            return false;
        }
        if (FileCalls().Rename(staged.c_str(), m_target.c_str()) != 0) {
            m_strError = "Can't rename " + staged + " to " + m_target + ": " + SystemReason(errno);
            FileCalls().Rename(kept.c_str(), m_target.c_str());
            ::rmdir(aside.c_str());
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
    FileCalls().SyncFolder(PathFolder(m_target).empty() ? "." : PathFolder(m_target).c_str());
    if (!aside.empty())
        RemoveTree(aside);
    return true;
}

void CStagedFolder::Abort()
{
    if (!m_path.empty())
        RemoveTree(m_path);
    m_path.clear();
    RemoveMadeParent();
}

void CStagedFolder::RemoveMadeParent()
{
    if (!m_madeParent.empty())
        RemoveEmptyFolder(m_madeParent);
    m_madeParent.clear();
}
