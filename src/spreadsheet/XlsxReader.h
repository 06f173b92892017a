#pragma once
// Reads an ".xlsx" file (libzip for the package, pugixml for its parts, a one-pass scan for the
// worksheets that are plain XML: WorksheetScan.h) into a workbook held in memory (WorkbookData.h):
// every worksheet in workbook order with its name, every cell's value as text (shared, inline and
// formula strings, numbers as their stored text, booleans as TRUE and FALSE), its font name, size
// and boldness, wrapping, solid fill colour and border weight, and the sheet's custom row heights
// and column widths. Texts keep every character, blanks included; a cell whose text holds what no
// structure file may hold (a character XML does not allow, bytes that are no text in the part's
// encoding) is refused by name (FindReadTextFault), as left out it would give another text.
//
// A workbook is untrusted input: a row or column outside what the format defines is refused with
// the sheet's name, and the whole read stays within one budget (WorkbookBudget.h), so that no
// file, however crafted, exhausts the memory or holds the program for long.
//
// A workbook is read whole (Read), or one worksheet at a time (Open, then ReadSheet for each
// worksheet wanted, in any order), so that a caller that drops each worksheet once used holds one
// at a time. The budget is that of the whole reading from Open on: a worksheet read twice counts
// twice.
//
// Reading every worksheet (Read, ReadSheets) scans the worksheets side by side on a few threads,
// their parts unpacked one after the other (a package is read by one thread at a time), and
// comes out as reading them in turn would: the same sheets, the same budget taken, and the
// refusal of the first worksheet in workbook order that is refused (or what it throws). Each scan
// takes the rows, cells, text and cell memory of its worksheet from a share of the budget
// (WorkbookBudget.h); the shares given out never hold more than the budget has left, so the cells
// in memory never pass the limits. A worksheet whose scan passes its share, or whose share does not fit what the
// worksheets before it took, is read again within the budget itself once the scans after it are
// done and dropped: the one way to word its refusal as in turn, and rare, as a share is a fair
// part of what is left. The parts held at once are one more than the threads, each within the
// unpacked bytes it took, and no more of them than hold 48 MB together beyond the first; a part
// the full parser reads is parsed from a copy, kept for such a reading again, and one at a time.

#include "spreadsheet/WorkbookBudget.h"
#include "spreadsheet/WorkbookData.h"

#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CWorkerThreads;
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
    // Reads every worksheet in workbook order into sheets (one for each, as many as GetSheetCount),
    // as ReadSheet for each in turn would. False with ErrorText; the sheets are then to be dropped.
    bool ReadSheets(const std::vector<CWorksheetData*>& sheets);
    // The threads that scan the worksheets of ReadSheets and Read: by default as many as the
    // machine runs at once; with 1, they are read in turn on the caller's thread.
    void SetWorkers(int workers) { m_nWorkers = workers < 1 ? 1 : workers; }
    static int DefaultWorkers();
    // Each worksheet read is packed (CWorksheetData::Pack) as soon as it is read, on the thread that
    // read it: a reading that keeps every worksheet holds the cells of the few being read whole.
    void SetPacked(bool packed) { m_bPacked = packed; }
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

    struct CSheetJob;

    bool ReadAll(CWorkbookData& workbook);
    bool OpenPackage();
    bool OpenParts();
    bool Refused(const std::string& otherwise);
    bool ReadSheetsInTurn(const std::vector<CWorksheetData*>& sheets);
    bool ReadSheetsSideBySide(const std::vector<CWorksheetData*>& sheets);
    bool RunJobs(const std::vector<CWorksheetData*>& sheets, std::vector<std::unique_ptr<CSheetJob>>& jobs,
                 CWorkerThreads& threads);
    // The unpacked bytes of the parts of jobs first to end.
    static std::size_t PartBytesHeld(const std::vector<std::unique_ptr<CSheetJob>>& jobs, std::size_t first,
                                     std::size_t end);
    // The part of worksheet index unpacked in turn, for a job that is refused when it cannot be.
    std::unique_ptr<CSheetJob> ReadJobPart(std::size_t index, CWorksheetData& sheet);
    // The job's scan handed to a thread, with a share of what the budget has left for `parts`.
    void StartScan(CSheetJob& job, std::size_t parts, CWorkerThreads& threads);
    // Waits for the job's scan, if it was handed to a thread, and takes its share back.
    void WaitForScan(CSheetJob& job, CWorkerThreads& threads);
    // The scans of jobs first to end dropped once done, their shares given back, to start again.
    void DropScans(std::vector<std::unique_ptr<CSheetJob>>& jobs, std::size_t first, std::size_t end,
                   CWorkerThreads& threads);
    // The worksheet of a job read again, within the budget itself.
    bool ReadAgain(CSheetJob& job);
    // Runs on a thread: nothing of the reader but what the worksheets share is read, nothing written.
    void Scan(CSheetJob& job) const;

    CWorkbookLimits m_limits;
    CWorkbookBudget m_budget;
    std::unique_ptr<struct zip, ZipCloser> m_zip;
    CStyleTable m_styles;
    std::vector<int> m_styleIds;  // the workbook's cell formats as numbers of m_styles
    std::vector<bool> m_dateStyles;  // by cell format: it shows a number as a date or a time
    std::vector<std::string> m_shared;
    std::vector<SheetEntry> m_sheets;
    // The bytes of the worksheet read last: one buffer for all, the size of the largest.
    std::string m_sheetBytes;
    std::string m_strError;
    int m_nWorkers = DefaultWorkers();
    bool m_bPacked = false;
    // While worksheets are scanned side by side: the rows, cells and text of the shares given out,
    // and one parsed document at a time, as when they are read in turn.
    CWorkbookUse m_given;
    mutable std::mutex m_parsing;
};
