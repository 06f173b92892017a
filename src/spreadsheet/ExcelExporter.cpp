#include "spreadsheet/ExcelExporter.h"

#include "document/TessaronDoc.h"
#include "model/SegInfoList.h"
#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/TempFolder.h"
#include "platform/UserPrompts.h"
#include "spreadsheet/CellText.h"
#include "spreadsheet/ExcelApplication.h"
#include "spreadsheet/WorkbookData.h"
#include "spreadsheet/WorkbookOmissions.h"
#include "spreadsheet/XlsxWriter.h"
#include "statements/KeywordLineList.h"
#include "textfiles/SolDocument.h"
#include "textfiles/SolFile.h"

#include <algorithm>
#include <utility>

namespace {

const char kNoWritePermission[] = "This .xls file has no write permission!";
const char kTempLayerFailed[] = "Failed to open temp .layer file!";
// How many cut cells the message names before it only counts the rest.
constexpr std::size_t kCutCellsNamed = 10;

}  // namespace

CExcelExporter::CExcelExporter(bool is3dMode, CTessaronDoc* doc)
    : CDeviceSheetBase(doc ? &doc->GetMacroList() : nullptr), m_pDoc(doc), m_b3dMode(is3dMode)
{
}

bool CExcelExporter::Export(const std::string& path, bool open)
{
    if (!m_pDoc || g_nZSegCount <= 0)
        return false;
    if (!m_pDoc->CheckZsegmentMeshTotals())
        return false;
    m_strPath = path;
    // The target is claimed first: a workbook that may not be replaced stops the export before
    // any work is done.
    CAtomicFileWriter target;
    if (!target.Open(path)) {
        if (FileExists(path))
            AfxMessageBox(std::string(kNoWritePermission) + "\n" + path, MB_OK);
        else
            AfxMessageBox("Cannot write " + path + ":\n" + target.ErrorText(), MB_OK);
        return false;
    }
    if (!WriteWorkbookFile(path, target))
        return false;
    ReportCutCells();
    ReportOmissions();
    if (!open)
        return true;
    // The written workbook is read back before it is handed over, so what the user is shown is
    // what the file holds.
    CExcelApplication application;
    CExcelWorkbook opened;
    std::string error;
    if (!application.GetWorkbooks().Open(path, opened, error)) {
        AfxMessageBox("Cannot open " + path + ":\n" + error, MB_OK);
        return true;
    }
    if (!application.SetVisible(true, error))
        AfxMessageBox("Cannot open " + error + " with the default program.", MB_OK);
    return true;
}

bool CExcelExporter::WriteSheets(CXlsxWriter& writer)
{
    m_CutCells.clear();
    m_Omissions.Clear();
    const int count = std::min<int>(g_nZSegCount, static_cast<int>(m_pDoc->m_ZSegments.size()));
    for (int z = 0; z < count; ++z) {
        // Each sheet is built in a workbook of its own and dropped once written: the export holds
        // one sheet's cells at a time.
        CExcelWorkbook workbook;
        const CExcelWorksheet sheet = workbook.GetWorksheets().Add(StrFormat("Sheet%d", z + 1));
        m_nFontStyles[0] = m_nFontStyles[1] = 0;
        // A z-segment without columns keeps its blank sheet, so sheet positions stay z-segment numbers.
        if (m_pDoc->m_ZSegments[static_cast<std::size_t>(z)].GetColumnCount() > 0) {
            if (!ReadZsegmentStatements(z))
                return false;
            m_strSheetName = sheet.GetName();
            m_nSheetZseg = z;
            FillSheet(z, sheet);
        }
        if (!writer.WriteSheet(sheet.Data(), workbook.Data().m_Styles)) {
            AfxMessageBox("Cannot write " + m_strPath + ":\n" + writer.ErrorText(), MB_OK);
            return false;
        }
    }
    // The statements of the deck the device came from, which its save converts: a device of the
    // layer builder, or one opened from a ".layer" file, has none.
    const std::string source = Trim(m_pDoc->GetDocFileName());
    CKeywordLineList deck;
    if (m_b3dMode && !CSolFile::IsNewDeckSource(source) && CSolFile::ReadDeckFile(source, deck))
        m_Omissions.CollectDeck(deck, ImportedDeckOutline(count));
    return true;
}

namespace {

// The path of the workbook without its extension: the import names the files it writes after it.
std::string ImportStem(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return path;
    return path.substr(0, dot);
}

}  // namespace

