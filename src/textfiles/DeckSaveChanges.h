#pragma once
// The statements of a ".sol" deck whose meaning a save with no edit would change: the deck as it
// was loaded (flat) is set beside the deck a save writes in its place, read back the same way, and
// every statement of the first is looked for in the second. A statement the save writes again with
// the same keyword and the same value of each parameter (numbers compared as numbers, layout
// ignored, a parameter left out at the value its absence reads as counting as the same) in the
// same material block, in the same order among the others, keeps its meaning. Otherwise it is
// "moved" when the save writes it in another block (or out of one, or into one) or out of its
// order (a z-segment's statement written with those of the other z-segments), "read as" the statement the save writes for the
// same z-segment in its place, or "not read" when the save leaves it out. Statements the save adds
// (a z-segment's output, a material block the deck lacked) state nothing the user wrote and are
// not named.
//
// The deck reader takes a material block without a z-segment number for the z-segment of the
// block before it (the first for z-segment 1); a deck without "z_structure" statements (a 2-D deck)
// has no blocks, and its includes are the one z-segment's. The statements are compared as read so.

#include "statements/KeywordLineList.h"
#include "textfiles/ChangedStatements.h"

#include <vector>

class CMacroList;

class CDeckSaveChanges {
public:
    // The loaded statements (by their index in loaded) whose meaning changes in saved, in file
    // order. macros tells the symbols a material statement may leave out (null: none).
    static std::vector<CChangedStatement> Find(const CKeywordLineList& loaded, const CKeywordLineList& saved,
                                               CMacroList* macros);

    // The material block each statement of a deck stands in, as the reader takes it: the number of
    // the z-segment whose block it is, 0 outside every block.
    static std::vector<int> MaterialBlocks(const CKeywordLineList& deck);
};
