// The bulk and active macro cells of a layer row: the macro parameters of the column's
// "layer_mater" statement, and the "grating_compos" statement of a grating reference.

#include "spreadsheet/ExcelImporter.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "spreadsheet/GratingComposWriter.h"
#include "textfiles/MacroDef.h"
#include "textfiles/MacroList.h"

#include <algorithm>

namespace {

const char kBulkWrong[] = "Your bulk macro info. is not correct!";
const char kActiveWrong[] = "Your active macro info. is not correct!";
const char kUncarried[] = "gives more values than the save carries";
constexpr int kBulk = 2, kActive = 3;
// The variables a layer holds of each macro.
constexpr int kLayerValues = 6;

// The values after the name; an empty one keeps its place, an empty tail is no value.
std::vector<std::string> MacroValues(const std::string& rest)
{
    std::vector<std::string> values = CImportSheet::SplitAll(rest, ',');
    while (!values.empty() && values.back().empty())
        values.pop_back();
    return values;
}

// A layer without a bulk material (an empty cell, or a name that was refused) is "void", as the
// export writes it: an empty value would leave the statement without its material name, and the
// file would not read back as the layer the cell describes.
std::string BulkName(const std::string& name) { return name.empty() ? "void" : name; }

// Position of the dash that joins the two ends of a range, npos when the value is none.
std::size_t RangeDash(const std::string& value)
{
    for (std::size_t i = 1; i + 1 < value.size(); ++i)
        if (value[i] == '-' && value[i - 1] != 'e' && value[i - 1] != 'E')
            return i;
    return std::string::npos;
}

}  // namespace

bool CExcelImporter::HasInnerDash(const std::string& value)
{
    const std::size_t dash = RangeDash(value);
    return dash != std::string::npos && CImportSheet::IsNumberText(value.substr(0, dash)) &&
           CImportSheet::IsNumberText(value.substr(dash + 1));
}

std::string CExcelImporter::AppendGrade(const std::string& value, int i)
{
    if (!HasInnerDash(value))
        return std::string();
    const std::size_t dash = RangeDash(value);
    return StrFormat(" grade_var=%d grade_from=%s grade_to=%s", i, Trim(value.substr(0, dash)).c_str(),
                     Trim(value.substr(dash + 1)).c_str());
}

std::string CExcelImporter::GradeAsHeld(const CImportSheet& sheet, int row, int block, const std::string& value)
{
    // The layer holds the two ends of a grade as floats: the file gives them so.
    const std::size_t dash = RangeDash(value);
    return sheet.NameFloatReadOtherwise(row, block, kBulk, value.substr(0, dash)) + "-" +
           sheet.NameFloatReadOtherwise(row, block, kBulk, value.substr(dash + 1));
}

int CExcelImporter::ValuesCarried(int macroCount, bool withSymbols)
{
    // A statement with symbols is read as the free-style macro, whose variables the save writes
    // up to the count of its definition, and no others. Without symbols it is read as the macro's
    // old style, and the save keeps in the file the variables it does not write itself. Either
    // way the layer holds six.
    return withSymbols ? std::min(macroCount, kLayerValues) : kLayerValues;
}

void CExcelImporter::RefuseUncarriedValues(const CImportSheet& sheet, int row, int block, int offset,
                                           const std::string& text, int carried, bool& refused)
{
    // The layer would show a value that the save of the device leaves out, or the layer could
    // not hold it at all: the device saved would not be the one imported.
    if (refused)
        return;
    const std::string what =
        carried == kLayerValues
            ? StrFormat("gives more than the %d values a layer holds, so nothing is imported", kLayerValues)
            : StrFormat("gives more values than its macro takes (%d), so nothing is imported", carried);
    sheet.Report(row, block, offset, text, what, kUncarried);
    m_nStatus = 0;
    refused = true;
}

bool CExcelImporter::IsOldStyleMacro(const std::string& name, const std::string& values)
{
    if (Trim(values).empty() || !m_pMacroList)
        return false;
    const int count = static_cast<int>(MacroValues(values).size());
    CMacroDef def;
    return m_pMacroList->Find(name + "_old_style", def) && def.GetParamCount() == count;
}

std::string CExcelImporter::MacroValue(const CImportSheet& sheet, int row, int block, int offset,
                                       const std::string& value)
{
    // The layer holds the value as a double, which the file gives to the digits its writer keeps.
    return sheet.NameDoubleReadOtherwise(row, block, offset, sheet.CheckedNumber(row, block, offset, value));
}

