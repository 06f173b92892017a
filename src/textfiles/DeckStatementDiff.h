#pragma once
// How a statement of a ".sol" deck as the user wrote it differs from the statement a save writes
// in its place, parameter by parameter. A parameter the file leaves out and the save writes is a
// value the reader supplied ("uniform_zseg_to missing (read as 0)"): absence is never taken for
// the value written in its place, nor a value for its absence. Numbers are compared as numbers
// (the save writes them as "%f", six places, and "10." is "10.000000"), a bracket group word by
// word, every other text exactly. Words after the last value, which are no parameter, are named
// when the save does not write them again.
//
// The only exceptions are the forms in which the save writes what the file says, listed here
// because each keeps the device as read: a "z_structure" written without a "taper_length" of 0
// (below 1e-5), a "zplanes" of 1 or a "taper_line" of 0, the values their absence reads as; the
// one "output" of a flow through the whole device written without its "zseg_num" of 1. A deck
// that gives more than one "output" names one per z-segment: read as one flow, its first is no
// longer what the user wrote, and the number the save leaves out is named.

#include "statements/KeywordLine.h"

#include <string>
#include <vector>

class CDeckStatementDiff {
public:
    // What differs, one short text per parameter, loaded's parameters first in their order; none
    // when the two say the same. Only a parameter's first occurrence counts, as the reader takes it.
    // theOnlyOutput: the deck gives no other "output" statement than loaded (if it is one).
    static std::vector<std::string> Differences(const CKeywordLine& loaded, const CKeywordLine& saved,
                                                bool theOnlyOutput = true);

    // True when the two values say the same number or text.
    static bool SameValue(const std::string& a, const std::string& b);

    // The differences as one text, "; " between them.
    static std::string Joined(const std::vector<std::string>& differences);
};
