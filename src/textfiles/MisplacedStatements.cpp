#include "textfiles/MisplacedStatements.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/LayerFileUpdater.h"
#include "textfiles/LayerStatementReader.h"
#include "textfiles/PlacedFaultsText.h"
#include "textfiles/SavedPlacements.h"
#include "textfiles/StatementPlaces.h"
#include "textfiles/StatementWords.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace {

// The statement as the report names it: the keyword, and the column number it gives.
std::string Named(const CKeywordLine& line)
{
    const std::string* number = line.FindParamValue("column_num");
    return number ? QuotedInMessage(line.m_strKeyword) + " column_num=" + QuotedInMessage(*number)
                  : QuotedInMessage(line.m_strKeyword);
}

// What the report says of a statement read for a column other than the one it names.
std::string ReadAs(const CKeywordLine& line, const std::string& place)
{
    return line.FindParamValue("column_num") ? "read as " + place : "no column_num, read as " + place;
}

// The reading, and what a save writes in that place when the saved file does not read so: the
// device after a save is the one the user keeps.
std::string ReadAs(const CKeywordLine& line, const std::string& place, const CSavedPlacements* saved, int column,
                   int row)
{
    const std::string save = saved ? saved->WhatSaveWrites(line, column, row) : std::string();
    return save.empty() ? ReadAs(line, place) : ReadAs(line, place) + "; " + save;
}

// "column 3" or "columns 2 to 3".
std::string ColumnsText(int first, int last)
{
    return first == last ? StrFormat("column %d", first) : StrFormat("columns %d to %d", first, last);
}

// The column number a row's parameter name gives after one of the prefixes ("p_doping2" is
// column 2); 0 when it begins with none of them or more than digits follow.
int NumberAfter(const std::string& name, std::initializer_list<std::string_view> prefixes)
{
    for (const std::string_view prefix : prefixes) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos || name[prefix.size()] == '0')
            return 0;
        return name.size() - prefix.size() > 4 ? 0 : AtoI(name.substr(prefix.size()));
    }
    return 0;
}

// A doping or a width a row gives for one of the columns.
int ColumnOfRowDoping(const std::string& name) { return NumberAfter(name, {"n_doping", "p_doping"}); }
int ColumnOfRowWidth(const std::string& name) { return NumberAfter(name, {"w"}); }

// The walk over a list in file order: which statement of its kind each one is.
class CPlaceWalk {
public:
    CPlaceWalk(const CKeywordLineList& lines, const CSavedPlacements* saved,
               std::vector<std::pair<int, CMisplacedStatement>>& found)
        : m_lines(lines), m_saved(saved), m_columns(lines.CountColumnLines()), m_rows(lines.CountLayerLines()),
          m_layersInUse(lines.CountMacroLinesOfColumns(m_columns)), m_found(found)
    {
    }

    // The statements the reader takes for another cell than they name, and those it takes for none.
    const std::set<int>& ReadElsewhere() const { return m_readElsewhere; }
    const std::set<int>& NotPlaced() const { return m_notPlaced; }

    void Walk()
    {
        // The reader builds nothing without a column statement, and then nothing is misplaced.
        if (m_columns < 1)
            return;
        // Only the device's own block is checked for keywords: statements around it may be meant
        // for other readers. A file without the block ("Begin_Layer" in capitals is none) is read
        // as a device all the same, so all of it is checked.
        bool inBlock = m_lines.FindNthLine("begin_layer", 1) < 0;
        for (int i = 0; i < m_lines.GetCount(); ++i) {
            const CKeywordLine& line = m_lines[i];
            const std::string_view keyword = line.m_strKeyword;
            CheckWords(i, line);
            if (keyword == "begin_layer")
                inBlock = true;
            else if (keyword == "end_layer")
                inBlock = false;
            else if (keyword == "column")
                CheckColumn(i, line);
            else if (keyword == "layer_mater")
                CheckMaterial(i, line);
            else if (keyword == "layer")
                CheckRow(i, line);
            else if (keyword == "bottom_contact" || keyword == "top_contact")
                CheckContact(i, line);
            else if (keyword == "layer_position" || keyword == "column_position")
                CheckPosition(i, line);
            else if (keyword == "grating_compos")
                CheckGrating(i, line);
            else if (inBlock && !CLayerStatementReader::IsKnownKeyword(line.m_strKeyword))
                Add(i, QuotedInMessage(line.m_strKeyword), "a keyword the program does not know, not read");
        }
        CheckMissingMaterials();
    }

private:
    // A statement named twice is named once, with both reasons. Until the lines are known, an
    // entry's line is the count of lines after the statement's first that its words stand on.
    void Add(int i, std::string statement, std::string reason, int linesOn = 0)
    {
        if (!m_found.empty() && m_found.back().first == i && m_found.back().second.m_strStatement == statement &&
            m_found.back().second.m_nLine == linesOn) {
            m_found.back().second.m_strReason += "; " + reason;
            return;
        }
        m_found.push_back({i, CMisplacedStatement{std::string(), linesOn, std::move(statement), std::move(reason)}});
    }

