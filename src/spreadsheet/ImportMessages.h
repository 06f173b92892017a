#pragma once
// The faults an import finds in the cells of its worksheets, told in one summary for the whole
// import: a workbook of 40 worksheets whose 500 doping cells each read "x" gives one message box,
// not 20,000 modal boxes in a row. The summary has a paragraph per kind of fault, which keeps the
// text a single fault is told with as its first line, then says in how many cells (of how many
// worksheets) it was found and names every one of them, cells that follow each other down a
// column as their range ("In 500 cells of 40 worksheets: Sheet1!E7:E19, Sheet2!E7:E19, ...").
// A cell found twice (two values of one cell) counts and is named once.

#include <set>
#include <string>
#include <vector>

class CImportMessages {
public:
    // A fault of the kind `text` in `cell` ("Sheet1!E7").
    void Note(const std::string& text, const std::string& cell);
    // A fault told with its cell in its own text ("Sheet1!C7: 'x' is not a number"): faults of one
    // `kind` are told with the first one's text, and the later cells are named after it.
    void NoteNamed(const std::string& kind, const std::string& text, const std::string& cell);
    // A fault of a whole worksheet, told with its own text ("You did not set z-segment info in
    // sheet 3"): the later worksheets of the kind are named after it.
    void NoteSheet(const std::string& kind, const std::string& text, const std::string& sheet);
    // Shows one message box of every kind, in the order the kinds were first found, and forgets
    // them; none when nothing was found.
    void Show();

    // The message of a single fault of the kind `text` in `cell`, as Show gives it.
    static std::string Single(const std::string& text, const std::string& cell);

private:
    struct Kind {
        std::string key;
        std::string text;
        bool named = false;  // the text names the first cell
        bool sheetsOnly = false;  // worksheets, not cells
        int count = 0;       // the cells
        std::vector<std::string> cells;  // in the order found
        std::set<std::string> seen;      // every cell
        std::set<std::string> sheets;
    };
    Kind& Find(const std::string& key);
    // False when the kind has the cell already; counts and names it otherwise.
    static bool Take(Kind& kind, const std::string& cell);
    static std::string Format(const Kind& kind);

    std::vector<Kind> m_Kinds;
};
