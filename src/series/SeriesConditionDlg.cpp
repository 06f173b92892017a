/*
 * Carries out the condition dialog's buttons on the series items it holds: Edit and Delete act on
 * the list's table, the settings go to and come from an archive, and generation hands the table
 * and the device files to a CSeriesGenerator. Generation keeps a fixed order: the name is checked
 * and the leftovers of cut-off runs are settled, then the generator prepares, then the point
 * folders are written through a staged folder (only when the table has points), and the marker
 * file comes last. Each refusal shows its message and returns false, which keeps the dialog open.
 */
#include "series/SeriesConditionDlg.h"

#include "platform/AppServices.h"
#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "platform/Path.h"
#include "platform/StagedFolder.h"
#include "series/SeriesFolderChoice.h"
#include "series/SeriesGenerator.h"
#include "series/SeriesInfoFile.h"

namespace {

// The text written into the marker file that OnGenerate leaves in the source folder once a series
// is generated.
constexpr const char* kMarkerText = "Delected";

}  // namespace

CSeriesConditionDlg::CSeriesConditionDlg(std::string folder) : m_strSourceFolder(std::move(folder)) {}

void CSeriesConditionDlg::AddDeviceFiles(const std::vector<std::string>& files)
{
    // A set, so a file reported twice is held once; the generator later receives the files in the
    // set's sorted order.
    m_DeviceFiles.insert(files.begin(), files.end());
}

int CSeriesConditionDlg::RowToEdit(const std::vector<int>& selectedRows) const
{
    // The count is checked before emptiness, and -1 tells the caller to open no edit dialog.
    if (selectedRows.size() > 1) {
        AfxMessageBox("You can only edit one row!", MB_OK);
        return -1;
    }
    if (selectedRows.empty()) {
        AfxMessageBox("Select one row!", MB_OK);
        return -1;
    }
    return selectedRows.front();
}

void CSeriesConditionDlg::ApplyEdit(int row, double initial, double final, int groupId, int stepNumber)
{
    CSeriesItem& item = m_List.Table().Item(row);
    item.m_dInitial = initial;
    item.m_dFinal = final;
    item.m_nGroupId = groupId;
    // The step number is stored against groupId, not against the row, so it is set for the group
    // as a whole.
    m_List.Table().SetGroupStep(groupId, stepNumber);
}

void CSeriesConditionDlg::OnDelete(const std::vector<int>& selectedRows)
{
    if (!selectedRows.empty())
        m_List.Table().RemoveItems(selectedRows);
}

bool CSeriesConditionDlg::OnSaveSetting()
{
    FileDialogRequest request;
    request.open = false;
    request.defaultExt = "sif";
    request.filter = "Series info file(*.sif)|*.sif||";
    // Cancelling, or confirming with no path, returns false without a message; only the first
    // chosen path is used.
    if (!UserPrompts().FileDialog(request) || request.chosenPaths.empty())
        return false;
    return SaveSetting(WithDefaultExtension(request.chosenPaths.front(), "sif"));
}

bool CSeriesConditionDlg::SaveSetting(const std::string& path)
{
    CArchive archive;
    if (!archive.OpenStore(path)) {
        AfxMessageBox("Can't create file!", MB_OK);
        return false;
    }
    m_List.Store(archive);
    // Closing is checked as well as opening; a failure at either step shows the same message.
    if (!archive.Close()) {
        AfxMessageBox("Can't create file!", MB_OK);
        return false;
    }
    return true;
}

bool CSeriesConditionDlg::LoadSetting(const std::string& path)
{
    CArchive archive;
    // Reading is capped at CSeriesListCtrl::kMaxFileBytes, and the archive's reason, when it gives
    // one, goes on a second line of the message.
    if (!archive.OpenLoad(path, CSeriesListCtrl::kMaxFileBytes)) {
        const std::string& refusal = archive.GetErrorText();
        AfxMessageBox("Can't open file " + path + (refusal.empty() ? "" : "\n" + refusal), MB_OK);
        return false;
    }
    std::string error;
    std::vector<std::string> warnings;
    if (!m_List.Load(archive, error, warnings)) {
        AfxMessageBox(error, MB_OK);
        return false;
    }
    // Warnings do not stop the load: the items are already taken, and the warnings are shown one
    // per line in a single message.
    if (!warnings.empty()) {
        std::string text;
        for (const std::string& warning : warnings)
            text += warning + "\n";
        AfxMessageBox(text, MB_OK);
    }
    return true;
}

bool CSeriesConditionDlg::OnGenerate()
{
    CWaitCursor wait;
    // The name is trimmed before it is checked and used, so " run " names the folder "run".
    const std::string name = Trim(m_strSeriesName);
    // Leftovers are settled before FileExists looks at the series folder, so a series that a
    // cut-off run had moved aside is back in place and is asked about like any other existing
    // folder.
    if (!CSeriesFolderChoice::CheckName(name) ||
        !CSeriesFolderChoice::SettleLeftovers(CSeriesGenerator::ProjectsFolder(m_strSourceFolder)))
        return false;
    CSeriesGenerator generator(m_List.Table(), m_strSourceFolder);
    for (const std::string& file : m_DeviceFiles)
        generator.AddDeviceFile(file);
    if (!generator.Prepare()) {
        AfxMessageBox(generator.GetError(), MB_OK | MB_ICONSTOP);
        return false;
    }
    const std::string out = CSeriesGenerator::SeriesFolder(m_strSourceFolder, name);
    // With no points, no folder is asked about or written, but the marker is still written and
    // true returned.
    if (m_List.Table().CountPoints() > 0) {
        const bool replacing = FileExists(out);
        // Points of two generations in one folder would mix two series.
        if (replacing && AfxMessageBox("The series folder\n" + out +
                                           "\nexists already. Replace it? Its files are replaced once the new series "
                                           "is complete.\n\nChoose No to give the series another name.",
                                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        // replacing only chooses the wording of the failure message.
        if (!WritePoints(generator, out, replacing))
            return false;
    }
    const std::string marker = SeriesInfoFile::PathIn(m_strSourceFolder);
    // A marker that cannot be written only warns: the points are already in place, so the
    // generation still counts as done and true is returned.
    if (!WriteFileAtomic(marker, kMarkerText))
        AfxMessageBox("The series was generated, but its marker file could not be written:\n" + marker,
                      MB_OK | MB_ICONWARNING);
    return true;
}

bool CSeriesConditionDlg::WritePoints(CSeriesGenerator& generator, const std::string& out, bool replacing)
{
    // The points are written beside the series folder and take its place only once every file of
    // every point is there: a full disk part-way leaves the earlier series as it was.
    std::string error;
    CStagedFolder staged;
    // The chain stops at the first failing step, and error then holds that step's text, so a
    // failed commit is handled like a failed write.
    if (!staged.Create(out))
        error = staged.ErrorText();
    else if (!generator.Write(staged.Path(), m_Progress))
        error = generator.GetError();
    else if (!staged.Commit())
        error = staged.ErrorText();
    if (error.empty())
        return true;
    // Abort is called whichever step failed, before the message is shown.
    staged.Abort();
    AfxMessageBox("The series was not generated:\n" + error + "\n\nNothing of it was kept" +
                      (replacing ? "; the earlier series of this name is unchanged." : "."),
                  MB_OK | MB_ICONSTOP);
    return false;
}
