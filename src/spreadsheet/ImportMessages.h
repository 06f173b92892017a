#pragma once
// The faults one worksheet's import finds in its cells, told once per kind: a workbook whose 500
// doping cells read "x" gives one message, not 500 modal boxes in a row. A message keeps the text
// a single fault is told with as its first line, then says in how many cells it was found and
// names the first few ("In 500 cells: Sheet1!E7, Sheet1!E8, ...").

#include <string>
#include <vector>

class CImportMessages {
public:
    // So many cells are named in a message; the rest are counted.
    static constexpr int kCellsNamed = 5;

    // A fault of the kind `text` in `cell` ("Sheet1!E7").
    void Note(const std::string& text, const std::string& cell);
    // A fault told with its cell in its own text ("Sheet1!C7: 'x' is not a number"): faults of one
    // `kind` are told with the first one's text, and the later cells are named after it.
    void NoteNamed(const std::string& kind, const std::string& text, const std::string& cell);
    // Shows one message per kind, in the order the kinds were first found, and forgets them.
    void Show();

    // The message of a single fault of the kind `text` in `cell`, as Show gives it.
    static std::string Single(const std::string& text, const std::string& cell);

private:
    struct Kind {
        std::string key;
        std::string text;
        bool named = false;  // the text names the first cell
        int count = 0;
        std::vector<std::string> cells;
    };
    Kind& Find(const std::string& key);
    static std::string Format(const Kind& kind);

    std::vector<Kind> m_Kinds;
};
