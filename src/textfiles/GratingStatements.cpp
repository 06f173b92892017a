/*
 * Reads and writes the "grating_compos" statements that give a layer of a z-segment's column its
 * grating composition. ReadGratingCompos walks the deck's lines, pairs each such statement with a
 * layer by position and with the column it names, and stores a CGratingComposRec in that layer.
 * ReadHiLoVarSymbols then reorders the record's variable values to follow the named macro's
 * symbols. When writing, IsGratingComplete keeps each layer's embedded flag in step with its
 * record, and WriteGratingCompos appends a statement built by FormatGratingCompos only for a
 * complete record. All of them work on the shared m_ctx: its lines, z-segments and macros.
 */
#include "textfiles/GratingStatements.h"

#include "model/UnsetValue.h"
#include "platform/NumberText.h"
#include "platform/UserPrompts.h"

#include <string_view>

namespace {

// True when UnsetDistance puts the value more than 0.1 from the unset marker. AppendVariables
// writes only such values, so a variable left at kUnsetValue is left out of the statement.
bool IsSetGratingValue(double value)
{
    return UnsetDistance(value) > 0.1;
}


// A value of the statement, or fallback where the statement leaves it out. A number no record can
// hold reads as 0, as it does in a row's statements: kept as infinity, a save would write "inf".
double GratingValue(const CKeywordLine& line, const std::string& name, double fallback)
{
    const std::string text = line.GetParam(name);
    return text.empty() ? fallback : AtoFFinite(text);
}

}  // namespace

int CGratingStatements::ReadGratingCompos(int n)
{
    CZSegment& z = m_ctx.zsegs[n];
    const CKeywordLineList& lines = m_ctx.lines;
    const int layerCount = lines.CountLayerLines();
    const int columnCount = z.GetColumnCount();
    // row counts the layer statements passed so far, so a grating_compos belongs to the layer
    // statement after it. With two layers and the statement between them, row is 1, which is the
    // second layer.
    int row = 0;
    const int count = lines.GetCount();
    for (int i = 0; i < count; ++i) {
        // Compared as a view: a comparison with a text literal then needs no library call.
        const std::string_view keyword = lines.GetKeyword(i);
        if (keyword == "layer") {
            ++row;
            continue;
        }
        if (keyword != "grating_compos") continue;
        // A grating_compos after the last layer has no layer to go to. Reading stops here with the
        // message and no later statement is read, yet 1 is still returned.
        if (row >= layerCount) {
            AfxMessageBox("Grating_compos is not correct!", MB_OK);
            break;
        }
        const CKeywordLine& line = lines[i];
        const std::string columnText = line.GetParam("column_num");
        // A statement without a column, or one naming a column the z-segment does not have, is
        // passed over without a message.
        if (columnText.empty()) continue;
        const int column = AtoIndex(columnText);
        if (column < 0 || column >= columnCount) continue;

        CGratingComposRec rec;
        rec.m_nColumn = column;
        // When left out, the heights default to 0.1, the slopes to 0 and grating_order below to 1.
        rec.m_dHigh = GratingValue(line, "d_high", 0.1);
        rec.m_dFall = GratingValue(line, "d_fall", 0.0);
        rec.m_dLow = GratingValue(line, "d_low", 0.1);
        rec.m_dRise = GratingValue(line, "d_rise", 0.0);
        rec.m_strHiMacro = line.GetParam("hi_macro_name");
        rec.m_strHiActiveMacro = line.GetParam("hi_active_macro");
        rec.m_strLoMacro = line.GetParam("lo_macro_name");
        rec.m_strLoActiveMacro = line.GetParam("lo_active_macro");
        const std::string order = line.GetParam("grating_order");
        rec.m_nGratingOrder = order.empty() ? 1 : AtoI(order);
        // Each of the five variables the statement does not give stays at kUnsetValue, which the
        // writer then leaves out.
        for (int k = 0; k < 5; ++k) {
            rec.m_dHiVar[k] = GratingValue(line, StrFormat("hi_var%d", k + 1), kUnsetValue);
            rec.m_dHiAVar[k] = GratingValue(line, StrFormat("hi_avar%d", k + 1), kUnsetValue);
            rec.m_dLoVar[k] = GratingValue(line, StrFormat("lo_var%d", k + 1), kUnsetValue);
            rec.m_dLoAVar[k] = GratingValue(line, StrFormat("lo_avar%d", k + 1), kUnsetValue);
        }
        if (!rec.m_strHiMacro.empty()) ReadHiLoVarSymbols(line, rec.m_strHiMacro, rec.m_dHiVar, true, true);
        if (!rec.m_strHiActiveMacro.empty())
            ReadHiLoVarSymbols(line, rec.m_strHiActiveMacro, rec.m_dHiAVar, false, true);
        if (!rec.m_strLoMacro.empty()) ReadHiLoVarSymbols(line, rec.m_strLoMacro, rec.m_dLoVar, true, false);
        if (!rec.m_strLoActiveMacro.empty())
            ReadHiLoVarSymbols(line, rec.m_strLoActiveMacro, rec.m_dLoAVar, false, false);
        rec.m_nPresent = 1;
        // Only the rows in use have a layer to carry the composition.
        if (z.GetColumn(column).HasRow(row)) z.Column(column).Layer(row).m_Grating = rec;
    }
    return 1;
}

