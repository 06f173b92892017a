/*
 * Carries out folder and file queries and changes through POSIX calls. Each query of an existing
 * path resolves it with ResolveExistingPath before stat, unlink or rmdir, while IdentifyFile and
 * IsSameWriteTarget resolve with ResolveWritePath. Both listings come from one pass that reads a
 * folder, stats each entry and keeps the names of one kind, sorted. MakeDirectoryPath creates
 * folders outermost first, so the parent of each mkdir already exists.
 */
#include "platform/FileSystem.h"

#include "platform/FileIO.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool StatPath(const std::string& path, struct stat& st)
{
    // An empty path is false without a system call.
    return !path.empty() && ::stat(ResolveExistingPath(path).c_str(), &st) == 0;
}

bool CreateFolderIfMissing(const std::string& path)
{
    if (path.empty() || FolderExists(path))
        return true;
    // The folders above may exist in another case (they were found ignoring it): create the new
    // folder inside those.
    std::string native = NativePath(path);
    std::string parent = PathFolder(native);
    if (!parent.empty()) {
        parent = ResolveExistingPath(parent);
        if (parent.back() != '/')
            parent += '/';
    }
    // The mode 0777 is trimmed by the umask (see CreationMode). The mkdir fails when the parent is
    // missing, which is why MakeDirectoryPath works outermost first.
    return ::mkdir((parent + PathFileName(native)).c_str(), 0777) == 0;
}

// Appends the separator the folder text already uses ("/" unless it only has "\").
std::string WithSeparator(const std::string& folder)
{
    if (folder.empty() || IsPathSeparator(folder.back()))
        return folder;
    // For example, "C:\data" becomes "C:\data\", while "a\b/c" becomes "a\b/c/".
    bool backslashOnly = folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos;
    return folder + (backslashOnly ? '\\' : '/');
}

enum class EntryKind { file, folder };

std::vector<std::string> FolderEntries(const std::string& folder, EntryKind kind)
{
    std::vector<std::string> names;
    // An empty folder text reads the current folder ".".
    std::string native = folder.empty() ? std::string(".") : ResolveExistingPath(folder);
    DIR* dir = ::opendir(native.c_str());
    if (!dir)
        return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        // stat follows links, so a link to a folder is listed as a folder. An entry whose stat
        // fails, such as a dangling link, is in neither list.
        if (::stat((native + "/" + name).c_str(), &st) != 0)
            continue;
        bool isFolder = S_ISDIR(st.st_mode);
        if ((kind == EntryKind::folder) == isFolder)
            names.push_back(name);
    }
    ::closedir(dir);
    // Sorting gives a stable order, whatever order readdir returns.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool IsSameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(NativePath(a), NativePath(b), error);
    // An error, such as a path that does not exist, makes the result false.
    return same && !error;
}

bool IdentifyFile(const std::string& path, FileIdentity& identity)
{
    struct stat st;
    if (path.empty() || ::stat(ResolveWritePath(path).c_str(), &st) != 0)
        return false;
    identity.device = static_cast<unsigned long long>(st.st_dev);
    identity.inode = static_cast<unsigned long long>(st.st_ino);
    return true;
}

bool IsSameWriteTarget(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    FileIdentity first, second;
    const bool firstExists = IdentifyFile(a, first);
    const bool secondExists = IdentifyFile(b, second);
    // When only one of the two exists, the result is false. When neither exists, their resolved
    // write names are compared, so "x/new.txt" matches "x/./new.txt" only if ResolveWritePath
    // spells them alike.
    if (firstExists || secondExists)
        return firstExists && secondExists && first == second;
    return ResolveWritePath(a) == ResolveWritePath(b);
}

