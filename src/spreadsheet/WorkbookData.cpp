/*
 * Implements the in-memory workbook: a format table that gives each distinct look one number,
 * column widths kept as disjoint spans keyed by their first column, and worksheet rows kept as
 * column-sorted cell vectors in a map with the last row found cached. Cell, VisitCells and SetRow
 * write rows, and FindCell and the counts read them. Pack moves every row into one byte string of
 * seven-bit counts and empties the map and the cache. Unpack rebuilds both, so row calls see no
 * cells between the two.
 */
#include "spreadsheet/WorkbookData.h"

#include <algorithm>
#include <iterator>
#include <tuple>

// Fields compare in this fixed order, lexicographically; this is the key order of the table's map,
// and operator== is built from it.
bool CCellStyle::operator<(const CCellStyle& other) const
{
    return std::tie(m_strFontName, m_dFontSize, m_bBold, m_bWrapText, m_nFillRgb, m_nBorderWeight) <
           std::tie(other.m_strFontName, other.m_dFontSize, other.m_bBold, other.m_bWrapText, other.m_nFillRgb,
                    other.m_nBorderWeight);
}

// Interning the default look first makes it format 0, the number every new cell carries.
CStyleTable::CStyleTable() { Intern(CCellStyle()); }

int CStyleTable::Intern(const CCellStyle& style)
{
    // The check fails only on the first call from the constructor, when the table is still empty;
    // after that the last format is compared field by field before any map lookup.
    if (m_nLastId < Count()) {
        const CCellStyle& last = m_styles[static_cast<std::size_t>(m_nLastId)];
        if (style.m_strFontName == last.m_strFontName && style.m_dFontSize == last.m_dFontSize &&
            style.m_bBold == last.m_bBold && style.m_bWrapText == last.m_bWrapText &&
            style.m_nFillRgb == last.m_nFillRgb && style.m_nBorderWeight == last.m_nBorderWeight)
            return m_nLastId;
    }
    auto found = m_ids.find(style);
    if (found != m_ids.end())
        return m_nLastId = found->second;
    // A new format's number is its index in m_styles, so Get(id) finds it; after the default and
    // one other, the next is 2.
    const int id = Count();
    m_styles.push_back(style);
    m_ids.emplace(style, id);
    return m_nLastId = id;
}

void CColumnWidths::Set(int first, int last, double width)
{
    // An empty range (first > last) changes nothing.
    if (first > last)
        return;
    // Clearing first keeps spans disjoint. With {0..9: 12}, Set(3, 5, 20) leaves {0..2: 12},
    // {3..5: 20} and {6..9: 12}; equal neighbours are not merged.
    Clear(first, last);
    m_spans.emplace(first, CSpan{last, width});
}

void CColumnWidths::Clear(int first, int last)
{
    if (first > last)
        return;
    // Spans are disjoint: only the span that starts before `first` can reach into the columns from
    // the left, and only the last one starting inside them can reach out to the right.
    auto it = m_spans.lower_bound(first);
    if (it != m_spans.begin()) {
        auto before = std::prev(it);
        // The span overlapping from the left is cut to end at first - 1; if it also ran past last,
        // its tail is put back from last + 1. No other span can then start inside the columns, so
        // the loop below finds none.
        if (before->second.m_nLast >= first) {
            const CSpan whole = before->second;
            before->second.m_nLast = first - 1;
            if (whole.m_nLast > last)
                m_spans.emplace(last + 1, whole);
        }
    }
    while (it != m_spans.end() && it->first <= last) {
        const CSpan span = it->second;
        it = m_spans.erase(it);
        // The erased span's columns beyond last keep their width; no later span can start at or
        // before last, so the loop stops.
        if (span.m_nLast > last) {
            m_spans.emplace(last + 1, span);
            break;
        }
    }
}

