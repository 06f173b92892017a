#pragma once
// The parameters of one ".sol" deck statement that the reader does not take as they are written.
// The deck's statements are kept on a save, but the reader takes only the parameters it knows by
// their exact names: a name slipped ("uniformm_zseg_to", "zseg_nm", "Zseg_num") is no parameter
// to it, and the value it stands for reads as not given at all (a z extent as 0, a z-segment's
// number as none). Words without "=" are no parameter either: the statement's parse folds those
// before a name into that name ("uniform_zseg_to 10.  zseg_num=1" is one parameter named
// "uniform_zseg_to 10. zseg_num") and drops those after the last value. A parameter given twice
// is read once, the first; a taper point past the statement's "taper_line" count is not read; an
// "include" without a file includes nothing, and a "load_mesh" without one names none.
//
// Each keyword's parameters are those the deck's format gives it (its own statements and the
// settings the default decks write). A parameter that resembles none of them is a simulator's own
// setting: it is kept and not named. A keyword that takes no parameters of the program's ("begin",
// "cylindrical", a block's bounds) reads no word after it either: such a word is named.

#include "statements/KeywordLine.h"

#include <string>
#include <string_view>
#include <vector>

class CDeckParamCheck {
public:
    // The parameter names the deck's format gives the keyword; null for a keyword whose parameters
    // are not the program's ("begin", "end", a block's bounds, "more_output").
    static const std::vector<std::string_view>* KnownParams(std::string_view keyword);

    // Why parameters of the statement are not read as written: one short text each, in the order
    // of the statement; none when every parameter is read as written.
    static std::vector<std::string> Check(const CKeywordLine& statement);

    // Why a parameter is no word of its statement (an "=" with no name before it, or words without
    // "=" folded into its name); "" when its name is one word. A ".layer" statement's parse folds
    // words the same way, so its check asks this too.
    static std::string MisformedName(const CKeywordParam& param);

    // The words after the statement's last value that belong to no parameter, a comment ("$ ...")
    // after them left aside; "" when there are none.
    static std::string LoneWords(const CKeywordLine& statement);
};
