#pragma once
// Side contacts kept with the layers they sit on while an edit moves layers between rows.
//
// A side contact sits on a face of its layer row: a left contact on the row's leftmost layer that
// is not empty, a right contact on its rightmost one (in a row of empty layers, on the first and the
// last layer the row has), which is where the views draw it. The z-segment and its ".layer" file
// keep only the row number, so an edit that moves the layer to another row has to move the contact
// with it: left where it was, the contact would stand on another layer, and the views would cut it
// down to that layer's height. A contact whose layer leaves the device leaves with it.
//
// The layer steps are told before the z-segment changes, while the contacts' layers can still be
// found; the row steps hold for every column alike and may be told before or after.

#include "model/ContactRec.h"

#include <vector>

class CZSegment;

class CSideContactRows {
public:
    // The column whose layer in that row carries a contact of that side (0 left, any other value
    // right); -1 when no column has the row.
    static int CarrierColumn(const CZSegment& segment, int row, int side);

    // A layer goes in at (column, row) and the column's layers from that row up move up one: the
    // contacts they carry move up with them.
    static void BeforeLayerInserted(CZSegment& segment, int column, int row);
    // The layer at (column, row) leaves its column and the layers above it move down one: the
    // contacts it carries go, those the layers above carry move down with them.
    static void BeforeLayerRemoved(CZSegment& segment, int column, int row);
    // The column leaves the z-segment: the contacts its layers carry go with them.
    static void BeforeColumnRemoved(CZSegment& segment, int column);

    // Row `row` is removed from every column that has it: its contacts go, those above move down.
    static void RowRemoved(std::vector<CContactList>& groups, int row);
    // Row `row` is cut into a lower piece `lowerHeight` high, which stays at `row`, and the rest,
    // which becomes row + 1; the rows above move up one. A contact keeps the stretch of the face it
    // covered: the part below the cut stays on the lower piece, the part above goes to the upper
    // piece measured from its own lower edge (a contact across the cut becomes one on each piece).
    static void RowSplit(std::vector<CContactList>& groups, int row, float lowerHeight);
};
