#include "textfiles/UnusableNumbers.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/LayerFileContext.h"
#include "textfiles/PlacedFaultsText.h"
#include "textfiles/StatementPlaces.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace {

// A number the reader keeps as an int, a double, a float, or a float size.
enum class ValueKind { other, integer, real, number, size };

const char kNoValue[] = "no value, read as 0";

// The statements whose parameters the reader takes as numbers; the contacts are the ranges of a
// column's bottom and top and the side contacts of a row, read alike.
enum class StatementKind { other, column, layer, layerMater, contact };

bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names)
{
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return name == n; });
}

// name is prefix followed by a column number ("w3", "upper_w12").
bool IsColumnParam(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// A row's doping of one column: "n_doping2", "p_doping1".
bool IsColumnDoping(const std::string& name)
{
    const std::size_t at = name.find("_doping");
    return at != std::string::npos && IsColumnParam(std::string_view(name).substr(at), "_doping");
}

StatementKind KindOfStatement(const std::string& keyword)
{
    if (keyword == std::string_view("column"))
        return StatementKind::column;
    if (keyword == std::string_view("layer"))
        return StatementKind::layer;
    if (keyword == std::string_view("layer_mater"))
        return StatementKind::layerMater;
    if (keyword == std::string_view("bottom_contact") || keyword == std::string_view("top_contact") ||
        keyword == std::string_view("left_contact") || keyword == std::string_view("right_contact"))
        return StatementKind::contact;
    return StatementKind::other;
}

// How the reader takes the parameter of a statement: as a size, as another number, or not as a
// number at all.
ValueKind KindOf(StatementKind statement, const std::string& name)
{
    switch (statement) {
    case StatementKind::column:
        if (name == std::string_view("w"))
            return ValueKind::size;
        if (IsOneOf(name, {"mesh_num", "xp1", "xp2"}))
            return ValueKind::integer;
        if (name == std::string_view("shift_center"))
            return ValueKind::real;
        return name == std::string_view("r") ? ValueKind::number : ValueKind::other;
    case StatementKind::layer:
        if (name == std::string_view("d") || IsColumnParam(name, "w"))
            return ValueKind::size;
        if (IsOneOf(name, {"n", "xp1", "xp2"}))
            return ValueKind::integer;
        if (name == std::string_view("shift_center"))
            return ValueKind::real;
        if (IsOneOf(name, {"r", "gaussian_tail"}) ||
            IsColumnParam(name, "upper_w") || IsColumnParam(name, "lower_w") || IsColumnDoping(name))
            return ValueKind::number;
        return ValueKind::other;
    case StatementKind::layerMater:
        if (IsColumnParam(name, "var") || IsColumnParam(name, "avar"))
            return ValueKind::real;
        if (IsOneOf(name, {"grade_var", "n_newdoping_index", "p_newdoping_index", "embedded_structure"}))
            return ValueKind::integer;
        return IsOneOf(name, {"grade_from", "grade_to", "n_doping", "p_doping"}) ? ValueKind::number
                                                                                  : ValueKind::other;
    case StatementKind::contact:
        if (name == std::string_view("contact_num"))
            return ValueKind::integer;
        if (IsOneOf(name, {"barrier", "work_function"}))
            return ValueKind::real;
        return IsOneOf(name, {"from", "to"}) ? ValueKind::number : ValueKind::other;
    case StatementKind::other:
        break;
    }
    return ValueKind::other;
}

// Whether the reader takes an empty value of the parameter as "not given" and uses its default:
// the barrier and work function of a contact range, the variables of a contact macro, a layer's
// own widths and column doping, its Gaussian tail, the material's doping and embedding. Any other
// number reads an empty value as 0.
bool EmptyMeansDefault(StatementKind statement, const CKeywordLine& line, const std::string& name)
{
    switch (statement) {
    case StatementKind::contact: return IsOneOf(name, {"barrier", "work_function"});
    case StatementKind::layer:
        return name == std::string_view("gaussian_tail") || IsColumnParam(name, "w") ||
               IsColumnParam(name, "upper_w") || IsColumnParam(name, "lower_w") || IsColumnDoping(name);
    case StatementKind::layerMater:
        if (IsOneOf(name, {"n_doping", "p_doping", "embedded_structure"}))
            return true;
        return IsColumnParam(name, "var") && StartsWith(line.ParamValue("macro_name"), "contact");
    case StatementKind::column:
    case StatementKind::other: break;
    }
    return false;
}

// The name of a parameter that ends the statement with "=" and no value ("layer n=4 d="): the
// statement parser leaves such a parameter out, so the reader takes it as absent. "" when the
// statement does not end so. Only an "=" the parsed parameters do not account for counts, so an
// "=" inside a bracketed value is none.
std::string TrailingEmptyParam(const CKeywordLine& line)
{
    std::string text = line.GetText();
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '&')
            c = ' ';
    const std::size_t end = text.find_last_not_of(" \t");
    if (end == std::string::npos || text[end] != '=')
        return std::string();
    std::size_t parsed = 0;
    for (const CKeywordParam& param : line.m_params)
        parsed += 1 + static_cast<std::size_t>(std::count(param.m_strValue.begin(), param.m_strValue.end(), '='));
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '=')) != parsed + 1)
        return std::string();
    const std::size_t nameEnd = text.find_last_not_of(" \t", end == 0 ? 0 : end - 1);
    if (nameEnd == std::string::npos || text[nameEnd] == '=')
        return std::string();
    const std::size_t blank = text.find_last_of(" \t", nameEnd);
    const std::size_t nameStart = blank == std::string::npos ? 0 : blank + 1;
    return text.substr(nameStart, nameEnd + 1 - nameStart);
}

