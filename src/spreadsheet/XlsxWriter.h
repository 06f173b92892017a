#pragma once
// Writes worksheets held in memory (WorkbookData.h) as an ".xlsx" file with libxlsxwriter in the
// library's constant-memory mode: each worksheet goes to the file as it is given, row by row, so a
// caller that builds one worksheet at a time and drops it once written holds one worksheet's cells
// at a time, and the library no more than one row. That mode takes the rows of a worksheet in
// order only and writes every text as an inline string, not through a shared-string table. The
// rows themselves are made here, in the library's own form, and put into the file the library
// keeps a worksheet's rows in (its cell calls cost more than laying out a large device); the
// library writes the package, the formats and the columns, and deflates the package's parts at
// zlib's fastest level (see the source). Every library call is checked; the first failure ends
// the write.
//
//     CXlsxWriter writer;
//     writer.Open(path, scratch);
//     for each sheet: writer.WriteSheet(sheet, styles);
//     writer.Close();

#include "spreadsheet/WorkbookData.h"

#include <map>
#include <string>

struct lxw_format;
struct lxw_workbook;

class CXlsxWriter {
public:
    CXlsxWriter() = default;
    ~CXlsxWriter();
    CXlsxWriter(const CXlsxWriter&) = delete;
    CXlsxWriter& operator=(const CXlsxWriter&) = delete;

    // The whole workbook at once: Open, every worksheet in order, Close.
    bool Write(const CWorkbookData& workbook, const std::string& path, const std::string& scratchFolder);

    // Starts the file at path (created or replaced as it stands; the caller puts it in place).
    // scratchFolder (ending in a separator) takes the library's own temporary files.
    bool Open(const std::string& path, const std::string& scratchFolder);
    // Adds the worksheet after those written so far; its cell formats are numbers of styles.
    // Worksheets may come from different workbooks: a format is made once per distinct look.
    bool WriteSheet(const CWorksheetData& sheet, const CStyleTable& styles);
    // Writes the file; false when it or anything before failed.
    bool Close();
    const std::string& ErrorText() const { return m_strError; }

private:
    bool Fail(const std::string& text);
    // The library's format of the style, made when the look is first used (none for the default).
    lxw_format* FormatOf(const CCellStyle& style, bool isDefault);

    lxw_workbook* m_book = nullptr;
    std::string m_strTempDir;  // the library keeps a pointer to it until the file is written
    bool m_bFailed = false;
    std::map<CCellStyle, lxw_format*> m_formats;
    std::string m_strError;
};
