#pragma once
// The pieces shared by the two ways of telling whether a save with no edit keeps what a ".layer"
// file says: CChangedStatements, which pairs the loaded statements with a whole list of the
// writer's (or of the save's text read back), and CReadAsWrittenCheck, which pairs them with the
// writer's statements a row at a time as they are written. Both must judge a pair alike.

#include "statements/KeywordLineList.h"

#include <string>
#include <vector>

class CReaderDefaults;

namespace changed_statements {

// Blank text (the end of a file, a blank line kept as a statement) and a bare "$" say nothing; a
// save writes a run of bare "$" lines as one.
bool SaysNothing(const CKeywordLine& line);
// The statements of a list that say something, by their index there.
std::vector<int> SayingStatements(const CKeywordLineList& list);

// Where a statement stands in the device. The reader takes the statements of the device wherever
// they stand, so a place has a meaning only for what is counted: a statement of a row belongs to
// the row after as many "layer" statements (and one after the block's "end_layer" is past the
// device), a column is the column of its count, and a column's label belongs to the column that
// the "column" statement before it names (the first when it names none). A statement the save
// writes elsewhere in the same row (a side contact after the row's label instead of before it)
// says the same thing; where the device-wide ones stand (top and bottom contacts, the rotation,
// the block's own keywords) says nothing. The reader takes a row's statements before
// "begin_layer" into the device too, but the save writes them inside the block; and it takes a
// row's label or side contact written among the row's material statements for the row before,
// where the save writes it after that row's "layer" statement: both are other places.
struct CPlace {
    int rows = 0;
    int columns = 0;
    int labelColumn = 0;
    int materialsOfRow = 0;  // material statements since the last "layer" statement
    bool begun = false;
    bool pastEnd = false;
};

// The place of the statement after line, given line's own place.
void AdvancePlace(CPlace& place, const CKeywordLine& line);
// The place of every statement of the list.
std::vector<CPlace> PlacesOf(const CKeywordLineList& list);
bool SamePlaceOf(const std::string& keyword, const CPlace& a, const CPlace& b);

// The writer's own forms of what a file may say otherwise. The old-style doping of a row
// ("layer ... n_doping2=1e24") is written into the material statement of its column
// ("layer_mater ... n_doping=1e24"): the loaded statements are compared in that form.
void MoveDopingIntoMaterials(CKeywordLineList& list);
CKeywordLineList WithDopingInMaterials(const CKeywordLineList& loaded);
bool HasOldStyleDoping(const CKeywordLineList& loaded);

// A line a deck's save writes into a z-segment's file itself: a save keeps it, and the writer
// never makes it.
bool IsDeckLink(const CKeywordLine& statement);

// A loaded statement and one the save writes in its place say the same: the same text (most
// statements are written back as they stood) or the same thing (CChangedStatements::SaySame).
bool SayTheSame(const CKeywordLine& loaded, const CKeywordLine& written, const CReaderDefaults& defaults);

}  // namespace changed_statements
