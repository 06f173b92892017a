// Statements regenerated on every save: the rotation angle, side contacts, label positions and
// VCSEL sections put back after the statements they belong to, and the per-column doping moved from
// the "layer" statements into the material statements.

#include "textfiles/LayerFileUpdater.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/LayerFileUpdaterText.h"
#include "textfiles/OldStatementIndex.h"

#include <unordered_map>
#include <utility>
#include <vector>

using namespace layer_updater;

bool CLayerFileUpdater::GetRotation(const CKeywordLineList& list, double& angle)
{
    for (const CKeywordLine& line : list.m_lines)
        if (IsKeyword(line.m_strKeyword, "rotation")) {
            angle = AtoF(line.GetParam("angle"));
            return true;
        }
    return false;
}

void CLayerFileUpdater::UpdateRotation(CKeywordLineList& old, double angle)
{
    for (int i = 0; i < old.GetCount(); ++i) {
        CKeywordLine& r = old[i];
        if (!IsKeyword(r.m_strKeyword, "rotation"))
            continue;
        const std::string before = r.GetParam("angle");
        SetRotationAngle(r, angle);
        // An included file is copied as it is: a new angle in it must go into the saved file.
        if (r.m_nSource > 0 && StrFormat("%.2f", AtoF(before)) != r.GetParam("angle"))
            InlineUnitOfOldLine(old, i);
        return;
    }
    // The new statement has the form every later save gives it, so that a save of the file as
    // saved writes the same bytes.
    CKeywordLine line;
    line.Parse("rotation");
    SetRotationAngle(line, angle);
    for (int i = 0; i < old.GetCount(); ++i) {
        // A comment that speaks of a block's beginning ("$ begin_layer", a device type typed so)
        // begins none: a statement after it would end the file's head of comments there.
        if (old[i].IsComment() || !Contains(old[i].m_strKeyword, "begin"))
            continue;
        // The new statement belongs to the saved file: a block that would hold it is given up.
        InlineUnitOfOldLine(old, i);
        CKeywordLineList one;
        one.Append(line);
        old.InsertLines(i + 1, one);
        ++i;
    }
}

void CLayerFileUpdater::SetRotationAngle(CKeywordLine& rotation, double angle)
{
    rotation.SetParam("angle", StrFormat("%.2f", angle), true);
    rotation.Parse(rotation.FormatParams());
}

void CLayerFileUpdater::InlineIncludesOnColumnChange(CKeywordLineList& old, CKeywordLineList& fresh)
{
    if (old.FindNthLine("begin_layer", 1) < 0)
        return;
    if (old.CountColumnLines() == fresh.CountColumnLines())
        return;
    for (CKeywordLine& line : old.m_lines)
        if (line.m_nSource > 0)
            line.m_nSource = 0;
    for (CKeywordLine& line : fresh.m_lines)
        if (line.m_nSource > 0)
            line.m_nSource = 0;
}

namespace {

// Whether the statement at index i of the list is one of the keywords, read from its raw text as
// the reader reads it: a statement the user wrote with a TAB after its keyword ("layer<TAB>d=1")
// is as much a "layer" statement as one with a blank.
bool HasAnyKeyword(const CKeywordLineList& list, int i, const char* const* keywords, int count)
{
    for (int k = 0; k < count; ++k)
        if (TextHasKeyword(list[i].m_strText, keywords[k]))
            return true;
    return false;
}

CKeywordLine ParsedCopy(const CKeywordLine& line)
{
    CKeywordLine copy = line;
    copy.Parse(line.m_strText);
    return copy;
}

// Whether a placing pass stops before the line: one that begins another row or column (or holds
// rows), or ends the block. A side contact or label goes no further than its row (a column's label
// no further than the next column, StopsPlacingColumnLabel). Lines kept as text never stop it.
bool StopsPlacing(const CKeywordLine& line)
{
    if (IsTextKeptInPlace(line))
        return false;
    const std::string& k = line.m_strKeyword;
    return IsKeyword(KindCovering(line), "layer") || IsKeyword(k, "include") || IsKeyword(k, "end_layer") ||
           IsKeyword(k, "begin_layer") || IsKeyword(k, "column") || IsKeyword(k, "vcsel_section");
}

// Where a placing pass that went from start to `at` puts its statement: a pass stopped short of
// its count (left, lines before the statement that the result does not hold there) stays above
// the lines kept as text that it passed last, which speak of what follows them.
int BeforeCommentsOfNext(const CKeywordLineList& result, int start, int at, int left)
{
    if (left <= 0)
        return at;
    while (at > start && IsTextKeptInPlace(result[at]))
        --at;
    return at;
}

// Whether a column label's placing pass stops before the line. The reader gives every label up to
// the next "column" statement to the column before it, the rows among them: the last column's
// label may stand in the rows and still be its label.
bool StopsPlacingColumnLabel(const CKeywordLine& line)
{
    if (IsTextKeptInPlace(line))
        return false;
    const std::string& k = line.m_strKeyword;
    return IsKeyword(k, "include") || IsKeyword(k, "end_layer") || IsKeyword(k, "begin_layer") ||
           IsKeyword(k, "column") || IsKeyword(k, "vcsel_section");
}

bool IsRowMaterial(const CKeywordLine& line)
{
    return IsKeyword(line.m_strKeyword, "layer_mater") || IsKeyword(line.m_strKeyword, "grating_compos");
}

int ColumnNumberOf(const CKeywordLine& line)
{
    std::string value = line.GetParam("column_num");
    return AtoI(value.empty() ? "1" : value);
}

}  // namespace