const double* CColumnWidths::Find(int column) const
{
    // upper_bound gives the first span starting after the column, so only the one before it can
    // hold the column. With {0..2} and {6..9}, column 4 lands in {0..2}, which ends at 2, so the
    // width is the default.
    auto it = m_spans.upper_bound(column);
    if (it == m_spans.begin())
        return nullptr;
    --it;
    return column <= it->second.m_nLast ? &it->second.m_dWidth : nullptr;
}

namespace {

bool ColumnBefore(const CRowCell& cell, int column) { return cell.m_nColumn < column; }

}  // namespace

CRowCells* CWorksheetData::FindRow(int row) const
{
    // Only rows that were found are cached; a miss leaves the cache as it was. The pointer stays
    // valid while the row's map node lives, because inserting other rows does not move it.
    if (m_last.cells != nullptr && m_last.row == row)
        return m_last.cells;
    auto found = m_rows.find(row);
    if (found == m_rows.end())
        return nullptr;
    m_last.row = row;
    m_last.cells = const_cast<CRowCells*>(&found->second);
    return m_last.cells;
}

CCellData& CWorksheetData::Cell(int row, int column)
{
    CRowCells* found = FindRow(row);
    if (found == nullptr) {
        // A missing row is created empty and cached, so the next call for it skips the map.
        found = &m_rows[row];
        m_last.row = row;
        m_last.cells = found;
    }
    CRowCells& cells = *found;
    // Cells are mostly written left to right: appending is the common case.
    if (cells.empty() || cells.back().m_nColumn < column) {
        cells.push_back(CRowCell{column, CCellData()});
        return cells.back().m_Cell;
    }
    // The search cannot reach the end: the last cell's column is at least column here. Inserting
    // moves the later cells, so earlier references into the row no longer hold.
    auto at = std::lower_bound(cells.begin(), cells.end(), column, ColumnBefore);
    if (at->m_nColumn != column)
        at = cells.insert(at, CRowCell{column, CCellData()});
    return at->m_Cell;
}

const CCellData* CWorksheetData::FindCell(int row, int column) const
{
    const CRowCells* found = FindRow(row);
    if (found == nullptr)
        return nullptr;
    const CRowCells& cells = *found;
    if (cells.empty())
        return nullptr;
    // A row mostly holds every column from its first on, as the export writes it: the cell is then
    // where its column says, without a search.
    const CRowCell* at = nullptr;
    // (A column before the first makes a guess past the end.)
    const auto guess = static_cast<std::size_t>(column - cells.front().m_nColumn);
    // Cells at columns 3, 4, 5 and 7: column 5 gives guess 2, a hit; column 7 gives guess 4, equal
    // to the size, so it is searched for.
    if (guess < cells.size() && cells[guess].m_nColumn == column) {
        at = &cells[guess];
    } else {
        auto place = std::lower_bound(cells.begin(), cells.end(), column, ColumnBefore);
        if (place == cells.end() || place->m_nColumn != column)
            return nullptr;
        at = &*place;
    }
    const CCellData& cell = at->m_Cell;
    // A cell Cell created but never given a value, format or shown kind counts as never written.
    return cell.m_bHasValue || cell.m_nStyle != 0 || cell.m_Shown != CellShown::kAsHeld ? &cell : nullptr;
}

void CWorksheetData::SetRow(int row, CRowCells cells)
{
    // A row written in column order, as writers write it, needs no sort.
    const bool ordered = std::adjacent_find(cells.begin(), cells.end(), [](const CRowCell& a, const CRowCell& b) {
                             // Using >= makes a repeated column count as out of order too. The
                             // sort is stable, so cells of one column keep the order they were
                             // given in, and the loop below keeps the later one.
                             return a.m_nColumn >= b.m_nColumn;
                         }) == cells.end();
    if (!ordered)
        std::stable_sort(cells.begin(), cells.end(),
                         [](const CRowCell& a, const CRowCell& b) { return a.m_nColumn < b.m_nColumn; });
    // Of cells of one column the last given stays: move it onto the first of its run.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // For columns 1, 1, 2: index 1 overwrites slot 0, then index 2 moves to slot 1, leaving
        // the second 1 and then 2.
        if (kept > 0 && cells[kept - 1].m_nColumn == cells[i].m_nColumn)
            cells[kept - 1] = std::move(cells[i]);
        else if (kept != i)
            cells[kept++] = std::move(cells[i]);
        else
            ++kept;
    }
    cells.resize(kept);
    cells.shrink_to_fit();
    // This replaces any row already there. The map node stays, so a cached pointer to this row
    // still points at its cells.
    m_rows[row] = std::move(cells);
}

