/*
 * A table of series variables and the range rows that the list shows for them. ExchangeItems
 * copies ranges between the two in either direction: when saving, it also derives each variable's
 * step from the value count. IsNewSeriesVariable allows only variables that fit the kind of the
 * first one. OnOK checks the value count and the name, commits the rows, and runs the generation.
 * Each series point restores the model, applies every variable's value at that point and saves the
 * changed z-segments.
 */
#include "series/ModelSeriesTable.h"

#include "document/TessaronDoc.h"
#include "platform/NumberText.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "series/SeriesDocumentGuard.h"
#include "series/SeriesFolderChoice.h"
#include "series/SeriesPointSave.h"
#include "series/SeriesProject.h"
#include "series/SeriesValueList.h"

#include <algorithm>

const char* const CModelSeriesTable::kColumnHeadings[kListColumns] = {"variable", "initial", "final", "describe"};

void CModelSeriesTable::ExchangeItems(bool save)
{
    if (!save) {
        m_Rows.clear();
        for (const CSeriesVariable& variable : m_Variables)
            m_Rows.push_back({variable.m_dInitial, variable.m_dFinal});
        return;
    }
    // Only indices present in both vectors are written.
    for (std::size_t i = 0; i < m_Variables.size() && i < m_Rows.size(); ++i) {
        CSeriesVariable& variable = m_Variables[i];
        variable.m_dInitial = m_Rows[i].initial;
        variable.m_dFinal = m_Rows[i].final;
        if (m_nValueCount == 1) {
            variable.m_dFinal = variable.m_dInitial;
            variable.m_dStep = variable.m_dInitial;
        } else {
            // The step spreads the range over the values: initial 1, final 3 and a count of 5 give
            // a step of 0.5.
            variable.m_dStep = (variable.m_dFinal - variable.m_dInitial) / (m_nValueCount - 1);
        }
        // Cleared so that the values are built again from the new range.
        variable.m_Values.clear();  // built again from the new range
    }
}

std::string CModelSeriesTable::GetItemText(int row, int column) const
{
    // Both vectors are checked, so a row without a variable shows as blank.
    if (row < 0 || row >= GetRowCount() || row >= static_cast<int>(m_Variables.size()))
        return std::string();
    const std::size_t i = static_cast<std::size_t>(row);
    switch (column) {
    case 0: return m_Variables[i].GetName();
    case 1: return StrFormat("%g", m_Rows[i].initial);
    case 2: return StrFormat("%g", m_Rows[i].final);
    case 3: return m_Variables[i].GetLabel();
    default: return std::string();
    }
}

bool CModelSeriesTable::IsNewSeriesVariable(const CSeriesVariable& variable) const
{
    if (m_Variables.empty())
        return true;
    const std::string first = m_Variables.front().GetName();
    const std::string name = variable.GetName();
    const auto boundAlready = [&]() {
        return std::any_of(m_Variables.begin(), m_Variables.end(), [&](const CSeriesVariable& v) {
            return v.m_pBound == variable.m_pBound;
        });
    };
    // A size table accepts width and height only, and each name only once per layer label.
    if (first == "width" || first == "height") {
        if (name != "width" && name != "height")
            return false;
        return std::none_of(m_Variables.begin(), m_Variables.end(), [&](const CSeriesVariable& v) {
            return v.GetLabel() == variable.GetLabel() && v.GetName() == name;
        });
    }
    if (first == "concentration")
        return name != "concentration" || !boundAlready();
    if (first.compare(0, 5, "point") == 0)
        return name.compare(0, 5, "point") == 0 && !boundAlready();
    // Any other first kind takes no further variables.
    return false;
}

void CModelSeriesTable::AddVariable(const CSeriesVariable& variable, std::time_t now)
{
    m_Variables.push_back(variable);
    ExchangeItems(false);
    StampSeriesName(now);
}

void CModelSeriesTable::SetRowRange(int row, double initial, double final)
{
    if (row < 0 || row >= GetRowCount())
        return;
    // Only the row changes: the variables follow on the next ExchangeItems(true).
    m_Rows[static_cast<std::size_t>(row)] = {initial, final};
}

void CModelSeriesTable::DeleteRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    m_Rows.erase(m_Rows.begin() + row);
    // The matching variable goes too, keeping rows and variables aligned by index.
    if (row < static_cast<int>(m_Variables.size()))
        m_Variables.erase(m_Variables.begin() + row);
}

std::string CModelSeriesTable::MakeSeriesName(const CSeriesVariable& variable, std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    // The stamp is local time as month, day, year, an underscore, then hour, minute and second.
    // For width from 1 to 3, the name is "width_1_3_" followed by the stamp.
    std::strftime(stamp, sizeof stamp, "%m%d%Y_%H%M%S", &local);
    return StrFormat("%s_%g_%g_%s", variable.GetName().c_str(), variable.m_dInitial, variable.m_dFinal, stamp);
}

void CModelSeriesTable::StampSeriesName(std::time_t now)
{
    if (!m_Variables.empty())
        m_strSeriesName = MakeSeriesName(m_Variables.front(), now);
}

bool CModelSeriesTable::CheckValueCount() const
{
    if (m_nValueCount < 1) {
        AfxMessageBox("You must input a integer value greater than 1 in value count box. ", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The upper bound is the most points a value list can hold.
    if (static_cast<std::size_t>(m_nValueCount) > CSeriesValueList::kMaxValues) {
        AfxMessageBox(StrFormat("Too many series points: at most %zu can be created!", CSeriesValueList::kMaxValues),
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

bool CModelSeriesTable::OnOK(CTessaronDoc& doc)
{
    if (!CheckValueCount())
        return false;
    // The name is one folder below "projects/": a name that is none keeps the table open.
    if (!m_Variables.empty() && !CSeriesFolderChoice::CheckName(Trim(m_strSeriesName)))
        return false;
    // Saving and then loading again makes the rows show what was committed, such as a final value
    // reset to the initial one when the count is 1.
    ExchangeItems(true);
    ExchangeItems(false);
    if (!m_Variables.empty())
        GenerateSeries(doc);
    // This returns true, closing the table, whatever the generation returns.
    return true;
}

std::vector<int> CModelSeriesTable::ChangedZsegments() const
{
    std::vector<int> zsegs;
    for (const CSeriesVariable& variable : m_Variables)
        if (variable.m_nZSeg >= 0 && std::find(zsegs.begin(), zsegs.end(), variable.m_nZSeg) == zsegs.end())
            zsegs.push_back(variable.m_nZSeg);
    return zsegs;
}

bool CModelSeriesTable::GenerateSeries(CTessaronDoc& doc)
{
    CSeriesDocumentGuard guard(doc);
    const std::string root = doc.GetDocFileName();
    const std::vector<int> zsegs = ChangedZsegments();
    CSeriesProject project(root);
    // The series runs over the point numbers 1 to the value count in steps of 1, and each variable
    // maps point i to its own value.
    return project.Run(Trim(m_strSeriesName), 1.0, m_nValueCount, 1.0,
                       [&](int i, const std::string& folder, std::string& file, std::string& reason) {
                           // Each point starts from the model held by the guard, so that only this
                           // point's values are applied.
                           guard.RestoreModel();
                           for (CSeriesVariable& variable : m_Variables)
                               variable.ApplyValueAt(doc, i);
                           return CSeriesPointSave::SaveInto(doc, zsegs, folder, root, file, reason);
                       });
}
