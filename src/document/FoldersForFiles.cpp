#include "document/FoldersForFiles.h"

#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/Path.h"

#include <filesystem>
#include <system_error>

namespace {

// The folder without its last separator, so that its own folder can be taken in turn.
std::string WithoutLastSeparator(std::string folder)
{
    while (folder.size() > 1 && IsPathSeparator(folder.back()))
        folder.pop_back();
    return folder;
}

}  // namespace

bool CFoldersForFiles::Commit(CFileTransaction& files, std::string& failure)
{
    CFoldersForFiles folders;
    if (!folders.Make(files, failure))
        return false;
    if (files.Commit())
        return true;
    failure = files.FailureText();
    folders.RemoveMade();
    return false;
}

bool CFoldersForFiles::Make(const CFileTransaction& files, std::string& failure)
{
    for (const std::string& path : files.StagedPaths()) {
        // The missing folders from the innermost out, then made from the outermost in.
        std::vector<std::string> missing;
        for (std::string folder = WithoutLastSeparator(PathFolder(ResolveWritePath(path)));
             !folder.empty() && !FolderExists(folder); folder = WithoutLastSeparator(PathFolder(folder)))
            missing.push_back(folder);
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
