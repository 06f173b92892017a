/*
 * Reads an xlsx workbook into one single-sheet workbook per worksheet, kept packed, and hands them
 * to the import one at a time. Open reads them all, keeping for each a small sheet of its first
 * kHeadRows rows and whether any of its cells holds text. Load then unpacks one worksheet and
 * gives it to a CImportSheet. Open comes before Load, and each worksheet can be loaded once, since
 * Load empties its slot.
 */
#include "spreadsheet/ImportWorkbook.h"

#include "spreadsheet/WorkbookData.h"
#include "platform/StringUtil.h"
#include "spreadsheet/XlsxReader.h"

CImportSheet CImportWorkbook::SheetOf(std::shared_ptr<CWorkbookData> workbook, CImportMessages* messages)
{
    // Only the first sheet is wrapped, and the workbook pointer is moved into the worksheet along
    // with it.
    CWorksheetData* sheet = workbook->m_Sheets.front().get();
    return CImportSheet(CExcelWorksheet(std::move(workbook), sheet), messages);
}

std::shared_ptr<CWorkbookData> CImportWorkbook::HeadOf(const CWorkbookData& whole)
{
    const CWorksheetData& sheet = *whole.m_Sheets.front();
    auto head = std::make_shared<CWorkbookData>();
    CWorksheetData& kept = head->AddSheet(sheet.m_strName);
    sheet.VisitPacked([&](int row, int column, const CCellData& cell) {
        // Returning false ends the visit, as in HoldsText: cells from row kHeadRows on (rows from
        // 0) are not copied.
        if (row >= kHeadRows)
            return false;
        kept.Cell(row, column) = cell;
        return true;
    });
    return head;
}

bool CImportWorkbook::HoldsText(const CWorksheetData& sheet)
{
    bool holds = false;
    sheet.VisitPacked([&](int, int, const CCellData& cell) {
        // Stops at the first cell whose text is more than blanks; a sheet of blank-only cells
        // gives false.
        holds = !TrimmedView(cell.m_strText).empty();
        return !holds;
    });
    return holds;
}

bool CImportWorkbook::Open(const std::string& path)
{
    m_heads.clear();
    m_holdsCells.clear();
    m_sheets.clear();
    m_strError.clear();
    CXlsxReader reader;
    // Every worksheet is kept until the import comes to it: packed, as a workbook of millions of
    // cells would otherwise hold them all at their full size at once.
    reader.SetPacked(true);
    if (!reader.Open(path)) {
        m_strError = reader.ErrorText();
        return false;
    }
    std::vector<std::shared_ptr<CWorkbookData>> sheets;
    std::vector<CWorksheetData*> read;
    // Each worksheet gets its own workbook, so Load can hand one over and free it without touching
    // the others.
    for (int i = 0; i < reader.GetSheetCount(); ++i) {
        sheets.push_back(std::make_shared<CWorkbookData>());
        read.push_back(&sheets.back()->AddSheet(std::string()));
    }
    if (!reader.ReadSheets(read)) {
        m_strError = reader.ErrorText();
        return false;
    }
    std::vector<CImportSheet> heads;
    std::vector<bool> holds;
    for (const auto& workbook : sheets) {
        heads.push_back(SheetOf(HeadOf(*workbook)));
        holds.push_back(HoldsText(*workbook->m_Sheets.front()));
    }
    // The members are set only once every worksheet has been read; after a failure they stay as
    // cleared above.
    m_heads = std::move(heads);
    m_holdsCells = std::move(holds);
    m_sheets = std::move(sheets);
    return true;
}

bool CImportWorkbook::Load(int index, CImportSheet& sheet, CImportMessages* messages)
{
    // The worksheet before goes first: the import holds it no longer.
    sheet = CImportSheet();
    if (index < 0 || index >= static_cast<int>(m_sheets.size()) || !m_sheets[static_cast<std::size_t>(index)]) {
        m_strError = "The workbook has no worksheet " + std::to_string(index + 1) + " left to read.";
        return false;
    }
    // Unpacked only now, so only one worksheet is held at full size at a time. After the move and
    // reset the slot is empty, and a second Load of the same index fails with the message above.
    m_sheets[static_cast<std::size_t>(index)]->m_Sheets.front()->Unpack();
    sheet = SheetOf(std::move(m_sheets[static_cast<std::size_t>(index)]), messages);
    m_sheets[static_cast<std::size_t>(index)].reset();
    return true;
}
