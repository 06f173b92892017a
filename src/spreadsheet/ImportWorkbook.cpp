#include "spreadsheet/ImportWorkbook.h"

#include "spreadsheet/WorkbookData.h"

CImportSheet CImportWorkbook::SheetOf(std::shared_ptr<CWorkbookData> workbook, CImportMessages* messages)
{
    CWorksheetData* sheet = workbook->m_Sheets.front().get();
    return CImportSheet(CExcelWorksheet(std::move(workbook), sheet), messages);
}

bool CImportWorkbook::Open(const std::string& path)
{
    m_heads.clear();
    m_strError.clear();
    // The opening read has a budget of its own: the worksheets' second reading is measured
    // against the same limits again.
    {
        CXlsxReader reader;
        if (!reader.Open(path)) {
            m_strError = reader.ErrorText();
            return false;
        }
        std::vector<CImportSheet> heads;
        for (int i = 0; i < reader.GetSheetCount(); ++i) {
            auto workbook = std::make_shared<CWorkbookData>();
            if (!reader.ReadSheet(i, workbook->AddSheet(std::string()), kHeadRows)) {
                m_strError = reader.ErrorText();
                return false;
            }
            heads.push_back(SheetOf(std::move(workbook)));
        }
        m_heads = std::move(heads);
    }
    m_reader = std::make_unique<CXlsxReader>();
    if (m_reader->Open(path) && m_reader->GetSheetCount() == GetCount())
        return true;
    m_strError = m_reader->ErrorText().empty() ? "The workbook changed while it was read." : m_reader->ErrorText();
    m_heads.clear();
    return false;
}

bool CImportWorkbook::Load(int index, CImportSheet& sheet, CImportMessages* messages)
{
    // The worksheet before goes first: no two are held at once.
    sheet = CImportSheet();
    auto workbook = std::make_shared<CWorkbookData>();
    if (!m_reader || !m_reader->ReadSheet(index, workbook->AddSheet(std::string()))) {
        m_strError = m_reader ? m_reader->ErrorText() : "The workbook is not open.";
        return false;
    }
    sheet = SheetOf(std::move(workbook), messages);
    return true;
}
