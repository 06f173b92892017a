#pragma once
// Writes worksheets held in memory (WorkbookData.h) as an ".xlsx" file, with libxlsxwriter in the
// library's constant-memory mode: each worksheet goes out as it is given, so a caller that builds
// one worksheet at a time and drops it once written holds one worksheet's cells at a time. That
// mode takes the rows of a worksheet in order only and writes every text as an inline string, not
// through a shared-string table.
//
// The library writes the package's parts: the workbook, the formats, each worksheet's columns and
// settings. The rows themselves are laid out here, in the library's own form (its cell calls cost
// more than laying out a large device), and deflated as they are made into a scratch file; on
// Close the library's package is read back and written again with each worksheet's rows put in
// its part (ZipPackageWriter.h). A large workbook's rows so pass through a file once, deflated,
// instead of three times in full through the library's temporary files. Every part is deflated at
// zlib's fastest level. Every library call is checked; the first failure ends the write.
//
//     CXlsxWriter writer;
//     writer.Open(path, scratch);
//     for each sheet: writer.WriteSheet(sheet, styles);
//     writer.Close();

#include "platform/TempFolder.h"
#include "spreadsheet/RawDeflater.h"
#include "spreadsheet/WorkbookData.h"

#include <cstdint>
#include <cstdio>
#include <map>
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
    // A worksheet's rows as deflated into the rows file: a stream ended open, to be followed in the
    // worksheet's part by the rest of the part.
    struct CDeflatedRows {
        std::uint64_t m_nOffset = 0;
        std::uint64_t m_nCompressedSize = 0;
        std::uint64_t m_nSize = 0;
        std::uint32_t m_nCrc = 0;
    };

    bool Fail(const std::string& text);
    // Deflates the laid-out rows in xml (and empties it); finish ends the worksheet's stream.
    bool DeflateRows(std::string& xml, bool finish);
    bool PutCompressedRows(bool all);
    // The library's package again at m_strPath, with each worksheet's rows in its part.
    bool AssemblePackage();
    bool CopyPart(struct zip* library, std::int64_t index, CZipPackageWriter& package);
    bool WritePart(CZipPackageWriter& package, const std::string& name, const std::string& text);
    bool WriteSheetPart(CZipPackageWriter& package, const std::string& name, const std::string& text,
                        const CDeflatedRows& rows);
    void CloseRowsFile();
    // The library's format of the style, made when the look is first used (none for the default).
    lxw_format* FormatOf(const CCellStyle& style, bool isDefault);

    lxw_workbook* m_book = nullptr;
    std::string m_strTempDir;  // the library keeps a pointer to it until the file is written
    std::string m_strPath;
    CTempFolder m_scratch;
    std::string m_strLibraryPath;  // the library's package, in m_scratch
    std::FILE* m_rowsFile = nullptr;
    std::uint64_t m_nRowsWritten = 0;
    std::string m_compressed;  // deflated rows not yet in the rows file
    CRawDeflater m_deflater;
    std::vector<CDeflatedRows> m_sheetRows;  // by worksheet, in order
    bool m_bFailed = false;
    std::map<CCellStyle, lxw_format*> m_formats;
    std::string m_strError;
};
