#pragma once
// What the ".layer" reader takes a parameter to be when a statement does not carry it, for the
// parameters whose absence does not simply read as 0 (the value comparison already takes a
// missing number for 0).
//
// The updater asks it about a parameter that only one of two paired statements carries: when the
// parameter holds the value its absence reads as, it says nothing the other statement does not
// say. So the writer's statement for a row may add "var_symbol2=strain var2=0" to an included row
// written before the macro gained its second variable, and the row is still unchanged.
//
//   "layer"        w<K>, upper_w<K>, lower_w<K>   the width of column K (its "column" statement)
//                  gaussian_tail                  0.001
//   "layer_mater"  macro_name                     "void", in the columns the updater names
//                                                 (AllowUnnamedEmptyLayers)
//                  var_symbol<k>, avar_symbol<k>  the macro's own k-th symbol, which leaves the
//                                                 k-th variable where it stands, as long as the
//                                                 statement keeps its free-style reading
//
// A material statement without a macro name is an empty layer, but not quite the one the writer
// names "void": the reader counts a column's layers in use by its named material statements, so
// a row left unnamed lies beyond them. The writer fills such rows with "void" layers; the old
// unnamed text may stand for them only while the column keeps its named rows first.

#include "statements/KeywordLine.h"
#include "statements/KeywordLineList.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

class CMacroList;

class CReaderDefaults {
public:
    // Knows no column widths and no macros: the widths and symbols are never taken as defaults.
    CReaderDefaults() = default;
    // The column widths come from the "column" statements of the list the file is about to hold;
    // the symbols from the macro list (none when it is null).
    CReaderDefaults(const CKeywordLineList& fresh, CMacroList* macros);

    // True when the parameter, carried by `holder` and missing from `other` (the statement it is
    // paired with), holds the value the reader gives when it is absent.
    bool ReadsAsAbsent(const CKeywordLine& holder, const CKeywordLine& other, const CKeywordParam& param) const;

    // True when two material statements name the same macro (bulk, or active) in free style and
    // give each of its symbols the same value once the reader has placed their variables, however
    // each numbers its symbols: one row may call the third variable "var_symbol1", where the
    // macro's definition, derived from all the rows, gives that symbol the third place.
    bool SameVariablesBySymbol(const CKeywordLine& a, const CKeywordLine& b, bool bulk) const;

    // In these columns ("column_num" values) a material statement without a macro name reads as
    // the writer's "void" one.
    void AllowUnnamedEmptyLayers(const std::set<std::string>& columns) { m_unnamedEmptyColumns = columns; }

    // Everything the answers depend on (the widths, the columns above and the macros' contents),
    // as one text: two defaults with the same fingerprint answer every question alike.
    std::string Fingerprint() const;

private:
    bool IsColumnWidth(const std::string& name, const std::string& value) const;
    bool IsOwnSymbol(const CKeywordLine& holder, const CKeywordLine& other, const CKeywordParam& param,
                     bool bulk) const;

    // The symbols a macro's definition gives its six variables ("" where it gives none).
    struct CMacroSymbols {
        std::string name;
        bool defined = false;  // the list defines the macro
        std::string symbols[6];
    };
    // The macro's symbols as the list defines them now (m_pMacros must be set).
    const CMacroSymbols& SymbolsOf(const std::string& macroName) const;

    std::map<std::string, std::string, std::less<>> m_columnWidths;  // "column_num" -> "w", as the fresh list has them
    CMacroList* m_pMacros = nullptr;
    std::set<std::string> m_unnamedEmptyColumns;
    // The symbols of the macros asked about, while the list has the generation they were read at.
    // A copy starts without them (the last one asked points into its own map).
    struct CSymbolCache {
        CSymbolCache() = default;
        CSymbolCache(const CSymbolCache&) {}
        CSymbolCache& operator=(const CSymbolCache&)
        {
            Clear(0);
            return *this;
        }
        void Clear(std::uint64_t generation)
        {
            byName.clear();
            last = nullptr;
            this->generation = generation;
        }
        std::unordered_map<std::string, CMacroSymbols> byName;
        const CMacroSymbols* last = nullptr;
        std::uint64_t generation = 0;
    };
    mutable CSymbolCache m_symbols;
};

// Appends everything a merge may ask of the macros (each definition's usage, tokens and parameter
// entries) to text; a null list gives its own mark.
void AppendMacroFingerprint(std::string& text, const CMacroList* macros);