    // Words the reader does not take: a slipped name, words without "=", a name given twice. A
    // statement continued over lines with "&&" has its words named at the line they stand on.
    void CheckWords(int i, const CKeywordLine& line)
    {
        std::size_t from = 0;
        for (CStatementWords::Named& named : CStatementWords::CheckNamed(line))
            Add(i, Named(line), std::move(named.m_strReason), LinesBefore(line.GetText(), named.m_strWord, from));
    }

    // The lines of raw, from its first that is not blank, before the word (searched from `from`
    // on, which then moves past it): 0 when the word is not found as a name or a word of its own.
    static int LinesBefore(const std::string& raw, const std::string& word, std::size_t& from)
    {
        const std::size_t first = raw.find_first_not_of(" \t\r\n");
        if (word.empty() || first == std::string::npos)
            return 0;
        from = std::max(from, first);
        for (std::size_t at = raw.find(word, from); at != std::string::npos; at = raw.find(word, at + 1)) {
            const bool starts = at == 0 || std::string_view(" \t\r\n&").find(raw[at - 1]) != std::string_view::npos;
            const std::size_t end = at + word.size();
            const bool ends = end == raw.size() || std::string_view(" \t\r\n=&").find(raw[end]) != std::string_view::npos;
            if (starts && ends) {
                from = end;
                return static_cast<int>(std::count(raw.begin() + static_cast<std::ptrdiff_t>(first),
                                                   raw.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
            }
        }
        return 0;
    }

    // The i-th column statement is column i; its number places its labels.
    void CheckColumn(int i, const CKeywordLine& line)
    {
        const int place = ++m_columnsSeen;
        const std::string& number = line.ParamValue("column_num");
        m_lastColumnNumber = number;
        if ((number.empty() ? 1 : AtoI(number)) != place) {
            Add(i, Named(line), ReadAs(line, StrFormat("column %d", place), m_saved, place, -1));
            m_readElsewhere.insert(i);
        }
    }

    // The n-th material statement is the layer of its row and column by count.
    void CheckMaterial(int i, const CKeywordLine& line)
    {
        const int n = ++m_materialsSeen;
        const int row = (n - 1) / m_columns;
        const int column = (n - 1) % m_columns + 1;
        if (row >= m_rows) {
            Add(i, Named(line), "after the last layer row, not read");
            m_notPlaced.insert(i);
            return;
        }
        const int number = AtoI(line.ParamValue("column_num"));
        // A number that names no column of the file counts for no column's layers: the statement
        // is read in its place only when the column has a layer there by its own statements;
        // otherwise the column ends a row short.
        if ((number < 0 || number > m_columns) && row >= m_layersInUse[static_cast<std::size_t>(column - 1)]) {
            Add(i, Named(line),
                StrFormat("the file has no column %d: not read, and column %d has no layer in layer row %d",
                          number, column, row + 1));
            m_notPlaced.insert(i);
        } else if ((number == 0 ? 1 : number) != column) {
            Add(i, Named(line),
                ReadAs(line, StrFormat("column %d of layer row %d", column, row + 1), m_saved, column, row));
            m_readElsewhere.insert(i);
        }
        if (CLayerStatementReader::HasUnusableMacroName(line))
            Add(i, Named(line), UnusableNameReason(line));
        else if (IsQuoted(line.ParamValue("macro_name")))
            Add(i, Named(line), "macro_name=" + QuotedInMessage(line.ParamValue("macro_name")) +
                                    ": the quotes are read as part of the name");
    }

    // A row's words for one of the columns: the writer keeps a column's doping in the layer's
    // material statement and the first row's width in the column statement, so a save writes
    // them there, not on the row. That is the program's own form where the statement there says
    // the same or nothing of it; where it says otherwise, the row's word takes its place and the
    // row is named with the statement. A word of a column the file lacks is read for none, and a
    // save leaves it out.
    void CheckRow(int i, const CKeywordLine& line)
    {
        const int row = static_cast<int>(m_layerAt.size());
        m_layerAt.push_back(i);
        if (m_saved == nullptr)
            return;
        std::set<std::string_view> seen;
        for (const CKeywordParam& param : line.m_params) {
            // Only a column's words are looked up in the saved row: a statement of a hundred
            // thousand other parameters is walked once.
            const int column = std::max(ColumnOfRowDoping(param.m_strName), ColumnOfRowWidth(param.m_strName));
            if (column == 0 || !seen.insert(param.m_strName).second || m_saved->RowWrites(row, param))
                continue;
            const std::string word = QuotedInMessage(param.m_strName) + "=" + QuotedInMessage(param.m_strValue);
            if (column > m_columns) {
                Add(i, "layer", StrFormat("%s left out by a save: the file has no column %d", word.c_str(), column));
            } else if (ColumnOfRowDoping(param.m_strName) > 0) {
                if (MaterialSaysOtherwise(row, column, param))
                    Add(i, "layer", StrFormat("%s is the doping of column %d's layer: a save writes it in that "
                                              "layer's layer_mater statement",
                                              word.c_str(), column));
            } else if (column > 0 && !RowWritesWidth(row, column) && ColumnSaysOtherwise(column, param)) {
                Add(i, "layer",
                    StrFormat("%s is column %d's width: a save writes it in the column statement", word.c_str(), column));
            }
        }
    }

    // The n-th statement (from 0) of the keyword in the list; null when there are fewer. The
    // statements of a keyword are found once: every row of a large file may ask.
    const CKeywordLine* NthOf(const char* keyword, int n) const
    {
        auto found = m_statementsOf.find(keyword);
        if (found == m_statementsOf.end()) {
            std::vector<int> at;
            for (int i = 0; i < m_lines.GetCount(); ++i)
                if (m_lines[i].m_strKeyword == keyword)
                    at.push_back(i);
            found = m_statementsOf.emplace(keyword, std::move(at)).first;
        }
        const std::vector<int>& at = found->second;
        return n >= 0 && static_cast<std::size_t>(n) < at.size() ? &m_lines[at[static_cast<std::size_t>(n)]] : nullptr;
    }

    // Whether the material statement of the cell gives a doping other than the row's.
    bool MaterialSaysOtherwise(int row, int column, const CKeywordParam& doping) const
    {
        const CKeywordLine* material = NthOf("layer_mater", row * m_columns + column - 1);
        if (material == nullptr)
            return false;
        const std::string kind = doping.m_strName.substr(0, 8);
        for (const char* other : {"n_doping", "p_doping"}) {
            const std::string* value = material->FindParamValue(other);
            if (value && (kind != other || !CompareValueText(*value, doping.m_strValue)))
                return true;
        }
        return false;
    }

    // Whether the column statement gives a width other than the row's.
    bool ColumnSaysOtherwise(int column, const CKeywordParam& width) const
    {
        const CKeywordLine* statement = NthOf("column", column - 1);
        const std::string* value = statement ? statement->FindParamValue("w") : nullptr;
        return value == nullptr || !CompareValueText(*value, width.m_strValue);
    }

    // Whether the saved row gives the column a width of its own, in any of its forms.
    bool RowWritesWidth(int row, int column) const
    {
        for (const char* form : {"w%d", "upper_w%d", "lower_w%d"})
            if (m_saved->RowGives(row, StrFormat(form, column)))
                return true;
        return false;
    }

    // A top or bottom contact belongs to the column its column_num names; one that names none of
    // the file's columns is read for no column.
    void CheckContact(int i, const CKeywordLine& line)
    {
        const std::string* number = line.FindParamValue("column_num");
        const int column = number ? AtoI(*number) : 0;
        if (column >= 1 && column <= m_columns)
            return;
        Add(i, Named(line),
            number == nullptr || number->empty() ? "no column_num, not read"
                                                 : "the file has no column " + QuotedInMessage(*number) + ", not read");
        m_notPlaced.insert(i);
    }

    // A grating composition belongs to the layer of its column in the row of the "layer" statement
    // after it; one that stands after the last row, names no column of the file or a column without
    // a layer in that row is read for no layer.
    void CheckGrating(int i, const CKeywordLine& line)
    {
        const int row = static_cast<int>(m_layerAt.size());
        const std::string* number = line.FindParamValue("column_num");
        const int column = number ? AtoIndex(*number) : -1;
        std::string reason;
        if (row >= m_rows)
            reason = "after the last layer row, not read";
        else if (number == nullptr || number->empty())
            reason = "no column_num, not read";
        else if (column < 0 || column >= m_columns)
            reason = "the file has no column " + QuotedInMessage(*number) + ", not read";
        else if (row >= LayersOfColumn(column))
            reason = StrFormat("column %d has no layer in layer row %d, not read", column + 1, row + 1);
        else
            return;
        Add(i, Named(line), std::move(reason));
        m_notPlaced.insert(i);
    }

    // The layers of a column as the reader makes them: one for each of its material statements,
    // every row when it has none.
    int LayersOfColumn(int column) const
    {
        const int named = m_layersInUse[static_cast<std::size_t>(column)];
        return named > 0 ? named : m_rows;
    }

    // A label takes its place from a location word or a distance; without either it has none.
    void CheckPosition(int i, const CKeywordLine& line)
    {
        if (line.m_strKeyword == "column_position")
            CheckColumnLabel(i, line);
        for (const char* place : {"location", "delta_x_from_left", "delta_x_from_right", "delta_y_from_bottom",
                                  "delta_y_from_top"})
            if (line.FindParamValue(place))
                return;
        Add(i, Named(line), "location missing: the label is read without a place");
    }

    // A column's label belongs to the column the statement above it names by its column_num, while
    // the columns themselves are taken by count: a statement that names none gives its label to the
    // first column, and a save writes the label after that column's statement.
    void CheckColumnLabel(int i, const CKeywordLine& line)
    {
        if (m_columnsSeen > 1 && m_lastColumnNumber.empty())
            Add(i, Named(line), "read as a label of column 1: a save writes it after that column's statement");
    }

    static bool IsQuoted(const std::string& value)
    {
        return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    }

    // The name a misspelt parameter name or an empty value leaves the layer with.
    static std::string UnusableNameReason(const CKeywordLine& line)
    {
        const std::string* name = line.FindParamValue("macro_name");
        if (name == nullptr || name->empty())
            return "no macro_name, read as the void macro";
        return "macro_name=" + QuotedInMessage(*name) + " is no macro name, read as the void macro";
    }

    // Rows whose material statements stop short: the layers of the columns they lack are read from
    // no statement. A file without any material statement is a device of rows alone.
    void CheckMissingMaterials()
    {
        const int given = m_materialsSeen;
        if (given == 0 || given >= m_rows * m_columns)
            return;
        for (int row = given / m_columns; row < m_rows; ++row) {
            const int first = row == given / m_columns ? given % m_columns + 1 : 1;
            Add(m_layerAt[static_cast<std::size_t>(row)], "layer",
                StrFormat("layer row %d has no layer_mater for ", row + 1) + ColumnsText(first, m_columns));
        }
    }

    const CKeywordLineList& m_lines;
    const CSavedPlacements* m_saved;
    const int m_columns;
    const int m_rows;
    const std::vector<int> m_layersInUse;  // of each column, as the reader counts them
    std::vector<std::pair<int, CMisplacedStatement>>& m_found;
    int m_columnsSeen = 0;
    std::string m_lastColumnNumber;  // the column_num of the last column statement, as written
    int m_materialsSeen = 0;
    std::vector<int> m_layerAt;  // the "layer" statements, in order
    mutable std::map<std::string, std::vector<int>> m_statementsOf;  // by keyword, as NthOf finds them
    std::set<int> m_readElsewhere;
    std::set<int> m_notPlaced;
};

// The statements a save would change that no other line of the report names, after those it does.
void AddChanged(const CKeywordLineList& lines, const std::vector<CChangedStatement>& changed,
                const std::set<int>& namedElsewhere, std::vector<std::pair<int, CMisplacedStatement>>& found)
{
    std::set<int> named = namedElsewhere;
    for (const auto& [index, statement] : found)
        named.insert(index);
    for (const CChangedStatement& change : changed) {
        if (named.count(change.m_nIndex) || change.m_nIndex < 0 || change.m_nIndex >= lines.GetCount())
            continue;
        found.push_back({change.m_nIndex, CMisplacedStatement{std::string(), 0,
                                                              QuotedInMessage(lines[change.m_nIndex].m_strKeyword),
                                                              change.m_strReason}});
    }
}

// Whether the reason tells what the note does already: a value the reason names missing or read
// as something, or the note's own text. A statement read for another column is written with its
// values in that column's place, not left out.
bool Told(const std::string& reason, const CSaveNote& note)
{
    if (Contains(reason, note.m_strText))
        return true;
    if (!note.m_strParam.empty())
        return Contains(reason, "no " + note.m_strParam + ",") || Contains(reason, note.m_strParam + " missing");
    return note.m_strText == CChangedStatements::kWholeStatementLeftOut &&
           (Contains(reason, "read as ") || Contains(reason, "a save leaves it out"));
}

// The notes of a statement the reader takes for a cell by its count. The in-order pairing of the
// file with the save's text cannot tell which saved statement stands for it: the save writes one
// for every cell, and a like statement of another column or row is as near. A statement read for
// another cell is written in that cell, and the report names what the save writes there where that
// says otherwise; one the reader takes for no cell is written by no save unless the save's text
// keeps it word for word.
bool AddPlacedNotes(int index, const CKeywordLine& line, const CPlaceWalk& walk, const CSavedPlacements* saved,
                    std::string& reason)
{
    if (walk.ReadElsewhere().count(index))
        return true;
    if (!walk.NotPlaced().count(index))
        return false;
    const CSaveNote whole{index, std::string(), CChangedStatements::kWholeStatementLeftOut};
    if (saved && !saved->WritesWordForWord(line) && !Told(reason, whole))
        reason += "; " + whole.m_strText;
    else if (saved && (line.m_strKeyword == "grating_compos" || line.m_strKeyword == "bottom_contact" ||
                       line.m_strKeyword == "top_contact"))
        reason += "; a save keeps it as it stands";
    return true;
}

// A statement the walk names for its words or its place is named with what a save does with
// them: "not read" alone leaves open whether the save keeps the word as text or drops it.
void AddSaveNotes(const CKeywordLineList& lines, const std::vector<CSaveNote>& notes, const CPlaceWalk& walk,
                  const CSavedPlacements* saved, std::vector<std::pair<int, CMisplacedStatement>>& found)
{
    if (notes.empty() && saved == nullptr)
        return;
    std::set<int> noted;
    for (auto& [index, statement] : found) {
        if (!noted.insert(index).second)
            continue;
        // What the save writes in the place of a statement read for another column is told whole.
        std::string& reason = statement.m_strReason;
        if (Contains(reason, "a save writes") || AddPlacedNotes(index, lines[index], walk, saved, reason))
            continue;
        auto note = std::lower_bound(notes.begin(), notes.end(), index,
                                     [](const CSaveNote& n, int at) { return n.m_nIndex < at; });
        for (; note != notes.end() && note->m_nIndex == index; ++note)
            if (!Told(reason, *note))
                reason += "; " + note->m_strText;
    }
}

}  // namespace

bool CMisplacedStatements::AnyRowWordOfAColumn(const CKeywordLineList& lines)
{
    for (const CKeywordLine& line : lines.m_lines)
        if (line.m_strKeyword == "layer")
            for (const CKeywordParam& param : line.m_params)
                if (ColumnOfRowDoping(param.m_strName) > 0 || ColumnOfRowWidth(param.m_strName) > 0)
                    return true;
    return false;
}

void CMisplacedStatements::Collect(const CKeywordLineList& lines, const std::string& path,
                                   const std::vector<CChangedStatement>& changed, const std::set<int>& namedElsewhere,
                                   CStatementPlaces* shared, const CSavedPlacements* saved,
                                   const std::vector<CSaveNote>& notes)
{
    std::vector<std::pair<int, CMisplacedStatement>> found;  // statement index, statement
    CPlaceWalk walk(lines, saved, found);
    walk.Walk();
    AddChanged(lines, changed, namedElsewhere, found);
    AddSaveNotes(lines, notes, walk, saved, found);
    if (found.empty())
        return;
    CStatementPlaces own;
    CStatementPlaces& places = shared ? *shared : own;
    const bool placesKnown = places.LoadOnce(path, lines.GetCount());
    for (auto& [statement, misplaced] : found) {
        misplaced.m_strFile = placesKnown ? places.File(statement) : path;
        misplaced.m_nLine = placesKnown ? places.Line(statement) + misplaced.m_nLine : 0;
        m_Statements.push_back(std::move(misplaced));
    }
}

std::string CMisplacedStatements::Report() const
{
    return PlacedFaultsText("Some statements are not read as they are written:",
                            static_cast<int>(m_Statements.size()), kMostReported, [this](int i) {
                                const CMisplacedStatement& s = m_Statements[static_cast<std::size_t>(i)];
                                return CPlacedFault{s.m_strFile, s.m_nLine,
                                                    s.m_strStatement + " (" + s.m_strReason + ")"};
                            });
}