// Places each fresh statement for which isPlaced is true after the result statement that stands for
// the same layer: layers are counted over "layer" statements and the layers of included files.
template <class Test>
void CLayerFileUpdater::PlaceAfterAnchors(const CKeywordLineList& fresh, CKeywordLineList& result, Test isPlaced,
                                          const char* const* skipKeywords, int skipCount,
                                          const std::map<int, std::vector<int>>& linesAhead)
{
    int k = -1;
    // k never falls, and what is inserted counts no layer: each search can start at the anchor the
    // previous one found, with the count it had there, instead of at the top of the result.
    int resumeAt = 0;
    int resumeCount = -1;
    // The placed statements are searched for in the result as it was and put in at the end, in one
    // pass: each is one of the skipped keywords, so a later statement placed after the same row
    // comes after it, as it would in a result that already held it.
    std::vector<std::pair<int, CKeywordLine>> placements;
    // The row of the last statement placed, how many were placed after it, and the result line
    // the next one follows.
    int placedRow = -2;
    std::size_t placedInRow = 0;
    int placedAfter = -1;
    for (const CKeywordLine& f : fresh.m_lines) {
        if (IsKeyword(f.m_strKeyword, "layer")) {
            ++k;
            continue;
        }
        if (IsKeyword(f.m_strKeyword, "include")) {
            k += CountLayersInInclude(f);
            continue;
        }
        if (!isPlaced(f))
            continue;
        CKeywordLine placed = f;
        RebuildLineText(placed);
        int r = resumeCount;
        for (int i = resumeAt; i < result.GetCount(); ++i) {
            const int countBefore = r;
            if (TextHasKeyword(result[i].m_strText, "layer"))
                ++r;
            else if (TextHasKeyword(result[i].m_strText, "include"))
                r += CountLayersInInclude(ParsedCopy(result[i]));
            else
                continue;
            int e = i;
            while (e + 1 < result.GetCount() && HasAnyKeyword(result, e + 1, skipKeywords, skipCount))
                ++e;
            if (r == k) {
                // After the lines that stood before the statement in the file, below its row or
                // the statement before it, but within its row.
                if (placedRow != k) {
                    placedRow = k;
                    placedInRow = 0;
                    placedAfter = e;
                }
                const auto ahead = linesAhead.find(k);
                const std::size_t nth = placedInRow++;
                int c = ahead != linesAhead.end() && nth < ahead->second.size() ? ahead->second[nth] : 0;
                const int start = placedAfter;
                for (; c > 0 && placedAfter + 1 < result.GetCount() && !StopsPlacing(result[placedAfter + 1]); --c)
                    ++placedAfter;
                placedAfter = BeforeCommentsOfNext(result, start, placedAfter, c);
                placements.emplace_back(placedAfter + 1, std::move(placed));
                resumeAt = i;
                resumeCount = countBefore;
                break;
            }
            i = e;
        }
    }
    result.InsertLinesAt(std::move(placements));
}

void CLayerFileUpdater::PlaceSideContacts(const CKeywordLineList& fresh, CKeywordLineList& result)
{
    static const char* const skip[] = {"left_contact", "right_contact"};
    PlaceAfterAnchors(
        fresh, result,
        [this, &fresh](const CKeywordLine& f) {
            return (IsKeyword(f.m_strKeyword, "left_contact") || IsKeyword(f.m_strKeyword, "right_contact")) &&
                   !IsHeldByInclude(fresh, f);
        },
        skip, 2, m_linesAheadOfSideContacts);
}

void CLayerFileUpdater::PlaceLayerPositions(const CKeywordLineList& fresh, CKeywordLineList& result)
{
    static const char* const skip[] = {"layer_position"};
    PlaceAfterAnchors(
        fresh, result,
        [this, &fresh](const CKeywordLine& f) {
            return IsKeyword(f.m_strKeyword, "layer_position") && !IsHeldByInclude(fresh, f);
        },
        skip, 1, m_linesAheadOfPositions);
}

