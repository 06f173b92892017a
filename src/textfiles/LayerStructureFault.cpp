#include "textfiles/LayerStructureFault.h"

#include "platform/NumberText.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/PlacedFaultsText.h"
#include "textfiles/StatementPlaces.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

// A statement that makes the reader refuse the text, and why.
struct CFaultStatement {
    int index;  // in the loaded list
    std::string what;
};

// The fault in a few words, and the statements that cause it.
struct CStructureFault {
    std::string text;
    std::vector<CFaultStatement> statements;
};

// The contact statements of the keyword per column (1..columns, index column - 1).
std::vector<int> CountContacts(const CKeywordLineList& lines, const char* keyword, int columns)
{
    std::vector<int> counts(static_cast<std::size_t>(columns), 0);
    for (const CKeywordLine& line : lines.m_lines) {
        if (line.m_strKeyword != keyword)
            continue;
        const int column = AtoI(line.GetParam("column_num"));
        if (column >= 1 && column <= columns)
            ++counts[static_cast<std::size_t>(column) - 1];
    }
    return counts;
}

// The n-th statement (from 1) that counts, -1 when there are fewer.
template <typename Counts>
int NthStatement(const CKeywordLineList& lines, int n, Counts counts)
{
    for (int i = 0; i < lines.GetCount(); ++i)
        if (counts(lines[i]) && --n == 0)
            return i;
    return -1;
}

// The statement as a fault line names it: its keyword, and its column number where it has one.
std::string KeywordWithColumn(const CKeywordLine& line)
{
    const std::string* number = line.FindParamValue("column_num");
    return number ? line.m_strKeyword + " column_num=" + *number : line.m_strKeyword;
}

// Why a column has material statements of rows that never come. Most often a "layer" statement is
// misspelt ("layerr", "Layer") and so not counted, or a material statement gives no column number
// (or 0) and so counts for the first column; the text is cut off only when neither is found. Every
// such statement is named; without any, the first material statement past the column's rows is.
std::vector<CFaultStatement> MaterialsPastTheRows(const CKeywordLineList& lines, int column, int rows)
{
    std::vector<CFaultStatement> found;
    bool inBlock = lines.FindNthLine("begin_layer", 1) < 0;
    for (int i = 0; i < lines.GetCount(); ++i) {
        const CKeywordLine& line = lines[i];
        const std::string_view keyword = line.m_strKeyword;
        if (keyword == "begin_layer" || keyword == "end_layer") {
            inBlock = keyword == "begin_layer";
        } else if (inBlock && !keyword.empty() && keyword[0] != '$' &&
                   !CLayerStatementReader::IsKnownKeyword(line.m_strKeyword)) {
            found.push_back({i, line.m_strKeyword + " (a keyword the program does not know, not read)"});
        } else if (column == 1 && keyword == "layer_mater" && AtoI(line.ParamValue("column_num")) == 0) {
            const std::string* number = line.FindParamValue("column_num");
            found.push_back({i, number ? KeywordWithColumn(line) + " (counted for column 1)"
                                       : "layer_mater (no column_num, counted for column 1)"});
        }
    }
    if (!found.empty())
        return found;
    const int past = NthStatement(lines, rows + 1, [&](const CKeywordLine& line) {
        const int number = AtoI(line.ParamValue("column_num"));
        return line.m_strKeyword == "layer_mater" && (number == 0 ? 1 : number) == column;
    });
    if (past >= 0)
        found.push_back({past, KeywordWithColumn(lines[past]) + " (no layer statement for it)"});
    return found;
}

bool HasEndAfterBegin(const CKeywordLineList& lines)
{
    const int begin = lines.FindNthLine("begin_layer", 1);
    if (begin < 0)
        return true;
    for (int i = begin + 1; i < lines.GetCount(); ++i)
        if (lines.GetKeyword(i) == "end_layer")
            return true;
    return false;
}

