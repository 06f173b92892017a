/*
 * Helpers that both change checks share, so that they judge a pair alike. PlacesOf walks a list
 * once and records, for each statement, the place it stands in: a count of rows, a count of
 * columns, a label column, the material statements since the last row, and whether the block has
 * begun or ended. SamePlaceOf then compares two such places only in the fields that matter for the
 * keyword. MoveDopingIntoMaterials rewrites old-style numbered row doping into the row's material
 * statements. SayTheSame is the final test for a pair: equal text, or CChangedStatements::SaySame.
 */
#include "textfiles/ChangedStatementParts.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/ChangedStatements.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace changed_statements {

namespace {

// name is prefix followed by a number ("n_doping2").
bool IsNumberedParam(std::string_view name, std::string_view prefix)
{
    // The name must be longer than the prefix, so "n_doping" alone is not numbered, and every
    // character after the prefix must be a digit: "n_doping2" passes, "n_doping2a" fails.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), IsDigit);
}

bool BelongsToARow(const std::string& keyword)
{
    // For these keywords a place is the row count, whether the block has begun, and whether it has
    // ended.
    static constexpr std::string_view kRowKeywords[] = {"layer",         "layer_mater",    "layer_position",
                                                        "left_contact",  "right_contact",  "grating_compos",
                                                        "vcsel_section"};
    return std::any_of(std::begin(kRowKeywords), std::end(kRowKeywords),
                       [&](std::string_view k) { return keyword == k; });
}

}  // namespace

bool SamePlaceOf(const std::string& keyword, const CPlace& a, const CPlace& b)
{
    // Asked of every statement the check pairs: the keywords are compared as views, lengths first.
    if (BelongsToARow(keyword)) {
        // Side contacts and layer_position compare only whether any material statement has come
        // since the row, not how many.
        if (a.rows != b.rows || a.pastEnd != b.pastEnd || a.begun != b.begun)
            return false;
        const std::string_view k = keyword;
        const bool followsItsRow = k == "layer_position" || k == "left_contact" || k == "right_contact";
        return !followsItsRow || (a.materialsOfRow > 0) == (b.materialsOfRow > 0);
    }
    if (std::string_view(keyword) == "column")
        return a.columns == b.columns;
    if (std::string_view(keyword) == "column_position")
        return a.labelColumn == b.labelColumn;
    // For every other keyword the place is not compared.
    return true;
}

bool SaysNothing(const CKeywordLine& line)
{
    return line.m_strKeyword.empty() || std::string_view(line.m_strKeyword) == "$";
}

std::vector<int> SayingStatements(const CKeywordLineList& list)
{
    std::vector<int> saying;
    saying.reserve(static_cast<std::size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i)
        if (!SaysNothing(list[i]))
            saying.push_back(i);
    return saying;
}

// Called after the statement's own place has been recorded, so it gives the place of the next
// statement.
void AdvancePlace(CPlace& place, const CKeywordLine& line)
{
    const std::string_view keyword = line.m_strKeyword;
    if (keyword == "layer") {
        ++place.rows;
        // A new row restarts the material count that the side-contact check and the doping move
        // rely on.
        place.materialsOfRow = 0;
    }
    else if (keyword == "layer_mater")
        ++place.materialsOfRow;
    else if (keyword == "begin_layer")
        place.begun = true;
    else if (keyword == "column") {
        ++place.columns;
        const std::string* number = line.FindParamValue("column_num");
        // A missing or empty column_num labels the first column.
        place.labelColumn = number && !number->empty() ? AtoI(*number) : 1;
    }
    else if (keyword == "end_layer")
        place.pastEnd = true;
}

std::vector<CPlace> PlacesOf(const CKeywordLineList& list)
{
    std::vector<CPlace> places;
    places.reserve(static_cast<std::size_t>(list.GetCount()));
    CPlace place;
    for (const CKeywordLine& line : list.m_lines) {
        // The place is recorded before it is advanced, so the first statement stands at an
        // all-zero place. For example, "layer" then "layer_mater" gives rows 0, then rows 1 with
        // materialsOfRow 0.
        places.push_back(place);
        AdvancePlace(place, line);
    }
    return places;
}