void CLayerFileUpdater::PlaceColumnPositions(const CKeywordLineList& fresh, CKeywordLineList& result)
{
    int c = -1;
    // By column: the labels placed so far and the result line of the last of them.
    std::map<int, std::pair<std::size_t, int>> placedOfColumn;
    for (const CKeywordLine& f : fresh.m_lines) {
        if (IsKeyword(f.m_strKeyword, "column")) {
            c = ColumnNumberOf(f);
            continue;
        }
        if (!IsKeyword(f.m_strKeyword, "column_position"))
            continue;
        CKeywordLine placed = f;
        RebuildLineText(placed);
        for (int i = 0; i < result.GetCount(); ++i) {
            if (!TextHasKeyword(result[i].m_strText, "column") || ColumnNumberOf(ParsedCopy(result[i])) != c)
                continue;
            int e = i;
            while (e + 1 < result.GetCount() && TextHasKeyword(result[e + 1].m_strText, "column_position"))
                ++e;
            auto& [nth, last] = placedOfColumn[c];
            if (nth > 0)
                e = last;
            // After the lines that stood before the label in the file, below its column or the
            // label before it, but before the next column (the last column's label among the rows).
            const auto ahead = m_linesAheadOfColumnLabels.find(c);
            int lines = ahead != m_linesAheadOfColumnLabels.end() && nth < ahead->second.size() ? ahead->second[nth] : 0;
            const int start = e;
            for (; lines > 0 && e + 1 < result.GetCount() && !StopsPlacingColumnLabel(result[e + 1]); --lines)
                ++e;
            e = BeforeCommentsOfNext(result, start, e, lines);
            CKeywordLineList one;
            one.Append(placed);
            result.InsertLines(e + 1, one);
            ++nth;
            last = e + 1;
            break;
        }
    }
}

void CLayerFileUpdater::UpdateVcselSections(const CKeywordLineList& fresh, CKeywordLineList& result)
{
    // Every statement is parsed again from its own text, trimmed.
    for (CKeywordLine& line : result.m_lines)
        ParseResultStatement(line);
    RemoveVcselSectionLines(result);

    int k = 0;
    // k never falls and a section counts no layer: each search starts where the previous one
    // found its layer, with the count it had there. The sections go in at the end, in one pass;
    // those placed before one material statement keep their order.
    int resumeAt = 0;
    int resumeCount = 0;
    std::vector<std::pair<int, CKeywordLine>> placements;
    std::map<std::pair<int, std::string>, std::size_t> placedOfRow;  // sections placed, by row and type
    for (const CKeywordLine& f : fresh.m_lines) {
        if (IsKeyword(f.m_strKeyword, "layer")) {
            ++k;
            continue;
        }
        if (!IsKeyword(f.m_strKeyword, "vcsel_section"))
            continue;
        CKeywordLine placed = f;
        RebuildLineText(placed);
        // Below as many of its row's material statements as stood above it in the file.
        const auto ahead = m_materialsAheadOfSections.find({k, f.GetParam("vcsel_type")});
        const std::size_t nth = placedOfRow[{k, f.GetParam("vcsel_type")}]++;
        const std::pair<int, int> below =
            ahead != m_materialsAheadOfSections.end() && nth < ahead->second.size() ? ahead->second[nth] : std::pair(0, 0);
        // m counts the layers that stand before each result statement, those of kept include files
        // among them, so that a section finds its own layer behind an include.
        int m = resumeCount;
        for (int j = resumeAt; j < result.GetCount(); ++j) {
            const int countBefore = m;
            if (IsKeyword(result[j].m_strKeyword, "layer"))
                ++m;
            else if (IsKeyword(result[j].m_strKeyword, "include"))
                m += CountLayersInInclude(result[j]);
            if (m != k)
                continue;
            int target = -1;
            for (int t = j; t < result.GetCount() && target < 0; ++t)
                if (IsKeyword(result[t].m_strKeyword, "layer_mater"))
                    target = t;
            for (int t = target, left = below.first; target >= 0 && left > 0 && t < result.GetCount(); ++t) {
                if (IsKeyword(result[t].m_strKeyword, "layer") || IsKeyword(result[t].m_strKeyword, "include") ||
                    IsKeyword(result[t].m_strKeyword, "end_layer"))
                    break;
                if (IsRowMaterial(result[t]) && --left == 0) {
                    target = t + 1;
                    // Below the comments that stood between them and the section.
                    for (int c = below.second; c > 0 && target < result.GetCount() && IsTextKeptInPlace(result[target]); --c)
                        ++target;
                }
            }
            if (target >= 0)
                placements.emplace_back(target, std::move(placed));
            resumeAt = j;
            resumeCount = countBefore;
            break;
        }
    }
    result.InsertLinesAt(std::move(placements));
}

