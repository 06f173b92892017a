#pragma once
// The seeded draw the workbook property tests share: so many changes (or spoils), taken in turn
// from each kind, each kind in a seeded order, so a short unit run still meets every kind.

#include <algorithm>
#include <cstddef>
#include <map>
#include <random>
#include <vector>

template <class Change>
std::vector<Change> DrawnInTurn(const std::vector<Change>& all, int count, unsigned seed)
{
    std::map<int, std::vector<Change>> byKind;
    for (const Change& change : all)
        byKind[static_cast<int>(change.kind)].push_back(change);
    std::mt19937 random(seed);
    for (auto& [kind, changes] : byKind)
        std::shuffle(changes.begin(), changes.end(), random);
    std::vector<Change> drawn;
    for (std::size_t i = 0; static_cast<int>(drawn.size()) < count; ++i) {
        bool any = false;
        for (auto& [kind, changes] : byKind)
            if (i < changes.size() && static_cast<int>(drawn.size()) < count) {
                drawn.push_back(changes[i]);
                any = true;
            }
        if (!any)
            break;
    }
    return drawn;
}
