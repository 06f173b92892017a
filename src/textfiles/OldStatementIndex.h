#pragma once
// The structure statements of the old lines of a ".layer" file, indexed by the keys under which a
// fresh statement looks for its partner (column number, layer ordinal, contact numbers, VCSEL
// type). The keys are what the reader takes of a statement: a column is the column of its count,
// and a column or contact number is its number ("1.0" and "01" are 1), so that a number the user
// wrote in a form of his own still finds its statement and the save keeps it where it stands. Built once per merge, so that pairing a large file stays linear; it must not outlive the
// old list, nor see it change. Each lookup hands the
// partner's load number and source id to the fresh statement, or -2 as its number without one.

#include "statements/KeywordLineList.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// The key of a column or contact number: the number it reads as when the text is one ("1.0",
// "01" and " 1" give "1"), else the text itself.
std::string NumberKey(std::string_view text);

class COldStatementIndex {
public:
    explicit COldStatementIndex(const CKeywordLineList& old);

    int Column(const CKeywordLineList& old, CKeywordLine& fresh) const;
    // n: the number of "layer" statements before the fresh statement.
    int Layer(const CKeywordLineList& old, CKeywordLine& fresh, int n) const;
    // inRow: the number of "layer_mater" statements of the row before the fresh statement. A
    // statement by count is none that another fresh statement takes by its column number (claimed).
    int Mater(const CKeywordLineList& old, CKeywordLine& fresh, int n, int inRow = -1,
              const std::unordered_set<int>* claimed = nullptr) const;
    // The index of the material statement of row n with the fresh statement's column number, or -1.
    int MaterOfColumn(const CKeywordLine& fresh, int n) const;
    int Grating(const CKeywordLineList& old, CKeywordLine& fresh, int n) const;
    int Top(const CKeywordLineList& old, CKeywordLine& fresh) const;
    int Bottom(const CKeywordLineList& old, CKeywordLine& fresh) const;
    int NewDoping(const CKeywordLineList& old, const CKeywordLine& layerMater, CKeywordLine& fresh, int n) const;
    int Vcsel(const CKeywordLineList& old, CKeywordLine& fresh) const;

private:
    // The texts are views into the statements' values: the index lives while the lists it was
    // made from and the statements looked up stay as they are.
    using Pair = std::pair<std::string, std::string>;
    using Counted = std::pair<int, std::string>;
    // The index holds every structure statement of a large file: hashed, its keys are not ordered
    // by string comparisons.
    struct PairHash {
        template <class A, class B>
        std::size_t operator()(const std::pair<A, B>& key) const
        {
            return std::hash<A>()(key.first) * 31u + std::hash<B>()(key.second);
        }
    };
    template <class K>
    using Map = std::unordered_map<K, int>;
    template <class K>
    using PairMap = std::unordered_map<K, int, PairHash>;

    template <class Map, class K>
    static int Lookup(const Map& map, const K& key)
    {
        auto it = map.find(key);
        return it == map.end() ? -1 : it->second;
    }
    static int Hand(const CKeywordLineList& old, CKeywordLine& fresh, int index);

    Map<int> m_columns;  // by their count, from 1
    Map<int> m_layers;
    PairMap<Counted> m_maters;
    // By their row and their count in it, for a material statement whose column number names no
    // statement of its row (the reader takes them by their count).
    PairMap<std::pair<int, int>> m_matersByCount;
    PairMap<Counted> m_gratings;
    PairMap<Pair> m_tops;
    PairMap<Pair> m_bottoms;
    PairMap<Counted> m_newDopings;
    Map<std::string_view> m_vcsels;
};