// The values a statement must give, which the reader takes for 0 when they are left out and a
// save then writes as 0: a row's height and mesh ratio, a column's width and mesh ratio, the ends
// of a contact's range and its number. Empty for other statements.
const std::vector<const char*>& RequiredValues(StatementKind statement)
{
    static const std::vector<const char*> kNone, kRow = {"d", "r"}, kColumn = {"w", "r"}, kRange = {"from", "to", "contact_num"};
    switch (statement) {
    case StatementKind::layer: return kRow;
    case StatementKind::column: return kColumn;
    case StatementKind::contact: return kRange;
    case StatementKind::layerMater:
    case StatementKind::other: break;
    }
    return kNone;
}

// The layers of a VCSEL section's grating that the statement gives one half of: a save writes each
// layer of the grating model with both its thickness and its index, the half left out as 0.
std::vector<std::string> MissingGratingHalves(const CKeywordLine& line)
{
    std::vector<std::string> missing;
    const int model = AtoI(line.ParamValue("grating_model").substr(0, 1));
    for (int k = 1; k <= std::min(model, 9); ++k) {
        const std::string thickness = "layer" + std::to_string(k);
        const std::string index = "index" + std::to_string(k);
        const bool hasThickness = line.FindParamValue(thickness) != nullptr;
        if (hasThickness != (line.FindParamValue(index) != nullptr))
            missing.push_back(hasThickness ? index : thickness);
    }
    return missing;
}

// The variables whose symbol the material statement gives without the variable itself
// ("var_symbol2=y" and no "var2"): the reader puts a 0 at the symbol's place. The graded variable
// ("grade_var") takes its values from "grade_from" and "grade_to" instead, and a contact macro's
// variable not given stays unset: neither is a number read.
std::vector<std::string> VariablesOfLoneSymbols(const CKeywordLine& line)
{
    std::vector<std::string> missing;
    const std::size_t graded = static_cast<std::size_t>(std::max(AtoI(line.ParamValue("grade_var")), 0));
    for (const bool active : {false, true}) {
        const std::string& macro = line.ParamValue(active ? "active_macro" : "macro_name");
        if ((active && macro.empty()) || (!active && StartsWith(macro, "contact")))
            continue;
        for (std::size_t k = 0; k < VariableNames(active).size(); ++k)
            if (!line.ParamValue(VariableSymbolNames(active)[k]).empty() &&
                line.FindParamValue(VariableNames(active)[k]) == nullptr && (active || k + 1 != graded))
                missing.push_back(VariableNames(active)[k]);
    }
    return missing;
}

// The mesh count of a row ("n") or a column ("mesh_num"); null for other statements.
const char* MeshCountName(StatementKind statement)
{
    if (statement == StatementKind::layer)
        return "n";
    return statement == StatementKind::column ? "mesh_num" : nullptr;
}

// What a save makes of a row or column whose mesh count is left out or 0: it counts the mesh as
// not set, and writes in its place a mesh the program makes from the z-segment's mesh totals, its
// own ratio and centre in place of those the file gives.
std::string UnsetMeshReason(const CKeywordLine& line)
{
    std::string given;
    for (const char* name : {"r", "shift_center", "xp1", "xp2"})
        if (const std::string* value = line.FindParamValue(name))
            given += (given.empty() ? "" : " ") + std::string(name) + "=" + QuotedInMessage(*value);
    std::string reason = "no mesh count: a save writes a mesh the program makes from the mesh totals";
    return given.empty() ? reason : reason + " in place of " + given;
}

// Why the value cannot be used; "" when it can.
std::string ReasonFor(ValueKind kind, const std::string& text)
{
    std::size_t consumed = 0;
    const double value = StrToD(text, &consumed);
    if (consumed == 0)
        return "not a number, read as 0";
    // The reader keeps no number its record cannot hold ("1e999", a float of "4e38"); an integer
    // is read by its leading digits, which the pairing of the statements names.
    const bool fits = kind == ValueKind::real ? std::isfinite(value) : FitsFloat(value);
    if (kind != ValueKind::integer && !fits)
        return "too large, read as 0";
    // "1,5", "1um", "1e2x4": the reader takes the leading number and drops the rest without a word.
    if (consumed < text.size())
        return "read as " + text.substr(0, consumed);
    if (kind == ValueKind::size && static_cast<float>(value) < CUnusableNumbers::kLeastSize)
        return "less than 0.00001";
    return std::string();
}

}  // namespace

