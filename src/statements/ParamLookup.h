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
#include <vector>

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
    // Open addressing over the names' hashes: each slot holds 1 + the index of the first parameter
    // of a name, or 0. One block of slots, twice the parameters at least: a lookup touches a slot
    // or two and the parameter it finds, where a node per name scattered over the memory of a
    // statement of 100,000 parameters missed the cache at every step. Empty when not indexed.
    std::vector<int> m_slots;
    std::size_t m_mask = 0;
};
