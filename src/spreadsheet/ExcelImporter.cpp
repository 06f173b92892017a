#include "spreadsheet/ExcelImporter.h"

#include "document/TessaronDoc.h"
#include "model/ColumnRec.h"
#include "model/SegInfoList.h"
#include "model/ZSegment.h"
#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "spreadsheet/ImportFrame.h"
#include "spreadsheet/ImportWorkbook.h"
#include "spreadsheet/SheetLayout.h"
#include "textfiles/DeckFileName.h"
#include "textfiles/IncludeCopyPlan.h"
#include "textfiles/LayerFileUpdater.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace {

const char kHeaderOutOfFrame[] = "is not where the layout puts it";
const char kNotTheHeaderLabel[] = "is not the label %s that the layout puts here, so nothing is imported";

// The stem of the files the import writes: the workbook's path without the extension of its file
// name ("dev" for "dev.xlsx"); a dot in a folder name is no extension.
std::string OutputStem(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return path;
    return path.substr(0, dot);
}

const char kMeshReadAs[] = ", the mesh the deck is saved with (a count below 3 for a layer row or 2 for a "
                           "column is raised to it)";

// The file of worksheet i (from 0), named as the deck save names its z-segments' files.
std::string SheetFilePath(const std::string& stem, int i) { return CSegInfoList::AutomaticName(stem, i) + ".layer"; }

const char kIncludeNamedApart[] = "includes a structure of the name of an earlier worksheet's, with other layers";

// One spelling of a path for comparing: "inc/./a.inc" is "inc/a.inc".
std::string ComparablePath(const std::string& path)
{
    return std::filesystem::path(NativePath(path)).lexically_normal().string();
}

}  // namespace

CExcelImporter::CExcelImporter(bool is3dMode) : m_b3dMode(is3dMode) {}

void CExcelImporter::SetDocument(CTessaronDoc* doc)
{
    m_pDoc = doc;
    m_pMacroList = doc ? &doc->GetMacroList() : nullptr;
}

std::string CExcelImporter::Import(const std::string& path)
{
    m_strPath = path;
    m_nStatus = 1;
    m_strLastConfirmed.clear();
    m_LayerPaths.clear();
    m_MeshCells.clear();
    m_Messages = CImportMessages();
    m_ZBefore = ZRangeEnd();
    m_TaperCells.clear();
    m_IncludedFiles.clear();
    m_Colours = CLayerColourWalk();
    m_ImportedTexts = CImportedLayerTexts();
    const std::string stem = OutputStem(path);
    const std::string result = stem + (m_b3dMode ? ".sol" : ".layer");

    CImportWorkbook workbook;
    if (!workbook.Open(path)) {
        AfxMessageBox("Cannot open " + path + ":\n" + workbook.ErrorText(), MB_OK);
        m_nStatus = 0;
        return result;
    }
    int count = workbook.GetCount();
    if (count == 0) {
        // A sheet list that is empty, or that the reader found none in: the device stays as it was.
        AfxMessageBox("The workbook " + path + " holds no worksheet, so nothing is imported.",
                      MB_OK | MB_ICONEXCLAMATION);
        m_nStatus = 0;
    }
    if (!m_b3dMode)
        count = std::min(count, 1);
    if (count > kMaxWorksheets) {
        AfxMessageBox(StrFormat("The workbook has %d worksheets; the device holds %d z-segments, so worksheets "
                                "after the %dth are not imported.",
                                count, kMaxWorksheets, kMaxWorksheets),
                      MB_OK | MB_ICONEXCLAMATION);
        count = kMaxWorksheets;
    }
    count = CountDeviceSheets(workbook, count);
    if (count == 0)
        m_nStatus = 0;
    NameOwnFiles(workbook, stem, result, count);
    // Every file the import writes is named now and nothing is written yet: a deck that could not
    // name its files by the workbook's name is refused here.
    if (count > 0 && (!DeckCanCarryName(result) || !OwnFilesAreNoFolders()))
        count = 0;
    // One worksheet at a time: each is handed over when its turn comes and dropped for the next.
    CImportSheet sheet;
    for (int i = 0; i < count; ++i) {
        m_strOutPath = SheetFilePath(stem, i);
        if (!ConfirmOverwrite(m_strOutPath)) {
            m_nStatus = 0;
            break;
        }
        if (!workbook.Load(i, sheet, &m_Messages)) {
            AfxMessageBox("Cannot open " + path + ":\n" + workbook.ErrorText(), MB_OK);
            m_nStatus = 0;
            break;
        }
        if (!ImportSheet(sheet, i))
            break;
    }
    sheet = CImportSheet();
    if (!m_b3dMode && m_nStatus != 0)
        NameSheetsAfterTheFirst(workbook);
    DropUnequalTaperPoints();
    if (m_nStatus != 0)
        PutFilesInPlace(result);
    if (m_nStatus == 0)
        RemoveMadeFolders();
    if (m_nStatus != 0)
        NameMeshCellsReadOtherwise();
    // The faults of every worksheet, and what the written files give back otherwise than the cells
    // say, in one summary; a fault that ended the import as well.
    m_Messages.Show();
    return result;
}

