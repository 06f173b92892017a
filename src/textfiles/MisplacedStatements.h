#pragma once
// The statements of a ".layer" file that the reader takes for something other than what they say.
// The reader places the statements of a device by their order, not by the numbers they carry: the
// i-th "column" statement is column i, and the n-th "layer_mater" statement is column
// (n - 1) % C + 1 of layer row (n - 1) / C + 1 (C columns). A statement left out, given twice or
// misspelled ("layer_matter", "colum") therefore moves every later one a cell on, and the file
// opens as another device. The reader keeps reading so (stored files rely on it); the open names
// every such statement, all in one message, with its file and line:
//
//   "column", "layer_mater"   a "column_num" other than the place the statement is read for (a
//                             missing or zero one counting as 1, as the reader counts it)
//   "layer_mater"             statements past the last layer row, and the columns a row lacks
//   "grating_compos"          statements past the last layer row, or naming no column, a column
//                             the file lacks or one without a layer in the row after it
//   "bottom_contact",         a "column_num" that names no column of the file (missing, 0 or
//   "top_contact"             past the last): read for no column
//   "layer"                   a doping or a width of a column ("p_doping2=", "w2=") that a save
//                             does not write on the row: of a column the file lacks, or where the
//                             material statement of the cell or the column statement says otherwise
//   any other keyword         inside "begin_layer" ... "end_layer", when the program does not
//                             know it (CLayerStatementReader::IsKnownKeyword): read as nothing
//
// The statements are checked as they were loaded (includes expanded); the file is read again for
// the lines only when something is found, as for the values that cannot be used as numbers.

#include "statements/KeywordLineList.h"
#include "textfiles/ChangedStatements.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class CSavedPlacements;
class CStatementPlaces;

struct CMisplacedStatement {
    std::string m_strFile;       // the file that holds the statement (an included file for its lines)
    int m_nLine = 0;             // the statement's physical line there, from 1; 0 when not known
    std::string m_strStatement;  // the keyword, with "column_num=<n>" where the number is the fault
    std::string m_strReason;     // how the reader takes it: "read as column 2 of layer row 3"
};

class CMisplacedStatements {
public:
    // The report names at most this many statements and counts the rest.
    static constexpr int kMostReported = 30;

    // Adds the misplaced statements of the statements loaded from the ".layer" file at path, then
    // those of `changed` (statements a save would write with another meaning, by index) that
    // neither the walk nor `namedElsewhere` (indexes another report names) names already.
    // places, when given, is shared with the other reports of the file (read once for all).
    // saved, when given, holds the text a save with no edit writes: a statement read for another
    // column is named with what that save writes in its place, where that says otherwise.
    // notes, when given, tell what that save does with the words of each statement (in index
    // order): a statement the walk names is named with them.
    void Collect(const CKeywordLineList& lines, const std::string& path,
                 const std::vector<CChangedStatement>& changed = {}, const std::set<int>& namedElsewhere = {},
                 CStatementPlaces* places = nullptr, const CSavedPlacements* saved = nullptr,
                 const std::vector<CSaveNote>& notes = {});

    // True when a "layer" statement gives a doping or a width of one of the columns: only the
    // text a save writes tells where those words go, and Collect names them with it.
    static bool AnyRowWordOfAColumn(const CKeywordLineList& lines);

    // Adds a statement another check found, with its place.
    void Add(CMisplacedStatement statement) { m_Statements.push_back(std::move(statement)); }

    bool IsEmpty() const { return m_Statements.empty(); }
    const std::vector<CMisplacedStatement>& Statements() const { return m_Statements; }
    // The message: a first line, then one line per statement ("<file>, line <n>: <statement>
    // (<reason>)").
    std::string Report() const;

private:
    std::vector<CMisplacedStatement> m_Statements;
};