int CWorksheetData::ColumnCount() const
{
    int width = 0;
    for (const auto& row : m_rows)
        if (!row.second.empty())
            width = std::max(width, row.second.back().m_nColumn + 1);
    return width;
}

int CWorksheetData::RowWidth(int row) const
{
    auto found = m_rows.find(row);
    return found == m_rows.end() || found->second.empty() ? 0 : found->second.back().m_nColumn + 1;
}

std::size_t CWorksheetData::CellCount() const
{
    std::size_t count = 0;
    for (const auto& row : m_rows)
        for (const CRowCell& cell : row.second)
            if (cell.m_Cell.m_bHasValue || cell.m_Cell.m_nStyle != 0)
                ++count;
    return count;
}

CWorksheetData& CWorkbookData::AddSheet(const std::string& name)
{
    // Sheets are held by pointer, so a returned reference survives later additions. Names are not
    // checked for repeats, and FindSheet returns the first match.
    m_Sheets.push_back(std::make_unique<CWorksheetData>());
    m_Sheets.back()->m_strName = name;
    return *m_Sheets.back();
}

CWorksheetData* CWorkbookData::FindSheet(const std::string& name)
{
    for (auto& sheet : m_Sheets)
        if (sheet->m_strName == name)
            return sheet.get();
    return nullptr;
}

namespace {

// Counts of the packed cells, seven bits to a byte: a row or column step, a length and a format
// number mostly take one.
void PutCount(std::string& bytes, std::uint64_t count)
{
    // Low seven bits go first, with the high bit set on every byte but the last: 300 becomes 0xAC,
    // 0x02.
    for (; count >= 0x80; count >>= 7)
        bytes += static_cast<char>((count & 0x7F) | 0x80);
    bytes += static_cast<char>(count);
}

std::size_t CountSize(std::uint64_t count)
{
    std::size_t size = 1;
    // This counts exactly what PutCount writes, so PackedSize matches Pack's output.
    for (; count >= 0x80; count >>= 7)
        ++size;
    return size;
}

std::uint64_t GetCount(const std::string& bytes, std::size_t& at)
{
    std::uint64_t count = 0;
    for (int shift = 0;; shift += 7) {
        // Bytes are read until one lacks the high bit, and at is left just past it: 0xAC, 0x02
        // gives 44 + 2 * 128 = 300.
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        count |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return count;
    }
}

// A packed row: the step from the row before, the count of its cells; each cell: the step from
// the column before, its format, whether it holds a value and what it shows, its text.
constexpr unsigned kHasValue = 1;
// In the flags byte, bit 0 says whether there is a value, and the CellShown number sits above it.
constexpr int kShownShift = 1;

std::size_t PackedSize(const std::map<int, CRowCells>& rows)
{
    std::size_t size = 0;
    int before = -1;
    for (const auto& [row, cells] : rows) {
        size += CountSize(static_cast<std::uint64_t>(row - before)) + CountSize(cells.size());
        before = row;
        int column = -1;
        for (const CRowCell& cell : cells) {
            // The 1 is the flags byte.
            size += CountSize(static_cast<std::uint64_t>(cell.m_nColumn - column)) +
                    CountSize(static_cast<std::uint64_t>(cell.m_Cell.m_nStyle)) + 1 +
                    CountSize(cell.m_Cell.m_strText.size()) + cell.m_Cell.m_strText.size();
            column = cell.m_nColumn;
        }
    }
    return size;
}

// Calls row(row, cells) for each packed row (a row may hold none), then visit(row, column, cell)
// for each of its cells, until visit returns false.
template <class Row, class Visit>
void Unpacked(const std::string& bytes, Row onRow, Visit visit)
{
    std::size_t at = 0;
    // Row and column start at -1, as in Pack, so the first step is the row or column plus 1.
    int row = -1;
    // One record is reused for all cells; visit may move from it, since each field is assigned
    // again before the next call.
    CCellData cell;
    while (at < bytes.size()) {
        row += static_cast<int>(GetCount(bytes, at));
        const std::uint64_t count = GetCount(bytes, at);
        // onRow is called before the row's cells, so Unpack can create the row and reserve room
        // for count cells.
        onRow(row, count);
        int column = -1;
        for (std::uint64_t i = 0; i < count; ++i) {
            column += static_cast<int>(GetCount(bytes, at));
            cell.m_nStyle = static_cast<int>(GetCount(bytes, at));
            const auto flags = static_cast<unsigned char>(bytes[at++]);
            cell.m_bHasValue = (flags & kHasValue) != 0;
            cell.m_Shown = static_cast<CellShown>(flags >> kShownShift);
            const auto size = static_cast<std::size_t>(GetCount(bytes, at));
            cell.m_strText.assign(bytes, at, size);
            at += size;
            if (!visit(row, column, cell))
                return;
        }
    }
}

}  // namespace

