/*
 * Counts what reading a workbook takes against fixed limits and keeps the message of the first
 * limit passed. Each take checks before it adds, and a failed take goes through Refuse, which
 * keeps only the first message; once one is set, Exceeded makes every later take false. For
 * worksheets read side by side, CellShare gives out a fresh budget holding a slice of what is
 * left, and TakeCellsOf later adds what that share used, all at once.
 */
#include "spreadsheet/WorkbookBudget.h"

#include "platform/NumberText.h"

#include <algorithm>

namespace {

// A size is said in MB only when it is a whole number of them: 24 << 20 gives "24 MB", 1000 gives
// "1000 bytes".
std::string Megabytes(std::uint64_t bytes)
{
    if (bytes % (std::uint64_t(1) << 20) != 0)
        return StrFormat("%llu bytes", static_cast<unsigned long long>(bytes));
    return StrFormat("%llu MB", static_cast<unsigned long long>(bytes >> 20));
}

std::string Count(std::uint64_t count) { return StrFormat("%llu", static_cast<unsigned long long>(count)); }

}  // namespace

bool CWorkbookBudget::Take(std::uint64_t& used, std::uint64_t amount, std::uint64_t limit)
{
    // Compared as used > limit - amount, checked after amount <= limit, so used + amount is never
    // formed and cannot wrap: with limit 10, used 8 and amount 3, 8 > 7 refuses. Sets no message;
    // the caller's Refuse does.
    if (Exceeded() || amount > limit || used > limit - amount)
        return false;
    used += amount;
    return true;
}

bool CWorkbookBudget::Refuse(const std::string& passed)
{
    // Only the first limit passed is kept. It returns false so that a take can be written as
    // Take(...) || Refuse(...).
    if (!Exceeded())
        m_strError = passed;
    return false;
}

bool CWorkbookBudget::TakeBytes(const std::string& name, std::uint64_t bytes, std::uint64_t partBytes)
{
    if (Exceeded())
        return false;
    // The part's own size is checked first, and its bytes are not counted toward the workbook when
    // it is too large.
    if (partBytes > m_limits.m_nPartBytes)
        return Refuse("The part \"" + name + "\" of the workbook unpacks to more than " +
                      Megabytes(m_limits.m_nPartBytes) + ", the limit for one part of a workbook.");
    return Take(m_used.m_nBytes, bytes, m_limits.m_nBytes) ||
           Refuse("The workbook unpacks to more than " + Megabytes(m_limits.m_nBytes) + ", the limit for a workbook.");
}

bool CWorkbookBudget::TakeNodes(const std::string& name, std::uint64_t nodes)
{
    if (Exceeded())
        return false;
    // Only checked against the per-part limit: nodes are not added up over the workbook.
    if (nodes > m_limits.m_nPartNodes)
        return Refuse("The part \"" + name + "\" of the workbook holds more than " + Count(m_limits.m_nPartNodes) +
                      " XML elements and attributes, the limit for one part of a workbook.");
    return true;
}

bool CWorkbookBudget::TakeSheet()
{
    return Take(m_used.m_nSheets, 1, m_limits.m_nSheets) ||
           Refuse("The workbook holds more than " + Count(m_limits.m_nSheets) + " worksheets, the limit for a workbook.");
}

bool CWorkbookBudget::TakeRow()
{
    return Take(m_used.m_nRows, 1, m_limits.m_nRows) ||
           Refuse("The workbook holds more than " + Count(m_limits.m_nRows) + " rows, the limit for a workbook.");
}

bool CWorkbookBudget::TakeCell()
{
    return Take(m_used.m_nCells, 1, m_limits.m_nCells) ||
           Refuse("The workbook holds more than " + Count(m_limits.m_nCells) + " cells, the limit for a workbook.");
}

bool CWorkbookBudget::TakeText(std::uint64_t bytes)
{
    return Take(m_used.m_nTextBytes, bytes, m_limits.m_nTextBytes) ||
           Refuse("The cells of the workbook hold more than " + Megabytes(m_limits.m_nTextBytes) +
                  " of text, the limit for a workbook.");
}

bool CWorkbookBudget::TakeCellMemory(std::uint64_t bytes)
{
    return Take(m_used.m_nCellMemory, bytes, m_limits.m_nCellMemory) ||
           Refuse("The cells of the workbook take more than " + Megabytes(m_limits.m_nCellMemory) +
                  " of memory, the limit for a workbook.");
}

CWorkbookBudget CWorkbookBudget::CellShare(const CWorkbookUse& given, std::uint64_t parts) const
{
    auto share = [parts](std::uint64_t limit, std::uint64_t used, std::uint64_t others) -> std::uint64_t {
        // Nothing is left when used, or used with the shares given out, reaches the limit.
        // Otherwise, with a limit of 250000, 10000 used, 40000 given out and 4 parts, each share
        // gets 50000. A parts of 0 counts as 1.
        if (used >= limit || others >= limit - used)
            return 0;
        return (limit - used - others) / std::max<std::uint64_t>(parts, 1);
    };
    CWorkbookLimits limits = m_limits;
    // Limits of 0 make any TakeBytes or TakeSheet on the share fail, since any amount above 0
    // passes them.
    limits.m_nBytes = 0;
    limits.m_nSheets = 0;
    limits.m_nRows = share(m_limits.m_nRows, m_used.m_nRows, given.m_nRows);
    limits.m_nCells = share(m_limits.m_nCells, m_used.m_nCells, given.m_nCells);
    limits.m_nTextBytes = share(m_limits.m_nTextBytes, m_used.m_nTextBytes, given.m_nTextBytes);
    limits.m_nCellMemory = share(m_limits.m_nCellMemory, m_used.m_nCellMemory, given.m_nCellMemory);
    return CWorkbookBudget(limits);
}

bool CWorkbookBudget::TakeCellsOf(const CWorkbookBudget& share)
{
    const CWorkbookUse& more = share.m_used;
    auto fits = [](std::uint64_t used, std::uint64_t amount, std::uint64_t limit) {
        return amount <= limit && used <= limit - amount;
    };
    // All four are checked before any is added, so a false leaves this budget as it was, with no
    // message set.
    if (Exceeded() || !fits(m_used.m_nRows, more.m_nRows, m_limits.m_nRows) ||
        !fits(m_used.m_nCells, more.m_nCells, m_limits.m_nCells) ||
        !fits(m_used.m_nTextBytes, more.m_nTextBytes, m_limits.m_nTextBytes) ||
        !fits(m_used.m_nCellMemory, more.m_nCellMemory, m_limits.m_nCellMemory))
        return false;
    m_used.m_nRows += more.m_nRows;
    m_used.m_nCells += more.m_nCells;
    m_used.m_nTextBytes += more.m_nTextBytes;
    m_used.m_nCellMemory += more.m_nCellMemory;
    return true;
}

CWorkbookUse CWorkbookBudget::CellLimits() const
{
    // The bytes and sheets of the use stay 0.
    CWorkbookUse limits;
    limits.m_nRows = m_limits.m_nRows;
    limits.m_nCells = m_limits.m_nCells;
    limits.m_nTextBytes = m_limits.m_nTextBytes;
    limits.m_nCellMemory = m_limits.m_nCellMemory;
    return limits;
}