void MoveDopingIntoMaterials(CKeywordLineList& list)
{
    // Numbered doping on a "layer" goes to the material statements that stand before it, back to
    // the previous "layer".
    std::vector<std::size_t> rowMaterials;  // the material statements since the last row
    for (std::size_t at = 0; at < list.m_lines.size(); ++at) {
        CKeywordLine& line = list.m_lines[at];
        const std::string_view keyword = line.m_strKeyword;
        if (keyword == "layer_mater") {
            rowMaterials.push_back(at);
            continue;
        }
        if (keyword != "layer")
            continue;
        for (const CKeywordParam& param : line.m_params) {
            for (const char* kind : {"n_doping", "p_doping"}) {
                if (!IsNumberedParam(param.m_strName, kind))
                    continue;
                // "n_doping" and "p_doping" are both 8 characters long, so the number starts at
                // offset 8: "p_doping3" gives column 3, which is rowMaterials[2].
                const std::size_t column = static_cast<std::size_t>(std::atoi(param.m_strName.c_str() + 8));
                // A column of 0 or past the row's materials copies nothing, but the parameter is
                // still erased below.
                if (column >= 1 && column <= rowMaterials.size()) {
                    CKeywordLine& material = list.m_lines[rowMaterials[column - 1]];
                    // A doping value already on the material statement is kept, and of repeated
                    // numbered parameters only the first is copied.
                    if (!material.FindParamValue(kind))
                        material.m_params.push_back(CKeywordParam{kind, param.m_strValue});
                }
            }
        }
        // Every numbered doping parameter leaves the row, whether or not it was copied.
        line.m_params.erase(std::remove_if(line.m_params.begin(), line.m_params.end(),
                                           [](const CKeywordParam& p) {
                                               return IsNumberedParam(p.m_strName, "n_doping") ||
                                                      IsNumberedParam(p.m_strName, "p_doping");
                                           }),
                            line.m_params.end());
        // Cleared so that the next row's numbered doping only reaches the material statements
        // standing after this row.
        rowMaterials.clear();
    }
}

CKeywordLineList WithDopingInMaterials(const CKeywordLineList& loaded)
{
    // Works on a copy, leaving the loaded list as it was.
    CKeywordLineList moved = loaded;
    MoveDopingIntoMaterials(moved);
    return moved;
}

bool HasOldStyleDoping(const CKeywordLineList& loaded)
{
    return std::any_of(loaded.m_lines.begin(), loaded.m_lines.end(), [](const CKeywordLine& line) {
        return std::string_view(line.m_strKeyword) == "layer" &&
               std::any_of(line.m_params.begin(), line.m_params.end(), [](const CKeywordParam& p) {
                   return IsNumberedParam(p.m_strName, "n_doping") || IsNumberedParam(p.m_strName, "p_doping");
               });
    });
}


bool IsDeckLink(const CKeywordLine& statement)
{
    // A deck's save writes these into each z-segment's file after the device's statements: the
    // chaining to the previous z-segment's file and the lateral extent. The device holds nothing
    // of them, and a save keeps them as plain lines (the deck's save then rewrites them).
    const std::string& keyword = statement.m_strKeyword;
    // rfind with position 0 tests only for a prefix, so "$xrange" followed by anything matches.
    return keyword == "previous_layer" || keyword.rfind("$xrange", 0) == 0 || keyword.rfind("$yrange", 0) == 0;
}


bool SayTheSame(const CKeywordLine& loaded, const CKeywordLine& written, const CReaderDefaults& defaults)
{
    // Equal text settles the pair without the slower SaySame comparison.
    return loaded.m_strText == written.m_strText || CChangedStatements::SaySame(loaded, written, defaults);
}

}  // namespace changed_statements
