// Column and row labels: collecting them with their locations, free-name tests, renumbering the
// labels of a copied z-segment, storing edited labels, and the duplicate-label report of a save.

#include "document/TessaronDoc.h"

#include "platform/TextRoutines.h"
#include "platform/UserPrompts.h"

#include <algorithm>
#include <cstdio>

namespace {

// The name is compared exactly, so only a bulk material named "void" in that case makes a layer
// void; the writer skips such layers' labels.
bool IsVoidName(const std::string& name) { return name == "void"; }

// Matches on text alone, so two labels with the same text but different placements count as one.
bool ContainsText(const std::vector<CLabelRec>& labels, const std::string& text)
{
    return std::any_of(labels.begin(), labels.end(),
                       [&text](const CLabelRec& label) { return label.m_strText == text; });
}

// The number is appended in decimal with no padding: base "Top" and 3 give "Top3".
std::string Numbered(const std::string& base, int number) { return base + std::to_string(number); }

// Indices are shown one-based, and a row below 0 marks a column label: z-segment 0, column 2, row
// -1 reads "(Face 1 column 3) column label". Text past the 127 characters of the buffer is cut
// off.
std::string Describe(const CLabelLocation& where)
{
    char text[128];
    if (where.m_nRow < 0)
        std::snprintf(text, sizeof text, "(Face %d column %d) column label", where.m_nZSeg + 1, where.m_nColumn + 1);
    else
        std::snprintf(text, sizeof text, "(Face %d layer %d) layer label", where.m_nZSeg + 1, where.m_nRow + 1);
    return text;
}

// The labels a save writes for z-segment zseg, collected as the writer collects them: each column's
// own, and each row's from every column whose layer in that row is not "void", once per row. Where
// a layer added to one column has moved its rows against the others', a label the columns share
// is written in two rows, and shows here twice.
void AppendWrittenLabels(const CZSegment& segment, int zseg, std::vector<CLabelLocation>& out)
{
    // Row j's list holds the texts already written for that row, so a label shared by several
    // non-void layers of one row is listed once; column labels are not deduplicated.
    std::vector<std::vector<std::string>> rowTexts;
    for (int i = 0; i < segment.GetColumnCount(); ++i) {
        const CColumnRec& column = segment.GetColumn(i);
        for (const CLabelRec& label : column.m_Labels)
            out.push_back({label.m_strText, zseg, i, -1});
        for (int j = 0; j < column.GetLayersInUse(); ++j) {
            const CLayerRec& layer = column.GetLayer(j);
            if (IsVoidName(layer.m_Material.m_Bulk.m_strName))
                continue;
            // The list grows only when a non-void layer first reaches row j, so rows that are void
            // in every column never get an entry.
            if (static_cast<int>(rowTexts.size()) <= j)
                rowTexts.resize(static_cast<std::size_t>(j) + 1);
            std::vector<std::string>& texts = rowTexts[static_cast<std::size_t>(j)];
            for (const CLabelRec& label : layer.m_Labels) {
                if (std::find(texts.begin(), texts.end(), label.m_strText) != texts.end())
                    continue;
                texts.push_back(label.m_strText);
                out.push_back({label.m_strText, zseg, i, j});
            }
        }
    }
}

}  // namespace

void CTessaronDoc::CollectLabels(int zseg, int skipRow, int skipColumn, std::vector<CLabelLocation>& out) const
{
    // The list is emptied first, so each call returns only this z-segment's labels, and a
    // z-segment not in use gives an empty list.
    out.clear();
    if (!IsZSegmentInUse(zseg))
        return;
    CollectAllLabels(zseg, skipRow, skipColumn, out);
}

// Appends the labels of z-segment zseg: column labels, then the row labels taken from each column
// up to the first one whose layer in that row is not "void".
void CTessaronDoc::CollectAllLabels(int zseg, int skipRow, int skipColumn, std::vector<CLabelLocation>& out) const
{
    const CZSegment& segment = m_ZSegments[zseg];
    // Indexed by layer j below, so it assumes no column uses more layers than GetMaxRowCount
    // reports.
    std::vector<bool> rowTaken(GetMaxRowCount(zseg), false);
    for (int i = 0; i < segment.GetColumnCount(); ++i) {
        // A skipColumn of -1 matches no column, so every column is collected.
        if (i == skipColumn)
            continue;
        const CColumnRec& column = segment.GetColumn(i);
        for (const CLabelRec& label : column.m_Labels)
            out.push_back({label.m_strText, zseg, i, -1});
        for (int j = 0; j < column.GetLayersInUse(); ++j) {
            // A skipRow of -1 skips nothing; skipRow 2 drops row 2 from every column.
            if (j == skipRow || rowTaken[j])
                continue;
            const CLayerRec& layer = column.GetLayer(j);
            // Unlike the writer's collection, the labels of a void layer are still gathered here.
            for (const CLabelRec& label : layer.m_Labels)
                out.push_back({label.m_strText, zseg, i, j});
            // A void layer leaves its row open: if column 0 is void at row 1 and column 1 is not,
            // both give row 1 labels, and column 2's row 1 is then ignored.
            if (!IsVoidName(layer.m_Material.m_Bulk.m_strName))
                rowTaken[j] = true;
        }
    }
}

