#include "spreadsheet/ImportWorkbook.h"

#include "spreadsheet/WorkbookData.h"
#include "platform/StringUtil.h"
#include "spreadsheet/XlsxReader.h"

CImportSheet CImportWorkbook::SheetOf(std::shared_ptr<CWorkbookData> workbook, CImportMessages* messages)
{
    CWorksheetData* sheet = workbook->m_Sheets.front().get();
    return CImportSheet(CExcelWorksheet(std::move(workbook), sheet), messages);
}

std::shared_ptr<CWorkbookData> CImportWorkbook::HeadOf(const CWorkbookData& whole)
{
    const CWorksheetData& sheet = *whole.m_Sheets.front();
    auto head = std::make_shared<CWorkbookData>();
    CWorksheetData& kept = head->AddSheet(sheet.m_strName);
    for (const auto& [row, cells] : sheet.Rows()) {
        if (row >= kHeadRows)
            break;
        kept.SetRow(row, cells);
    }
    return head;
}

bool CImportWorkbook::HoldsText(const CWorksheetData& sheet)
{
    for (const auto& [row, cells] : sheet.Rows())
        for (const CRowCell& cell : cells)
            if (!TrimmedView(cell.m_Cell.m_strText).empty())
                return true;
    return false;
}

bool CImportWorkbook::Open(const std::string& path)
{
    m_heads.clear();
    m_holdsCells.clear();
    m_sheets.clear();
    m_strError.clear();
    CXlsxReader reader;
    if (!reader.Open(path)) {
        m_strError = reader.ErrorText();
        return false;
    }
    std::vector<std::shared_ptr<CWorkbookData>> sheets;
    std::vector<CWorksheetData*> read;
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
    sheet = SheetOf(std::move(m_sheets[static_cast<std::size_t>(index)]), messages);
    m_sheets[static_cast<std::size_t>(index)].reset();
    return true;
}
