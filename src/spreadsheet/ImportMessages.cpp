#include "spreadsheet/ImportMessages.h"

#include "platform/NumberText.h"
#include "platform/UserPrompts.h"

#include <algorithm>

namespace {

// A cell name split into its sheet, column letters and row: false for a name that is no cell
// ("Sheet2", a worksheet of its own).
bool SplitCell(const std::string& cell, std::string& sheet, std::string& column, long& row)
{
    const std::size_t bang = cell.rfind('!');
    if (bang == std::string::npos)
        return false;
    std::size_t digits = bang + 1;
    while (digits < cell.size() && cell[digits] >= 'A' && cell[digits] <= 'Z')
        ++digits;
    if (digits == bang + 1 || digits == cell.size() || digits + 9 < cell.size())
        return false;
    for (std::size_t i = digits; i < cell.size(); ++i)
        if (cell[i] < '0' || cell[i] > '9')
            return false;
    sheet = cell.substr(0, bang);
    column = cell.substr(bang + 1, digits - bang - 1);
    row = std::stol(cell.substr(digits));
    return true;
}

// "Sheet1!E7:E40, Sheet1!F3." of the ranges, their first cell left out with skipFirst; "..., and
// N more cells." of the `more` cells after them.
template <class Range>
std::string RangeList(const std::vector<Range>& ranges, bool skipFirst, std::size_t more, const char* what = "cell")
{
    std::string list;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Range& range = ranges[i];
        long first = range.first;
        if (i == 0 && skipFirst) {
            if (range.first == range.last)
                continue;
            ++first;
        }
        const std::string name = range.first == 0 ? range.name : range.sheet + "!" + range.column + std::to_string(first);
        list += (list.empty() ? "" : ", ") + name;
        if (range.last > first)
            list += ":" + range.column + std::to_string(range.last);
    }
    if (more > 0)
        list += (list.empty() ? "" : ", and ") + std::to_string(more) + " more " + what + (more == 1 ? "" : "s");
    return list + ".";
}

// "In cell X." / "In 500 cells: ..." / "In 500 cells of 40 worksheets: ..." of `count` cells.
std::string CellCount(int count, std::size_t sheets, const char* one, const char* many)
{
    if (count == 1)
        return one;
    std::string text = StrFormat(many, count);
    if (sheets > 1)
        text.insert(text.size() - 2, StrFormat(" of %d worksheets", static_cast<int>(sheets)));
    return text;
}

// "Sheet1" of "Sheet1!E7".
std::string SheetOf(const std::string& cell) { return cell.substr(0, cell.rfind('!')); }

}  // namespace

CImportMessages::Kind& CImportMessages::Find(const std::string& key)
{
    for (Kind& kind : m_Kinds)
        if (kind.key == key)
            return kind;
    m_Kinds.emplace_back();
    m_Kinds.back().key = key;
    return m_Kinds.back();
}

void CImportMessages::Take(Kind& kind, const std::string& cell)
{
    Range range;
    const bool isCell = SplitCell(cell, range.sheet, range.column, range.first);
    const std::string sheet = isCell ? range.sheet : SheetOf(cell);
    auto found = std::find(kind.sheets.begin(), kind.sheets.end(), sheet);
    if (found == kind.sheets.end())
        found = kind.sheets.insert(kind.sheets.end(), sheet);
    // Worksheet (from 1), row and column each in its own bits; a name that is no cell, by its
    // worksheet alone, with no row.
    long column = 0;
    for (const char c : range.column)
        column = column * 26 + (c - 'A' + 1);
    const auto sheetNumber = static_cast<std::uint64_t>(found - kind.sheets.begin()) + 1;
    const std::uint64_t key = isCell ? (sheetNumber << 40) | (static_cast<std::uint64_t>(range.first) << 16) |
                                           static_cast<std::uint64_t>(column)
                                     : sheetNumber << 40;
    if (std::binary_search(kind.keys.begin(), kind.keys.begin() + static_cast<std::ptrdiff_t>(kind.sorted), key))
        return;
    // The cells named are looked for among the ranges; those only counted, when the kind is told.
    for (const Range& listed : kind.ranges)
        if (listed.name == cell ||
            (isCell && listed.first != 0 && listed.sheet == range.sheet && listed.column == range.column &&
             range.first >= listed.first && range.first <= listed.last))
            return;
    kind.keys.push_back(key);
    // Sorted again as the cells double: each cell is moved a few times over the whole import.
    if (kind.keys.size() > 2 * kind.sorted + 1024)
        Count(kind);
    if (!isCell) {
        range.first = 0;
        range.name = cell;
    }
    Range* last = kind.ranges.empty() ? nullptr : &kind.ranges.back();
    if (isCell && last && last->first != 0 && last->sheet == range.sheet && last->column == range.column &&
        last->last + 1 == range.first) {
        ++last->last;
        return;
    }
    if (kind.ranges.size() < kListedRanges) {
        range.last = range.first;
        kind.ranges.push_back(std::move(range));
    }
}