std::string PathFromFolder(const std::string& folder, const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The file's folder is taken as the system knows it (a ".." from the other folder goes up the
    // real folders), but the file's own name is kept: a file that is a symbolic link is named by
    // the link the user made, not by where it leads now (another folder, /proc/<pid>/...).
    const fs::path given(NativePath(file));
    const fs::path name = given.filename();
    // An empty name, "." or ".." is not a plain name, so the whole path is canonicalised instead.
    const bool plainName = !name.empty() && name != "." && name != "..";
    const fs::path folderOfFile = given.has_parent_path() ? given.parent_path() : fs::path(".");
    const fs::path target =
        plainName ? fs::weakly_canonical(folderOfFile, error) / name : fs::weakly_canonical(given, error);
    if (error)
        return "";
    const fs::path base = fs::weakly_canonical(fs::path(folder.empty() ? "." : NativePath(folder)), error);
    if (error)
        return "";
    const std::string path = target.lexically_relative(base).generic_string();
    // A path such as "my deck.sol" or "a&b" is refused, since an include statement would cut it at
    // the blank or "&".
    if (path.empty() || path.find_first_of(" \t\r\n&") != std::string::npos)
        return "";
    return path;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return StatPath(path, st);
}

bool FolderExists(const std::string& path)
{
    struct stat st;
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool ReadableFileExists(const std::string& path)
{
    struct stat st;
    return StatPath(path, st) && S_ISREG(st.st_mode) && ::access(ResolveExistingPath(path).c_str(), R_OK) == 0;
}

bool MakeDirectoryPath(const std::string& path, bool endsWithFileName)
{
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The condition i > 0 skips the leading "/" of an absolute path. Each step's result is
        // ignored; only the final check decides.
        if (IsPathSeparator(path[i]) && i > 0)
            CreateFolderIfMissing(path.substr(0, i));
    }
    if (endsWithFileName) {
        std::size_t sep = FindLastSeparator(path);
        // For "/a.txt" the separator is at 0, so the root "/" is checked. A bare name checks the
        // name itself.
        return FileExists(sep == std::string::npos ? path : path.substr(0, sep == 0 ? 1 : sep));
    }
    CreateFolderIfMissing(path);
    return FolderExists(path);
}

bool ListFolderFiles(const std::string& folder, const std::string& extension, std::vector<std::string>& list,
                     bool fullPaths)
{
    std::string prefix = WithSeparator(folder);
    bool all = extension.empty() || extension == "*";
    // For example, "sol" gives "*.sol", which also matches "Deck.SOL" through FNM_CASEFOLD.
    std::string pattern = "*." + extension;
    for (const std::string& name : FolderEntries(folder, EntryKind::file)) {
        if (!all && ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        list.push_back(fullPaths ? prefix + name : name);
    }
    // Entries already in the list before the call also make this true.
    return !list.empty();
}

bool ListSubfolders(const std::string& folder, std::vector<std::string>& list)
{
    for (const std::string& name : FolderEntries(folder, EntryKind::folder))
        list.push_back(name);
    return !list.empty();
}

bool CopyFileBytes(const std::string& from, const std::string& to, std::size_t maxBytes, bool failIfExists)
{
    if (failIfExists && FileExists(to))
        return false;
    std::string bytes;
    // The whole file is held in memory, and a file above maxBytes is not read.
    return ReadFileBytes(from, maxBytes, bytes) && WriteFileAtomic(to, bytes);
}

unsigned CreationMode(unsigned requested)
{
    // The mask can only be read by setting it: it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // For example, a request of 0666 under a mask of 022 gives 0644.
    return requested & ~static_cast<unsigned>(mask);
}

bool DeleteFilePath(const std::string& path)
{
    return !path.empty() && ::unlink(ResolveExistingPath(path).c_str()) == 0;
}

bool RemoveEmptyFolder(const std::string& path)
{
    return !path.empty() && ::rmdir(ResolveExistingPath(path).c_str()) == 0;
}

bool FileModificationTime(const std::string& path, long long& seconds)
{
    struct stat st;
    if (!StatPath(path, st))
        return false;
    // Only whole seconds are kept; any fraction is dropped.
    seconds = static_cast<long long>(st.st_mtime);
    return true;
}
