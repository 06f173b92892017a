#include "textfiles/LayerStructureFault.h"

#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/NameResemblance.h"
#include "textfiles/PlacedFaultsText.h"
#include "textfiles/StatementPlaces.h"

#include <algorithm>
#include <cstring>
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
    // The keyword the reader found no statement of ("end_layer", "column"); null for other faults.
    const char* missing = nullptr;
};

const char kCutOff[] = "; the file may be cut off.";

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

// Where the material statements of a column first outrun its rows. A row's material statements
// stand before its layer statement, so the n-th of a column has n - 1 layer statements before it;
// one with fewer follows a row that gives the column a second one, or a layer statement left out
// or joined to the line before it. It is named with the material statement before it (of any
// column): the row's last, after which its layer statement was to come.
std::vector<CFaultStatement> FirstRowOutrun(const CKeywordLineList& lines, int column)
{
    int layers = 0;
    int n = 0;
    int previous = -1;
    for (int i = 0; i < lines.GetCount(); ++i) {
        const CKeywordLine& line = lines[i];
        if (line.m_strKeyword == "layer") {
            ++layers;
            continue;
        }
        if (line.m_strKeyword != "layer_mater")
            continue;
        const int number = AtoI(line.ParamValue("column_num"));
        if ((number == 0 ? 1 : number) == column && ++n - 1 > layers && previous >= 0)
            return {{previous, KeywordWithColumn(lines[previous]) + " (no layer statement after it)"},
                    {i, KeywordWithColumn(line) +
                            StrFormat(" (layer_mater %d of column %d, after %d layer statement%s: one is missing, or a "
                                      "row has two layer_mater for the column)",
                                      n, column, layers, layers == 1 ? "" : "s")}};
        previous = i;
    }
    return {};
}

// The words of a statement's text after its keyword.
std::vector<std::string> WordsAfterKeyword(const CKeywordLine& line)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : line.m_strText + " ") {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '&') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!words.empty())
        words.erase(words.begin());
    return words;
}

// The parameter of a material statement without "column_num" whose name is a slip of it
// ("colum_num", "Column_num"), as the report names it before the count: "" when none is.
std::string SlippedColumnNumber(const CKeywordLine& line)
{
    for (const CKeywordParam& param : line.m_params)
        if (EqualsNoCase(param.m_strName, "column_num") || IsSlipOfName(param.m_strName, "column_num"))
            return QuotedInMessage(param.m_strName) + " resembles column_num: not read; ";
    return std::string();
}

// Statements whose keyword is a slip of the one the reader looks for, and statements that hold it
// (or a slip of it) as a word of their own, joined to them on one line: neither is read as it.
std::vector<CFaultStatement> SlipsOfKeyword(const CKeywordLineList& lines, std::string_view keyword, int from)
{
    std::vector<CFaultStatement> found;
    for (int i = std::max(from, 0); i < lines.GetCount(); ++i) {
        const CKeywordLine& line = lines[i];
        if (line.IsComment())
            continue;
        if (IsSlipOfName(line.m_strKeyword, keyword)) {
            found.push_back({i, line.m_strKeyword + " (resembles " + std::string(keyword) + ": not read)"});
            continue;
        }
        for (const std::string& word : WordsAfterKeyword(line))
            if (word == keyword || IsSlipOfName(word, keyword)) {
                found.push_back({i, line.m_strKeyword + " (" + word + " stands within it: not read as a statement)"});
                break;
            }
    }
    return found;
}

// The include statements of the file at path (as written, not expanded) that hold the keyword, or
// a slip of it, as a word of their own.
std::vector<CPlacedFault> JoinedIncludes(const std::string& path, std::string_view keyword)
{
    std::vector<CPlacedFault> found;
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes))
        return found;
    CKeywordLineList flat;
    flat.SerializeFlat(archive);
    int start = 0;  // the physical line (from 0) each statement's raw text starts on
    for (const CKeywordLine& line : flat.m_lines) {
        const std::string& raw = line.GetText();
        if (line.m_strKeyword == "include")
            for (const std::string& word : WordsAfterKeyword(line))
                if (word == keyword || IsSlipOfName(word, keyword)) {
                    found.push_back({path, StatementOwnLine(raw, start),
                                     "include (" + word + " stands within it: not read as a statement)"});
                    break;
                }
        start += static_cast<int>(std::count(raw.begin(), raw.end(), '\n')) + 1;
    }
    return found;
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
                                       : "layer_mater (" + SlippedColumnNumber(line) +
                                             "no column_num, counted for column 1)"});
        }
    }
    if (!found.empty())
        return found;
    found = FirstRowOutrun(lines, column);
    if (!found.empty())
        return found;
    const int past = NthStatement(lines, rows + 1, [&](const CKeywordLine& line) {
        const int number = AtoI(line.ParamValue("column_num"));
        return line.m_strKeyword == "layer_mater" && (number == 0 ? 1 : number) == column;
    });
    if (past >= 0)
        found.push_back({past, KeywordWithColumn(lines[past]) + " (no layer statement for it)"});
    // The rows end without their layer statement: after the last material statement.
    int last = -1;
    for (int i = 0; i < lines.GetCount(); ++i)
        if (lines[i].m_strKeyword == "layer_mater")
            last = i;
    if (last > past && past >= 0)
        found.push_back({last, KeywordWithColumn(lines[last]) + " (the last layer_mater; no layer statement after it)"});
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
    if (!HasEndAfterBegin(lines)) {
        const int begin = lines.FindNthLine("begin_layer", 1);
        std::vector<CFaultStatement> slips = SlipsOfKeyword(lines, "end_layer", begin + 1);
        const bool slipped = !slips.empty();
        slips.push_back({begin, "begin_layer (no end_layer after it)"});
        return {std::string("begin_layer has no end_layer after it") + (slipped ? ":" : kCutOff), std::move(slips),
                "end_layer"};
    }
    return {};
}

CStructureFault FaultOf(const CKeywordLineList& lines)
{
    const int columns = lines.CountColumnLines();
    const int rows = lines.CountLayerLines();
    if (columns < 1) {
        std::vector<CFaultStatement> slips = SlipsOfKeyword(lines, "column", 0);
        return {slips.empty() ? "it has no column statement." : "it has no column statement:", std::move(slips), "column"};
    }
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
    CStructureFault fault = FaultOf(lines);
    // The loaded statements hold no include statement: one the missing keyword was joined to is
    // looked for in the file as written.
    std::vector<CPlacedFault> placed = fault.missing ? JoinedIncludes(path, fault.missing) : std::vector<CPlacedFault>();
    if (!placed.empty() && EndsWith(fault.text, kCutOff))
        fault.text = fault.text.substr(0, fault.text.size() - std::strlen(kCutOff)) + ":";
    std::string text = "File data error!\n" + path + (fault.text.empty() ? std::string() : ": " + fault.text);
    if (fault.statements.empty() && placed.empty())
        return text;
    // The lines are read again only for a refused text, which is rare.
    CStatementPlaces places;
    const bool placesKnown = places.Load(path, lines.GetCount());
    for (const CFaultStatement& s : fault.statements)
        placed.push_back(CPlacedFault{placesKnown ? places.File(s.index) : path, placesKnown ? places.Line(s.index) : 0,
                                      s.what});
    return text + PlacedFaultsText(std::string(), static_cast<int>(placed.size()), kMostFaultLines,
                                   [&](int i) { return placed[static_cast<std::size_t>(i)]; });
}