void CImportMessages::Note(const std::string& text, const std::string& cell)
{
    Kind& kind = Find(text);
    kind.text = text;
    Take(kind, cell);
}

void CImportMessages::NoteNamed(const std::string& key, const std::string& text, const std::string& cell)
{
    Kind& kind = Find("\n" + key);  // never the text of a plain fault
    if (kind.keys.empty()) {
        kind.text = text;
        kind.named = true;
    }
    // The first cell stands in the text; the others are named after it.
    Take(kind, cell);
}

bool CImportMessages::HoldsNamed(const std::string& key) const
{
    for (const Kind& kind : m_Kinds)
        if (!kind.keys.empty() && kind.key.size() == key.size() + 1 && kind.key[0] == '\n' &&
            kind.key.compare(1, std::string::npos, key) == 0)
            return true;
    return false;
}

void CImportMessages::NoteSheet(const std::string& key, const std::string& text, const std::string& sheet)
{
    Kind& kind = Find("\r" + key);  // never the text of a fault of cells
    if (kind.keys.empty()) {
        kind.text = text;
        kind.sheetsOnly = true;
    }
    Take(kind, sheet);
}

std::size_t CImportMessages::Count(Kind& kind)
{
    std::sort(kind.keys.begin(), kind.keys.end());
    kind.keys.erase(std::unique(kind.keys.begin(), kind.keys.end()), kind.keys.end());
    kind.sorted = kind.keys.size();
    return kind.sorted;
}

std::string CImportMessages::Format(Kind& kind)
{
    const std::size_t count = Count(kind);
    std::size_t listed = 0;
    for (const Range& range : kind.ranges)
        listed += range.first == 0 ? 1 : static_cast<std::size_t>(range.last - range.first + 1);
    const std::size_t more = count - std::min(count, listed);
    const int counted = static_cast<int>(count);
    if (kind.sheetsOnly) {
        if (count == 1)
            return kind.text;
        return kind.text + "\n" +
               (count == 2 ? std::string("The same in one more worksheet: ")
                           : StrFormat("The same in %d more worksheets: ", counted - 1)) +
               RangeList(kind.ranges, true, more, "worksheet");
    }
    if (kind.named) {
        if (count == 1)
            return kind.text;
        return kind.text + "\n" +
               CellCount(counted - 1, kind.sheets.size(), "The same in one more cell: ", "The same in %d more cells: ") +
               RangeList(kind.ranges, true, more);
    }
    return kind.text + "\n" + CellCount(counted, kind.sheets.size(), "In cell ", "In %d cells: ") +
           RangeList(kind.ranges, false, more);
}

std::string CImportMessages::Single(const std::string& text, const std::string& cell)
{
    Kind kind;
    kind.text = text;
    Take(kind, cell);
    return Format(kind);
}

void CImportMessages::Show()
{
    // Taken first: a message box may run events, and nothing noted then belongs to these.
    std::vector<Kind> kinds = std::move(m_Kinds);
    m_Kinds.clear();
    // One box for the whole import, a paragraph per kind: the user reads every cell at once, and
    // a workbook with many kinds of fault does not give a row of boxes to click away.
    std::string text;
    for (Kind& kind : kinds)
        text += (text.empty() ? "" : "\n\n") + Format(kind);
    if (!text.empty())
        AfxMessageBox(text, MB_OK);
}
