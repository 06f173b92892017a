#include "spreadsheet/WorkbookOmissions.h"

#include "platform/AppServices.h"
#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "spreadsheet/SheetIOBase.h"
#include "statements/KeywordLineList.h"
#include "textfiles/ChangedStatementParts.h"
#include "textfiles/LayerFileUpdater.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace {

const char kLead[] = "The workbook has no place for these data of the device; a device imported from it will be "
                     "without them:";

// The statements the workbook's cells carry and, of each, the parameters: by name, or by a prefix
// followed by a number ("var" for "var1" to "var6").
struct CCarriedStatement {
    std::string_view keyword;
    std::vector<std::string_view> names;
    std::vector<std::string_view> numbered;
};

const std::vector<CCarriedStatement>& CarriedStatements()
{
    static const std::vector<CCarriedStatement> carried = {
        {"begin_layer", {}, {}},
        {"end_layer", {}, {}},
        {"column", {"column_num", "w", "mesh_num", "r", "shift_center"}, {}},
        {"layer", {"d", "n", "r", "shift_center"}, {"w", "upper_w", "lower_w", "n_doping", "p_doping"}},
        {"layer_mater",
         {"column_num", "macro_name", "grade_var", "grade_from", "grade_to", "active_macro", "embedded_structure",
          "n_doping", "p_doping", "insulator_macro"},
         {"var", "var_symbol", "avar", "avar_symbol"}},
        {"grating_compos",
         {"column_num", "d_high", "d_low", "d_rise", "d_fall", "grating_order", "hi_macro_name", "hi_active_macro",
          "lo_macro_name", "lo_active_macro"},
         {"hi_var", "hi_avar", "lo_var", "lo_avar", "hi_var_symbol", "hi_avar_symbol", "lo_var_symbol",
          "lo_avar_symbol"}},
        {"bottom_contact", {"column_num", "from", "to", "contact_type", "work_function", "contact_num"}, {}},
        {"top_contact", {"column_num", "from", "to", "contact_type", "work_function", "contact_num"}, {}},
        {"include", {"file"}, {}},
    };
    return carried;
}

const CCarriedStatement* FindCarried(const std::string& keyword)
{
    for (const CCarriedStatement& statement : CarriedStatements())
        if (statement.keyword == keyword)
            return &statement;
    return nullptr;
}

bool IsNumbered(const std::string& name, std::string_view prefix)
{
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool Carries(const CCarriedStatement& statement, const std::string& name)
{
    return std::find(statement.names.begin(), statement.names.end(), name) != statement.names.end() ||
           std::any_of(statement.numbered.begin(), statement.numbered.end(),
                       [&](std::string_view prefix) { return IsNumbered(name, prefix); });
}

// A contact layer's number, type, barrier and work function are the first values of its macro
// cell, as the layer holds them.
bool ContactValueOfMacroCell(const CKeywordLine& line, const std::string& name)
{
    if (line.m_strKeyword != "layer_mater" || line.ParamValue("macro_name").compare(0, 7, "contact") != 0)
        return false;
    return name == "contact_num" || name == "contact_type" || name == "barrier" || name == "work_function";
}

// A parameter the import leaves out because a statement without it reads the same: "solve_wave=yes"
// of a material statement, say.
bool ReadsAsLeftOut(const CKeywordLine& line, const CKeywordParam& param)
{
    static const CKeywordLine defaults = [] {
        CKeywordLine parsed;
        parsed.Parse(g_strLayerMaterDefault);
        return parsed;
    }();
    if (line.m_strKeyword != defaults.m_strKeyword)
        return false;
    const std::string* value = defaults.FindParamValue(param.m_strName);
    return value != nullptr && *value == param.m_strValue;
}

// The same value: the same text, or numbers of the same value ("3." and "3.0").
bool SameValue(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    std::size_t readA = 0, readB = 0;
    const double x = StrToD(a, &readA), y = StrToD(b, &readB);
    return !a.empty() && !b.empty() && readA == a.size() && readB == b.size() && x == y;
}

// Statements a reader takes alike: the same keyword and the same values of the same parameters,
// in whatever order; comments of the same words.
bool SameStatement(const CKeywordLine& a, const CKeywordLine& b)
{
    if (a.IsComment() || b.IsComment())
        return a.IsComment() && b.IsComment() && Trim(a.m_strKeyword) == Trim(b.m_strKeyword);
    if (a.m_strKeyword != b.m_strKeyword || a.m_params.size() != b.m_params.size())
        return false;
    for (const CKeywordParam& param : a.m_params) {
        const std::string* value = b.FindParamValue(param.m_strName);
        if (value == nullptr || !SameValue(param.m_strValue, *value))
            return false;
    }
    return true;
}

// A comment that says something: more than the "$" and blanks.
bool SaysSomething(const CKeywordLine& line)
{
    return line.IsComment() && line.m_strKeyword.find_first_not_of("$ \t") != std::string::npos;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? separator : "") + parts[i];
    return text;
}

}  // namespace

