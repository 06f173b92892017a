#pragma once
// The frame of a worksheet that the import checks before it reads cells by their places: the
// headings of the column and layer blocks (rows 3 and 6), the empty rows between the blocks, the
// contact headings below the layers. A heading cell that is empty (cleared, or covered by a merged
// cell), a cell that holds something else where the layout puts a heading, or anything where it
// leaves a row empty, means the frame is not the one the layout writes: read by place, its cells
// could become other values, and the heading would be lost without a word. Such a cell is named
// and nothing is imported. A heading is compared without regard to letter case and blanks.
//
// When a worksheet is done, each cell that holds something and was not taken (read into the
// device, or checked as a heading or label) is named as not imported.

#include "spreadsheet/ImportSheet.h"

#include <string>
#include <vector>

class CImportFrame {
public:
    // What the layout puts at one offset of a column block in a row of the frame.
    struct Slot {
        enum Kind { kEmpty, kHeading, kValue } kind = kEmpty;
        std::string text;  // the heading
    };

    // columns: the column blocks of the worksheet.
    CImportFrame(const CImportSheet& sheet, int columns) : m_sheet(sheet), m_nColumns(columns) {}

    // A heading as the cell holds it: letter case and blanks aside ("Mesh;num,ratio, (shft_ctr)"
    // and "mesh;num,ratio,(shft_ctr)" are one heading).
    static bool SameHeading(const std::string& text, const char* heading);
    // The slots of a row of headings (offsets from 0; nullptr: a value), the rest empty.
    static std::vector<Slot> Headings(const char* const* headings, int count);

    // Rows 1 to 6: the labels of the header, the column block's headings and values, the empty
    // row 5 and the layer block's headings. False after naming each cell out of place.
    bool CheckHead() const;
    // Each cell of the row that holds something against the slot of its offset in its block
    // (none beyond the column blocks); the headings are taken. False after naming each cell that
    // does not fit.
    bool CheckRow(int row, const std::vector<Slot>& slots) const;
    // The same of one column block's cells in the row.
    bool CheckBlockRow(int row, int block, const std::vector<Slot>& slots) const;
    // Names the heading cell the layout puts here when it is empty: false then.
    bool CheckHeadingThere(int row, int block, int offset, const char* heading) const;
    // Below the layer rows, which end at the empty row `end`: an empty row, then the contact
    // headings. False after naming a layer row below `end`, or a cell out of place.
    bool CheckBelowLayers(int end) const;
    // Whether a column block holds a thickness in the row, as a layer row does (with nothing but
    // its number or a reference in column A).
    bool HoldsLayerRow(int row) const;
    // Whether a column block holds an edge ("bottom" or "top") in the row, as a contact row does.
    bool HoldsContactRow(int row) const;
    // Whether the row holds something within the column blocks.
    bool HoldsCells(int row) const;
    // Whether the block holds something in the row, at offsets 0 to lastOffset.
    bool HoldsBlockCells(int row, int block, int lastOffset) const;
    // Names each cell that holds something and was not taken: it is not imported.
    void NameUntakenCells() const;

private:
    // Each heading slot of the blocks from `first` to before `end` that is empty is named.
    bool HeadingsThere(int row, int first, int end, const std::vector<Slot>& slots) const;
    bool Fits(int row, int column, const std::string& text, const std::vector<Slot>& slots) const;

    const CImportSheet& m_sheet;
    int m_nColumns;
};