bool CUnusableNumbers::NamesEmptyValue(const CKeywordLine& line, const std::string& name)
{
    const StatementKind statement = KindOfStatement(line.m_strKeyword);
    return KindOf(statement, name) != ValueKind::other && !EmptyMeansDefault(statement, line, name);
}

void CUnusableNumbers::Collect(const CKeywordLineList& lines, const std::string& path, std::set<int>* named,
                               CStatementPlaces* shared, std::set<std::pair<int, std::string>>* namedParams)
{
    std::vector<std::pair<int, CUnusableNumber>> found;  // statement index, value
    for (int i = 0; i < lines.GetCount(); ++i) {
        const CKeywordLine& line = lines[i];
        const StatementKind statement = KindOfStatement(line.m_strKeyword);
        // A save writes the rotation's angle, which a rotation without one reads as 0.
        if (line.m_strKeyword == std::string_view("rotation") && line.FindParamValue("angle") == nullptr)
            found.push_back({i, CUnusableNumber{path, 0, "angle", std::string(), "read as 0", true}});
        if (line.m_strKeyword == std::string_view("vcsel_section"))
            for (std::string& half : MissingGratingHalves(line))
                found.push_back({i, CUnusableNumber{path, 0, std::move(half), std::string(), "read as 0", true}});
        if (statement == StatementKind::layerMater)
            for (std::string& variable : VariablesOfLoneSymbols(line))
                found.push_back({i, CUnusableNumber{path, 0, std::move(variable), std::string(), "read as 0", true}});
        if (statement == StatementKind::other)
            continue;
        const auto check = [&](const std::string& name, const std::string& value) {
            const ValueKind kind = KindOf(statement, name);
            if (kind == ValueKind::other)
                return;
            // A number written with no value ("d=") reads as 0, unless the reader has a default for it.
            std::string reason = value.empty() ? (EmptyMeansDefault(statement, line, name) ? "" : kNoValue)
                                               : ReasonFor(kind, value);
            if (!reason.empty())
                found.push_back({i, CUnusableNumber{path, 0, name, value, std::move(reason)}});
        };
        for (const CKeywordParam& param : line.m_params)
            check(param.m_strName, param.m_strValue);
        const std::string trailing = TrailingEmptyParam(line);
        if (!trailing.empty())
            check(trailing, std::string());
        for (const char* required : RequiredValues(statement))
            if (trailing != required && line.FindParamValue(required) == nullptr)
                found.push_back({i, CUnusableNumber{path, 0, required, std::string(), "read as 0", true}});
        // A mesh count left out or of 0 is a mesh not set, which a save does not keep.
        if (const char* count = MeshCountName(statement); count && trailing != count) {
            const std::string* value = line.FindParamValue(count);
            if (value == nullptr)
                found.push_back({i, CUnusableNumber{path, 0, count, std::string(),
                                                    "read as 0, " + UnsetMeshReason(line), true}});
            else if (!value->empty() && ReasonFor(ValueKind::integer, *value).empty() && AtoI(*value) == 0)
                found.push_back({i, CUnusableNumber{path, 0, count, *value, UnsetMeshReason(line)}});
        }
    }
    if (found.empty())
        return;
    if (named)
        for (const auto& [statement, value] : found)
            named->insert(statement);
    if (namedParams)
        for (const auto& [statement, value] : found)
            namedParams->insert({statement, value.m_strParam});

    CStatementPlaces own;
    CStatementPlaces& places = shared ? *shared : own;
    const bool placesKnown = places.LoadOnce(path, lines.GetCount());
    for (auto& [statement, value] : found) {
        if (placesKnown) {
            value.m_strFile = places.File(statement);
            value.m_nLine = places.Line(statement);
        }
        m_Values.push_back(std::move(value));
    }
}

std::string CUnusableNumbers::Report() const
{
    return PlacedFaultsText("Some values cannot be used as numbers:", static_cast<int>(m_Values.size()),
                            kMostReported, [this](int i) {
                                const CUnusableNumber& v = m_Values[static_cast<std::size_t>(i)];
                                const std::string value =
                                    v.m_bMissing ? QuotedInMessage(v.m_strParam) + " missing"
                                                 : QuotedInMessage(v.m_strParam) + "=" + QuotedInMessage(v.m_strText);
                                return CPlacedFault{v.m_strFile, v.m_nLine, value + " (" + v.m_strReason + ")"};
                            });
}
