#include "spreadsheet/ImportMessages.h"

#include "platform/NumberText.h"
#include "platform/UserPrompts.h"

namespace {

// "Sheet1!E7, Sheet1!E8." of the cells named from `from` on; "Sheet1!E7, ..., Sheet1!E11, ..."
// when more were counted than named.
std::string CellList(const std::vector<std::string>& cells, std::size_t from, int count)
{
    std::string list;
    for (std::size_t i = from; i < cells.size(); ++i)
        list += (list.empty() ? "" : ", ") + cells[i];
    return list + (count > static_cast<int>(cells.size()) ? ", ..." : ".");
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

bool CImportMessages::Take(Kind& kind, const std::string& cell, int named)
{
    if (!kind.seen.insert(cell).second)
        return false;
    kind.sheets.insert(SheetOf(cell));
    if (static_cast<int>(kind.cells.size()) < named)
        kind.cells.push_back(cell);
    ++kind.count;
    return true;
}

void CImportMessages::Note(const std::string& text, const std::string& cell)
{
    Kind& kind = Find(text);
    kind.text = text;
    Take(kind, cell, kCellsNamed);
}

void CImportMessages::NoteNamed(const std::string& key, const std::string& text, const std::string& cell)
{
    Kind& kind = Find("\n" + key);  // never the text of a plain fault
    if (kind.count == 0) {
        kind.text = text;
        kind.named = true;
    }
    // The first cell stands in the text; so many more are named after it.
    Take(kind, cell, kCellsNamed + 1);
}

void CImportMessages::NoteSheet(const std::string& key, const std::string& text, const std::string& sheet)
{
    Kind& kind = Find("\r" + key);  // never the text of a fault of cells
    if (kind.count == 0) {
        kind.text = text;
        kind.sheetsOnly = true;
    }
    Take(kind, sheet, kCellsNamed + 1);
}

std::string CImportMessages::Format(const Kind& kind)
{
    if (kind.sheetsOnly) {
        if (kind.count == 1)
            return kind.text;
        return kind.text + "\n" +
               (kind.count == 2 ? std::string("The same in one more worksheet: ")
                                : StrFormat("The same in %d more worksheets: ", kind.count - 1)) +
               CellList(kind.cells, 1, kind.count);
    }
    if (kind.named) {
        if (kind.count == 1)
            return kind.text;
        return kind.text + "\n" +
               CellCount(kind.count - 1, kind.sheets.size(), "The same in one more cell: ",
                         "The same in %d more cells: ") +
               CellList(kind.cells, 1, kind.count);
    }
    return kind.text + "\n" + CellCount(kind.count, kind.sheets.size(), "In cell ", "In %d cells: ") +
           CellList(kind.cells, 0, kind.count);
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
    for (const Kind& kind : kinds)
        AfxMessageBox(Format(kind), MB_OK);
}
