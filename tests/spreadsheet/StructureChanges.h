#pragma once
// Changes to the structure of an exported workbook, as a spreadsheet user makes them: a row or a
// column inserted or deleted, a heading cell cleared, given another text, or merged with the cell
// to its right (which keeps the heading and loses the other text), a worksheet renamed or moved
// after the next one.
//
// And what the seeded structure property test expects of the import of a changed workbook, worked
// out from the exported workbook and the device it carries (CarriedDevice.h) alone: a deleted row
// of data takes its data out of the device (a layer row its layers, a row of an included
// structure its layer, a contact row the contacts it holds, a taper row its point), and a heading
// merged with the device's type or remark empties that text.

#include <random>
#include <string>
#include <vector>

class CExcelWorkbook;

struct StructureChange {
    enum Kind { kInsertRow, kDeleteRow, kInsertColumn, kDeleteColumn, kClearHeading, kMergeHeading, kRenameSheet,
                kMoveSheet, kChangeHeading } kind = kInsertRow;
    int sheet = 1;   // from 1
    int row = 0;     // from 1: the row inserted before or deleted, or the heading's
    int column = 0;  // from 0: the column inserted before or deleted, or the heading's

    std::string Describe() const;
};

// Every change of each kind to the workbook: each row and column of each worksheet (one past the
// last included) inserted and deleted, each heading (a bold cell) cleared, changed and merged, each
// sheet renamed and each but the last moved after the next.
std::vector<StructureChange> AllStructureChanges(const CExcelWorkbook& workbook);

void ApplyStructureChange(CExcelWorkbook& workbook, const StructureChange& change);

// The device (as CarriedDevice gives it) that the import of the changed workbook gives when the
// change takes data out of it: a row of data deleted, a header text merged away. "" for every
// other change, whose import gives the device unchanged or is refused.
std::string DeviceWithoutDeletedData(const CExcelWorkbook& exported, const std::string& carried,
                                     const StructureChange& change);

// Whether the change moves a cell that holds something (a row or column inserted or deleted above
// or left of one, or a sheet moved).
bool MovesCells(const CExcelWorkbook& workbook, const StructureChange& change);

// The heading cell whose text the change takes away or alters ("Sheet1!B6": the heading cleared or
// changed, or the heading right of one merged with it), "" for every other change; `text` is given
// the heading's text.
std::string ChangedHeadingCell(const CExcelWorkbook& workbook, const StructureChange& change, std::string& text);

// Whether a message names a cell of the worksheet ("Sheet2!B7") or the worksheet itself.
bool NamesSheet(const std::vector<std::string>& texts, const std::string& sheet);
