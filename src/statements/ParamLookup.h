#pragma once
// Finds the parameters of one statement by name, the first of each name as CKeywordLine's own
// lookups do. A comparison of two statements looks up every parameter of one in the other: a
// statement of few parameters is searched in place, one of many is indexed once by a hash of its
// names, so that comparing two statements of thousands of parameters (a simulator's own settings
// on one row) stays linear instead of growing with the square of their count.

#include "statements/KeywordLine.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class CParamLookup {
public:
    // For about `lookups` lookups in the statement, which must outlive the lookup and keep its
    // parameters unchanged meanwhile. A few lookups in a long statement cost less searched than
    // indexed.
    CParamLookup(const CKeywordLine& line, std::size_t lookups);

    // Index of the first parameter with exactly that name; -1 when none.
    int IndexOf(std::string_view name) const;
    // The value of that parameter; null when there is none.
    const std::string* FindValue(std::string_view name) const;

private:
    // Below this many parameters, or this many lookups, a search in place costs less than the index.
    static constexpr std::size_t kIndexedFrom = 32;
    const CKeywordLine& m_line;
    std::unordered_map<std::string_view, int> m_byName;  // the first index of each name; empty when not indexed
};
