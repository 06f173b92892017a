#include "spreadsheet/SheetRowsDeflater.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

namespace {

// Pieces handed over and not yet deflated. Deflating a piece takes longer than laying it out, so
// the caller runs ahead of the worker: four pieces let it go on to the next worksheet while the
// worker finishes the last, and keep the rows waiting in memory at about 1 MB, a fraction of what
// one worksheet of a large device holds.
constexpr int kMaxPendingPieces = 4;
// Deflated rows go to the file in pieces of some size, and all of them at a worksheet's end.
constexpr std::size_t kFilePiece = 256 * 1024;

}  // namespace

CSheetRowsDeflater::~CSheetRowsDeflater()
{
    Stop();
    if (m_file)
        std::fclose(m_file);
}

bool CSheetRowsDeflater::Open(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "w+b");
    if (!m_file)
        return false;
    // Room for every buffer that can come back (those pending and the one being filled), so that
    // giving one back never needs memory.
    m_spares.reserve(kMaxPendingPieces + 2);
    try {
        m_worker = std::thread([this] { RunWorker(); });
    } catch (const std::system_error&) {
        // No thread: the pieces are deflated by the caller as they come.
    }
    return true;
}

void CSheetRowsDeflater::BeginSheet() { Post(CTask{CTaskKind::begin, std::string()}); }

void CSheetRowsDeflater::EndSheet() { Post(CTask{CTaskKind::end, std::string()}); }

void CSheetRowsDeflater::Add(std::string piece) { Post(CTask{CTaskKind::piece, std::move(piece)}); }

std::string CSheetRowsDeflater::TakeBuffer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_spares.empty())
        return std::string();
    std::string spare = std::move(m_spares.back());
    m_spares.pop_back();
    return spare;
}

void CSheetRowsDeflater::Post(CTask task)
{
    if (!m_worker.joinable()) {
        Process(task);
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (task.m_Kind == CTaskKind::piece) {
        m_changed.wait(lock, [this] { return m_nPendingPieces < kMaxPendingPieces; });
        ++m_nPendingPieces;
    }
    m_tasks.push_back(std::move(task));
    m_changed.notify_all();
}

void CSheetRowsDeflater::RunWorker()
{
    for (;;) {
        CTask task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_tasks.empty(); });
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        if (task.m_Kind == CTaskKind::stop)
            return;
        // Nothing may leave the thread: a failure to get memory fails the write instead.
        try {
            Process(task);
        } catch (const std::exception&) {
            m_bFailed = true;
        }
        if (task.m_Kind == CTaskKind::piece) {
            task.m_strPiece.clear();
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_nPendingPieces;
            m_spares.push_back(std::move(task.m_strPiece));
            m_changed.notify_all();
        }
    }
}

void CSheetRowsDeflater::Process(CTask& task)
{
    if (m_bFailed)
        return;
    switch (task.m_Kind) {
    case CTaskKind::begin:
        m_current = CSheetRows();
        m_current.m_nOffset = m_nWritten + m_compressed.size();
        m_bFailed = !m_deflater.Begin();
        break;
    case CTaskKind::piece:
        m_bFailed = !m_deflater.Add(task.m_strPiece.data(), task.m_strPiece.size(), m_compressed) ||
                    !PutCompressed(false);
        break;
    case CTaskKind::end:
        m_bFailed = !m_deflater.End(false, m_compressed) || !PutCompressed(true);
        m_current.m_nCompressedSize = m_nWritten + m_compressed.size() - m_current.m_nOffset;
        m_current.m_nSize = m_deflater.Size();
        m_current.m_nCrc = m_deflater.Crc();
        m_sheets.push_back(m_current);
        break;
    case CTaskKind::stop:
        break;
    }
}

bool CSheetRowsDeflater::PutCompressed(bool all)
{
    if (!m_file)
        return false;
    if (!all && m_compressed.size() < kFilePiece)
        return true;
    if (std::fwrite(m_compressed.data(), 1, m_compressed.size(), m_file) != m_compressed.size())
        return false;
    m_nWritten += m_compressed.size();
    m_compressed.clear();
    return true;
}

void CSheetRowsDeflater::Stop()
{
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(CTask{CTaskKind::stop, std::string()});
        m_changed.notify_all();
    }
    m_worker.join();
}

bool CSheetRowsDeflater::Finish()
{
    Stop();
    return !m_bFailed && m_file && std::fflush(m_file) == 0;
}

bool CSheetRowsDeflater::CopyRows(const CSheetRows& rows, const std::function<bool(const char*, std::size_t)>& sink)
{
    if (!m_file || fseeko(m_file, static_cast<off_t>(rows.m_nOffset), SEEK_SET) != 0)
        return false;
    std::vector<char> piece(kFilePiece);
    for (std::uint64_t left = rows.m_nCompressedSize; left > 0;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
        if (std::fread(piece.data(), 1, want, m_file) != want || !sink(piece.data(), want))
            return false;
        left -= want;
    }
    return true;
}
