#pragma once
// Values of an exported workbook spoiled one cell at a time, as the seeded structure property test
// spoils them beside the structure: a z cell that is no number or ends the z-segment below its
// start, a taper cell that is no taper point or a point of another line than its place, a remark
// or header cell with a line break the file cannot keep or with the layer tag ",##Layer", and a
// taper row added to one worksheet, which leaves the z-segments with unequal numbers of taper
// points.
//
// Besides those: a plain remark in any column block (carried into the device or named), text after
// the ';' of a cell that takes one (named), and a column of nine bottom contacts (refused).
//
// And the oracle of an import that went through, worked out from the changed workbook and the
// devices it carries (CarriedDevice.h) alone: every part of the device that differs from the
// unchanged workbook's import is carried by a cell the import names (the spoiled cell for its own
// section, every taper cell of a worksheet whose taper points differ), and a worksheet's taper
// cells that give no point of its z-segment are named.

#include <string>
#include <vector>

class CExcelWorkbook;

struct ValueSpoil {
    // kPlainRemark: a remark the device can hold, in any column block; kAfterSemicolon: text after
    // a ';' of an active macro cell or a layer number cell, which is no reference the workbook
    // resolves; kContactPastLimit: a column given nine bottom contacts (rows from the contact
    // headings down to `row`), one past what a column holds.
    enum Kind {
        kZText,
        kTaperText,
        kRemarkText,
        kHeaderText,
        kTaperRowAdded,
        kPlainRemark,
        kAfterSemicolon,
        kContactPastLimit
    } kind = kZText;
    int sheet = 1;   // from 1
    int row = 0;     // from 1
    int column = 0;  // from 0
    std::string text;

    // "Sheet2!B19" of the workbook's worksheet names.
    std::string Cell(const CExcelWorkbook& workbook) const;
    std::string Describe() const;
};

// Every spoil of each kind to the workbook: each z cell and taper cell of each 3d-Geometry block
// and each remark cell of the layer rows (and of an included structure's rows) and header given
// each spoiling text; with two worksheets or more that hold a 3d-Geometry block, a taper row added
// below the last of each.
std::vector<ValueSpoil> AllValueSpoils(const CExcelWorkbook& workbook);

void ApplyValueSpoil(CExcelWorkbook& workbook, const ValueSpoil& spoil);

// Why the import that went through, giving `imported` (CarriedDevice with the 3d-Geometry) of the
// workbook spoiled from the unchanged one whose import gave `unchanged`, does not keep the rule;
// "" when it does. `texts`: the messages of the import.
std::string SpoilNotNamed(const CExcelWorkbook& spoiled, const ValueSpoil& spoil, const std::string& unchanged,
                          const std::string& imported, const std::vector<std::string>& texts);
