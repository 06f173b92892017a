#pragma once
// Reads an ".xlsx" file (libzip for the package, pugixml for its parts) into a workbook held in
// memory (WorkbookData.h): every worksheet in workbook order with its name, every cell's value as
// text (shared, inline and formula strings, numbers as their stored text, booleans as TRUE and
// FALSE), its font name, size and boldness, wrapping, solid fill colour and border weight, and the
// sheet's custom row heights and column widths. Texts keep every character, blanks included, but
// none that no structure file may hold (CleanReadText).
//
// A workbook is untrusted input: a row or column outside what the format defines is refused with
// the sheet's name, and the whole read stays within one budget (WorkbookBudget.h), so that no
// file, however crafted, exhausts the memory or holds the program for long.

#include "spreadsheet/WorkbookBudget.h"

#include <string>

class CWorkbookData;
struct zip;

class CXlsxReader {
public:
    explicit CXlsxReader(const CWorkbookLimits& limits = CWorkbookLimits()) : m_limits(limits) {}
    // False with ErrorText when the file is no readable workbook; workbook then holds no sheet.
    bool Read(const std::string& path, CWorkbookData& workbook);
    // The same for the bytes of a file held in memory.
    bool ReadBytes(const std::string& bytes, CWorkbookData& workbook);
    const std::string& ErrorText() const { return m_strError; }

private:
    bool ReadPackage(struct zip* package, CWorkbookData& workbook);
    bool ReadParts(struct zip* package, CWorkbookData& workbook);

    CWorkbookLimits m_limits;
    std::string m_strError;
};
