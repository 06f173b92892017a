#pragma once
// Deflates the rows of a workbook's worksheets into a scratch file, on a thread of its own: the
// workbook writer lays out a worksheet's rows in pieces and hands each over, and goes on with the
// next piece, and the caller with the next worksheet, while the pieces are deflated. Deflating is
// the largest single cost of writing a large workbook. Each worksheet's rows become one deflate
// stream ended open (RawDeflater.h), which the writer puts into the worksheet's part when the
// package is written. Where no thread can be started the pieces are deflated as they are given.
//
//     CSheetRowsDeflater rows;
//     rows.Open(path);
//     rows.BeginSheet(); rows.Add(piece) ...; rows.EndSheet();   // for each worksheet
//     rows.Finish();
//     rows.CopyRows(rows.Sheets()[i], sink);

#include "spreadsheet/RawDeflater.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CSheetRowsDeflater {
public:
    // A worksheet's deflated rows: where they are in the file, and the CRC-32 and length of the rows.
    struct CSheetRows {
        std::uint64_t m_nOffset = 0;
        std::uint64_t m_nCompressedSize = 0;
        std::uint64_t m_nSize = 0;
        std::uint32_t m_nCrc = 0;
    };

    CSheetRowsDeflater() = default;
    ~CSheetRowsDeflater();
    CSheetRowsDeflater(const CSheetRowsDeflater&) = delete;
    CSheetRowsDeflater& operator=(const CSheetRowsDeflater&) = delete;

    // Creates the scratch file and starts the thread.
    bool Open(const std::string& path);
    void BeginSheet();
    // An empty buffer for the next piece: a piece handed over comes back as one once deflated.
    std::string TakeBuffer();
    // Hands a piece of the worksheet's rows over; waits while four pieces are still to be deflated.
    void Add(std::string piece);
    void EndSheet();
    // Waits until every piece is deflated and in the file; false when deflating or writing failed.
    bool Finish();
    // The worksheets' rows in the order they were begun (complete after Finish).
    const std::vector<CSheetRows>& Sheets() const { return m_sheets; }
    // Gives the deflated bytes of a worksheet's rows to sink, piece by piece (after Finish).
    bool CopyRows(const CSheetRows& rows, const std::function<bool(const char*, std::size_t)>& sink);

private:
    enum class CTaskKind { begin, piece, end, stop };
    struct CTask {
        CTaskKind m_Kind = CTaskKind::piece;
        std::string m_strPiece;
    };

    void Post(CTask task);
    void RunWorker();
    // Does one task; the worker's, or the caller's where there is no worker.
    void Process(CTask& task);
    bool PutCompressed(bool all);
    void Stop();

    std::FILE* m_file = nullptr;
    // Owned by whoever processes the tasks (the worker while it runs).
    CRawDeflater m_deflater;
    std::string m_compressed;
    std::uint64_t m_nWritten = 0;
    CSheetRows m_current;
    std::vector<CSheetRows> m_sheets;
    bool m_bFailed = false;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CTask> m_tasks;   // guarded by m_mutex
    int m_nPendingPieces = 0;    // guarded by m_mutex
    std::vector<std::string> m_spares;  // guarded by m_mutex
    std::thread m_worker;
};