void CGratingStatements::ReadHiLoVarSymbols(const CKeywordLine& line, const std::string& macroName,
                                            double values[5], bool bulk, bool hi)
{
    // The values as read are kept apart because the loop below writes into values. Without the
    // copy, a value moved to a later slot could be moved a second time.
    double read[5];
    for (int k = 0; k < 5; ++k) read[k] = values[k];
    CMacroDef def;
    if (!m_ctx.macros.Find(macroName, def)) def = CMacroDef();
    const char* symbolFormat = bulk ? (hi ? "hi_var_symbol%d" : "lo_var_symbol%d")
                                    : (hi ? "hi_avar_symbol%d" : "lo_avar_symbol%d");
    // Each symbol the statement gives moves the value of its own slot k to the slot j where the
    // macro defines the same symbol: hi_var_symbol1 matching the macro's var_symbol3 puts hi_var1
    // in slot 3. A slot whose symbol is absent or unmatched keeps the value read.
    for (int k = 1; k <= 5; ++k) {
        const std::string symbol = line.GetParam(StrFormat(symbolFormat, k));
        if (symbol.empty()) continue;
        for (int j = 1; j <= 5; ++j) {
            if (def.FindParamValue(StrFormat("var_symbol%d", j)) == symbol) {
                values[j - 1] = read[k - 1];
                break;
            }
        }
    }
}

bool CGratingStatements::IsComplete(const CGratingComposRec& rec)
{
    // A grating counts as complete only when its column is set, it is marked present, and all four
    // macros are named.
    return rec.m_nColumn >= 0 && rec.m_nPresent != 0 && !rec.m_strHiMacro.empty() &&
           !rec.m_strHiActiveMacro.empty() && !rec.m_strLoMacro.empty() && !rec.m_strLoActiveMacro.empty();
}

bool CGratingStatements::IsGratingComplete(int n, int column, int row)
{
    CZSegment& z = m_ctx.zsegs[n];
    if (!z.GetColumn(column).HasRow(row)) return false;
    const CLayerRec& layer = z.GetColumn(column).GetLayer(row);
    const int embedded = IsComplete(layer.m_Grating) ? 1 : 0;
    // The writer asks this of every layer it writes: a flag that is already right is only read,
    // so that a save copies no layer an undo snapshot shares.
    if (layer.m_nEmbedded != embedded) z.Column(column).Layer(row).m_nEmbedded = embedded;
    return embedded == 1;
}

void CGratingStatements::AppendVariables(CKeywordLine& line, const std::string& macroName,
                                         const double values[5], const char* symbolFormat,
                                         const char* valueFormat)
{
    CMacroDef def;
    const bool known = m_ctx.macros.Find(macroName, def);
    // Each set variable is written as its slot's symbol from the macro (when the macro is known
    // and defines one), followed by its value. Since symbol k is the macro's var_symbolk, reading
    // maps every value back to slot k.
    for (int k = 1; k <= 5; ++k) {
        if (!IsSetGratingValue(values[k - 1])) continue;
        if (known) {
            const std::string symbol = def.FindParamValue(StrFormat("var_symbol%d", k));
            if (!symbol.empty()) AppendParam(line, StrFormat(symbolFormat, k), symbol);
        }
        AppendParam(line, StrFormat(valueFormat, k), FileNumber(values[k - 1]));
    }
}

CKeywordLine CGratingStatements::FormatGratingCompos(const CGratingComposRec& rec, int column)
{
    CKeywordLine line = NewStatement("grating_compos");
    AppendParam(line, "d_high", FileNumber(rec.m_dHigh));
    AppendParam(line, "d_low", FileNumber(rec.m_dLow));
    AppendParam(line, "d_fall", FileNumber(rec.m_dFall));
    AppendParam(line, "d_rise", FileNumber(rec.m_dRise));
    AppendParam(line, "hi_macro_name", rec.m_strHiMacro);
    AppendVariables(line, rec.m_strHiMacro, rec.m_dHiVar, "hi_var_symbol%d", "hi_var%d");
    AppendParam(line, "hi_active_macro", rec.m_strHiActiveMacro);
    AppendVariables(line, rec.m_strHiActiveMacro, rec.m_dHiAVar, "hi_avar_symbol%d", "hi_avar%d");
    AppendParam(line, "lo_macro_name", rec.m_strLoMacro);
    AppendVariables(line, rec.m_strLoMacro, rec.m_dLoVar, "lo_var_symbol%d", "lo_var%d");
    AppendParam(line, "lo_active_macro", rec.m_strLoActiveMacro);
    AppendVariables(line, rec.m_strLoActiveMacro, rec.m_dLoAVar, "lo_avar_symbol%d", "lo_avar%d");
    AppendParam(line, "grating_order", StrFormat("%d", rec.m_nGratingOrder));
    // Columns are written counting from 1.
    AppendParam(line, "column_num", StrFormat("%d", column + 1));
    return line;
}

// Returns false, appending nothing, when the row is not in use or the record is incomplete.
// Because the reader gives a grating_compos to the next layer statement, the statement appended
// here must come before its layer's statement.
bool CGratingStatements::WriteGratingCompos(int n, int column, int row)
{
    const CColumnRec& col = m_ctx.zsegs[n].GetColumn(column);
    if (!col.HasRow(row)) return false;
    const CGratingComposRec& rec = col.GetLayer(row).m_Grating;
    if (!IsComplete(rec)) return false;
    m_ctx.lines.Append(FormatGratingCompos(rec, column));
    return true;
}
