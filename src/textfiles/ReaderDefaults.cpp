#include "textfiles/ReaderDefaults.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/LayerFileUpdater.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/MacroList.h"
#include "textfiles/MergeMemo.h"

#include <algorithm>

namespace {

constexpr int kMacroVariables = 6;  // a layer holds six variables of each macro

// The number after a name's prefix ("upper_w" and "upper_w2" give "2"), as a view into the name;
// empty when the rest is not a plain number.
std::string_view NumberAfter(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return {};
    const std::string_view rest = name.substr(prefix.size());
    for (char c : rest)
        if (!IsDigit(c))
            return {};
    return rest;
}

// The variable a plain number names (leading zeros read as the reader reads them, "01" is 1);
// 0 for a number that names none of the six.
int VariableNumbered(std::string_view digits)
{
    int k = 0;
    for (char c : digits) {
        k = k * 10 + (c - '0');
        if (k > kMacroVariables)
            return 0;
    }
    return k;
}

// True when the statement names a variable of its bulk (or active) macro by symbol.
bool GivesSymbol(const CKeywordLine& statement, bool bulk)
{
    for (const std::string& name : VariableSymbolNames(!bulk))
        if (!statement.ParamValue(name).empty())
            return true;
    return false;
}

}  // namespace

CReaderDefaults::CReaderDefaults(const CKeywordLineList& fresh, CMacroList* macros) : m_pMacros(macros)
{
    for (const CKeywordLine& line : fresh.m_lines)
        if (line.m_strKeyword == "column")
            m_columnWidths.emplace(Trim(line.GetParam("column_num")), line.GetParam("w"));
}

std::string CReaderDefaults::Fingerprint() const
{
    std::string text;
    CMergeMemo::AppendNumber(text, static_cast<long long>(m_columnWidths.size()));
    for (const auto& width : m_columnWidths) {
        CMergeMemo::AppendText(text, width.first);
        CMergeMemo::AppendText(text, width.second);
    }
    CMergeMemo::AppendNumber(text, static_cast<long long>(m_unnamedEmptyColumns.size()));
    for (const std::string& column : m_unnamedEmptyColumns)
        CMergeMemo::AppendText(text, column);
    AppendMacroFingerprint(text, m_pMacros);
    return text;
}

void AppendMacroFingerprint(std::string& text, const CMacroList* macros)
{
    CMergeMemo::AppendNumber(text, macros ? macros->GetCount() : -1);
    if (!macros)
        return;
    for (int i = 0; i < macros->GetCount(); ++i) {
        const CMacroDef& def = macros->GetDef(i);
        CMergeMemo::AppendText(text, def.GetUsage());
        CMergeMemo::AppendNumber(text, def.GetTokenCount());
        for (int t = 0; t < def.GetTokenCount(); ++t)
            CMergeMemo::AppendText(text, def.GetToken(t));
        CMergeMemo::AppendNumber(text, def.GetParamEntryCount());
        for (int e = 0; e < def.GetParamEntryCount(); ++e)
            CMergeMemo::AppendText(text, def.GetParamEntry(e));
    }
}

bool CReaderDefaults::ReadsAsAbsent(const CKeywordLine& holder, const CKeywordLine& other,
                                    const CKeywordParam& param) const
{
    // Asked of every parameter one of two paired statements lacks: the words are compared as
    // views, their lengths first.
    const std::string_view keyword = holder.m_strKeyword;
    const std::string_view name = param.m_strName;
    const std::string& value = param.m_strValue;
    if (keyword == "layer") {
        if (name == "gaussian_tail")
            return CompareValueText(value, "0.001");
        return IsColumnWidth(param.m_strName, value);
    }
    if (keyword == "layer_mater") {
        if (name == "macro_name")
            return Trim(value) == "void" && m_unnamedEmptyColumns.count(Trim(holder.GetParam("column_num"))) > 0;
        if (!NumberAfter(name, "var_symbol").empty())
            return IsOwnSymbol(holder, other, param, true);
        if (!NumberAfter(name, "avar_symbol").empty())
            return IsOwnSymbol(holder, other, param, false);
    }
    return false;
}

