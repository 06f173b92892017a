#include "document/FoldersForFiles.h"

#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"

#include <filesystem>
#include <system_error>

namespace {

// The folder of a path as a write of it goes (ResolveWritePath: "/" is its only separator, and a
// "\" is part of a name), without a separator at its end; "" for none.
std::string FolderOf(const std::string& resolved)
{
    const std::size_t slash = resolved.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : resolved.substr(0, slash);
}

}  // namespace

bool CFoldersForFiles::Commit(CFileTransaction& files, const std::string& savedFile, std::string& failure)
{
    CFoldersForFiles folders;
    if (!folders.Make(files, savedFile, failure))
        return false;
    if (files.Commit())
        return true;
    failure = files.FailureText();
    folders.RemoveMade();
    return false;
}

bool CFoldersForFiles::Make(const CFileTransaction& files, const std::string& savedFile, std::string& failure)
{
    const std::string base = FolderOf(ResolveWritePath(savedFile));
    if (base.empty() || !FolderExists(base))
        return true;
    for (const std::string& path : files.StagedPaths()) {
        // The missing folders from the innermost out up to the saved file's folder, then made from
        // the outermost in; none outside that folder.
        std::vector<std::string> missing;
        std::string folder = FolderOf(ResolveWritePath(path));
        for (; folder.size() > base.size() && !FolderExists(folder); folder = FolderOf(folder))
            missing.push_back(folder);
        if (folder != base && !StartsWith(folder, base == "/" ? base : base + "/"))
            missing.clear();
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            std::error_code error;
            if (!std::filesystem::create_directory(*it, error) && !FolderExists(*it)) {
                failure = *it + ": " + error.message();
                RemoveMade();
                return false;
            }
            m_made.push_back(*it);
        }
    }
    return true;
}

void CFoldersForFiles::RemoveMade()
{
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
        std::error_code error;
        std::filesystem::remove(*it, error);
    }
    m_made.clear();
}
