/*
 * Checks series names and settles the series folder with the user through message boxes: CheckName
 * and SettleLeftovers show their reason before returning false, and Settle returns an empty name
 * when the user cancels.
 */
#include "series/SeriesFolderChoice.h"

#include "platform/FileSystem.h"
#include "platform/StagedFolder.h"
#include "platform/UserPrompts.h"

bool CSeriesFolderChoice::CheckName(const std::string& name)
{
    if (name.empty()) {
        AfxMessageBox("You must specify a series name!", MB_OK);
        return false;
    }
    // For example "a/b", "a\b" and ".." are refused, while "a.b" and "..a" pass.
    if (name.find_first_of("/\\") == std::string::npos && name != "." && name != "..")
        return true;
    AfxMessageBox("A series name can't contain \"\\\" or \"/\" or be \".\" or \"..\"!", MB_OK);
    return false;
}

std::string CSeriesFolderChoice::Settle(const std::string& parent, const std::string& name)
{
    const std::string folder = parent + name;
    if (!FileExists(folder))
        return name;
    const int answer = AfxMessageBox("The series folder\n" + folder +
                                         "\nexists already. Replace it?\n(No: the series takes another name.)",
                                     MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO)
        return FreeName(parent, name);
    // Any answer other than Yes or No, such as Cancel, gives the empty name.
    return answer == IDYES ? name : std::string();
}

std::string CSeriesFolderChoice::FreeName(const std::string& parent, const std::string& name)
{
    // The search has no upper bound; with "run" and "run-2" taken, "run-3" is returned.
    for (int n = 2;; ++n) {
        const std::string candidate = name + "-" + std::to_string(n);
        if (!FileExists(parent + candidate))
            return candidate;
    }
}

bool CSeriesFolderChoice::SettleLeftovers(const std::string& parent)
{
    std::string error;
    if (CStagedFolder::SettleLeftovers(parent, error))
        return true;
    AfxMessageBox(error + "\n\nNo series was written.", MB_OK | MB_ICONSTOP);
    return false;
}