bool CReaderDefaults::SameVariablesBySymbol(const CKeywordLine& a, const CKeywordLine& b, bool bulk) const
{
    const char* nameParam = bulk ? "macro_name" : "active_macro";
    const std::string& name = a.ParamValue(nameParam);
    if (!m_pMacros || name.empty() || name != b.ParamValue(nameParam))
        return false;
    // Symbols are compared by the places the definition gives them: without a definition a symbol
    // places nothing, and only the symbol's own text keeps it.
    if (!GivesSymbol(a, bulk) || !GivesSymbol(b, bulk) || m_pMacros->FindDefinition(name) == nullptr)
        return false;
    if (CLayerStatementReader::ReadsAsOldStyle(a, bulk) || CLayerStatementReader::ReadsAsOldStyle(b, bulk))
        return false;
    double placedA[kMacroVariables];
    double placedB[kMacroVariables];
    CLayerStatementReader::ReadMacroVariables(a, *m_pMacros, bulk, placedA);
    CLayerStatementReader::ReadMacroVariables(b, *m_pMacros, bulk, placedB);
    return std::equal(placedA, placedA + kMacroVariables, placedB);
}

bool CReaderDefaults::IsColumnWidth(const std::string& name, const std::string& value) const
{
    // A row's layer starts as wide as its column; "w<K>", "upper_w<K>" and "lower_w<K>" only say
    // otherwise.
    std::string_view column;
    for (const char* prefix : {"w", "upper_w", "lower_w"})
        if (column.empty())
            column = NumberAfter(name, prefix);
    if (column.empty())
        return false;
    auto width = m_columnWidths.find(column);
    return width != m_columnWidths.end() && !Trim(width->second).empty() && CompareValueText(value, width->second);
}

bool CReaderDefaults::IsOwnSymbol(const CKeywordLine& holder, const CKeywordLine& other, const CKeywordParam& param,
                                  bool bulk) const
{
    // A symbol moves its variable to the place the macro gives that symbol; the macro's own k-th
    // symbol on the k-th variable moves nothing. Symbols also make the statement free-style, so
    // both statements must read alike in that respect.
    if (!m_pMacros || CLayerStatementReader::ReadsAsOldStyle(holder, bulk) !=
                          CLayerStatementReader::ReadsAsOldStyle(other, bulk))
        return false;
    const int k = VariableNumbered(NumberAfter(param.m_strName, bulk ? "var_symbol" : "avar_symbol"));
    if (k < 1)
        return false;
    const CMacroSymbols& macro = SymbolsOf(holder.ParamValue(bulk ? "macro_name" : "active_macro"));
    if (!macro.defined)
        return false;
    for (int q = 1; q <= kMacroVariables; ++q)
        if (macro.symbols[q - 1] == param.m_strValue)
            return q == k;
    return false;
}

const CReaderDefaults::CMacroSymbols& CReaderDefaults::SymbolsOf(const std::string& macroName) const
{
    // Asked for every symbol a large file's rows give, most often of the macro asked for last:
    // each macro's definition is read once for as long as the list keeps its definitions.
    if (m_symbols.generation != m_pMacros->GetGeneration())
        m_symbols.Clear(m_pMacros->GetGeneration());
    if (m_symbols.last && m_symbols.last->name == macroName)
        return *m_symbols.last;
    auto [entry, added] = m_symbols.byName.try_emplace(macroName);
    CMacroSymbols& macro = entry->second;
    if (added) {
        macro.name = macroName;
        const CMacroDef* def = m_pMacros->FindDefinition(macroName);
        macro.defined = def != nullptr;
        for (int q = 1; def && q <= kMacroVariables; ++q)
            macro.symbols[q - 1] = def->FindParamValue("var_symbol" + std::to_string(q));
    }
    m_symbols.last = &macro;
    return macro;
}