void CWorkbookOmissions::Add(std::vector<std::string>& list, const std::string& text)
{
    if (std::find(list.begin(), list.end(), text) == list.end())
        list.push_back(text);
}

CWorkbookOmissions::CSheet& CWorkbookOmissions::SheetOf(int zseg)
{
    for (CSheet& sheet : m_Sheets)
        if (sheet.zseg == zseg)
            return sheet;
    m_Sheets.emplace_back().zseg = zseg;
    return m_Sheets.back();
}

void CWorkbookOmissions::NoteParameter(int zseg, const std::string& what) { Add(SheetOf(zseg).parameters, what); }

void CWorkbookOmissions::NoteShortened(int zseg, const std::string& what) { Add(SheetOf(zseg).shortened, what); }

void CWorkbookOmissions::NoteCutRemark(int zseg, int layer)
{
    Add(SheetOf(zseg).cutRemarks, "layer " + std::to_string(layer));
}

void CWorkbookOmissions::Collect(int zseg, const CKeywordLineList& statements)
{
    CSheet& sheet = SheetOf(zseg);
    bool begun = false;
    int headerComments = 0;
    for (int i = 0; i < statements.GetCount(); ++i) {
        const CKeywordLine& line = statements[i];
        // The chaining of a deck's files and their lateral extent: a deck's save writes them anew.
        if (changed_statements::IsDeckLink(line))
            continue;
        if (line.IsComment()) {
            // The header's first two lines are the sheet's device type and remark; the lines just
            // before a material statement are its layer's remark.
            if (!begun && headerComments++ < 2)
                continue;
            int next = i;
            while (next < statements.GetCount() && statements[next].IsComment())
                ++next;
            const bool remark = begun && next < statements.GetCount() && statements[next].m_strKeyword == "layer_mater";
            if (!remark && SaysSomething(line))
                Add(sheet.comments, "comments");
            continue;
        }
        if (line.m_strKeyword.empty())
            continue;
        begun = begun || line.m_strKeyword == "begin_layer";
        NoteStatement(line, sheet);
    }
}

void CWorkbookOmissions::NoteStatement(const CKeywordLine& line, CSheet& sheet)
{
    const std::string& keyword = line.m_strKeyword;
    if (keyword == "rotation") {
        // Every ".layer" file states its rotation; only an angle other than none is lost.
        for (const CKeywordParam& param : line.m_params) {
            if (param.m_strName != "angle")
                Add(sheet.parameters, param.m_strName + " of rotation");
            else if (const double angle = AtoF(param.m_strValue); angle != 0.0)
                Add(sheet.rotation, "rotation angle=" + CSheetIOBase::NumberText(
                                                           angle, CSheetIOBase::NumberForm::exact, false));
        }
        return;
    }
    if (FindCarried(keyword)) {
        NoteParameters(line, sheet);
        return;
    }
    if (keyword == "vcsel_section")
        Add(sheet.vcsel, keyword);
    else if (keyword == "column_position" || keyword == "layer_position")
        Add(sheet.labels, keyword);
    else if (keyword == "left_contact" || keyword == "right_contact")
        Add(sheet.sideContacts, keyword);
    else
        Add(sheet.statements, keyword);
}

void CWorkbookOmissions::NoteParameters(const CKeywordLine& line, CSheet& sheet)
{
    const CCarriedStatement& carried = *FindCarried(line.m_strKeyword);
    for (const CKeywordParam& param : line.m_params) {
        if ((Carries(carried, param.m_strName) && !SymbolOfFileMacro(line, param.m_strName)) ||
            ContactValueOfMacroCell(line, param.m_strName) || ReadsAsLeftOut(line, param))
            continue;
        const std::string what = param.m_strName + " of " + line.m_strKeyword;
        if (param.m_strName == "vcsel_type")
            Add(sheet.vcsel, what);
        else
            Add(sheet.parameters, what);
    }
}