void CWorksheetData::Pack()
{
    // An empty sheet stays unpacked, so IsPacked reports false for it.
    if (m_rows.empty())
        return;
    std::string bytes;
    bytes.reserve(PackedSize(m_rows));
    int before = -1;
    for (const auto& [row, cells] : m_rows) {
        PutCount(bytes, static_cast<std::uint64_t>(row - before));
        PutCount(bytes, cells.size());
        before = row;
        int column = -1;
        for (const CRowCell& cell : cells) {
            PutCount(bytes, static_cast<std::uint64_t>(cell.m_nColumn - column));
            PutCount(bytes, static_cast<std::uint64_t>(cell.m_Cell.m_nStyle));
            bytes += static_cast<char>((cell.m_Cell.m_bHasValue ? kHasValue : 0u) |
                                       (static_cast<unsigned>(cell.m_Cell.m_Shown) << kShownShift));
            PutCount(bytes, cell.m_Cell.m_strText.size());
            bytes += cell.m_Cell.m_strText;
            column = cell.m_nColumn;
        }
    }
    // Only the cells are packed; row heights and column widths stay as they are. The cache is
    // dropped because it would point into the cleared map.
    m_rows.clear();
    m_last.Forget();
    m_packed = std::move(bytes);
}

void CWorksheetData::Unpack()
{
    if (m_packed.empty())
        return;
    // Any rows written while the sheet was packed are discarded.
    m_rows.clear();
    m_last.Forget();
    CRowCells* cells = nullptr;
    Unpacked(
        m_packed,
        [&](int row, std::uint64_t count) {
            // Rows arrive in ascending order, so each one goes at the end of the map.
            cells = &m_rows.emplace_hint(m_rows.end(), row, CRowCells())->second;
            cells->reserve(static_cast<std::size_t>(count));
        },
        [&](int, int column, CCellData& cell) {
            cells->push_back(CRowCell{column, std::move(cell)});
            return true;
        });
    // Swapping with an empty string frees the bytes and makes IsPacked false again.
    std::string().swap(m_packed);
}

void CWorksheetData::VisitPacked(const std::function<bool(int row, int column, const CCellData& cell)>& visit) const
{
    // This reads the bytes in place and does not unpack; on an unpacked sheet m_packed is empty
    // and visit is never called.
    Unpacked(
        m_packed, [](int, std::uint64_t) {},
        [&](int row, int column, const CCellData& cell) { return visit(row, column, cell); });
}