// The fault of a text of columns (and no more than the records hold) whose contacts and materials
// fit its columns and rows.
CStructureFault FaultOfColumns(const CKeywordLineList& lines, int columns, int rows)
{
    const std::vector<int> materials = lines.CountMacroLinesOfColumns(columns);
    const std::vector<int> bottoms = CountContacts(lines, "bottom_contact", columns);
    const std::vector<int> tops = CountContacts(lines, "top_contact", columns);
    const int most = CLayerStatementReader::kMaxContactRanges;
    for (int k = 0; k < columns; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        if (bottoms[i] > most || tops[i] > most) {
            const char* keyword = bottoms[i] > most ? "bottom_contact" : "top_contact";
            const int ninth = NthStatement(lines, most + 1, [&](const CKeywordLine& line) {
                return line.m_strKeyword == keyword && AtoI(line.ParamValue("column_num")) == k + 1;
            });
            return {StrFormat("column %d has more than %d %s contacts.", k + 1, most,
                              bottoms[i] > most ? "bottom" : "top"),
                    {{ninth, KeywordWithColumn(lines[ninth]) + StrFormat(" (contact %d of the column)", most + 1)}}};
        }
        if (materials[i] > rows) {
            std::vector<CFaultStatement> causes = MaterialsPastTheRows(lines, k + 1, rows);
            return {StrFormat("column %d has %d layer_mater statements but there are only %d layer statements",
                              k + 1, materials[i], rows) +
                        (causes.empty() ? "; the file may be cut off." : ":"),
                    std::move(causes)};
        }
    }
    if (!HasEndAfterBegin(lines))
        return {"begin_layer has no end_layer after it; the file may be cut off.",
                {{lines.FindNthLine("begin_layer", 1), "begin_layer (no end_layer after it)"}}};
    return {};
}

CStructureFault FaultOf(const CKeywordLineList& lines)
{
    const int columns = lines.CountColumnLines();
    const int rows = lines.CountLayerLines();
    if (columns < 1)
        return {"it has no column statement.", {}};
    if (columns > CLayerStatementReader::kMaxColumns) {
        const int first = lines.FindNthLine("column", CLayerStatementReader::kMaxColumns + 1);
        return {StrFormat("it has %d columns; at most %d are read.", columns, CLayerStatementReader::kMaxColumns),
                {{first, StrFormat("column (column %d)", CLayerStatementReader::kMaxColumns + 1)}}};
    }
    if (rows > CLayerStatementReader::kMaxRows) {
        const int first = lines.FindNthLine("layer", CLayerStatementReader::kMaxRows + 1);
        return {StrFormat("it has %d layer statements; at most %d are read.", rows, CLayerStatementReader::kMaxRows),
                {{first, StrFormat("layer (layer statement %d)", CLayerStatementReader::kMaxRows + 1)}}};
    }
    return FaultOfColumns(lines, columns, rows);
}

}  // namespace

std::string DescribeLayerStructureFault(const CKeywordLineList& lines) { return FaultOf(lines).text; }

std::string LayerDataErrorText(const std::string& path, const CKeywordLineList& lines)
{
    const CStructureFault fault = FaultOf(lines);
    std::string text = "File data error!\n" + path + (fault.text.empty() ? std::string() : ": " + fault.text);
    if (fault.statements.empty())
        return text;
    // The lines are read again only for a refused text, which is rare.
    CStatementPlaces places;
    const bool placesKnown = places.Load(path, lines.GetCount());
    const std::vector<CFaultStatement>& statements = fault.statements;
    return text + PlacedFaultsText(std::string(), static_cast<int>(statements.size()), kMostFaultLines, [&](int i) {
               const CFaultStatement& s = statements[static_cast<std::size_t>(i)];
               return CPlacedFault{placesKnown ? places.File(s.index) : path, placesKnown ? places.Line(s.index) : 0,
                                   s.what};
           });
}
