/*
 * Indexes the statements a save writes back by kind, so that a place the reader gives (column from
 * 1, row from 0) leads to the saved statement of that place. The constructor records where each
 * "column", "layer_mater" and "layer" statement sits in the saved list, in order. StatementAt
 * turns a place into one of these positions. WhatSaveWrites compares a statement with the
 * statement found there. The other methods check the saved text for an exact copy of a statement,
 * or look at one row's "layer" statement.
 */
#include "textfiles/SavedPlacements.h"

#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "textfiles/ChangedStatements.h"
#include "textfiles/LayerFileUpdater.h"

CSavedPlacements::CSavedPlacements(const CKeywordLineList& saved, CMacroList* macros)
    : m_saved(saved), m_defaults(saved, macros)
{
    // Positions are kept in the order of appearance; statements of any other keyword are not
    // indexed.
    for (int i = 0; i < saved.GetCount(); ++i) {
        if (saved[i].m_strKeyword == "column")
            m_columns.push_back(i);
        else if (saved[i].m_strKeyword == "layer_mater")
            m_materials.push_back(i);
        else if (saved[i].m_strKeyword == "layer")
            m_rows.push_back(i);
    }
}

const CKeywordLine* CSavedPlacements::StatementAt(const std::string& keyword, int column, int row) const
{
    // The reader's count: the i-th column statement is column i, the n-th material statement the
    // cell ((n - 1) % C + 1, (n - 1) / C) of C columns.
    const std::size_t columns = m_columns.size();
    std::size_t at = 0;
    const std::vector<int>* kind = nullptr;
    if (keyword == "column" && row < 0) {
        kind = &m_columns;
        // A column below 1 wraps to a huge index here, but the check below refuses it before any
        // use.
        at = static_cast<std::size_t>(column - 1);
    } else if (keyword == "layer_mater" && row >= 0 && columns > 0) {
        kind = &m_materials;
        // With 3 columns, row 1 and column 2, at = 1 * 3 + 1 = 4: the fifth material statement,
        // which the reader's count gives as cell ((5 - 1) % 3 + 1, (5 - 1) / 3) = (2, 1).
        at = static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column - 1);
    }
    // kind stays null for any other keyword, for a "column" statement with a row, and for a
    // material statement with no row or no saved columns.
    if (kind == nullptr || column < 1 || at >= kind->size())
        return nullptr;
    return &m_saved[(*kind)[at]];
}

std::string CSavedPlacements::WhatSaveWrites(const CKeywordLine& statement, int column, int row) const
{
    const CKeywordLine* written = StatementAt(statement.m_strKeyword, column, row);
    if (written == nullptr)
        return "a save writes no " + QuotedInMessage(statement.m_strKeyword) + " there";
    CKeywordLine placed = statement;
    // The copy is compared as read for the column of its place, so a statement that names another
    // column is judged by what the reader makes of it.
    placed.SetParam("column_num", StrFormat("%d", column), true);
    // Compared through the reader defaults rather than word for word.
    if (CChangedStatements::SaySame(placed, *written, m_defaults))
        return std::string();
    return "a save writes " + QuotedInMessage(written->FormatParams()) + " there";
}

bool CSavedPlacements::WritesWordForWord(const CKeywordLine& statement) const
{
    // Parameters must match one by one in the same order, name and value text alike; the same
    // parameters in another order do not match.
    const auto sameParams = [&statement](const CKeywordLine& line) {
        if (line.m_params.size() != statement.m_params.size())
            return false;
        for (std::size_t k = 0; k < line.m_params.size(); ++k)
            if (line.m_params[k].m_strName != statement.m_params[k].m_strName ||
                line.m_params[k].m_strValue != statement.m_params[k].m_strValue)
                return false;
        return true;
    };
    // Any saved statement of the same keyword will do, but its unread text must match too.
    for (const CKeywordLine& line : m_saved.m_lines)
        if (line.m_strKeyword == statement.m_strKeyword && sameParams(line) &&
            line.UnreadText() == statement.UnreadText())
            return true;
    return false;
}

bool CSavedPlacements::RowWrites(int row, const CKeywordParam& param) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return false;
    // FindParamValue gives null when the row's statement lacks the parameter, and the result is
    // then false.
    const std::string* value = m_saved[m_rows[static_cast<std::size_t>(row)]].FindParamValue(param.m_strName);
    return value && CompareValueText(*value, param.m_strValue);
}

bool CSavedPlacements::RowGives(int row, const std::string& name) const
{
    return row >= 0 && static_cast<std::size_t>(row) < m_rows.size() &&
           m_saved[m_rows[static_cast<std::size_t>(row)]].FindParamValue(name) != nullptr;
}