std::string CExcelImporter::AppendBulkMacro(const CImportSheet& sheet, int row, int block, const std::string& text)
{
    std::string name, rest;
    if (!CImportSheet::SplitAt(text, ',', name, rest))
        return " macro_name=" + BulkName(text.empty() ? text : sheet.CheckedName(row, block, kBulk, text));
    name = BulkName(sheet.CheckedName(row, block, kBulk, name));
    std::string out = " macro_name=" + name;
    const bool old = IsOldStyleMacro(name, rest);
    // The symbols of a free-style macro's variables, looked up in its definition once.
    const CMacroDef* def = old || !m_pMacroList ? nullptr : m_pMacroList->FindDefinition(name);
    // The values as the statement gives them, each with its symbol: whether any symbol is written
    // decides how many of the values a save carries.
    struct Value {
        int i;
        bool graded;
        std::string number;
        std::string symbol;
    };
    std::vector<Value> given;
    bool anySymbol = false;
    const std::vector<std::string> values = MacroValues(rest);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        const std::string& v = values[k];
        if (v.empty())
            continue;
        const bool graded = HasInnerDash(v);
        const std::string number = graded ? std::string() : MacroValue(sheet, row, block, kBulk, v);
        if (!graded && number.empty())
            continue;
        given.push_back({i, graded, number, def ? def->FindParamValue(StrFormat("var_symbol%d", i)) : std::string()});
        anySymbol = anySymbol || !given.back().symbol.empty();
    }
    const int carried = ValuesCarried(def ? def->GetParamCount() : 0, anySymbol);
    bool reported = false, refused = false;
    for (const Value& value : given) {
        // A graded variable is written as the grade, whatever the macro's count.
        if (!value.graded && value.i > carried) {
            RefuseUncarriedValues(sheet, row, block, kBulk, text, carried, refused);
            continue;
        }
        if (!value.symbol.empty())
            out += StrFormat(" var_symbol%d=%s", value.i, value.symbol.c_str());
        else if (!old && !value.graded && !reported) {
            sheet.Tell(row, block, kBulk, kBulkWrong);
            reported = true;
        }
        out += value.graded ? AppendGrade(GradeAsHeld(sheet, row, block, values[static_cast<std::size_t>(value.i - 1)]),
                                          value.i)
                            : StrFormat(" var%d=%s", value.i, value.number.c_str());
    }
    return out;
}

std::string CExcelImporter::AppendActiveMacro(const CImportSheet& sheet, int row, int block, const std::string& text,
                                              std::string& grating)
{
    grating.clear();
    if (text.empty())
        return std::string();
    std::string macro, gratingPart, name, rest;
    const bool referred = CImportSheet::SplitAt(text, ';', macro, gratingPart);
    CImportSheet::SplitAt(macro, ',', name, rest);
    std::string out;
    if (!name.empty())
        name = sheet.CheckedName(row, block, kActive, name);
    if (!name.empty()) {
        out = " active_macro=" + name;
        const std::vector<std::string> values = MacroValues(rest);
        const int n = static_cast<int>(values.size());
        CMacroDef def;
        const bool old = m_pMacroList && m_pMacroList->Find(name + "_old_style", def) && def.GetParamCount() == n;
        const bool fresh = !old && m_pMacroList && m_pMacroList->Find(name, def) && def.GetParamCount() == n;
        // Symbols are written only when the macro takes every value the cell gives.
        const int carried = ValuesCarried(n, fresh);
        bool refused = false;
        for (int i = 1; i <= n; ++i) {
            const std::string& v = values[static_cast<std::size_t>(i - 1)];
            const std::string number = v.empty() ? v : MacroValue(sheet, row, block, kActive, v);
            if (number.empty())
                continue;
            if (i > carried) {
                RefuseUncarriedValues(sheet, row, block, kActive, text, carried, refused);
                continue;
            }
            if (fresh) {
                const std::string symbol = def.FindParamValue(StrFormat("var_symbol%d", i));
                if (!symbol.empty())
                    out += StrFormat(" avar_symbol%d=%s", i, symbol.c_str());
            }
            out += StrFormat(" avar%d=%s", i, number.c_str());
        }
        if (n > 0 && !old && !fresh && !refused)
            sheet.Tell(row, block, kActive, kActiveWrong);
    }
    if (referred) {
        CGratingComposWriter writer(m_pMacroList);
        writer.ResolveReference(sheet, row, block, gratingPart);
        grating = writer.GetLine();
        // The blocks below the gratings begin after them; the gratings' own place is checked once
        // the blocks above them are read.
        if (writer.GetEndRow() > m_nLastRow)
            m_nLastRow = writer.GetEndRow();
        if (!grating.empty())
            m_GratingTags.emplace_back(block, writer.GetTagRow());
        if (writer.Refused())
            m_nStatus = 0;
    }
    out += grating.empty() ? " embedded_structure=0" : " embedded_structure=1";
    return out;
}
