/*
 * Turns the "column_position" and "layer_position" statements of the statement list into labels on
 * a z-segment's columns and layer rows, and builds those statements back from the labels.
 * ReadLabelPositions clears the z-segment's labels first. It then finds every "column" and "layer"
 * statement in one pass and gives each position statement to the statement of that kind before it.
 * ParseLabelPosition and FormatLabelPosition map between statement parameters and a label's
 * location code (0 to 2 for a word, 3 and 4 for an offset from the start or end) and offset. The
 * write methods build statements for one column, or for one row's labels joined by text.
 */
#include "textfiles/LabelStatements.h"
#include <string_view>

#include <vector>

#include "platform/NumberText.h"
#include "platform/StringUtil.h"

namespace {

// A word's index is its location code, both when reading and when writing.
const char* const kColumnWords[] = {"left", "middle", "right"};
const char* const kLayerWords[] = {"top", "middle", "bottom"};

int ColumnCount(const CZSegment& z)
{
    return z.GetColumnCount();
}

}  // namespace

void CLabelStatements::ClearZsegmentLabels(int n)
{
    CZSegment& z = m_ctx.zsegs[n];
    for (int c = 0; c < z.GetColumnCount(); ++c) {
        CColumnRec& column = z.Column(c);
        column.m_Labels.clear();
        // Only the layers below the column's count in use are cleared.
        for (int row = 0; row < column.GetLayersInUse(); ++row) column.Layer(row).m_Labels.clear();
    }
}

void CLabelStatements::ReadLabelPositions(int n)
{
    ClearZsegmentLabels(n);
    CZSegment& z = m_ctx.zsegs[n];
    const CKeywordLineList& lines = m_ctx.lines;
    const int count = lines.GetCount();

    // Where the "column" and "layer" statements stand, found in one pass rather than per row.
    std::vector<int> columnsAt;
    std::vector<int> layersAt;
    for (int k = 0; k < count; ++k) {
        // Compared as a view: a comparison with a text literal then needs no library call.
        const std::string_view keyword = lines[k].m_strKeyword;
        if (keyword == "column") columnsAt.push_back(k);
        else if (keyword == "layer") layersAt.push_back(k);
    }
    // A statement's range ends at the next statement of the same keyword, or at the end of the
    // list for the last one.
    auto nextOr = [count](const std::vector<int>& at, std::size_t i) { return i < at.size() ? at[i] : count; };

    for (std::size_t i = 0; i < columnsAt.size(); ++i) {
        const int a = columnsAt[i];
        // A column's range can hold "layer" statements too; only its "column_position" lines are
        // read from it.
        const int b = nextOr(columnsAt, i + 1);
        std::string num = lines[a].GetParam("column_num");
        // A "column" statement without column_num is read as "1".
        if (num.empty()) num = "1";
        const int target = AtoIndex(num);
        // Labels of a column number the z-segment does not have are left out.
        if (target < 0 || target >= ColumnCount(z)) continue;
        for (int k = a + 1; k < b; ++k) {
            if (std::string_view(lines.GetKeyword(k)) != "column_position") continue;
            CLabelRec label;
            ParseLabelPosition(true, lines[k], label);
            // A statement without a position the reader knows is no label: a save keeps its text.
            if (label.m_nLocation != -1) z.Column(target).m_Labels.push_back(label);
        }
    }

    // The row is the order of the "layer" statement in the list, counted from 0, not a number the
    // statement carries.
    for (int row = 0; row < static_cast<int>(layersAt.size()); ++row) {
        const int a = layersAt[static_cast<std::size_t>(row)];
        const int b = nextOr(layersAt, static_cast<std::size_t>(row) + 1);
        for (int k = a + 1; k < b; ++k) {
            if (std::string_view(lines.GetKeyword(k)) != "layer_position") continue;
            CLabelRec label;
            ParseLabelPosition(false, lines[k], label);
            if (label.m_nLocation == -1) continue;
            for (int c = 0; c < ColumnCount(z); ++c)
                if (z.GetColumn(c).HasRow(row)) z.Column(c).Layer(row).m_Labels.push_back(label);
        }
    }
}

