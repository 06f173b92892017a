#pragma once
// The workbook an import reads, one worksheet at a time. Opening it reads every worksheet through
// once, within the reader's budget, and keeps only their first rows (the device header and the
// column headings): a workbook that cannot be read, anywhere, is refused before anything of it is
// converted, as when it was read whole. Each worksheet is then read again, whole, when the import
// comes to it, and dropped when the next one is read, so that the import holds one worksheet's
// cells at a time.

#include "spreadsheet/ImportSheet.h"
#include "spreadsheet/XlsxReader.h"

#include <memory>
#include <string>
#include <vector>

class CImportWorkbook {
public:
    // The rows kept of every worksheet from the opening read: the device type, the remark and
    // the column headings.
    static constexpr int kHeadRows = 3;

    // False with ErrorText when the file is no readable workbook.
    bool Open(const std::string& path);
    int GetCount() const { return static_cast<int>(m_heads.size()); }
    // The first rows of worksheet index (from 0), as the opening read left them.
    const CImportSheet& Head(int index) const { return m_heads[static_cast<std::size_t>(index)]; }
    // Worksheet index (from 0), whole, into sheet (whose worksheet before is dropped first), its
    // cell faults gathered in messages; it lives as long as sheet holds it. False with ErrorText
    // when it cannot be read (as when the file has changed since it was opened).
    bool Load(int index, CImportSheet& sheet, CImportMessages* messages = nullptr);
    const std::string& ErrorText() const { return m_strError; }

private:
    // A worksheet of its own workbook.
    static CImportSheet SheetOf(std::shared_ptr<CWorkbookData> workbook, CImportMessages* messages = nullptr);

    std::vector<CImportSheet> m_heads;
    std::unique_ptr<CXlsxReader> m_reader;  // the reading of the worksheets one by one
    std::string m_strError;
};