CKeywordLineList CExcelExporter::ImportedDeckOutline(int count) const
{
    // Only what the cells carry of a z-segment goes into the deck's statements: its extent and z
    // planes, and its file's title.
    std::vector<CZSegment> segments(m_pDoc->m_ZSegments.size());
    const std::string stem = ImportStem(m_strPath);
    for (int z = 0; z < count; ++z) {
        const CZSegmentParams& params = m_pDoc->m_ZSegments[static_cast<std::size_t>(z)].m_Params;
        CZSegment& segment = segments[static_cast<std::size_t>(z)];
        segment.m_Params.m_dZFrom = params.m_dZFrom;
        segment.m_Params.m_dZTo = params.m_dZTo;
        segment.m_Params.m_nZPlanes = params.m_nZPlanes;
        segment.m_strLayerFile = CSegInfoList::AutomaticName(stem, z) + ".layer";
    }
    CKeywordLineList lines;
    std::vector<CMaterialSet> materialSets;
    std::vector<CVcselSection> vcselSections;
    CDeckSettings settings;
    settings.zsegCount = count;
    CSolDocument document{segments, lines, materialSets, vcselSections, m_pDoc->GetMacroList(),
                          m_pDoc->GetProductCode(), settings};
    CSolFile sol;
    sol.SetDocument(&document);
    sol.SetDestinationPath(stem + ".sol");
    CKeywordLineList outline;
    sol.WriteDefaultDeckOutline(outline);
    return outline;
}

void CExcelExporter::NoteMaterialFiles(int zseg)
{
    // An import writes the deck's own companion files, empty, in place of the files a material
    // block includes: those that hold statements are named.
    const CZSegment& segment = m_pDoc->m_ZSegments[static_cast<std::size_t>(zseg)];
    for (const CKeywordLine& line : segment.m_MaterialLines.m_lines) {
        const std::string file = line.GetParam("file");
        if (line.m_strKeyword == "include" && !file.empty() && IncludedFileHoldsStatements(segment, file))
            m_Omissions.NoteMaterialFile(zseg, file);
    }
}

bool CExcelExporter::IncludedFileHoldsStatements(const CZSegment& segment, const std::string& file)
{
    // The statements the z-segment holds of its own companion file of that kind, as it was read;
    // another file (one the block shares, one of another kind) as it stands on the disk.
    const std::pair<const char*, const CKeywordLineList*> groups[] = {{".gain", &segment.m_GainLines},
                                                                       {".doping", &segment.m_DopingLines},
                                                                       {".mater", &segment.m_MaterLines}};
    for (const auto& [extension, lines] : groups)
        if (PathExtension(file) == extension)
            for (const CKeywordLine& line : lines->m_lines)
                if (!line.m_strKeyword.empty() && !line.IsComment())
                    return true;
    std::string bytes;
    if (!ReadFileBytes(segment.m_strMaterialFolder + file, kMaxLayerFileBytes, bytes))
        return false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string text = Trim(bytes.substr(start, end - start));
        if (!text.empty() && text[0] != '$')
            return true;
        start = end + 1;
    }
    return false;
}

std::string CExcelExporter::ZsegmentTextPath(int zseg) const
{
    std::string folder;
    if (zseg < static_cast<int>(m_pDoc->m_MaterialSets.size()))
        folder = m_pDoc->m_MaterialSets[static_cast<std::size_t>(zseg)].m_strIncludeFolder;
    if (folder.empty())
        folder = PathFolder(m_pDoc->m_ZSegments[static_cast<std::size_t>(zseg)].m_strLayerFile);
    if (folder.empty())
        folder = PathFolder(m_pDoc->GetPathName());
    return folder + StrFormat("z-segment%d.layer", zseg + 1);
}

bool CExcelExporter::ReadZsegmentStatements(int zseg)
{
    const std::string path = ZsegmentTextPath(zseg);
    std::string bytes;
    // Built once for this look: the document keeps nothing of the build.
    if (!m_pDoc->BuildZsegmentLayerText(zseg, path, bytes, nullptr, nullptr, false)) {
        AfxMessageBox(StrFormat("z-segment%d cannot be written as \".layer\" statements.", zseg + 1), MB_OK);
        return false;
    }
    // The text is read as the file would be, with a load context of the export's own: the
    // document's include table stays as it is. What of it the workbook leaves out is noted.
    m_IncludedFiles.clear();
    CArchive archive;
    archive.OpenLoadFromMemory(bytes, path);
    CKeywordLineList statements;
    CLoadContext context;
    const bool loaded = statements.Serialize(archive, context);
    archive.Close();
    if (!loaded) {
        AfxMessageBox(StrFormat("%s\nz-segment%d", kTempLayerFailed, zseg + 1), MB_OK);
        return false;
    }
    m_Omissions.Collect(zseg, statements);
    if (m_b3dMode)
        NoteMaterialFiles(zseg);
    // Only an included file puts layer rows anywhere but in the layer block. A text that names no
    // file to include (the z-segment's file included none, and the word is nowhere in the text)
    // has every row its own, which an empty list says.
    if (MayIncludeFiles(zseg, bytes))
        CollectIncludedFiles(statements, context.m_Includes);
    return true;
}

bool CExcelExporter::MayIncludeFiles(int zseg, const std::string& bytes) const
{
    if (zseg < static_cast<int>(m_pDoc->m_MaterialSets.size()) &&
        !m_pDoc->m_MaterialSets[static_cast<std::size_t>(zseg)].m_Includes.empty())
        return true;
    return bytes.find("include") != std::string::npos;
}

