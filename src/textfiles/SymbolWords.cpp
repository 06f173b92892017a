#include "textfiles/SymbolWords.h"

#include "platform/StringUtil.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/MacroDef.h"
#include "textfiles/MacroList.h"

#include <string>

namespace {

constexpr int kMacroVariables = 6;

// A symbol the macro's definition does not list: it places its value nowhere.
std::string UnlistedSymbol(const std::string& param, const std::string& symbol, const std::string& macro)
{
    return QuotedInMessage(param) + "=" + QuotedInMessage(symbol) + ": " + QuotedInMessage(macro) + " has no symbol " +
           QuotedInMessage(symbol) + ", not read";
}

// Why the symbols of the statement's bulk (or active) macro are not read as written, each reason
// after the last one found; reasons stays as it was when every symbol is read as written.
void CheckSymbols(const CKeywordLine& statement, CMacroList& macros, bool bulk, std::string& reasons)
{
    const std::string& name = statement.ParamValue(bulk ? "macro_name" : "active_macro");
    // A layer without a usable macro name is read as the void macro, which another report names.
    if (bulk && CLayerStatementReader::HasUnusableMacroName(statement))
        return;
    const auto& symbolNames = VariableSymbolNames(!bulk);
    // Without an active macro the reader reads none of its words.
    const bool noMacro = !bulk && name.empty();
    const auto& ownNames = VariableSymbolNames(false);
    const CMacroDef* def = name.empty() ? nullptr : macros.FindDefinition(name);
    // A macro the list does not define places nothing by symbol, but the open derives a definition
    // of the file's own symbols for every such name: its symbols are read then, and named here
    // only against a definition.
    if (!name.empty() && def == nullptr)
        return;
    std::string placedBy[kMacroVariables];  // the symbol parameter that put a value at each place
    for (int p = 0; p < kMacroVariables; ++p) {
        const std::string& param = symbolNames[static_cast<std::size_t>(p)];
        const std::string& symbol = statement.ParamValue(param);
        if (symbol.empty())
            continue;
        int place = -1;
        for (int q = 0; def && !noMacro && q < kMacroVariables && place < 0; ++q)
            if (def->FindParamValue(ownNames[static_cast<std::size_t>(q)]) == symbol)
                place = q;
        std::string reason;
        if (noMacro) {
            reason = QuotedInMessage(param) + "=" + QuotedInMessage(symbol) + ": no active_macro, not read";
        } else if (place < 0) {
            reason = UnlistedSymbol(param, symbol, name);
        } else if (!placedBy[place].empty()) {
            reason = placedBy[place] + " and " + param + " name " + QuotedInMessage(symbol) + " both: the value of " +
                     VariableNames(!bulk)[static_cast<std::size_t>(p)] + " is read there";
        }
        if (place >= 0)
            placedBy[place] = param;
        if (!reason.empty())
            reasons += (reasons.empty() ? "" : "; ") + reason;
    }
}

}  // namespace

std::vector<CChangedStatement> CSymbolWords::Check(const CKeywordLineList& lines, CMacroList& macros)
{
    std::vector<CChangedStatement> found;
    for (int i = 0; i < lines.GetCount(); ++i) {
        const CKeywordLine& line = lines[i];
        if (line.m_strKeyword != "layer_mater")
            continue;
        std::string reasons;
        CheckSymbols(line, macros, true, reasons);
        CheckSymbols(line, macros, false, reasons);
        if (!reasons.empty())
            found.push_back({i, std::move(reasons)});
    }
    return found;
}
