// The merge of a plain file whose statements the model writes back as they stand: what Update
// writes of it without pairing statement by statement.

#include "textfiles/LayerFileUpdater.h"

#include "platform/StringUtil.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/LayerFileUpdaterText.h"
#include "textfiles/MacroDef.h"
#include "textfiles/MacroList.h"
#include "textfiles/MaterialStatements.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

using namespace layer_updater;

namespace {

bool NameIsOneOf(const std::string& name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), std::string_view(name)) != names.end();
}

// "var1".."var6" or "var_symbol1".."var_symbol6".
bool IsBulkVariable(const std::string& name)
{
    for (const std::string_view stem : {std::string_view("var_symbol"), std::string_view("var")})
        if (name.size() == stem.size() + 1 && name.compare(0, stem.size(), stem) == 0 && name.back() >= '1' &&
            name.back() <= '6')
            return true;
    return false;
}

// "n_doping<k>" or "p_doping<k>" of a column k from 1.
bool IsColumnDoping(const std::string& name)
{
    if (name.size() < 9 || (name[0] != 'n' && name[0] != 'p') || name.compare(1, 7, "_doping") != 0 ||
        name[8] == '0')
        return false;
    return std::all_of(name.begin() + 8, name.end(), [](char c) { return IsDigitChar(c); });
}

// A macro the writer writes with its own symbols, each of which the macro list gives.
bool IsPlainMacro(const std::string& name, CMacroList& macros)
{
    if (name.empty() || StartsWith(name, "contact") || Contains(name, "_old_style") ||
        CMaterialStatements::IsInsulatorMaterial(name))
        return false;
    const CMacroDef* definition = macros.FindDefinition(name);
    if (definition == nullptr)
        return false;
    const int count = std::min(macros.GetParamCountOf(name), 6);
    const auto& symbols = VariableSymbolNames(false);
    for (int k = 0; k < count; ++k) {
        const std::string symbol = definition->FindParamValue(symbols[static_cast<std::size_t>(k)]);
        if (symbol.empty() || symbol == "xlam")
            return false;
    }
    return true;
}

// A material the writer writes with the macro's own symbols (IsPlainMacro), and with nothing the
// file's statement leaves out: no insulator mark, no contact parameters, no old-style variables,
// no grading or active layer.
bool IsPlainMaterial(const CKeywordLine& line, CMacroList& macros, std::unordered_map<std::string, bool>& plainMacros)
{
    for (const CKeywordParam& p : line.m_params)
        if (!NameIsOneOf(p.m_strName, {"macro_name", "column_num"}) && !IsBulkVariable(p.m_strName))
            return false;
    std::string name = Trim(line.ParamValue("macro_name"));
    auto known = plainMacros.find(name);
    if (known == plainMacros.end())
        known = plainMacros.emplace(name, IsPlainMacro(name, macros)).first;
    return known->second;
}

bool IsPlainStatement(const CKeywordLine& line, CMacroList& macros, std::unordered_map<std::string, bool>& plainMacros)
{
    if (line.m_nSource != 0)
        return false;
    if (line.IsComment() || IsKeyword(line.m_strKeyword, "begin_layer") || IsKeyword(line.m_strKeyword, "end_layer"))
        return line.m_params.empty();
    if (IsKeyword(line.m_strKeyword, "column"))
        return std::all_of(line.m_params.begin(), line.m_params.end(), [](const CKeywordParam& p) {
            return NameIsOneOf(p.m_strName, {"column_num", "w", "mesh_num", "r"});
        });
    if (IsKeyword(line.m_strKeyword, "layer"))
        return std::all_of(line.m_params.begin(), line.m_params.end(), [](const CKeywordParam& p) {
            return NameIsOneOf(p.m_strName, {"d", "n", "r"}) || IsColumnDoping(p.m_strName);
        });
    if (IsKeyword(line.m_strKeyword, "layer_mater"))
        return IsPlainMaterial(line, macros, plainMacros);
    return false;
}

}  // namespace

bool CLayerFileUpdater::IsPlainFile(const CKeywordLineList& old, CMacroList* macros)
{
    if (macros == nullptr)
        return false;
    int begins = 0;
    // A file names a few macros in many statements: each is looked up in the list once.
    std::unordered_map<std::string, bool> plainMacros;
    for (const CKeywordLine& line : old.m_lines) {
        if (!IsPlainStatement(line, *macros, plainMacros))
            return false;
        if (IsKeyword(line.m_strKeyword, "begin_layer"))
            ++begins;
    }
    return begins == 1;
}

std::string CLayerFileUpdater::PlainFileAsMerged(const CKeywordLineList& old, double angle)
{
    // Update pairs each statement with the model's, which says the same: the statement stays as
    // the file holds it. What changes is what Update changes of every file: the rotation it puts
    // in after the "begin" statement and the dopings of each row moved from the "layer" statement
    // into the material statements.
    CKeywordLineList result;
    result.m_lines.reserve(old.m_lines.size() + 1);
    for (const CKeywordLine& line : old.m_lines) {
        if (IsKeyword(line.m_strKeyword, "layer_mater")) {
            result.m_lines.emplace_back();
            CopyWithRoomForDoping(line, result.m_lines.back());
            continue;
        }
        result.m_lines.push_back(line);
        if (!IsKeyword(line.m_strKeyword, "begin_layer"))
            continue;
        CKeywordLine rotation;
        rotation.Parse("rotation");
        SetRotationAngle(rotation, angle);
        result.m_lines.push_back(std::move(rotation));
    }
    UpdateDopingParams(result);
    return result.StoreRawText();
}