void CExcelExporter::FillSheet(int zseg, const CExcelWorksheet& sheet)
{
    const int columns = m_pDoc->m_ZSegments[static_cast<std::size_t>(zseg)].GetColumnCount();
    AutoFitColumns(sheet, columns);
    WriteDeviceHeader(zseg, sheet);
    int row = 3;
    WriteColumnBlock(row, sheet, zseg);
    row += 1;
    WriteLayerHeadings(row, columns, sheet);
    WriteLayerRows(row, zseg, columns, sheet);
    row += 2;
    WriteContactBlock(row, zseg, sheet);
    WriteIncludedStructures(row, zseg, sheet);
    WriteGratingBlocks(row, zseg, sheet);
    row += 1;
    WriteGeometryBlock(row, zseg, sheet);
    ColourBlocks(sheet, columns);
    SetSeparatorRowHeights(sheet, columns);
}

bool CExcelExporter::WriteWorkbookFile(const std::string& path, CAtomicFileWriter& target)
{
    CTempFolder scratch;
    if (!scratch.Create("tessaron-export")) {
        AfxMessageBox("Cannot write " + path + ":\n" + scratch.ErrorText(), MB_OK);
        return false;
    }
    const std::string written = scratch.Path() + "workbook.xlsx";
    CXlsxWriter writer;
    if (!writer.Open(written, scratch.Path())) {
        AfxMessageBox("Cannot write " + path + ":\n" + writer.ErrorText(), MB_OK);
        return false;
    }
    if (!WriteSheets(writer))
        return false;
    if (!writer.Close()) {
        AfxMessageBox("Cannot write " + path + ":\n" + writer.ErrorText(), MB_OK);
        return false;
    }
    // The written file is copied into the target piece by piece. The workbook holds the device's
    // texts: far less than a structure file may hold.
    bool copied = true;
    const bool read = ReadFilePieces(written, kMaxLayerFileBytes, [&](const char* data, std::size_t size) {
        copied = target.Write(data, size);
        return copied;
    });
    if (copied && !read) {
        target.Abort();
        AfxMessageBox("Cannot write " + path + ":\nThe workbook could not be read back.", MB_OK);
        return false;
    }
    if (!copied || !target.Commit()) {
        AfxMessageBox("Cannot write " + path + ":\n" + target.ErrorText(), MB_OK);
        return false;
    }
    return true;
}

void CExcelExporter::ReportOmissions() const
{
    const std::string text = m_Omissions.Describe();
    if (!text.empty())
        AfxMessageBox(text, MB_OK);
}

void CExcelExporter::ReportCutCells() const
{
    if (m_CutCells.empty())
        return;
    std::string text = StrFormat("These cells had more than %zu characters; their texts were cut:", kMaxCellCharacters);
    for (std::size_t i = 0; i < m_CutCells.size() && i < kCutCellsNamed; ++i)
        text += "\n" + m_CutCells[i];
    if (m_CutCells.size() > kCutCellsNamed)
        text += StrFormat("\nand %zu more.", m_CutCells.size() - kCutCellsNamed);
    AfxMessageBox(text, MB_OK);
}

void CExcelExporter::WriteCell(const CExcelWorksheet& sheet, int row, int block, int offset, std::string text,
                               bool bold)
{
    const int column = block * kColumnsPerBlock + offset;
    CWorksheetData& data = sheet.Data();
    // Most cells are written once, into a cell without a format: their format is the same for the
    // whole sheet and is found once. A cell that has a format already takes the font through the
    // range, as any other change of format.
    int& fresh = m_nFontStyles[bold ? 1 : 0];
    CCellData* cell = &data.Cell(row - 1, column);
    const bool wasFresh = cell->m_nStyle == 0;
    if (wasFresh && fresh > 0) {
        cell->m_nStyle = fresh;
    } else {
        sheet.GetCells(row - 1, column, row - 1, column).ChangeStyle([bold](CCellStyle& style) {
            style.m_strFontName = kFontName;
            style.m_dFontSize = kFontSize;
            style.m_bBold = bold;
        });
        // The range may have laid the row out anew.
        cell = &data.Cell(row - 1, column);
        if (wasFresh)
            fresh = cell->m_nStyle;
    }
    std::string value = ToCellText(std::move(text));
    // A text has no more characters than bytes: only a long one is counted.
    if (value.size() > kMaxCellCharacters && CountUtf8Characters(value) > kMaxCellCharacters) {
        value = CutUtf8(value, kMaxCellCharacters);
        m_CutCells.push_back(m_strSheetName + "!" + ColumnName(block, offset) + std::to_string(row));
    }
    cell->m_strText = std::move(value);
    cell->m_bHasValue = true;
}

std::string CExcelExporter::Number(double value, bool singlePrecision) const
{
    return NumberText(value, NumberForm::exact, singlePrecision);
}
