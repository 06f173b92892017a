#include "spreadsheet/ImportMessages.h"

#include "platform/NumberText.h"
#include "platform/UserPrompts.h"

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

// "Sheet1!E7:E40, Sheet1!F3." of the cells from `from` on: every cell is named, and cells that
// follow each other down one column are named as their range, so that a fault of a whole column
// of layer rows stays one line.
std::string CellList(const std::vector<std::string>& cells, std::size_t from)
{
    std::string list;
    std::size_t i = from;
    while (i < cells.size()) {
        std::string sheet, column;
        long row = 0;
        std::size_t last = i;
        if (SplitCell(cells[i], sheet, column, row)) {
            std::string nextSheet, nextColumn;
            long nextRow = 0;
            while (last + 1 < cells.size() && SplitCell(cells[last + 1], nextSheet, nextColumn, nextRow) &&
                   nextSheet == sheet && nextColumn == column && nextRow == row + static_cast<long>(last + 1 - i))
                ++last;
        }
        list += (list.empty() ? "" : ", ") + cells[i];
        if (last > i)
            list += ":" + column + std::to_string(row + static_cast<long>(last - i));
        i = last + 1;
    }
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

bool CImportMessages::Take(Kind& kind, const std::string& cell)
{
    if (!kind.seen.insert(cell).second)
        return false;
    kind.sheets.insert(SheetOf(cell));
    kind.cells.push_back(cell);
    ++kind.count;
    return true;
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
    if (kind.count == 0) {
        kind.text = text;
        kind.named = true;
    }
    // The first cell stands in the text; the others are named after it.
    Take(kind, cell);
}

void CImportMessages::NoteSheet(const std::string& key, const std::string& text, const std::string& sheet)
{
    Kind& kind = Find("\r" + key);  // never the text of a fault of cells
    if (kind.count == 0) {
        kind.text = text;
        kind.sheetsOnly = true;
    }
    Take(kind, sheet);
}

std::string CImportMessages::Format(const Kind& kind)
{
    if (kind.sheetsOnly) {
        if (kind.count == 1)
            return kind.text;
        return kind.text + "\n" +
               (kind.count == 2 ? std::string("The same in one more worksheet: ")
                                : StrFormat("The same in %d more worksheets: ", kind.count - 1)) +
               CellList(kind.cells, 1);
    }
    if (kind.named) {
        if (kind.count == 1)
            return kind.text;
        return kind.text + "\n" +
               CellCount(kind.count - 1, kind.sheets.size(), "The same in one more cell: ",
                         "The same in %d more cells: ") +
               CellList(kind.cells, 1);
    }
    return kind.text + "\n" + CellCount(kind.count, kind.sheets.size(), "In cell ", "In %d cells: ") +
           CellList(kind.cells, 0);
}

std::string CImportMessages::Single(const std::string& text, const std::string& cell)
{
    Kind kind;
    kind.text = text;
    kind.cells.push_back(cell);
    kind.count = 1;
    return Format(kind);
}

void CImportMessages::Show()
{
    // Taken first: a message box may run events, and nothing noted then belongs to these.
    const std::vector<Kind> kinds = std::move(m_Kinds);
    m_Kinds.clear();
    // One box for the whole import, a paragraph per kind: the user reads every cell at once, and
    // a workbook with many kinds of fault does not give a row of boxes to click away.
    std::string text;
    for (const Kind& kind : kinds)
        text += (text.empty() ? "" : "\n\n") + Format(kind);
    if (!text.empty())
        AfxMessageBox(text, MB_OK);
}
