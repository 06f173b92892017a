#include "document/InterruptedSaves.h"

#include "document/DeckNamedFiles.h"
#include "platform/FileSetRecovery.h"
#include "platform/Path.h"
#include "platform/UserPrompts.h"
#include "platform/ViewsHub.h"

#include <set>

std::string ResolveDocumentPath(const std::string& path)
{
    // Only a link under the very name given is followed: a file whose name matches only when case
    // is ignored is another file, and a save through it would write over another deck's files.
    return FollowSymbolicLinks(path);
}

namespace {

std::string FolderOfNative(const std::string& native)
{
    const std::size_t slash = native.rfind('/');
    return slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
}

// The folders below `folder` that the files the document at `file` names lie in (its included
// files' "inc/sub/"): a save cut off before its commit record leaves its hidden files there as well.
std::set<std::string> NamedSubfolders(const std::string& file, const std::string& folder)
{
    std::set<std::string> subfolders;
    for (const std::string& named : CDeckNamedFiles::Of(file)) {
        const std::string below = FolderOfNative(ResolveWritePath(named));
        if (below.size() > folder.size() && below.compare(0, folder.size(), folder) == 0)
            subfolders.insert(below);
    }
    return subfolders;
}

}  // namespace

bool SettleInterruptedSaves(const std::string& file, IViewsHub* views, const std::string& lead)
{
    const std::string folder = FolderOfNative(ResolveWritePath(file));
    CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(folder);
    // A record beside the document names the hidden files its save left below it too; a save of
    // files in the folders below alone (an included file written on its own) keeps its record
    // there: once the folder is settled, the document's files are what its last save left, and
    // name those folders. Without a trace beside the document there is none below it, and its
    // files need not be read.
    if (!report.Refused() && !folder.empty() && (report.sweptLeftovers > 0 || report.DidSomething()))
        for (const std::string& subfolder : NamedSubfolders(file, folder)) {
            report.Add(CFileSetRecovery::RecoverFolder(subfolder));
            if (report.Refused())
                break;
        }
    if (report.DidSomething() && views)
        views->ShowStatusText(report.StatusText());
    // A record that is not what a save writes is left alone and said once, with the refusal when
    // there is one.
    if (!report.Refused()) {
        if (report.Ignored())
            AfxMessageBox(report.IgnoredText(), MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    std::string text = lead + "\n" + report.RefusalText();
    if (report.Ignored())
        text += "\n" + report.IgnoredText();
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
