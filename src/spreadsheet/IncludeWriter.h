#pragma once
// Checks an include reference of a layer row ('3;["sub.layer"]') and finds the heading row of the
// included-structure block it names ('["sub.layer"]' in the same column, further down).

#include "spreadsheet/ImportSheet.h"
#include "spreadsheet/SheetIOBase.h"

#include <string>

class CIncludeWriter : public CSheetIOBase {
public:
    // The heading row of the referenced block, or -1 (after naming the cell when it holds a ';' but
    // no reference, or one to no block); when found, reference becomes the file name (the
    // brackets and quotes around it taken off).
    int ResolveReference(const CImportSheet& sheet, int row, int block, std::string& reference);
    // The row below `row` whose cell at offset 0 equals tag exactly, searched through the sheet's
    // used range; -1 when there is none.
    int FindBlockRow(const CImportSheet& sheet, int row, int block, const std::string& tag);
    // A name that may become a file beside the workbook: relative, without "..", one token without
    // brackets or quotes, and
    // ending in a file's name (not in a separator or ".").
    static bool IsPlainRelativeName(const std::string& name);
};
