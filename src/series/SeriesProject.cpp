/*
 * Run clears the last run's results and checks the root file, the name and the values. It then
 * settles what killed runs left in "projects/", and WriteTree builds every value folder inside a
 * CStagedFolder and commits it. Each value folder gets the root folder's plain files through
 * CopyRootFiles, then whatever the PointWriter writes. Only after a full success are the series
 * name, series folder and value-folder list set and the marker written. Folder names come from
 * FormatSeriesFolderName, with a longer form when an earlier value already took the name.
 */
#include "series/SeriesProject.h"

#include "platform/FileIO.h"
#include "platform/FileSetRecord.h"
#include "platform/FileSystem.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StagedFolder.h"
#include "platform/UserPrompts.h"
#include "series/SeriesFolderChoice.h"
#include "series/SeriesInfoFile.h"
#include "series/SeriesValueList.h"

#include <cmath>
#include <set>

namespace {

const char kSetRootFile[] = "Please set Root file!";
const char kProjects[] = "projects/";

// A name the series folder already holds for another value: the full precision tells them apart.
std::string DistinctFolderName(double value, std::set<std::string>& used)
{
    // When an earlier value took the 15-digit name, the 17-digit form is used, which tells apart
    // any two different doubles. The name is recorded in used either way.
    std::string name = CSeriesProject::FormatSeriesFolderName(value);
    if (!used.insert(name).second) {
        name = StrFormat("%.17g", value);
        used.insert(name);
    }
    return name;
}

}  // namespace

std::string CSeriesProject::GetRootDir() const
{
    // The warning appears on every call made without a root file.
    if (m_strRootPath.empty()) {
        AfxMessageBox(kSetRootFile, MB_OK | MB_ICONWARNING);
        return std::string();
    }
    return PathFolder(m_strRootPath);
}

std::string CSeriesProject::GetRootTitle() const
{
    if (m_strRootPath.empty()) {
        AfxMessageBox(kSetRootFile, MB_OK | MB_ICONWARNING);
        return std::string();
    }
    const std::string name = PathFileName(m_strRootPath);
    // The title runs up to the first dot: "dev.sim.layer" gives "dev".
    return name.substr(0, name.find('.'));
}

std::string CSeriesProject::GetFolderName(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_Folders.size()))
        return std::string();
    return m_Folders[static_cast<std::size_t>(i)];
}

