#pragma once
// One cell of an exported workbook changed at a time, as the seeded import property tests change
// them: the change itself, the texts a cell is given instead of its own, the sections of a carried
// device (CarriedDevice.h) that a change may touch, and whether a message names a cell.

#include <map>
#include <random>
#include <string>
#include <vector>

class CExcelWorkbook;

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

// The texts a cell is given instead of its own: a text that is no number, a value in the wrong
// place, a number too small to hold, a list cut short or made longer.
std::string OtherCellText(const std::string& own, std::mt19937& random);

// Does the change to the workbook's cell (cleared, blanked, deleted or given the other text).
void ApplyCellChange(CExcelWorkbook& workbook, const CellChange& change);

// The text of one cell of the workbook ("" for an empty one).
std::string CellTextOf(const CExcelWorkbook& workbook, int sheet, int row, int column);

// The sections of a carried device (the text of CarriedDevice.h): "z1" for a z-segment's header and
// geometry, "z1/c2" for a column with its contacts, "z1/c2/l3" for a layer, each with its lines.
std::map<std::string, std::string> CarriedSections(const std::string& carried);

// A message names the cell ("Sheet1!B7", not the start of "Sheet1!B70").
bool NamesCell(const std::vector<std::string>& texts, const std::string& cell);