void CTessaronDoc::CollectLabelsExceptRow(int zseg, int skipRow, std::vector<CLabelLocation>& out) const
{
    CollectLabels(zseg, skipRow, -1, out);
}

void CTessaronDoc::CollectLabelsExceptColumn(int zseg, int skipColumn, std::vector<CLabelLocation>& out) const
{
    CollectLabels(zseg, -1, skipColumn, out);
}

namespace {

bool HasText(const std::vector<CLabelLocation>& locations, const std::string& text)
{
    return std::any_of(locations.begin(), locations.end(),
                       [&text](const CLabelLocation& where) { return where.m_strText == text; });
}

}  // namespace

bool CTessaronDoc::IsLabelFree(const std::string& text) const
{
    // No z-segment -1: every row of every z-segment counts.
    return IsRowLabelFree(-1, -1, text);
}

bool CTessaronDoc::IsRowLabelFree(int zseg, int row, const std::string& text) const
{
    // Each z-segment is checked on its own because CollectLabels empties the list on every pass.
    std::vector<CLabelLocation> locations;
    for (int z = 0; z < g_nZSegCount; ++z) {
        // Only z-segment zseg has the row left out; the same row index in any other z-segment
        // still counts. A zseg of -1 matches no z-segment.
        CollectLabelsExceptRow(z, z == zseg ? row : -1, locations);
        if (HasText(locations, text))
            return false;
    }
    return true;
}

bool CTessaronDoc::IsColumnLabelFree(int zseg, int column, const std::string& text) const
{
    std::vector<CLabelLocation> locations;
    // The column is left out only in zseg; every other z-segment is collected whole, column labels
    // included.
    for (int z = 0; z < g_nZSegCount; ++z) {
        if (z == zseg)
            CollectLabelsExceptColumn(z, column, locations);
        else
            CollectLabelsExceptRow(z, -1, locations);
        if (HasText(locations, text))
            return false;
    }
    return true;
}

std::string CTessaronDoc::FreeLabelName(const std::string& name, const std::function<bool(const std::string&)>& accept)
{
    std::string base;
    int number = 0;
    // The first candidate is rebuilt from base and number, so it need not equal name. If "Layer7"
    // splits into "Layer" and 7, the tries are "Layer7", then "Layer8", and so on until accept
    // agrees.
    SplitTrailingNumber(name, &base, &number);
    std::string candidate = Numbered(base, number);
    while (!accept(candidate))
        candidate = Numbered(base, ++number);
    return candidate;
}

void CTessaronDoc::RenameColumnLabels(std::vector<CLabelRec>& labels)
{
    // The test counts every label already in the document, so a label that is itself already
    // stored conflicts with itself and is renumbered. Labels renamed earlier in the list are seen
    // under their new text when they are stored in the document.
    for (CLabelRec& label : labels)
        label.m_strText = FreeLabelName(label.m_strText, [this](const std::string& text) { return IsLabelFree(text); });
}

void CTessaronDoc::RenameRowLabels(int zseg, int row, std::vector<CLabelRec>& labels) const
{
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // Compares against the other entries as they stand now, so entries renamed earlier in the
        // loop count under their new text and two entries cannot end up with the same name.
        const auto usedByOther = [&labels, k](const std::string& text) {
            for (std::size_t other = 0; other < labels.size(); ++other) {
                if (other != k && labels[other].m_strText == text)
                    return true;
            }
            return false;
        };
        labels[k].m_strText = FreeLabelName(labels[k].m_strText, [&](const std::string& text) {
            return IsRowLabelFree(zseg, row, text) && !usedByOther(text);
        });
    }
}

void CTessaronDoc::AssignDefaultLabels(int zseg)
{
    // Checked against the vector's size, not against IsZSegmentInUse as the other setters do.
    if (zseg < 0 || zseg >= static_cast<int>(m_ZSegments.size()))
        return;
    CZSegment& segment = m_ZSegments[zseg];
    for (int i = 0; i < segment.GetColumnCount(); ++i)
        RenameColumnLabels(segment.Column(i).m_Labels);
    // Rows in the order they first occur over the columns.
    std::vector<int> rows;
    for (const CColumnRec& column : segment.GetColumns()) {
        for (int j = 0; j < column.GetLayersInUse(); ++j) {
            if (std::find(rows.begin(), rows.end(), j) == rows.end())
                rows.push_back(j);
        }
    }
    for (int j : rows) {
        std::vector<CLabelRec> labels;
        CollectLayerLabels(zseg, j, labels);
        RenameRowLabels(zseg, j, labels);
        // The shared, renamed list is written to every column that has the row, void layers
        // included.
        SetRowLabels(zseg, j, labels);
    }
}

