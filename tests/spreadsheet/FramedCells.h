#pragma once
// A small worksheet put together cell by cell for a test, given the frame that the export writes
// around a device's cells and that the import checks whole: the header's labels, each column
// block's headings in rows 3 and 6, the contact headings in the row of an "edge" heading, and the
// 3d-Geometry block's title and labels around its "Z-segment_num" label, with a taper label beside
// each taper point, an included structure's headings beside its name and a grating block's beside
// its tag. A cell the sheet gives (an empty one too) is kept as given; a sheet of no cells stays
// empty.

#include "spreadsheet/ExcelRange.h"
#include "spreadsheet/SheetLayout.h"

#include <map>
#include <string>

inline std::map<std::string, std::string> WithLayoutFrame(std::map<std::string, std::string> cells)
{
    if (cells.empty())
        return cells;
    constexpr int kBlock = 8;
    auto text = [&cells](int row, int column) {
        const auto found = cells.find(MakeCellName(row - 1, column));
        return found == cells.end() ? std::string() : found->second;
    };
    auto put = [&cells](int row, int column, const char* heading) {
        cells.emplace(MakeCellName(row - 1, column), heading);
    };
    put(1, 0, CSheetLayout::kHeaderLabels[0]);
    put(2, 0, CSheetLayout::kHeaderLabels[1]);
    int blocks = 0;
    while (text(CSheetLayout::kColumnHeadingRow, blocks * kBlock) == CSheetLayout::kColumnHeadings[0])
        ++blocks;
    for (int b = 0; b < blocks; ++b) {
        for (int offset = 1; offset < 3; ++offset)
            put(CSheetLayout::kColumnHeadingRow, b * kBlock + offset, CSheetLayout::kColumnHeadings[offset]);
        for (int offset = 0; offset < 7; ++offset)
            put(CSheetLayout::kLayerHeadingRow, b * kBlock + offset, CSheetLayout::kLayerHeadings[offset]);
    }
    const std::map<std::string, std::string> given = cells;
    for (int row = CSheetLayout::kFirstLayerRow; row < 1000; ++row) {
        bool edge = false;
        for (int b = 0; b < blocks; ++b)
            edge = edge || text(row, b * kBlock + 3) == CSheetLayout::kContactHeadings[3];
        for (int b = 0; edge && b < blocks; ++b)
            for (int offset = 0; offset < 4; ++offset)
                put(row, b * kBlock + offset, CSheetLayout::kContactHeadings[offset]);
        // An included structure's heading row (its name in column A) and a grating block's tag
        // row (the tag in its column's first cell) with the labels below it.
        const std::string first = text(row, 0);
        if (first.rfind("[\"", 0) == 0)
            for (int b = 0; b < blocks; ++b)
                for (int offset = 0; offset < 7; ++offset)
                    put(row, b * kBlock + offset, offset == 0 ? first.c_str() : CSheetLayout::kIncludedHeadings[offset]);
        for (int b = 0; b < blocks; ++b) {
            const std::string tag = text(row, b * kBlock);
            if (tag.size() < 3 || tag[0] != '[' || tag[1] == '"' || given.count(MakeCellName(row - 1, b * kBlock + 1)))
                continue;
            for (int offset = 1; offset < 4; ++offset)
                put(row, b * kBlock + offset, CSheetLayout::kGratingHeadings[offset]);
            for (int k = 0; k < 5; ++k)
                put(row + 1 + k, b * kBlock, CSheetLayout::kGratingLabels[k]);
        }
        if (first != CSheetLayout::kGeometryLabels[0])
            continue;
        put(row - 1, 0, CSheetLayout::kGeometryTitle);
        put(row + 1, 0, CSheetLayout::kGeometryLabels[1]);
        put(row + 2, 0, CSheetLayout::kGeometryLabels[2]);
        for (int taper = row + 3; !text(taper, 1).empty(); ++taper)
            put(taper, 0, CSheetLayout::kTaperLabel);
    }
    return cells;
}