void CLayerFileUpdater::UpdateDopingParams(CKeywordLineList& list)
{
    std::vector<int> layers;  // the "layer" statements, in order
    for (int i = 0; i < list.GetCount(); ++i)
        if (IsKeyword(list[i].m_strKeyword, "layer"))
            layers.push_back(i);
    int c = 1;
    std::string name;  // "n_doping<column>", made in one buffer for every material statement
    // The text of each doping parameter, by kind and value: a device has a few doping values,
    // each written into many statements.
    std::unordered_map<std::string, std::string> texts[2];
    for (CKeywordLine& s : list.m_lines) {
        if (IsKeyword(s.m_strKeyword, "layer")) {
            ++c;
            continue;
        }
        if (!IsKeyword(s.m_strKeyword, "layer_mater") || c > static_cast<int>(layers.size()))
            continue;
        const CKeywordLine& layer = list[layers[static_cast<std::size_t>(c - 1)]];
        // Read once for both kinds: the statement's parameters change only once a doping is found.
        // The column as the reader takes it: a statement that keeps the user's "2.0" or "02" gets
        // the doping of column 2.
        // A column numbered 0 is read as the first one.
        std::string column = NumberKey(s.ParamValue("column_num"));
        if (column == "0")
            column = "1";
        for (int k = 0; k < 2; ++k) {
            const char* const kind = k == 0 ? "n_doping" : "p_doping";
            name.assign(kind);
            name += column;
            const std::string& value = layer.ParamValue(name);
            if (value.empty())
                continue;
            CKeywordParam param(kind, value);
            auto text = texts[k].find(value);
            if (text == texts[k].end())
                text = texts[k].emplace(value, param.GetText(ParamTextForm::asRead)).first;
            s.AppendParamWrapped(std::move(param), text->second);
            break;
        }
    }
    RemoveNumberedLayerDopings(list);
}

namespace {

constexpr int kMaxDopingColumn = 100;

// 1..kMaxDopingColumn for a name "n_doping<i>" (kind 0) or "p_doping<i>" (kind 1) written as "%d"
// writes i; 0 for any other name.
int NumberedDopingColumn(const std::string& name, int& kind)
{
    if (name.size() < 9 || name.size() > 11 || name.compare(1, 7, "_doping") != 0)
        return 0;
    if (name[0] != 'n' && name[0] != 'p')
        return 0;
    kind = name[0] == 'n' ? 0 : 1;
    if (name[8] == '0')
        return 0;
    int number = 0;
    for (std::size_t i = 8; i < name.size(); ++i) {
        if (!IsDigitChar(name[i]))
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number <= kMaxDopingColumn ? number : 0;
}

}  // namespace

void CLayerFileUpdater::RemoveNumberedLayerDopings(CKeywordLineList& list)
{
    // Column by column from 1, the first "n_doping<i>" and the first "p_doping<i>" of every "layer"
    // statement go, up to the first column no "layer" statement names. Each name is looked at in
    // its own column's turn only, so one pass finds which columns are named and a second removes.
    std::vector<bool> named(kMaxDopingColumn + 2, false);
    for (const CKeywordLine& line : list.m_lines) {
        if (!IsKeyword(line.m_strKeyword, "layer"))
            continue;
        for (const CKeywordParam& param : line.m_params) {
            int kind = 0;
            named[static_cast<std::size_t>(NumberedDopingColumn(param.m_strName, kind))] = true;
        }
    }
    int end = 1;  // one past the last column removed
    while (end <= kMaxDopingColumn && named[static_cast<std::size_t>(end)])
        ++end;
    if (end == 1)
        return;
    std::vector<bool> remove;
    std::vector<char> taken;
    for (CKeywordLine& line : list.m_lines) {
        if (!IsKeyword(line.m_strKeyword, "layer"))
            continue;
        remove.assign(line.m_params.size(), false);
        taken.assign(2 * static_cast<std::size_t>(end), 0);
        bool any = false;
        for (std::size_t k = 0; k < line.m_params.size(); ++k) {
            int kind = 0;
            const int column = NumberedDopingColumn(line.m_params[k].m_strName, kind);
            if (column == 0 || column >= end)
                continue;
            char& first = taken[2 * static_cast<std::size_t>(column) + static_cast<std::size_t>(kind)];
            if (first)
                continue;
            first = 1;
            remove[k] = true;
            any = true;
        }
        if (any)
            line.RemoveFlaggedParams(remove);
    }
}