void CTessaronDoc::SetColumnAndRowLabels(int zseg, int column, int row, std::vector<CLabelRec> rowLabels,
                                         std::vector<CLabelRec> columnLabels)
{
    if (!IsZSegmentInUse(zseg))
        return;
    CZSegment& segment = m_ZSegments[zseg];
    // An out-of-range column leaves the column labels unchanged, but the row labels are still set.
    if (column >= 0 && column < segment.GetColumnCount())
        segment.Column(column).m_Labels = std::move(columnLabels);
    for (int c = 0; c < segment.GetColumnCount(); ++c) {
        CColumnRec& each = segment.Column(c);
        // Void layers keep their own labels; each non-void layer in the row gets a copy of
        // rowLabels.
        if (each.HasRow(row) && !IsVoidName(each.Layer(row).m_Material.m_Bulk.m_strName))
            each.Layer(row).m_Labels = rowLabels;
    }
}

void CTessaronDoc::CollectEditLayerLabels(std::vector<CLabelRec>& out) const
{
    out.clear();
    const CZSegment* current = GetCurrentZSegment();
    // With no current z-segment or no selected column, the list stays empty.
    if (!current || current->m_nSelectedColumn < 0)
        return;
    const int row = current->GetColumn(current->m_nSelectedColumn).m_nSelectedLayer;
    if (row >= 0)
        CollectLayerLabels(g_nCurZSeg - 1, row + 1, out);
}

void CTessaronDoc::CheckLabelsUnique() const
{
    std::vector<CLabelLocation> all;
    for (int z = 0; z < g_nZSegCount; ++z)
        if (IsZSegmentInUse(z))
            AppendWrittenLabels(m_ZSegments[static_cast<std::size_t>(z)], z, all);
    // Every pair with equal text is reported, so one text written three times gives three reports;
    // answering No ends the check.
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            if (all[a].m_strText != all[b].m_strText)
                continue;
            AfxMessageBox(Describe(all[a]) + " is same as \n" + Describe(all[b]), MB_OK);
            if (AfxMessageBox("Do you want to see next label error prompt?", MB_YESNO | MB_ICONQUESTION) == IDNO)
                return;
        }
    }
}

void CTessaronDoc::CollectLayerLabels(int zseg, int row, std::vector<CLabelRec>& out) const
{
    out.clear();
    if (!IsZSegmentInUse(zseg))
        return;
    // The result holds the labels of each non-void layer in the row, in the order they are first
    // met, deduplicated by text only.
    for (const CColumnRec& column : m_ZSegments[zseg].GetColumns()) {
        if (!column.HasRow(row))
            continue;
        const CLayerRec& layer = column.GetLayer(row);
        if (IsVoidName(layer.m_Material.m_Bulk.m_strName))
            continue;
        for (const CLabelRec& label : layer.m_Labels) {
            if (!ContainsText(out, label.m_strText))
                out.push_back(label);
        }
    }
}

void CTessaronDoc::SetRowLabels(int zseg, int row, const std::vector<CLabelRec>& labels)
{
    if (!IsZSegmentInUse(zseg))
        return;
    CZSegment& segment = m_ZSegments[zseg];
    for (int c = 0; c < segment.GetColumnCount(); ++c) {
        // Unlike SetColumnAndRowLabels, this writes void layers as well.
        if (segment.GetColumn(c).HasRow(row))
            segment.Column(c).Layer(row).m_Labels = labels;
    }
}

void CTessaronDoc::MergeLabelLists(std::vector<CLabelRec> a, std::vector<CLabelRec>& b)
{
    std::vector<CLabelRec> kept;
    // Keeps the labels of b that are not equal to any label of a.
    for (const CLabelRec& label : b) {
        if (std::find(a.begin(), a.end(), label) == a.end())
            kept.push_back(label);
    }
    std::vector<CLabelRec> result = kept;
    // The labels of a are added after the kept ones unless a kept label has the same placement.
    // With b = {X at p, Y at q} and a = {X at p, Z at q}: kept is {Y at q}, X at p is appended,
    // and Z at q is dropped, giving {Y at q, X at p}.
    for (const CLabelRec& label : a) {
        const bool placed = std::any_of(kept.begin(), kept.end(),
                                        [&label](const CLabelRec& k) { return k.SamePlacement(label); });
        if (!placed)
            result.push_back(label);
    }
    b = std::move(result);
}
