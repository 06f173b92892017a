#include "statements/StatementsReadAhead.h"

#include "platform/FileIO.h"
#include "platform/StringUtil.h"
#include "statements/KeywordLineList.h"
#include "statements/ReadBudget.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// A macro file's comment lines may be continued: its statements are read otherwise.
bool IsMacroFile(const std::string& path) { return EndsWith(path, "mac"); }

bool IsInclude(const CKeywordLine& line) { return std::string_view(line.m_strKeyword) == "include"; }

}  // namespace

CStatementsReadAhead::CStatementsReadAhead(std::string path) : m_path(std::move(path))
{
    try {
        m_worker = std::thread(&CStatementsReadAhead::Read, this);
    } catch (const std::system_error&) {
        // No thread to spare: the load reads the file itself.
    }
}

CStatementsReadAhead::~CStatementsReadAhead() { Wait(); }

void CStatementsReadAhead::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CStatementsReadAhead::Read() noexcept
{
    try {
        if (IsMacroFile(m_path) || !m_archive.OpenLoad(m_path, kMaxLayerFileBytes))
            return;
        CKeywordLineList read;
        // A file past what an open reads is refused by the load itself, with its message; the
        // thread stops reading it there.
        CReadBudget budget;
        if (!read.LoadFlat(m_archive, budget)) {
            m_archive.Close();
            return;
        }
        m_lines = std::move(read.m_lines);
        m_bHasInclude = std::any_of(m_lines.begin(), m_lines.end(), IsInclude);
        m_bRead = true;
    } catch (...) {
        // Out of memory half-way: nothing is left to take, and what was read is given back.
        m_bRead = false;
        std::vector<CKeywordLine>().swap(m_lines);
        m_archive.Close();
    }
}

bool CStatementsReadAhead::TakeAsLoaded(const CArchive& archive, CKeywordLineList& lines, CLoadContext& context)
{
    Wait();
    if (!m_bRead || m_bHasInclude || IsMacroFile(archive.GetFilePath()) || !archive.IsLoading() ||
        archive.UnreadText() != m_archive.LoadedText())
        return false;
    m_bRead = false;
    lines.AppendAsLoaded(std::move(m_lines), context);
    std::vector<CKeywordLine>().swap(m_lines);
    m_archive.Close();
    return true;
}
