#pragma once
// Reads an ".xlsx" file (libzip for the package, pugixml for its parts, a one-pass scan for the
// worksheets that are plain XML: WorksheetScan.h) into a workbook held in memory (WorkbookData.h):
// every worksheet in workbook order with its name, every cell's value as text (shared, inline and
// formula strings, numbers as their stored text, booleans as TRUE and FALSE), its font name, size
// and boldness, wrapping, solid fill colour and border weight, and the sheet's custom row heights
// and column widths. Texts keep every character, blanks included, but
// none that no structure file may hold (CleanReadText).
//
// A workbook is untrusted input: a row or column outside what the format defines is refused with
// the sheet's name, and the whole read stays within one budget (WorkbookBudget.h), so that no
// file, however crafted, exhausts the memory or holds the program for long.
//
// A workbook is read whole (Read), or one worksheet at a time (Open, then ReadSheet for each
// worksheet wanted, in any order), so that a caller that drops each worksheet once used holds one
// at a time. The budget is that of the whole reading from Open on: a worksheet read twice counts
// twice.

#include "spreadsheet/WorkbookBudget.h"
#include "spreadsheet/WorkbookData.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

struct zip;

class CXlsxReader {
public:
    // Every row of a worksheet is kept.
    static constexpr int kAllRows = INT_MAX;

    explicit CXlsxReader(const CWorkbookLimits& limits = CWorkbookLimits());
    ~CXlsxReader();
    CXlsxReader(const CXlsxReader&) = delete;
    CXlsxReader& operator=(const CXlsxReader&) = delete;

    // False with ErrorText when the file is no readable workbook; workbook then holds no sheet.
    bool Read(const std::string& path, CWorkbookData& workbook);
    // The same for the bytes of a file held in memory.
    bool ReadBytes(const std::string& bytes, CWorkbookData& workbook);

    // Reads what the worksheets share (the list of worksheets, the formats, the shared texts);
    // false with ErrorText when the file is no readable workbook.
    bool Open(const std::string& path);
    int GetSheetCount() const { return static_cast<int>(m_sheets.size()); }
    // Reads worksheet index (from 0) into sheet, its name included; the rows from keptRows on
    // (counted from 0) are read and counted but not kept. Cell formats are numbers of Styles().
    // False with ErrorText; every later read is then false too.
    bool ReadSheet(int index, CWorksheetData& sheet, int keptRows = kAllRows);
    // The formats of the workbook, as the cells read refer to them.
    const CStyleTable& Styles() const { return m_styles; }
    const std::string& ErrorText() const { return m_strError; }

private:
    struct SheetEntry {
        std::string name;
        std::string part;  // "" when the workbook names no part for it
    };
    struct ZipCloser {
        void operator()(struct zip* package) const;
    };

    bool ReadAll(CWorkbookData& workbook);
    bool OpenPackage();
    bool OpenParts();
    bool Refused(const std::string& otherwise);

    CWorkbookLimits m_limits;
    CWorkbookBudget m_budget;
    std::unique_ptr<struct zip, ZipCloser> m_zip;
    CStyleTable m_styles;
    std::vector<int> m_styleIds;  // the workbook's cell formats as numbers of m_styles
    std::vector<std::string> m_shared;
    std::vector<SheetEntry> m_sheets;
    // The bytes of the worksheet read last: one buffer for all, the size of the largest.
    std::string m_sheetBytes;
    std::string m_strError;
};
