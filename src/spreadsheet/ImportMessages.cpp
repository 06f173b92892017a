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

// "In cell X." / "In 500 cells: ..." of `count` cells.
std::string CellCount(int count, const char* one, const char* many)
{
    return count == 1 ? std::string(one) : StrFormat(many, count);
}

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

void CImportMessages::Note(const std::string& text, const std::string& cell)
{
    Kind& kind = Find(text);
    kind.text = text;
    if (static_cast<int>(kind.cells.size()) < kCellsNamed)
        kind.cells.push_back(cell);
    ++kind.count;
}

void CImportMessages::NoteNamed(const std::string& key, const std::string& text, const std::string& cell)
{
    Kind& kind = Find("\n" + key);  // never the text of a plain fault
    if (kind.count == 0) {
        kind.text = text;
        kind.named = true;
    }
    // The first cell stands in the text; so many more are named after it.
    if (static_cast<int>(kind.cells.size()) <= kCellsNamed)
        kind.cells.push_back(cell);
    ++kind.count;
}

std::string CImportMessages::Format(const Kind& kind)
{
    if (kind.named) {
        if (kind.count == 1)
            return kind.text;
        return kind.text + "\n" + CellCount(kind.count - 1, "The same in one more cell: ", "The same in %d more cells: ") +
               CellList(kind.cells, 1, kind.count);
    }
    return kind.text + "\n" + CellCount(kind.count, "In cell ", "In %d cells: ") + CellList(kind.cells, 0, kind.count);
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
