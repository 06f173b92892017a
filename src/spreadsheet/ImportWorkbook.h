#pragma once
// The workbook an import reads, one worksheet at a time. Opening it reads every worksheet through,
// within the reader's budget: a workbook that cannot be read, anywhere, is refused before anything
// of it is converted, as when it was read whole. The worksheets are kept packed as they are read
// (CWorksheetData::Pack: a few bytes a cell beside its text), and each is handed over whole when
// the import comes to it and dropped by the workbook then, so that the cells of the converted
// worksheets go as the device they become grows: a workbook of millions of cells, within the
// reader's budget, holds them in a fraction of what they take at their full size. The first rows
// of every worksheet (the device header and the column headings) stay at hand for the whole import.
//
// Each worksheet is read once: a second reading of the whole workbook would cost the import as much
// again as the first, and the cells the workbook holds of the largest device are a fraction of
// what that device takes once loaded, so they never raise the import's peak.

#include "spreadsheet/ImportSheet.h"

#include <memory>
#include <string>
#include <vector>

class CWorkbookData;
class CWorksheetData;

class CImportWorkbook {
public:
    // The rows kept of every worksheet for the whole import: the device type, the remark and the
    // column headings.
    static constexpr int kHeadRows = 3;

    // False with ErrorText when the file is no readable workbook.
    bool Open(const std::string& path);
    int GetCount() const { return static_cast<int>(m_heads.size()); }
    // The first rows of worksheet index (from 0).
    const CImportSheet& Head(int index) const { return m_heads[static_cast<std::size_t>(index)]; }
    // Whether worksheet index (from 0) holds anything (a cell of more than blanks).
    bool HoldsCells(int index) const { return m_holdsCells[static_cast<std::size_t>(index)]; }
    // Worksheet index (from 0), whole, into sheet (whose worksheet before is dropped first), its
    // cell faults gathered in messages; it lives as long as sheet holds it. Each worksheet is handed
    // over once: false with ErrorText when it was handed over already.
    bool Load(int index, CImportSheet& sheet, CImportMessages* messages = nullptr);
    const std::string& ErrorText() const { return m_strError; }

private:
    // A worksheet of its own workbook.
    static CImportSheet SheetOf(std::shared_ptr<CWorkbookData> workbook, CImportMessages* messages = nullptr);
    // The first rows of a worksheet, as a workbook of their own.
    static std::shared_ptr<CWorkbookData> HeadOf(const CWorkbookData& whole);

    // Whether any cell of the sheet holds more than blanks.
    static bool HoldsText(const CWorksheetData& sheet);

    std::vector<CImportSheet> m_heads;
    std::vector<bool> m_holdsCells;
    std::vector<std::shared_ptr<CWorkbookData>> m_sheets;  // by index, until handed over
    std::string m_strError;
};