bool CExcelImporter::OwnFilesAreNoFolders()
{
    // A folder where a file of the import goes: the deck save would give its z-segment other file
    // names than the deck's own, and leave the worksheet's file beside them unnamed by the deck.
    for (std::size_t k = 1; k < m_OwnFiles.size(); ++k) {
        const auto& [file, what] = m_OwnFiles[k];
        if (!FolderExists(file))
            continue;
        AfxMessageBox("Can't import " + m_strPath + ":\n" + file + " is a folder, but it is the path of " + what +
                          ".\nNothing was imported; move or rename the folder, then import again.",
                      MB_OK | MB_ICONEXCLAMATION);
        m_nStatus = 0;
        return false;
    }
    return true;
}

bool CExcelImporter::DeckCanCarryName(const std::string& deck)
{
    const std::string fault = m_b3dMode ? DeckFileTitleFault(deck) : std::string();
    if (fault.empty())
        return true;
    AfxMessageBox("Can't import " + m_strPath + ":\n" + fault +
                      ".\nThe deck names its files by the workbook's name and could not be opened again. Nothing "
                      "was imported; give the workbook a name without blanks, TABs, \".\" or \"&\".",
                  MB_OK | MB_ICONEXCLAMATION);
    m_nStatus = 0;
    return false;
}

bool CExcelImporter::ImportSheet(const CImportSheet& sheet, int i)
{
    const std::size_t meshCells = m_MeshCells.size();
    if (!ConvertSheet(sheet, m_strOutPath) || GetStatus() == 0)
        return false;
    // A cell read as its text where the spreadsheet shows another thing would give the device
    // another value than the user sees.
    if (!sheet.CheckTakenCellsShownOtherwise()) {
        m_nStatus = 0;
        return false;
    }
    for (std::size_t k = meshCells; k < m_MeshCells.size(); ++k)
        m_MeshCells[k].zsegment = i;
    m_nSheetIndex = i;
    if (!LoadIntoDocument()) {
        m_nStatus = 0;
        return false;
    }
    WriteSolSegments(sheet);
    if (GetStatus() == 0)
        return false;
    FillMeshCounts();
    // What the worksheet holds besides the device and its frame is named: it is not imported.
    // Cells the z-segment's block took since are checked too; a cell named already is not again.
    if (!sheet.CheckTakenCellsShownOtherwise()) {
        m_nStatus = 0;
        return false;
    }
    CImportFrame(sheet, CountColumnBlocks(sheet)).NameUntakenCells();
    sheet.NameUntakenFormulas();
    return true;
}

void CExcelImporter::NameSheetsAfterTheFirst(const CImportWorkbook& workbook)
{
    for (int i = 1; i < workbook.GetCount(); ++i)
        if (workbook.HoldsCells(i))
            m_Messages.NoteSheet("first worksheet only",
                                 "The layer builder imports the first worksheet only: " + workbook.Head(i).Name() +
                                     " is not imported.",
                                 workbook.Head(i).Name());
}

void CExcelImporter::NameOwnFiles(const CImportWorkbook& workbook, const std::string& stem, const std::string& result,
                                  int count)
{
    const char* const written = " that the import writes";
    m_OwnFiles.clear();
    // An included structure written over the workbook would replace what the user imports from.
    m_OwnFiles.emplace_back(m_strPath, "the workbook that the import reads");
    for (int i = 0; i < count; ++i) {
        const std::string file = SheetFilePath(stem, i);
        m_OwnFiles.emplace_back(file, "the file of the worksheet " + workbook.Head(i).Name() + written);
        // The deck save writes each z-segment's companion files beside its ".layer" file.
        if (m_b3dMode)
            for (const char* extension : {".gain", ".doping", ".mater"})
                m_OwnFiles.emplace_back(file.substr(0, file.size() - 6) + extension,
                                        std::string("a file of the deck") + written);
    }
    if (m_b3dMode)
        m_OwnFiles.emplace_back(result, std::string("the deck") + written);
}

