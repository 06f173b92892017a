#pragma once
// Puts what one worksheet part holds into the worksheet, as a pass over the part finds it: the
// column widths, each row (its number and custom height) and each cell (its place, format and
// text), within the workbook's budget. A row or column outside what the format defines is refused
// with the sheet's name. Whichever pass reads the part (the quick scan or the full XML parser),
// the sheet, the budget taken and the refusals come out the same, as they are made here.
//
// Attributes are given as the part's values (escapes decoded), absent ones as nullopt.

#include "spreadsheet/WorkbookData.h"

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CWorkbookBudget;

using CPartValue = std::optional<std::string_view>;

// What the sheets of one workbook share while they are read.
struct CSheetContext {
    const std::vector<std::string>& shared;
    const std::vector<int>& styles;  // the part's cell formats as numbers of the workbook's table
    const std::vector<bool>& dateStyles;  // by the part's cell format: it shows numbers as dates
    CWorkbookBudget& budget;
    bool pack = false;  // each worksheet read is packed (CWorksheetData::Pack)
};

class CSheetCells {
public:
    CSheetCells(const CSheetContext& context, CWorksheetData& sheet, int keptRows)
        : m_context(context), m_sheet(sheet), m_keptRows(keptRows)
    {
    }

    // Each is false, with Error, when the part passes the budget or names a place outside.
    bool ColumnWidths(CPartValue min, CPartValue max, CPartValue width);
    bool Row(CPartValue number, CPartValue height, CPartValue customHeight);
    // A cell of the row given last. style is the part's format number; hasValue tells whether the
    // cell holds a value or inline text, which is then its text (see ValueText and ItemText).
    bool Cell(CPartValue reference, std::size_t style, bool hasValue, std::string text,
              CellShown shown = CellShown::kAsHeld);
    // What a cell of that type ("e", "n", ...) and format shows besides its text.
    CellShown Shown(std::string_view type, std::size_t style, bool hasValue, bool hasFormula) const;
    // The rows gathered put into the sheet, in one sort each; false, with Error, when a row gives a
    // cell more than once.
    bool Finish();
    // The refusal: the budget's, or the place outside.
    std::string Error() const;

    // Every character reference of a part to a character XML does not allow ("&#0;", "&#xD800;")
    // made one to U+FFFF, which XML does not allow either and both readers carry through to the
    // cell's text: the cell that holds it is refused by name, where the parser would end the
    // text at a NUL or drop a surrogate, and give another number than the cell shows.
    static void MarkForbiddenCharacters(std::string& part);
    // A NUL byte of a part made a reference to U+FFFF too: the full parser would end the text
    // there. With beyondAscii, every byte from 0x80 on is made 0xFF, which no UTF-8 text holds,
    // for a part the parser reads as UTF-8 though it declares another encoding: such bytes would
    // be read as some other text than the part holds, and so the cell that holds one is refused.
    // A part of 16-bit characters (which holds NUL bytes throughout) is left as it is.
    static void MarkUnreadBytes(std::string& part, bool beyondAscii);
    // The cell read next gives its value (or its inline text) more than once: it is refused by
    // name, as no one of them is the cell's own more than the others.
    void ValueGivenTwice();
    // A string item's text (the texts of its runs put together, as written) as a cell holds it.
    static std::string ItemText(std::string written);
    // The text of a cell of that type ("s", "b", "str", "n" or none) whose value is written so.
    // A shared text the workbook does not hold, a shared text number that is no whole number, or a
    // truth value other than 0 and 1 refuses the cell (a shared text reads as "" then).
    std::string ValueText(std::string_view type, std::string value);

private:
    bool Outside(const std::string& place);
    // The part is refused for `fault`, said with the sheet's name.
    bool Refuse(const std::string& fault);
    // The first column (from 0) that the row gives more than one cell, -1 when none.
    static int ColumnGivenTwice(const CRowCells& cells);
    // False (refused) for a cell of another row than the row's own, one whose value cannot be
    // read (see ValueText), or one whose text (nullptr: it holds none) is marked: it holds a character XML
    // does not allow, or bytes that are no text.
    bool CellFits(long long row, long long column, const std::string* text);
    // The cells gathered so far, by row from 0, in the order read.
    CRowCells& Pending(int row);

    const CSheetContext& m_context;
    CWorksheetData& m_sheet;
    const int m_keptRows;
    long long m_nNextRow = 1;     // the number of a row that gives none
    long long m_nRow = 0;         // the row given last
    long long m_nNextColumn = 1;  // the column of a cell of that row that gives none
    std::map<int, CRowCells> m_pending;
    int m_nLastPendingRow = -1;
    CRowCells* m_pLastPending = nullptr;
    bool m_bRowNumbered = false;  // the row given last gave its number
    // Why the value of the cell to come cannot be read ("refers to the shared text number 7, which
    // the workbook does not hold"), said after its name.
    std::optional<std::string> m_ValueFault;
    std::string m_strOutside;
    // The cells whose text is marked, by kind (bytes that are no text; a character XML does not
    // allow): the part is read to its end and refused naming each, so that the user mends them
    // all at once rather than one import each.
    struct MarkedCells {
        std::vector<std::string> names;  // the first kListedMarked
        std::size_t count = 0;
    };
    static constexpr std::size_t kListedMarked = 50;
    MarkedCells m_unreadBytes, m_forbidden;
    static void Note(MarkedCells& cells, std::string name);
    // "cell G7 holds", "cells G7, G8 hold", "cells G7, ..., and 12 more hold".
    static std::string Subject(const MarkedCells& cells);
    // The refusal of the marked cells; "" when there are none.
    std::string MarkedFault() const;
};
