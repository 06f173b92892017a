// The spreadsheet import command: the save-changes prompt, the file dialog, the reset document the
// importer fills, and the deck the 3-D editor's import is saved as.

#include "document/TessaronDoc.h"

#include "document/SetAsideDocument.h"
#include "document/WorkbookImporter.h"
#include "platform/AppServices.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "platform/ViewsHub.h"

#include <exception>
#include <new>

namespace {

const char kWorkbookFilter[] = "Excel Files(*.xlsx)|*.xlsx||";
const char kWorkbookExtension[] = "xlsx";

// The importer's run. Whatever ends it early (an exception of the reader, the conversion or the
// document) ends it as a failure with a message, never the program.
std::string ImportCaught(IWorkbookImporter& importer, CTessaronDoc& doc, const std::string& path, int& status)
{
    std::string problem;
    try {
        return importer.ImportWorkbook(doc, path, status);
    } catch (const std::bad_alloc&) {
        problem = "There is not enough memory to import the workbook.";
    } catch (const std::exception& error) {
        problem = error.what();
    } catch (...) {
        problem = "The import stopped on an unexpected error.";
    }
    status = 0;
    AfxMessageBox("Cannot import " + path + ":\n" + problem, MB_OK);
    return std::string();
}

// The number a deck holds for a length the save writes: its text read back.
double LengthAsRead(double length) { return AtoFWithinFloat(StrFormat("%f", length)); }

// Whether the lengths a deck gives its z-segments, read back and added up from 0 as an open adds
// them, place every z-segment where it is: a first z-segment that starts elsewhere is not, nor one
// whose position the sums miss by a rounding.
bool LengthsGivePositions(const std::vector<CZSegment>& segments, int count)
{
    double running = 0.0;
    for (int k = 0; k < count && k < static_cast<int>(segments.size()); ++k) {
        const CZSegmentParams& params = segments[static_cast<std::size_t>(k)].m_Params;
        if (running != params.m_dZFrom)
            return false;
        running += LengthAsRead(params.m_dZTo - params.m_dZFrom);
        if (running != params.m_dZTo)
            return false;
        if (k + 1 < count && k + 1 < static_cast<int>(segments.size()))
            running += LengthAsRead(segments[static_cast<std::size_t>(k) + 1].m_Params.m_dZFrom - params.m_dZTo);
    }
    return true;
}

}  // namespace

void CTessaronDoc::ResetForImport()
{
    OnNewDocument();
    UpdateAllViews();
    m_ZSegments.assign(static_cast<std::size_t>(kZSegmentRecords), CZSegment());
    m_ZSegClipboard.Clear();
    // A workbook has no cell for the solution method: the deck the import writes has the one a
    // new deck has, not the one of the deck open before.
    g_strIsolatedMethod = CDeckSettings().isolatedMethod;
}

void CTessaronDoc::OnFileImportExcel()
{
    if (!m_pWorkbookImporter)
        return;
    // Cancel keeps the present document as it is.
    if (!SaveModified())
        return;
    FileDialogRequest request;
    request.open = true;
    request.filter = kWorkbookFilter;
    request.defaultExt = kWorkbookExtension;
    // As the Open dialog: in the folder of the open document.
    request.initialPath = PathFolder(Trim(GetPathName()));
    if (!UserPrompts().FileDialog(request) || request.chosenPaths.size() != 1)
        return;
    const std::string path = request.chosenPaths.front();
    // The workbook is read into a fresh document; a workbook that cannot be imported (refused, a
    // file that cannot be written, anything the import throws) gives the device on screen back
    // whole, as a file that cannot be opened does. The import writes nothing unless it succeeds.
    CSetAsideDocument previous(*this);
    ResetForImport();
    std::string result;
    int status = 0;
    {
        CWaitCursor wait;
        result = ImportCaught(*m_pWorkbookImporter, *this, path, status);
    }
    // The status bar says what the import did: the text before (an export's, say) is no longer so.
    if (status == 0) {
        previous.PutBack();
        if (m_pViews)
            m_pViews->ShowStatusText("Nothing was imported from " + path);
        return;
    }
    previous.Keep();
    SetPathName(result.size() > 2 ? result : std::string(" "), true);
    // Shown as after an Open: the prompt window goes on to the next step, and the device is laid
    // out and framed whole in both views.
    if (m_pViews)
        m_pViews->StartPrompt(5);
    UpdateOpenedDevice(AppServices().Is3dMode());
    if (m_pViews) {
        m_pViews->DocumentReplaced();
        // The deck's material blocks include files the workbook has nothing for: said where the
        // user learns where the files went, as the export named the files that held statements.
        const char* const materials = AppServices().Is3dMode()
                                          ? "; a workbook carries no material statements: the deck includes material "
                                            "files of its own, written empty where there were none"
                                          : "";
        m_pViews->ShowStatusText(StrFormat("Imported %d worksheet%s of %s as %s; its files were written in %s%s",
                                           g_nZSegCount, g_nZSegCount == 1 ? "" : "s", path.c_str(), result.c_str(),
                                           PathFolder(result).c_str(), materials));
    }
}

bool CTessaronDoc::SaveImportedDeck(const std::string& solPath, const std::vector<std::string>& layerPaths,
                                    CFileTransaction& files, const CImportedLayerTexts* imported)
{
    if (static_cast<int>(layerPaths.size()) != g_nZSegCount)
        return false;
    // The z-segments keep the files the import wrote: each is named after its file.
    BuildSegInfoList();
    m_SegInfoList.m_nNaming = 1;
    m_SegInfoList.SetNameFromPath(solPath);
    for (int i = 0; i < m_SegInfoList.GetCount(); ++i) {
        m_ZSegments[static_cast<std::size_t>(i)].m_strLayerFile = layerPaths[static_cast<std::size_t>(i)];
        m_SegInfoList.GetAt(i)->m_strName = GetPathTitle(layerPaths[static_cast<std::size_t>(i)]);
        m_SegInfoList.GetAt(i)->m_nNamed = 1;
    }
    // The deck the import writes is the device's first save: its mesh counts get the floor every
    // save gives them, so that the next save of the deck writes the same files. The import asks
    // nothing; a later save asks about a count that is still unset.
    RaiseMeshCountsAsSaved();
    // Lengths place the first z-segment at 0, and their sums may miss a position by a rounding:
    // z-segments that the lengths do not place where the cells put them are written by their
    // positions, so that the deck holds where every z-segment lies.
    if (!LengthsGivePositions(m_ZSegments, g_nZSegCount))
        g_nZStructureLengthForm = 0;
    // What the merges would remember for the next save of each z-segment is as large as the
    // device and costs the merges their time: the import leaves the document as an open of its
    // deck does, without it.
    struct ImportedTextsInUse {
        const CImportedLayerTexts*& texts;
        ~ImportedTextsInUse() { texts = nullptr; }
    } inUse{m_pImportedTexts = imported};
    return SaveSolDocument(solPath, files, false);
}