bool CWorkbookOmissions::SymbolOfFileMacro(const CKeywordLine& line, const std::string& name)
{
    // A cell holds a macro's values; the import takes the symbols from the definitions of the
    // statement's macros, and reads the statement without any when one of them is unknown. A macro
    // the open file defines for itself is known only while that file is open.
    if (name.find("var_symbol") == std::string::npos)
        return false;
    const std::string side = name.compare(0, 3, "hi_") == 0 || name.compare(0, 3, "lo_") == 0 ? name.substr(0, 3) : "";
    for (const char* macro : {"macro_name", "active_macro"}) {
        const std::string* macroName = line.FindParamValue(side + macro);
        if (macroName && AppServices().IsFileMacro(*macroName))
            return true;
    }
    return false;
}

void CWorkbookOmissions::NoteMaterialFile(int zseg, const std::string& file) { Add(SheetOf(zseg).materialFiles, file); }

void CWorkbookOmissions::CollectDeck(const CKeywordLineList& deck, const CKeywordLineList& importedDeck)
{
    // Each statement of the imported deck gives back one of the deck's.
    std::vector<bool> givenBack(static_cast<std::size_t>(importedDeck.GetCount()), false);
    auto givesBack = [&](const CKeywordLine& line) {
        for (int j = 0; j < importedDeck.GetCount(); ++j)
            if (!givenBack[static_cast<std::size_t>(j)] && SameStatement(line, importedDeck[j])) {
                givenBack[static_cast<std::size_t>(j)] = true;
                return true;
            }
        return false;
    };
    // The deck's frame, and what an import writes anew after the workbook's name: the material
    // blocks (whose included files are named by their sheets) and the mesh files.
    static const std::string_view kWrittenAnew[] = {"begin",        "end",     "begin_zmater", "end_zmater",
                                                    "include",      "load_mesh", "begin_zsol", "end_zsol"};
    static const std::string_view kGeometry[] = {"zseg_num",     "uniform_zseg_from", "uniform_zseg_to",
                                                 "uniform_length", "taper_length",    "zplanes", "taper_line"};
    for (int i = 0; i < deck.GetCount(); ++i) {
        const CKeywordLine& line = deck[i];
        if (line.IsComment()) {
            if (SaysSomething(line) && !givesBack(line))
                Add(m_Deck.comments, "comments");
            continue;
        }
        const std::string& keyword = line.m_strKeyword;
        if (keyword.empty() || std::find(std::begin(kWrittenAnew), std::end(kWrittenAnew), keyword) != std::end(kWrittenAnew))
            continue;
        if (keyword != "z_structure") {
            if (!givesBack(line))
                Add(m_Deck.statements, keyword);
            continue;
        }
        for (const CKeywordParam& param : line.m_params)
            if (std::find(std::begin(kGeometry), std::end(kGeometry), param.m_strName) == std::end(kGeometry) &&
                !IsNumbered(param.m_strName, "taper_points"))
                Add(m_Deck.parameters, param.m_strName + " of z_structure");
    }
}

std::string CWorkbookOmissions::Describe() const
{
    std::string text;
    for (const CSheet& sheet : m_Sheets) {
        std::vector<std::string> items;
        auto group = [&](const char* name, const std::vector<std::string>& list) {
            if (!list.empty())
                items.push_back(std::string(name) + " (" + Joined(list, ", ") + ")");
        };
        group("VCSEL sections", sheet.vcsel);
        group("labels", sheet.labels);
        group("side contacts", sheet.sideContacts);
        items.insert(items.end(), sheet.rotation.begin(), sheet.rotation.end());
        items.insert(items.end(), sheet.comments.begin(), sheet.comments.end());
        group("other statements", sheet.statements);
        group("parameters no cell holds", sheet.parameters);
        group("numbers their cells hold shortened", sheet.shortened);
        group("remarks cut at \",##Layer\"", sheet.cutRemarks);
        group("the files its material block includes", sheet.materialFiles);
        if (!items.empty())
            text += StrFormat("\nSheet%d: ", sheet.zseg + 1) + Joined(items, "; ");
    }
    std::vector<std::string> deck;
    if (!m_Deck.statements.empty())
        deck.push_back("statements no cell holds, which an import writes as a new deck has them (" +
                       Joined(m_Deck.statements, ", ") + ")");
    if (!m_Deck.parameters.empty())
        deck.push_back("parameters no cell holds (" + Joined(m_Deck.parameters, ", ") + ")");
    deck.insert(deck.end(), m_Deck.comments.begin(), m_Deck.comments.end());
    if (!deck.empty())
        text += "\nThe deck: " + Joined(deck, "; ");
    return text.empty() ? text : kLead + text;
}
