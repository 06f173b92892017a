#pragma once
// The statements of a ".sol" deck that the deck reader does not take as they are written: a
// keyword it does not know (a misspelled "z_structure" is no z-segment at all, and a save writes
// the deck without it), and z-segment numbers that the deck's statements disagree on. The reader
// counts the z-segments by the "z_structure" statements and pairs the k-th of them with
// z-segment k, so a "z_structure" numbered otherwise, or a statement naming a z-segment that no
// "z_structure" gives, belongs to another z-segment than the file says. A z-segment number, or a
// z extent, taper length or taper line count of a "z_structure", that is not the number it is read
// as ("10,5" read as 10) is written by a save as the number read. Sections that end before the
// z-segments do leave z extents and gaps without one, and the reader gives each of those a section
// of its own, which a save writes into the deck. The open names each, with the deck's file and
// line; the deck is read as it always was.

#include "statements/KeywordLineList.h"
#include "textfiles/MisplacedStatements.h"

#include <string>
#include <vector>

class CDeckStatementCheck {
public:
    // The keywords a deck may hold: those the program reads, writes or passes on by name.
    static bool IsKnownKeyword(const std::string& keyword);

    // The statements of the deck at path (read as the deck reader reads it) that are not taken as
    // they are written; none when the file cannot be read.
    static std::vector<CMisplacedStatement> Check(const std::string& path);
    // The same for a deck already loaded flat from path.
    static std::vector<CMisplacedStatement> Check(const CKeywordLineList& deck, const std::string& path);
    // The physical line (from 1) of each statement of a deck loaded flat.
    static std::vector<int> StatementLines(const CKeywordLineList& deck);
};
