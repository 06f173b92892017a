#pragma once
// One cell of an exported workbook changed at a time, as the seeded import property tests change
// them: the change itself, the texts a cell is given instead of its own, the sections of a carried
// device (CarriedDevice.h) that a change may touch, and whether a message names a cell.

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

class CExcelWorkbook;
class CWorksheetData;

// One cell of one worksheet and what is done to it.
struct CellChange {
    int sheet = 0;  // from 1
    int row = 0;    // from 1
    int column = 0; // from 0
    enum Kind { kClear, kBlank, kDelete, kOtherText } kind = kClear;
    std::string text;  // the other text

    std::string Name(const std::string& sheetName) const;
    std::string Describe() const;
};

// The cells the changes pick from: those with a text of every worksheet, in the rows (from 1) that
// `taken` takes, but for the last column of each block of eight.
std::vector<CellChange> CellsWithText(const CExcelWorkbook& workbook,
                                      const std::function<bool(const CWorksheetData& data, int row)>& taken);

// The texts a cell is given instead of its own: a text that is no number, a value in the wrong
// place, a number too small to hold, a list cut short or made longer.
std::string OtherCellText(const std::string& own, std::mt19937& random);

// A text of numbers (a width, a thickness with its edge widths, a mesh) with one of its numbers
// replaced by another: one beyond the range of the device's records ("4e38", "1e999"), too small
// to hold ("1e-400"), or one that fits ("0.375", "2.5e1", "17"); "" when the text holds no number.
std::string OtherNumberText(const std::string& own, std::mt19937& random);

// The numbers of a text of numbers separated by ',' ("" for one left out); false when a part is
// neither a number nor empty, or no part is a number.
bool NumbersOfText(const std::string& text, std::vector<std::string>& numbers);

// Why the document's device does not hold what a changed number cell says, "" when it does: the
// cell's numbers, as its place in the layout gives them to the device (a column's width and mesh;
// a layer row's thickness, the edge widths of its column and, in the first column, the mesh of
// the row), each the value that its record holds of it: a mesh count below the floor the deck
// save gives it too, which the import names. A text of another shape says nothing here.
std::string CellNumbersNotImported(const class CTessaronDoc& doc, const CellChange& change, const std::string& text);
// The same of a layer row's cell (by its column in the sheet, from 0) whose row gives the layers at
// the positions `layers` (from 0) of z-segment `zsegment` (from 0): the rows of an included
// structure give their layers wherever the structure is included. A position the column does not
// have is said.
std::string LayerCellNumbersNotImported(const class CTessaronDoc& doc, int zsegment, int sheetColumn,
                                        const std::vector<int>& layers, const std::string& text);

// Does the change to the workbook's cell (cleared, blanked, deleted or given the other text).
void ApplyCellChange(CExcelWorkbook& workbook, const CellChange& change);

// The text of one cell of the workbook ("" for an empty one).
std::string CellTextOf(const CExcelWorkbook& workbook, int sheet, int row, int column);

// The sections of a carried device (the text of CarriedDevice.h): "z1" for a z-segment's header and
// geometry, "z1/c2" for a column with its contacts, "z1/c2/l3" for a layer, each with its lines.
std::map<std::string, std::string> CarriedSections(const std::string& carried);

// A message names the cell ("Sheet1!B7", not the start of "Sheet1!B70"), by itself or within a
// range down its column ("Sheet1!B5:B9"); false of a text that is no cell name.
bool NamesCell(const std::vector<std::string>& texts, const std::string& cell);
