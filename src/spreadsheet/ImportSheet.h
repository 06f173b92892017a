#pragma once
// One worksheet as the import reads it: cell texts by row (from 1), column block and offset, the
// splitting and number tests of the import, and the message that names a cell whose text cannot
// go into a statement ("Sheet2!C14: '0.5 d=9' is not a number"). The import reads the workbook
// held in memory and changes nothing in it. The faults of a worksheet the import converts are
// gathered and told once per kind when the worksheet is done; a sheet without that (one read on
// its own) tells each fault at once.
//
// The import takes each cell it reads into the device, or checks as the frame of the layout (a
// heading, a label), so that the cells it has not taken can be named when the worksheet is done.

#include "spreadsheet/ExcelWorkbook.h"

#include <functional>
#include <string>
#include <vector>

class CImportMessages;
struct CCellData;

class CImportSheet {
public:
    CImportSheet() = default;
    // messages: where the faults found in the sheet's cells are gathered; none: told at once.
    explicit CImportSheet(const CExcelWorksheet& sheet, CImportMessages* messages = nullptr)
        : m_sheet(sheet), m_pMessages(messages)
    {
    }

    // The cell's text with blanks trimmed; "" for an empty cell or a row beyond the sheet.
    std::string Read(int row, int block, int offset) const;
    // The cell's text as the workbook holds it, blanks included.
    std::string ReadRaw(int row, int block, int offset) const;
    // One past the last row (from 1) that holds a cell: the searches of the import end there.
    int EndRow() const;

    // Read and Mark in one.
    std::string Take(int row, int block, int offset) const;
    std::string TakeRaw(int row, int block, int offset) const;
    // The cell is read into the device, or checked as a heading or label where the layout puts it.
    void Mark(int row, int block, int offset) const;
    // Calls visit(column, text) with the text (trimmed) of each cell of the row that holds
    // something, columns from 0 in order.
    void VisitRow(int row, const std::function<void(int column, const std::string& text)>& visit) const;
    // The same of every cell that holds something and is not marked, rows from 1; a cell of blanks
    // only is visited with its blanks.
    void VisitUnmarked(const std::function<void(int row, int column, const std::string& text)>& visit) const;
    // Of the cells taken, each whose text is not what the spreadsheet shows: an error shown in
    // place of a formula's result, or a formula that stores no result, is refused as a number cell
    // that holds no number is (false then); a number shown as a date or a time is read as its
    // number, and named so.
    bool CheckTakenCellsShownOtherwise() const;
    // Whether the cell holds a formula that stores no result (it then reads as empty).
    bool HoldsFormulaWithoutResult(int row, int block, int offset) const;
    static const char kFormulaWithoutResultRefused[];
    // Names each formula that stores no result and was not taken: it is not imported.
    void NameUntakenFormulas() const;
    std::string Name() const { return m_sheet.IsValid() ? m_sheet.GetName() : std::string(); }
    // "Sheet1!B7".
    std::string CellName(int row, int block, int offset) const;

    // Tells "<cell>: '<text>' <what>"; faults of one `what` are told together.
    void Report(int row, int block, int offset, const std::string& text, const std::string& what) const;
    // The same, the fault told together with the others of `kind` (what then says more of it).
    void Report(int row, int block, int offset, const std::string& text, const std::string& what,
                const std::string& kind) const;
    // Tells "<cell>: <what>", of a cell whose fault no text of it shows (one that is empty).
    void Refuse(int row, int block, int offset, const std::string& what) const;
    // The same, told together with the others of `kind`.
    void Refuse(int row, int block, int offset, const std::string& what, const std::string& kind) const;
    // Tells the fault `text` (a message such as "Your doping setting is not correct!") of a cell.
    void Tell(int row, int block, int offset, const std::string& text) const;
    // The text when it reads wholly as a number; otherwise the cell is reported and "" returned.
    std::string CheckedNumber(int row, int block, int offset, const std::string& text) const;
    // Names a number cell whose number the written file gives back otherwise: `back` is the text
    // the file gives it as (the device's record holding it, written as the file's writer writes
    // it, which is also what the next open of the file reads). Silent when the two are one number.
    // Returns the text a statement gives the number in: the cell's (trimmed) when the two are one
    // number, else `back`, so that the file says what the device holds and the message says.
    std::string NameNumberReadOtherwise(int row, int block, int offset, const std::string& number,
                                        const std::string& back) const;
    // The same of a number the device holds in a float record (a size, a ratio, a contact's range).
    std::string NameFloatReadOtherwise(int row, int block, int offset, const std::string& number) const;
    // The same of a number the device holds in a double record (a shift centre, a macro's value, a
    // work function), which the file gives to the digits its writer keeps.
    std::string NameDoubleReadOtherwise(int row, int block, int offset, const std::string& number) const;
    // The text the file's writer gives a double in that the writer, reading it back, writes again.
    static std::string SettledFileNumber(double value);
    // Names a size (a thickness, a column's width) below the least the device's reader takes;
    // true when it does (the import then imports nothing).
    bool NameSizeBelowLeast(int row, int block, int offset, const std::string& number) const;
    // The text when it is one name (no blank, no '=', no quote); otherwise reported, "".
    std::string CheckedName(int row, int block, int offset, const std::string& text) const;

    // Splits at the first `separator` into two trimmed parts; false (first the whole text, trimmed,
    // second "") when there is none.
    static bool SplitAt(const std::string& text, char separator, std::string& first, std::string& second);
    // Every part between the separators, trimmed; an empty text gives one empty part.
    static std::vector<std::string> SplitAll(const std::string& text, char separator);
    // The whole text (blanks around it allowed) is one number the device's records hold: "1E+18",
    // "-0.1", "1.e-003", "0"; not "4e38" nor one closer to 0 than 1.1754944e-38 ("1e-40").
    static bool IsNumberText(const std::string& text);
    // A number other than 0 closer to 0 than that ("1e-300", "1e-400").
    static bool IsTooSmallNumber(const std::string& text);
    // What a cell whose text is no such number is told: "is not a number", or that it is too
    // close to 0.
    static const char* NumberFault(const std::string& text);
    static bool IsNameText(const std::string& text);
    // A whole number of digits (a sign allowed) that an int holds: a mesh count.
    static bool IsCountText(const std::string& text);
    // Leading-number readings, 0 when the text starts with none.
    static int LeadingInt(const std::string& text);
    static double LeadingDouble(const std::string& text);

private:
    static bool ReadWholeNumber(const std::string& trimmed, double& value);
    // A fault of the kind `what` in `cell`, told with `message`, which names the cell.
    void NoteNamed(const std::string& cell, const std::string& what, const std::string& message) const;
    // The cell, nullptr for an empty one or a row beyond the sheet.
    const CCellData* Find(int row, int block, int offset) const;
    bool IsMarked(int row, int column) const;

    CExcelWorksheet m_sheet;
    CImportMessages* m_pMessages = nullptr;
    // By row (from 1), the columns marked.
    mutable std::vector<std::vector<bool>> m_marked;
};
