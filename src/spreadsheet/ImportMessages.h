#pragma once
// The faults an import finds in the cells of its worksheets, told in one summary for the whole
// import: a workbook of 40 worksheets whose 500 doping cells each read "x" gives one message box,
// not 20,000 modal boxes in a row. The summary has a paragraph per kind of fault, which keeps the
// text a single fault is told with as its first line, then says in how many cells (of how many
// worksheets) it was found and names every one of them, cells that follow each other down a
// column as their range ("In 500 cells of 40 worksheets: Sheet1!E7:E19, Sheet2!E7:E19, ...").
// A cell found twice (two values of one cell) counts and is named once. A kind names its first
// kListedRanges ranges and counts the cells after them ("..., and 4130000 more cells."): a workbook
// of millions of stray cells gives a summary of a few lines, and the import holds eight bytes for
// each cell it counts, not its name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CImportMessages {
public:
    // A fault of the kind `text` in `cell` ("Sheet1!E7").
    void Note(const std::string& text, const std::string& cell);
    // A fault told with its cell in its own text ("Sheet1!C7: 'x' is not a number"): faults of one
    // `kind` are told with the first one's text, and the later cells are named after it.
    void NoteNamed(const std::string& kind, const std::string& text, const std::string& cell);
    // Whether a fault of `kind` was noted with NoteNamed: the text of a later one is not told, so
    // a caller that notes millions of cells need not make it.
    bool HoldsNamed(const std::string& kind) const;
    // A fault of a whole worksheet, told with its own text ("You did not set z-segment info in
    // sheet 3"): the later worksheets of the kind are named after it.
    void NoteSheet(const std::string& kind, const std::string& text, const std::string& sheet);
    // Shows one message box of every kind, in the order the kinds were first found, and forgets
    // them; none when nothing was found.
    void Show();

    // The message of a single fault of the kind `text` in `cell`, as Show gives it.
    static std::string Single(const std::string& text, const std::string& cell);

    static constexpr std::size_t kListedRanges = 50;

private:
    // Cells that follow each other down a column ("Sheet1!E7:E19"), or one name that is no cell.
    struct Range {
        std::string sheet, column, name;  // name: of the first cell, or the whole name
        long first = 0, last = 0;         // rows; 0 for a name that is no cell
    };
    struct Kind {
        std::string key;
        std::string text;
        bool named = false;  // the text names the first cell
        bool sheetsOnly = false;  // worksheets, not cells
        std::vector<Range> ranges;  // the first ones, in the order found
        // Every cell, packed (worksheet, row and column), kept sorted and unique up to `sorted`.
        std::vector<std::uint64_t> keys;
        std::size_t sorted = 0;
        std::vector<std::string> sheets;  // in the order found
    };
    Kind& Find(const std::string& key);
    // Counts and names the cell unless the kind has it already.
    static void Take(Kind& kind, const std::string& cell);
    // The cells of the kind, each once.
    static std::size_t Count(Kind& kind);
    static std::string Format(Kind& kind);

    std::vector<Kind> m_Kinds;
};