void CLabelStatements::ParseLabelPosition(bool column, const CKeywordLine& line, CLabelRec& out)
{
    // Reset first, so a missing parameter leaves the default text, location and offset.
    out = CLabelRec();
    out.m_strText = line.GetParam("label");
    const std::string word = line.GetParam("location");
    const char* const* words = column ? kColumnWords : kLayerWords;
    for (int code = 0; code < 3; ++code)
        if (word == words[code]) out.m_nLocation = code;
    const std::string fromStart = line.GetParam(column ? "delta_x_from_left" : "delta_y_from_bottom");
    if (!fromStart.empty()) {
        // An offset overrides a location word; when both offsets are given, the end offset (code
        // 4) wins because it is read last.
        out.m_nLocation = 3;
        out.m_dOffset = AtoFFinite(fromStart);
    }
    const std::string fromEnd = line.GetParam(column ? "delta_x_from_right" : "delta_y_from_top");
    if (!fromEnd.empty()) {
        out.m_nLocation = 4;
        out.m_dOffset = AtoFFinite(fromEnd);
    }
}

bool CLabelStatements::FormatLabelPosition(bool column, CKeywordLine& out, const CLabelRec& label)
{
    if (label.m_nLocation == -1) return false;
    std::string text = column ? "column_position " : "layer_position ";
    text += " label=" + label.m_strText;
    const char* const* words = column ? kColumnWords : kLayerWords;
    // Offsets are written with three decimals, so 1.23456 comes back as 1.235. A code other than 0
    // to 4 writes no position and still returns true.
    switch (label.m_nLocation) {
    case 0:
    case 1:
    case 2:
        text += std::string(" location=") + words[label.m_nLocation];
        break;
    case 3:
        text += StrFormat(column ? " delta_x_from_left=%.3f" : " delta_y_from_bottom=%.3f", label.m_dOffset);
        break;
    case 4:
        text += StrFormat(column ? " delta_x_from_right=%.3f" : " delta_y_from_top=%.3f", label.m_dOffset);
        break;
    default:
        break;
    }
    out.Parse(text);
    return true;
}

bool CLabelStatements::CanCarryLabelText(const std::string& text)
{
    if (text.empty()) return false;
    const char closer = text[0] == '[' ? ']' : text[0] == '(' ? ')' : text[0] == '{' ? '}' : '\0';
    if (closer == '\0') {
        for (char c : text)
            if (IsWhiteSpace(c) || c == '&') return false;
        return true;
    }
    // A bracket group runs to its first closer and may hold blanks and TABs, but line breaks and
    // "&" read as blanks and a run of blanks reads as one.
    if (text.find(closer, 1) != text.size() - 1) return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n' || text[i] == '&' || (text[i] == ' ' && text[i - 1] == ' ')) return false;
    return true;
}

void CLabelStatements::WriteColumnLabels(int n, int column, std::vector<CKeywordLine>& out) const
{
    out.clear();
    // The list is emptied first, so a z-segment not in use, or a bad column, gives no statements.
    if (!IsInUse(n)) return;
    const CZSegment& z = m_ctx.zsegs[n];
    if (column < 0 || column >= ColumnCount(z)) return;
    for (const CLabelRec& label : z.GetColumn(column).m_Labels) {
        CKeywordLine line;
        if (FormatLabelPosition(true, line, label)) out.push_back(line);
    }
}

void CLabelStatements::CollectLayerLabels(int n, int row, std::vector<CLabelRec>& out) const
{
    out.clear();
    if (!IsInUse(n)) return;
    const CZSegment& z = m_ctx.zsegs[n];
    for (int c = 0; c < ColumnCount(z); ++c) {
        const CColumnRec& column = z.GetColumn(c);
        if (!column.HasRow(row)) continue;
        const CLayerRec& layer = column.GetLayer(row);
        // Layers of bulk material "void" give no labels.
        if (layer.m_Material.m_Bulk.m_strName == "void") continue;
        for (const CLabelRec& label : layer.m_Labels) {
            bool known = false;
            // Labels are matched by text only: the first label with a text wins, even over a later
            // one with another location.
            for (const CLabelRec& have : out) known = known || have.m_strText == label.m_strText;
            if (!known) out.push_back(label);
        }
    }
}

void CLabelStatements::WriteLayerLabels(int n, int row, std::vector<CKeywordLine>& out) const
{
    out.clear();
    std::vector<CLabelRec> labels;
    CollectLayerLabels(n, row, labels);
    // Statements follow the order in which CollectLayerLabels met the labels, column by column.
    for (const CLabelRec& label : labels) {
        CKeywordLine line;
        if (FormatLabelPosition(false, line, label)) out.push_back(line);
    }
}