bool CSeriesProject::BuildValues(double initial, double final, double step, std::vector<double>& values)
{
    values.clear();
    // Written as a negation so that a NaN step, which fails every comparison, is refused too.
    if (!(step >= 1e-9)) {
        AfxMessageBox("Step is too small!", MB_OK | MB_ICONWARNING);
        return false;
    }
    std::size_t count = 0;
    switch (CSeriesValueList::Count(initial, final, step, count)) {
    case CSeriesValueList::stepTooSmall:
        AfxMessageBox("Step is too small!", MB_OK | MB_ICONWARNING);
        return false;
    case CSeriesValueList::emptyRange:
        AfxMessageBox("Loop is less than zero!", MB_OK | MB_ICONWARNING);
        return false;
    case CSeriesValueList::tooMany:
        AfxMessageBox(StrFormat("Too many series points: at most %zu can be created!", CSeriesValueList::kMaxValues),
                      MB_OK | MB_ICONWARNING);
        return false;
    case CSeriesValueList::built: break;
    }
    // Above kAskAbove values the user must confirm. A cancel returns with values empty, because
    // values was cleared on entry.
    if (count > CSeriesValueList::kAskAbove &&
        AfxMessageBox(StrFormat("%zu series points to be created, continue?  cancel?", count),
                      MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return false;
    CSeriesValueList::Build(initial, final, step, values);
    return true;
}

std::string CSeriesProject::FormatSeriesFolderName(double value)
{
    // Whole values within int range print as integers: 3.0 gives "3" and -2.0 gives "-2". Values
    // such as 2.5 or 3e10 take "%.15g" and give "2.5" and "30000000000".
    if (value == std::trunc(value) && std::fabs(value) < 2147483648.0)
        return StrFormat("%d", static_cast<int>(value));
    return StrFormat("%.15g", value);
}

bool CSeriesProject::Run(const std::string& seriesName, double initial, double final, double step,
                         const PointWriter& writePoint)
{
    // Cleared first, so a refused run reports no folders, values or name of the run before it.
    m_Folders.clear();
    m_Values.clear();
    m_strSeriesFolder.clear();
    m_strSeriesName.clear();
    // Without a root file the folders would land wherever the process happens to stand.
    if (m_strRootPath.empty()) {
        AfxMessageBox("Please save your device first!", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!CSeriesFolderChoice::CheckName(seriesName))
        return false;
    if (!BuildValues(initial, final, step, m_Values)) {
        CreateInfoFile();
        return false;
    }
    const std::string projects = GetRootDir() + kProjects;
    if (!CSeriesFolderChoice::SettleLeftovers(projects)) {
        m_Values.clear();
        return false;
    }
    // An empty name stops the run before anything is written.
    const std::string name = CSeriesFolderChoice::Settle(projects, seriesName);
    if (name.empty()) {
        m_Values.clear();
        return false;
    }
    std::vector<std::string> names;
    if (!WriteTree(projects, name, writePoint, names)) {
        m_Values.clear();
        return false;
    }
    m_strSeriesName = name;
    m_strSeriesFolder = projects + name + "/";
    // Kept as full paths with a trailing separator, in the order of m_Values.
    for (const std::string& folder : names)
        m_Folders.push_back(m_strSeriesFolder + folder + "/");
    CreateInfoFile();
    return true;
}

bool CSeriesProject::WriteTree(const std::string& projects, const std::string& name, const PointWriter& writePoint,
                               std::vector<std::string>& names) const
{
    // error holds the first failure. The loop stops as soon as it is set, and Commit runs only
    // when every value folder is complete; any failure ends in Abort, which drops all staged work.
    std::string error;
    CStagedFolder staged;
    if (!staged.Create(projects + name))
        error = staged.ErrorText();
    std::set<std::string> used;
    for (std::size_t i = 0; error.empty() && i < m_Values.size(); ++i) {
        // Pushed before the folder is made, so a failure message can name it.
        names.push_back(DistinctFolderName(m_Values[i], used));
        const std::string folder = staged.Path() + names.back() + "/";
        std::string file, reason;
        if (!MakeDirectoryPath(folder, false))
            error = "value folder " + names.back() + " can't be created";
        else if (!CopyRootFiles(folder, file, reason) ||
                 (writePoint && !writePoint(static_cast<int>(i), folder, file, reason)))
            error = "value folder " + names.back() + ", file " + file + ": " + reason;
    }
    if (error.empty() && !staged.Commit())
        error = staged.ErrorText();
    if (error.empty())
        return true;
    staged.Abort();
    AfxMessageBox("The series " + name + " was not written:\n" + error +
                      "\n\nNothing of it was kept; an earlier series of this name is unchanged.",
                  MB_OK | MB_ICONSTOP);
    return false;
}

bool CSeriesProject::CopyRootFiles(const std::string& target, std::string& file, std::string& reason) const
{
    // An empty target copies nothing and counts as success.
    if (target.empty())
        return true;
    const std::string root = GetRootDir();
    std::vector<std::string> names;
    // The listing holds plain files only: "." and ".." and every sub-folder are not among them.
    ListFolderFiles(root, "", names, false);
    for (const std::string& name : names) {
        // A pipe, a socket, a file nobody may read or the hidden file of a save cut off is no file of
        // the device.
        if (name == SeriesInfoFile::kFileName || CFileSetRecord::IsSaveName(name) || FileExists(target + name) ||
            !ReadableFileExists(root + name))
            continue;
        file = name;
        // The series reads none of them: the structure files it changes are written by the point's
        // save, which reads what it needs with their limit. The others (a simulator's output of any
        // size among them) are copied as they are, piece by piece.
        std::string why;
        // notRead adds the source path to the reason; notWritten passes the copy's own reason
        // unchanged.
        switch (CopyFileStreamed(root + name, target + name, why)) {
        case StreamedCopy::copied: continue;
        case StreamedCopy::notRead: reason = "can't read " + root + name + (why.empty() ? "" : ": " + why); return false;
        case StreamedCopy::notWritten: reason = why; return false;
        }
    }
    return true;
}

void CSeriesProject::SettleLeftovers() const
{
    if (m_strRootPath.empty())
        return;
    std::string unsettled;
    // The report of what could not be settled is not used here.
    CStagedFolder::SettleLeftovers(GetRootDir() + kProjects, unsettled);
}

void CSeriesProject::CreateInfoFile() const
{
    const std::string root = GetRootDir();
    if (!root.empty() || !m_strRootPath.empty())
        WriteFileAtomic(SeriesInfoFile::PathIn(root), std::string());
}
