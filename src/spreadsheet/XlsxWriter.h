#pragma once
// Writes worksheets held in memory (WorkbookData.h) as an ".xlsx" file, with libxlsxwriter in the
// library's constant-memory mode: each worksheet goes out as it is given, so a caller that builds
// one worksheet at a time and drops it once written holds one worksheet's cells at a time. That
// mode takes the rows of a worksheet in order only and writes every text as an inline string, not
// through a shared-string table.
//
// The library writes the package's parts: the workbook, the formats, each worksheet's columns and
// settings. The rows themselves are laid out here, in the library's own form (its cell calls cost
// more than laying out a large device), and deflated into a scratch file as they are made, on a
// thread of its own (SheetRowsDeflater.h); on Close the library's package is read back and written
// again with each worksheet's rows put in its part (ZipPackageWriter.h). A large workbook's rows so
// pass through a file once, deflated, instead of three times in full through the library's
// temporary files. Every part is deflated at zlib's fastest level. Every library call is checked;
// the first failure ends the write.
//
//     CXlsxWriter writer;
//     writer.Open(path, scratch);
//     for each sheet: writer.WriteSheet(sheet, styles);
//     writer.Close();

#include "platform/TempFolder.h"
#include "spreadsheet/SheetRowsDeflater.h"
#include "spreadsheet/WorkbookData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CZipPackageWriter;
struct lxw_format;
struct lxw_workbook;
struct zip;

class CXlsxWriter {
public:
    CXlsxWriter() = default;
    ~CXlsxWriter();
    CXlsxWriter(const CXlsxWriter&) = delete;
    CXlsxWriter& operator=(const CXlsxWriter&) = delete;

    // The whole workbook at once: Open, every worksheet in order, Close.
    bool Write(const CWorkbookData& workbook, const std::string& path, const std::string& scratchFolder);

    // Starts the file at path (created or replaced as it stands; the caller puts it in place).
    // scratchFolder (ending in a separator) takes the library's own temporary files; the library's
    // package and the deflated rows go to a temporary folder of the writer's own.
    bool Open(const std::string& path, const std::string& scratchFolder);
    // Adds the worksheet after those written so far; its cell formats are numbers of styles.
    // Worksheets may come from different workbooks: a format is made once per distinct look.
    bool WriteSheet(const CWorksheetData& sheet, const CStyleTable& styles);
    // Writes the file; false when it or anything before failed.
    bool Close();
    const std::string& ErrorText() const { return m_strError; }

private:
    bool Fail(const std::string& text);
    // The library's package again at m_strPath, with each worksheet's rows in its part.
    bool AssemblePackage();
    bool CopyPart(struct zip* library, std::int64_t index, CZipPackageWriter& package);
    bool WritePart(CZipPackageWriter& package, const std::string& name, const std::string& text);
    bool WriteSheetPart(CZipPackageWriter& package, const std::string& name, const std::string& text,
                        const CSheetRowsDeflater::CSheetRows& rows);
    // The library's format of the style, made when the look is first used (none for the default).
    lxw_format* FormatOf(const CCellStyle& style, bool isDefault);

    lxw_workbook* m_book = nullptr;
    std::string m_strTempDir;  // the library keeps a pointer to it until the file is written
    std::string m_strPath;
    CTempFolder m_scratch;
    std::string m_strLibraryPath;  // the library's package, in m_scratch
    std::unique_ptr<CSheetRowsDeflater> m_rows;
    bool m_bFailed = false;
    std::map<CCellStyle, lxw_format*> m_formats;
    std::string m_strError;
};