bool CExcelImporter::IncludesOwnFile(const CImportSheet& sheet, int row, const std::string& name)
{
    const std::string path = ComparablePath(PathFolder(m_strPath) + name);
    for (const auto& [file, what] : m_OwnFiles) {
        // Both would be put at one path, and the file that came last would stand for both; or the
        // included structure would go into a folder where the import puts a file of its own.
        const std::string own = ComparablePath(file);
        const bool below = path.size() > own.size() && path.compare(0, own.size(), own) == 0 && path[own.size()] == '/';
        if (own != path && !below)
            continue;
        AfxMessageBox(sheet.CellName(row, 0, 0) + " includes " + name + ", but " + file + " is " + what +
                          ": nothing is imported. Give the workbook another name, or "
                          "rename the included structure in the workbook, then import again.",
                      MB_OK | MB_ICONEXCLAMATION);
        m_nStatus = 0;
        return true;
    }
    return false;
}

std::string CExcelImporter::IncludeNameApart(const CImportSheet& sheet, int row, const std::string& name,
                                             const std::string& bytes)
{
    const std::string folder = PathFolder(m_strPath);
    const std::string key = ComparablePath(folder + name);
    const std::string cell = sheet.CellName(row, 0, 0);
    const auto known = m_IncludedFiles.find(key);
    if (known == m_IncludedFiles.end()) {
        m_IncludedFiles[key] = {bytes, cell, key, name};
        return name;
    }
    // One file of the same layers serves every worksheet that includes them under the name.
    if (known->second.bytes == bytes)
        return name;
    std::string apart;
    for (const auto& [path, file] : m_IncludedFiles)
        if (file.original == key && path != key && file.bytes == bytes)
            apart = file.name;
    // Written under the one name, the later structure would take the earlier one's place, and the
    // z-segment that included the earlier one would read the later one's layers.
    if (apart.empty()) {
        apart = PathFolder(name) + CIncludeCopyPlan::NumberedOn(folder + name, [&](const std::string& at) {
                    return !m_Files.Exists(at) && !FolderExists(at) && !IsOwnFile(at) &&
                           m_IncludedFiles.count(ComparablePath(at)) == 0;
                });
        m_IncludedFiles[ComparablePath(folder + apart)] = {bytes, cell, key, apart};
    }
    sheet.Report(row, 0, 0, sheet.Read(row, 0, 0),
                 "includes " + name + " with other layers than " + known->second.cell +
                     " includes under that name: they are written to " + apart +
                     ", which the file of its worksheet includes",
                 kIncludeNamedApart);
    return apart;
}

bool CExcelImporter::IsOwnFile(const std::string& path) const
{
    const std::string comparable = ComparablePath(path);
    for (const auto& [file, what] : m_OwnFiles)
        if (ComparablePath(file) == comparable)
            return true;
    return false;
}

