#include "document/InterruptedSaves.h"

#include "platform/FileSetRecovery.h"
#include "platform/Path.h"
#include "platform/UserPrompts.h"
#include "platform/ViewsHub.h"

std::string ResolveDocumentPath(const std::string& path)
{
    // Only a link under the very name given is followed: a file whose name matches only when case
    // is ignored is another file, and a save through it would write over another deck's files.
    return FollowSymbolicLinks(path);
}

bool SettleInterruptedSaves(const std::string& file, IViewsHub* views, const std::string& lead)
{
    const std::string native = ResolveWritePath(file);
    const std::size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    const CFileSetRecovery::Report report = CFileSetRecovery::RecoverFolder(folder);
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
