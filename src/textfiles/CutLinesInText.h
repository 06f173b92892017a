#pragma once
// A cut line of the layer builder, made in the text a z-segment's file was loaded with as well as in
// its records. A save pairs the statements it writes with those of that text by their place (the
// n-th "layer" statement, the material of column k in the n-th row); a cut inserts a row or a
// column, so without this every row or column past the cut would be paired with its neighbour's
// old statements, rewritten, and the comments would stay with the wrong rows. With the cut made
// here too, the statements past it keep their partners and their bytes, and the cut's own
// statements are the only ones a save writes anew.

#include "statements/KeywordLineList.h"

class CCutLinesInText {
public:
    // A horizontal cut of layer row `row` (from 0): the row's structure statements (its material,
    // grating and doping statements and its "layer" statement) are repeated, without the comments
    // among them, right after its "layer" statement, for the upper piece; the row's own lines,
    // comments and all, stay with the lower piece. Nothing changes when the text has no such row.
    static void RepeatRow(CKeywordLineList& lines, int row);
    // A vertical cut of column `column` (from 0): the column's "column" statement and its material
    // and grating statements are repeated right after their own, for the right piece, numbered as
    // the column after it; the statements of the columns past it (columns, materials, gratings,
    // contacts) take the numbers their columns have now, each in its own text. The contacts stay
    // with the left piece.
    static void RepeatColumn(CKeywordLineList& lines, int column);
};