int CExcelImporter::CountDeviceSheets(const CImportWorkbook& workbook, int count) const
{
    // A worksheet that holds nothing is the blank sheet of a z-segment without columns: those after
    // the last worksheet that holds anything are left out. One that holds cells is a z-segment.
    int devices = 0;
    for (int i = 0; i < count; ++i)
        if (workbook.HoldsCells(i))
            devices = i + 1;
    // The first worksheet without columns among those that are imported is named.
    for (int i = 0; i < std::max(devices, 1) && i < count; ++i) {
        const CImportSheet& sheet = workbook.Head(i);
        if (CountColumnBlocks(sheet) > 0)
            continue;
        // A formula that stores no result shows the user a heading the import cannot read.
        if (sheet.HoldsFormulaWithoutResult(CSheetLayout::kColumnHeadingRow, 0, 0))
            AfxMessageBox(sheet.CellName(CSheetLayout::kColumnHeadingRow, 0, 0) + ": " +
                              CImportSheet::kFormulaWithoutResultRefused,
                          MB_OK | MB_ICONEXCLAMATION);
        else
            AfxMessageBox(StrFormat("The worksheet %s holds no column (its cell A3 is empty): a z-segment without "
                                    "columns cannot be saved, so the workbook is not imported.",
                                    sheet.Name().c_str()),
                          MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return devices;
}

bool CExcelImporter::ConfirmOverwrite(const std::string& path)
{
    // Nothing of the import is on the disk before its end: a file that exists was there before it
    // began. One the import has prepared already was asked about when it was first prepared.
    if (m_Files.IsStaged(path) || !FileExists(path) || path == m_strLastConfirmed)
        return true;
    m_strLastConfirmed = path;
    return AfxMessageBox(path + " exists, Do you want to continue?", MB_YESNO | MB_ICONQUESTION) != IDNO;
}

void CExcelImporter::NoteLastRow(int row)
{
    if (row > m_nLastRow)
        m_nLastRow = row;
    if (row > m_nAboveGratings)
        m_nAboveGratings = row;
}

int CExcelImporter::CountColumnBlocks(const CImportSheet& sheet)
{
    int n = 0;
    while (n < 1000 && !sheet.Read(kColumnHeadingRow, n, 0).empty())
        ++n;
    return n;
}

bool CExcelImporter::FitsColumnLimit(const CImportSheet& sheet, int columns)
{
    // The written file would hold more columns than its open reads: the device the editor gets
    // would be none at all. The blocks past the limit are named whole.
    const int most = CZSegment::kMaxColumns;
    if (columns <= most)
        return true;
    const std::string last = sheet.CellName(std::max(sheet.EndRow() - 1, kColumnHeadingRow), columns - 1, 7);
    const std::string blocks = sheet.CellName(kColumnHeadingRow, most, 0) + ":" + last.substr(last.rfind('!') + 1);
    sheet.Refuse(kColumnHeadingRow, most, 0,
                 StrFormat("column block %d and those after it (%s) are past the %d columns that a z-segment holds, "
                           "so nothing is imported",
                           most + 1, blocks.c_str(), most));
    m_nStatus = 0;
    return false;
}

bool CExcelImporter::FitsLayerLimit(const CImportSheet& sheet, int row, int layerNumber)
{
    // The layers of the included structures count: their statements are read into the same columns.
    const int most = CColumnRec::kMaxLayers;
    if (layerNumber <= most)
        return true;
    sheet.Refuse(row, 0, 1,
                 StrFormat("layer %d is past the %d layers that a column holds, so nothing is imported", layerNumber,
                           most));
    m_nStatus = 0;
    return false;
}

void CExcelImporter::Append(CStatementVector& out, const std::string& text)
{
    out.emplace_back();
    out.back().Parse(text);
}

bool CExcelImporter::ConvertSheet(const CImportSheet& sheet, const std::string& outPath)
{
    m_nLastRow = -1;
    m_nAboveGratings = -1;
    m_GratingTags.clear();
    // The worksheet's file goes into the set before the files of its included structures: the
    // set's commit record is kept beside the first file, where opening the worksheet's file (or
    // the deck beside it) finds a record that a cut-off commit left.
    m_Files.Stage(outPath, std::string());
    bool ok = true;
    const std::string bytes = BuildSheetText(sheet, ok);
    if (!ok)
        return false;
    m_Files.Stage(outPath, bytes);
    return true;
}

std::string CExcelImporter::BuildSheetText(const CImportSheet& sheet, bool& ok)
{
    CStatementVector header, columns, bottoms, layers, tops;
    // The device type and the remark keep their blanks; a line break cannot stand in a comment.
    // The header's labels are the frame's first cells: one cleared or changed is named, and the
    // worksheet is not read.
    const CImportFrame head(sheet, 1);
    auto headerLine = [&](int row, const char* label) {
        const std::string given = sheet.Read(row, 0, 0);
        if (CImportFrame::SameHeading(given, label))
            sheet.Mark(row, 0, 0);
        else if (!head.CheckHeadingThere(row, 0, 0, label))
            ok = false;
        else {
            sheet.Report(row, 0, 0, given, StrFormat(kNotTheHeaderLabel, label), kHeaderOutOfFrame);
            ok = false;
        }
        std::string text = sheet.TakeRaw(row, 0, 1);
        const std::string cell = text;
        for (char& c : text)
            if (c == '\n' || c == '\r')
                c = ' ';
        // The header is one comment line each.
        if (text != cell)
            sheet.Report(row, 0, 1, cell, "holds a line break, which the header's one line cannot: it is read as '" +
                                              Trim(text) + "'");
        Append(header, "$" + text);
    };
    headerLine(1, CSheetLayout::kHeaderLabels[0]);
    headerLine(2, CSheetLayout::kHeaderLabels[1]);
    if (!ok) {
        m_nStatus = 0;
        return std::string();
    }
    Append(header, "begin_layer");
    const int n = CountColumnBlocks(sheet);
    if (!FitsColumnLimit(sheet, n)) {
        ok = false;
        return std::string();
    }
    // The cells are read by their places: only where the grid is the layout's.
    const CImportFrame frame(sheet, n);
    if (!frame.CheckHead()) {
        m_nStatus = 0;
        ok = false;
        return std::string();
    }
    // Room for a row's layer, material statements and first remark: the statements of the many
    // rows of a sheet are not moved as their list grows.
    layers.reserve(static_cast<std::size_t>(std::max(0, sheet.EndRow() - kLayerHeadingRow)) *
                   static_cast<std::size_t>(n + 2));
    WriteColumnLines(sheet, n, columns);
    const int row = WriteLayerLines(sheet, n, layers);
    if (row < 0 || GetStatus() == 0 || !frame.CheckBelowLayers(row - 1) || !CheckContactRows(sheet, row, n)) {
        m_nStatus = 0;
        ok = false;
        return std::string();
    }
    NoteLastRow(row);
    NameGratingBlocksMoved(sheet);
    WriteBottomContactLines(sheet, row, n, bottoms);
    WriteTopContactLines(sheet, row, n, tops);

    Append(tops, "end_layer");
    const std::vector<CStatementVector*> parts{&header, &columns, &bottoms, &layers, &tops};
    for (CStatementVector* part : parts)
        for (CKeywordLine& line : *part)
            CLayerFileUpdater::RemoveDefaultParamsOfLine(line);
    std::string bytes = StatementBytes(parts);
    // The document loads the file from these statements where they are what reading it gives.
    // The layer rows, by far the most, stay where they are: the few statements before them go in
    // front in the room reserved for them, the last after them.
    for (CStatementVector* part : {&columns, &bottoms})
        header.insert(header.end(), std::make_move_iterator(part->begin()), std::make_move_iterator(part->end()));
    m_LaidOut = std::move(layers);
    m_LaidOut.insert(m_LaidOut.begin(), std::make_move_iterator(header.begin()), std::make_move_iterator(header.end()));
    m_LaidOut.insert(m_LaidOut.end(), std::make_move_iterator(tops.begin()), std::make_move_iterator(tops.end()));
    return bytes;
}

std::string CExcelImporter::StatementBytes(CStatementVector& lines) { return StatementBytes({&lines}); }

std::string CExcelImporter::StatementBytes(const std::vector<CStatementVector*>& parts)
{
    // The texts are laid out first and measured, so that the bytes of a sheet of many thousand
    // statements are put together in one buffer, which neither grows nor is copied part by part.
    std::size_t size = 0;
    for (CStatementVector* lines : parts) {
        for (CKeywordLine& line : *lines) {
            if (line.m_strKeyword.empty())
                continue;
            // Most statements of a sheet are one short line, parsed from the text they were built
            // as, which is already their wrapped form: those are not laid out again.
            if (!line.HoldsParseOfOwnText())
                line.WrapText();
            size += line.m_strText.size() + 2;
        }
    }
    std::string bytes;
    bytes.reserve(size);
    for (const CStatementVector* lines : parts) {
        for (const CKeywordLine& line : *lines) {
            if (line.m_strKeyword.empty())
                continue;
            bytes += line.m_strText;
            bytes += "\r\n";
        }
    }
    return bytes;
}

bool CExcelImporter::MakeFoldersOf(const std::string& name)
{
    const std::string folder = PathFolder(m_strPath);
    const std::string native = NativePath(name);
    for (std::size_t at = native.find('/'); at != std::string::npos; at = native.find('/', at + 1)) {
        const std::string made = folder + native.substr(0, at);
        if (FolderExists(made))
            continue;
        std::error_code error;
        if (!std::filesystem::create_directory(made, error)) {
            AfxMessageBox("Cannot make the folder " + made + ":\n" + error.message(), MB_OK);
            m_nStatus = 0;
            return false;
        }
        m_MadeFolders.push_back(made);
    }
    return true;
}

bool CExcelImporter::GoesBelowStagedFile(const std::string& name) const
{
    const std::string folder = PathFolder(m_strPath);
    const std::string native = NativePath(name);
    for (std::size_t at = native.find('/'); at != std::string::npos; at = native.find('/', at + 1))
        if (m_Files.IsStaged(folder + native.substr(0, at)))
            return true;
    return false;
}

void CExcelImporter::PutFilesInPlace(const std::string& result)
{
    // The deck save puts the import's files in place together with the deck and its own files.
    if (m_b3dMode && m_pDoc) {
        if (!SaveDeck(result))
            m_nStatus = 0;
        return;
    }
    if (m_Files.Commit())
        return;
    std::string text;
    for (const CFileTransaction::Failure& failure : m_Files.Failures())
        text += (text.empty() ? "" : "\n") + ("Cannot write " + failure.path + ":\n" + failure.reason);
    AfxMessageBox(text, MB_OK);
    m_nStatus = 0;
}

void CExcelImporter::RemoveMadeFolders()
{
    // Innermost first; a folder that holds anything by now stays.
    for (auto it = m_MadeFolders.rbegin(); it != m_MadeFolders.rend(); ++it) {
        std::error_code error;
        std::filesystem::remove(*it, error);
    }
    m_MadeFolders.clear();
}

bool CExcelImporter::LoadIntoDocument()
{
    CStatementVector laidOut = std::move(m_LaidOut);
    m_LaidOut.clear();
    if (!m_pDoc)
        return true;
    if (!m_pDoc->LoadZsegmentLayerFile(m_strOutPath, m_nSheetIndex, &m_Files, &m_Colours, &laidOut))
        return false;
    m_LayerPaths.resize(static_cast<std::size_t>(m_nSheetIndex) + 1);
    m_LayerPaths[static_cast<std::size_t>(m_nSheetIndex)] = m_strOutPath;
    if (m_b3dMode) {
        const auto n = static_cast<std::size_t>(m_nSheetIndex);
        const CMaterialSet& set = m_pDoc->m_MaterialSets[n];
        m_ImportedTexts.NoteLoaded(m_nSheetIndex, m_pDoc->m_ZSegments[n], *set.m_Lines, !set.m_Includes.empty(),
                                   m_pDoc->GetMacroList());
    }
    return true;
}

void CExcelImporter::FillMeshCounts()
{
    if (!m_b3dMode || !m_pDoc)
        return;
    // The unset mesh counts of the z-segment are filled in now, from its layers as loaded, before
    // the deck save raises the counts still below their floor; the deck save then merges each
    // z-segment's statements into its text once.
    m_pDoc->AutoMeshZsegment(m_nSheetIndex);
}

void CExcelImporter::NameMeshCellsReadOtherwise()
{
    if (!m_pDoc)
        return;
    for (const MeshCell& mesh : m_MeshCells) {
        if (mesh.zsegment < 0 || mesh.zsegment >= static_cast<int>(m_pDoc->m_ZSegments.size()))
            continue;
        const CZSegment& segment = m_pDoc->m_ZSegments[static_cast<std::size_t>(mesh.zsegment)];
        if (mesh.column >= segment.GetColumnCount())
            continue;
        const CColumnRec& column = segment.GetColumn(mesh.column);
        if (mesh.layer >= 0 && !column.HasRow(mesh.layer))
            continue;
        const CMeshSettings& held = mesh.layer < 0 ? column.m_Mesh : column.GetLayer(mesh.layer).m_Mesh;
        // The cell's numbers as the records hold them.
        const std::vector<std::string> parts = MeshParts(mesh.text);
        const bool same = held.m_nMeshNum == CImportSheet::LeadingInt(parts[0]) &&
                          held.m_fRatio == static_cast<float>(CImportSheet::LeadingDouble(parts[1])) &&
                          held.m_dShiftCenter == (parts.size() == 3 ? CImportSheet::LeadingDouble(parts[2]) : 0.0);
        if (same)
            continue;
        // The deck holds it so, and opening the deck gives it so: it is told, not refused, as the
        // open of a file tells a count that its save writes otherwise.
        m_Messages.NoteNamed(kMeshReadAs,
                             mesh.cell + ": '" + QuotedInMessage(mesh.text) + "' is read as " +
                                 FormatMeshValues(held, NumberForm::exact) + kMeshReadAs,
                             mesh.cell);
    }
    m_MeshCells.clear();
}

bool CExcelImporter::SaveDeck(const std::string& solPath)
{
    if (m_LayerPaths.empty() || !ConfirmOverwrite(solPath))
        return false;
    return m_pDoc->SaveImportedDeck(solPath, m_LayerPaths, m_Files, &m_ImportedTexts);
}
