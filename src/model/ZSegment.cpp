/*
 * Holds one z-segment's columns of layers together with its clipboards, taper points, section
 * statements, statement groups and side contacts. The columns sit in a shared store: GetColumn
 * reads them and gives an empty column when the index is out of range, while Column and Mutable
 * take a column for writing, so copies keep sharing every column that no edit touched. Layout runs
 * from left to right, each column from its laid-out left neighbour. The save path lays out a copy,
 * or only measures, so the views' layout stays untouched. MarkTaperColumns sorts the taper points
 * it is given into column edges and off-edge points, and BuildTaperPoints writes them back.
 */
#include "model/ZSegment.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <stdexcept>

#include "platform/Archive.h"
#include "platform/NumberText.h"

namespace {

const CColumnRec& DefaultColumn()
{
    // This column is returned for an index out of range, so readers see a column without layers
    // instead of failing.
    static const CColumnRec column;
    return column;
}

// Two taper vertices within the tolerance a column edge is matched with.
bool IsSameTaperVertex(float bottomA, float topA, float bottomB, float topB)
{
    return std::fabs(bottomA - bottomB) < 0.0001f && std::fabs(topA - topB) < 0.0001f;
}

CSectionRecord SectionOfKind(int kind)
{
    CSectionRecord record;
    record.m_nKind = kind;
    return record;
}

}  // namespace

const char CZSegment::kFullDeviceMessage[] =
    "This device already holds 40 z-segments,\nno more z-segment can be added!";
const char CZSegment::kFullZSegmentMessage[] =
    "This z-segment already holds 20 columns,\nno more column can be added to it!";

CZSegment::CZSegment()
{
    m_ColumnClipboard.Reset();
}

void CZSegment::Clear()
{
    m_Columns.clear();
    m_Columns.shrink_to_fit();
    m_ColumnClipboard.SetLayerCount(0);
    m_LayerClipboard.clear();
    m_nSelectionKind = 0;
    m_nSelectedColumn = -1;
    m_nSelectedRow = -1;
    m_nSpare = 0;
    m_strLayerFile.clear();
    ClearKeywordLists();
    m_Params.Reset();
    m_OffEdgeTaperPoints.clear();
    m_MeshTriangles.clear();
    m_SideContacts.clear();
    // A cleared segment holds the same two sections that BuildSectionStatements adds to an empty
    // list: kind 0, then kind 1.
    m_Sections.clear();
    m_Sections.push_back(SectionOfKind(0));
    m_Sections.push_back(SectionOfKind(1));
}

// --- Columns ---

void CZSegment::SetColumnCount(int n)
{
    // A negative count empties the list.
    m_Columns.resize(static_cast<std::size_t>(std::max(n, 0)));
}

CColumnRec& CZSegment::Column(int c)
{
    // Unlike GetColumn, writing access to a column that is not in use throws std::out_of_range.
    if (c < 0 || c >= GetColumnCount())
        throw std::out_of_range("column not in use");
    return m_Columns.Mutable(static_cast<std::size_t>(c));
}

const CColumnRec& CZSegment::GetColumn(int c) const
{
    return (c >= 0 && c < GetColumnCount()) ? m_Columns[static_cast<std::size_t>(c)] : DefaultColumn();
}

bool CZSegment::InsertColumn(int c, const CColumnRec& column)
{
    // c may equal the count, which appends.
    if (c < 0 || c > GetColumnCount())
        return false;
    m_Columns.insert(static_cast<std::size_t>(c), column);
    return true;
}

bool CZSegment::RemoveColumn(int c)
{
    if (c < 0 || c >= GetColumnCount())
        return false;
    m_Columns.erase(static_cast<std::size_t>(c));
    return true;
}

void CZSegment::ReserveColumnSlots(int columns)
{
    // The slot count only grows, by whole steps, until it covers the columns asked for; it never
    // shrinks.
    while (m_nColumnSlots < columns)
        m_nColumnSlots += kColumnSlotStep;
}

// --- Clipboards ---

void CZSegment::CopySelectedColumn()
{
    // Copying a column empties the layer clipboard: only one kind of clipboard is filled at a time.
    m_ColumnClipboard.SetLayerCount(0);
    m_ColumnClipboard.m_nSelectedLayer = -1;
    m_ColumnClipboard.m_nTaperLine = 0;
    m_LayerClipboard.clear();
    // Both clipboards stay empty when no valid column is selected.
    if (m_nSelectedColumn < 0 || m_nSelectedColumn >= GetColumnCount())
        return;
    m_ColumnClipboard = m_Columns[m_nSelectedColumn];
    m_ColumnClipboard.SetLayerCount(CColumnRec::kMaxLayers);
    // The copy's layers are unselected, so a paste brings no selection with it.
    for (int i = 0; i < m_ColumnClipboard.GetLayersInUse(); ++i)
        m_ColumnClipboard.Layer(i).m_nSelected = 0;
}

void CZSegment::CopySelectedLayer()
{
    m_ColumnClipboard.SetLayerCount(0);
    // The layer clipboard always holds exactly one layer afterwards, a default one when the
    // selection names no layer.
    m_LayerClipboard.assign(1, CLayerRec());
    if (HasLayer(m_nSelectedColumn, m_nSelectedRow))
        m_LayerClipboard[0] = m_Columns[m_nSelectedColumn].GetLayer(m_nSelectedRow);
}

// --- Geometry ---

namespace {

// Lays the columns out one after the other, each from its left neighbour, under the parameters.
void LayOutColumns(CSharedColumns& columns, const CZSegmentParams& params, bool clamp, float minHeight)
{
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // previous points into the same store and was laid out earlier in this pass, which is why
        // the columns must go from left to right.
        const CColumnRec* previous = c > 0 ? &columns[c - 1] : nullptr;
        // A column another copy shares is written only when the layout moves something in it:
        // an unchanged device stays shared after every update.
        if (columns.IsShared(c) && !columns[c].LayoutChanges(params, previous, clamp, minHeight))
            continue;
        CColumnRec& column = columns.Mutable(c);
        column.m_Params = params;
        column.LayoutLayers(previous, clamp, minHeight);
    }
}

}  // namespace

void CZSegment::LayoutColumns(bool clamp, float minHeight, double zShift, double zExtension)
{
    // The layout works on a copy of the parameters, so the shift and extension never reach
    // m_Params. Example: z from 0 to 100 with shift 10 and extension 5 is laid out from 10 to 115.
    CZSegmentParams params = m_Params;
    params.m_dZFrom += zShift;
    params.m_dZTo += zShift + zExtension;
    LayOutColumns(m_Columns, params, clamp, minHeight);
}

namespace {

// The widths of the edges a column's bottom and top contacts sit on (-1 where there is none).
std::pair<float, float> ContactEdgeWidths(const CColumnRec& column)
{
    // The top contact sits on the highest row that is not void, which need not be the last row.
    const int top = column.FindTopNonVoidRow();
    return {column.GetLayersInUse() > 0 ? column.GetLayer(0).m_fLowerWidth : -1.0f,
            top >= 0 ? column.GetLayer(top).m_fUpperWidth : -1.0f};
}

}  // namespace

void CZSegment::OrderContactRangesOfResizedColumns(const CSharedColumns& before)
{
    for (int c = 0; c < GetColumnCount(); ++c) {
        const CColumnRec& column = m_Columns[static_cast<std::size_t>(c)];
        // A column that the before copy lacks counts as resized; only a resized column whose
        // ranges are out of order is taken for writing.
        const bool resized = static_cast<std::size_t>(c) >= before.size() ||
                             ContactEdgeWidths(column) != ContactEdgeWidths(before[static_cast<std::size_t>(c)]);
        if (resized && !column.AreContactRangesOrdered())
            Column(c).OrderContactRanges();
    }
}

CSharedColumns CZSegment::ColumnsLaidOutForSave() const
{
    // The copy shares every column; the layout copies only those it moves.
    CSharedColumns columns = m_Columns;
    // No shift, no thin-layer clamp and no minimum height: this is the geometry the file gets.
    LayOutColumns(columns, m_Params, false, 0.0f);
    return columns;
}

bool CZSegment::ExtendBoundsLaidOutForSave(float& minX, float& maxX, float& minY, float& maxY) const
{
    // What the layout gives a layer and its neighbours read from it, row by row (as
    // CColumnRec::LayoutLayers places them) and column by column (each from the one to its left).
    // A save of a large device measures every layer, and most of them move when the thin-layer
    // clamp of the views' layout is taken off: placed in copies, they would each be copied.
    struct Placed {
        float height;
        CPoint3f a, b, d;
    };
    // left holds the previous column's placements and placed the current column's; the swap at the
    // end of each column makes the current one the left for the next, and both buffers are reused.
    std::vector<Placed> left, placed;
    bool widened = false;
    for (const CColumnRec& column : m_Columns) {
        const int rows = column.GetLayersInUse();
        placed.resize(static_cast<std::size_t>(rows));
        CPoint3f origin;
        for (int i = 0; i < rows; ++i) {
            const std::size_t row = static_cast<std::size_t>(i);
            const CLayerRec& layer = column.GetLayer(i);
            float lowerWidth = layer.m_fLowerWidth;
            float height = layer.m_fHeight;
            // Above row 0 a layer stands on the one below it: its lower edge takes that layer's
            // upper width, and its origin is the a point placed for that layer.
            if (i > 0) {
                lowerWidth = column.GetLayer(i - 1).m_fUpperWidth;
                origin = placed[row - 1].a;
            }
            float shift = 0.0f;
            // When the left neighbour has this row, the row's height, start point and shift come
            // from the neighbour's placement and override the column's own.
            if (row < left.size()) {
                height = left[row].height;
                origin = left[row].b;
                shift = left[row].d.x - left[row].b.x;
            }
            CPoint3f a = layer.m_A, b = layer.m_B, c = layer.m_C, d = layer.m_D;
            CLayerRec::PlaceOutline(CPoint3f(origin.x, origin.y, 0.0f), shift, false, 0.0f, lowerWidth,
                                    layer.m_fUpperWidth, height, a, b, c, d);
            placed[row] = {height, a, b, d};
            // The bounds are extended before the or is evaluated, so every layer is measured even
            // after an earlier one has widened them.
            widened = layer.ExtendBoundsBy(a, b, c, d, minX, maxX, minY, maxY) || widened;
        }
        std::swap(left, placed);
    }
    return widened;
}

void CZSegment::GetBoundingRect(float rect[4]) const
{
    // rect is filled as top, left, right, bottom, and stays all zero when the first column has no
    // layer.
    rect[0] = rect[1] = rect[2] = rect[3] = 0.0f;
    if (GetColumnCount() == 0 || m_Columns[0].GetLayersInUse() == 0)
        return;
    const CLayerRec& origin = m_Columns[0].GetLayer(0);
    float left = origin.m_C.x;
    float bottom = origin.m_C.y;

    const CColumnRec* tallest = &m_Columns[0];
    // The comparison is strict, so of equally tall columns the first wins. The tallest has at
    // least as many layers as the first column, which has one, so back() below is a layer.
    for (const CColumnRec& column : m_Columns)
        if (column.GetLayersInUse() > tallest->GetLayersInUse())
            tallest = &column;
    float top = tallest->GetLayers().back().m_A.y;

    // The widest edge of the last column gives the right side; widths are compared as whole
    // micrometres, so an edge wins only when it is at least one micrometre wider.
    const CColumnRec& last = m_Columns.back();
    int widest = 0;
    int chosenRow = 0;
    bool upperEdge = true;
    // Example: a row with both widths 10 keeps its lower edge, because 10 < 10 fails for the
    // upper; with both widths 10.5 the lower edge sets widest to 10, and then the upper edge, 10.5
    // > 10, takes over and the right side comes from D instead of B.
    for (int i = 0; i < last.GetLayersInUse(); ++i) {
        const CLayerRec& layer = last.GetLayer(i);
        if (widest < layer.m_fLowerWidth) {
            widest = static_cast<int>(layer.m_fLowerWidth);
            chosenRow = i;
            upperEdge = false;
        }
        if (widest < layer.m_fUpperWidth) {
            widest = static_cast<int>(layer.m_fUpperWidth);
            chosenRow = i;
            upperEdge = true;
        }
    }
    const CLayerRec& chosen = last.GetLayer(chosenRow);
    float right = upperEdge ? chosen.m_D.x : chosen.m_B.x;

    rect[0] = top;
    rect[1] = left;
    rect[2] = right;
    rect[3] = bottom;
}

bool CZSegment::HasLayer(int column, int row) const
{
    return column >= 0 && column < GetColumnCount() && m_Columns[column].HasRow(row);
}

void CZSegment::PlaceAfterLayerRemoval(int sourceColumn, int sourceRow, int& column, int& row) const
{
    // The position is adjusted against the segment as it stands before the removal; nothing moves
    // when the source layer is not there.
    if (!HasLayer(sourceColumn, sourceRow))
        return;
    if (column == sourceColumn && row > sourceRow)
        --row;
    // A source that is its column's only layer takes the column with it. Example: removing the
    // single layer of column 1 moves (3, 0) to (2, 0), and removing (2, 3) moves (2, 5) to (2, 4).
    const bool columnGoes = m_Columns[sourceColumn].GetLayersInUse() == 1;
    if (columnGoes && column > sourceColumn)
        --column;
}

// --- Taper ---

void CZSegment::MarkTaperColumns(int count, const float* bottomXs, const float* topXs)
{
    // At most kMaxTaperPoints points are taken; a negative count takes none.
    count = std::clamp(count, 0, CZSegmentParams::kMaxTaperPoints);
    std::vector<bool> onEdge(static_cast<std::size_t>(count), false);
    if (GetColumnCount() > 0 && m_Columns[0].GetLayersInUse() > 0) {
        float bottomX = m_Columns[0].GetLayers().front().m_C.x;
        float topX = m_Columns[0].GetLayers().back().m_A.x;
        for (std::size_t c = 0; c < m_Columns.size(); ++c) {
            m_Columns.Mutable(c).MatchTaperVertex(bottomX, topX, count, bottomXs, topXs);
            if (m_Columns[c].GetLayersInUse() == 0)
                continue;
            for (int k = 0; k < count; ++k)
                if (IsSameTaperVertex(bottomX, topX, bottomXs[k], topXs[k]))
                    onEdge[static_cast<std::size_t>(k)] = true;
        }
    }
    // Points that matched no column edge are kept apart, for BuildTaperPoints to write after the
    // flagged edges; when no column holds a layer, every point is kept this way.
    m_OffEdgeTaperPoints.clear();
    for (int k = 0; k < count; ++k)
        if (!onEdge[static_cast<std::size_t>(k)])
            m_OffEdgeTaperPoints.emplace_back(bottomXs[k], topXs[k]);
}

namespace {

// The right edge of a flagged column with layers: bottom point p and top point q, at the column's
// back or front face.
bool TaperEdgeOf(const CColumnRec& col, CPoint3f& p, CPoint3f& q, bool backFace)
{
    if (col.m_nTaperLine == 0 || col.GetLayersInUse() == 0)
        return false;
    const CLayerRec& bottom = col.GetLayers().front();
    const CLayerRec& top = col.GetLayers().back();
    // Both points take the bottom layer's z, so the edge lies in one face.
    float z = backFace ? bottom.m_fZTo : bottom.m_fZFrom;
    p = CPoint3f(bottom.m_B.x, bottom.m_B.y, z);
    q = CPoint3f(top.m_D.x, top.m_D.y, z);
    return true;
}

void CollectTaperEdgesOf(const CSharedColumns& columns, std::vector<CPoint3f>& points)
{
    // The points come in pairs in column order, bottom point first, and always from the back face.
    points.clear();
    for (const CColumnRec& column : columns) {
        CPoint3f p, q;
        if (TaperEdgeOf(column, p, q, true)) {
            points.push_back(p);
            points.push_back(q);
        }
    }
}

}  // namespace

bool CZSegment::GetTaperEdge(int column, CPoint3f& p, CPoint3f& q, bool backFace) const
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    return TaperEdgeOf(m_Columns[column], p, q, backFace);
}

void CZSegment::CollectTaperEdges(std::vector<CPoint3f>& points) const { CollectTaperEdgesOf(m_Columns, points); }

void CZSegment::BuildTaperPoints()
{
    std::vector<CPoint3f> points;
    // Only a flagged column with layers gives an edge, and the layout changes neither: without
    // one the columns are not laid out for nothing.
    const bool flagged = std::any_of(m_Columns.begin(), m_Columns.end(), [](const CColumnRec& column) {
        return column.m_nTaperLine != 0 && column.GetLayersInUse() > 0;
    });
    if (flagged)
        CollectTaperEdgesOf(ColumnsLaidOutForSave(), points);
    // Pair k holds only the x of the bottom point and of the top point; edges beyond the limit are
    // dropped.
    int pairs = std::min(static_cast<int>(points.size() / 2), CZSegmentParams::kMaxTaperPoints);
    for (int k = 0; k < pairs; ++k) {
        m_Params.m_fTaperPoints[k][0] = points[2 * k].x;
        m_Params.m_fTaperPoints[k][1] = points[2 * k + 1].x;
    }
    // Off-edge points are compared only with the column edges, not with each other, and fill the
    // slots that the edges leave.
    const int edges = pairs;
    for (const auto& [bottom, top] : m_OffEdgeTaperPoints) {
        if (pairs == CZSegmentParams::kMaxTaperPoints)
            break;
        // An edit can bring a flagged edge onto the vertex: it is written once.
        bool written = false;
        for (int k = 0; k < edges && !written; ++k)
            written = IsSameTaperVertex(m_Params.m_fTaperPoints[k][0], m_Params.m_fTaperPoints[k][1], bottom, top);
        if (written)
            continue;
        m_Params.m_fTaperPoints[pairs][0] = bottom;
        m_Params.m_fTaperPoints[pairs][1] = top;
        ++pairs;
    }
    // Example: two flagged edges and one off-edge point that matches neither give a count of 3.
    m_Params.m_nTaperPointCount = pairs;
}

// --- Sections ---

void CZSegment::SetSectionRecord(CSectionRecord record)
{
    // Only a segment without sections takes the record, with its ratio set to 1.
    if (!m_Sections.empty())
        return;
    record.m_fRatio = 1.0f;
    m_Sections.push_back(record);
}

void CZSegment::BuildSectionStatements(float taperLength)
{
    auto hasKind = [this](int kind) {
        return std::any_of(m_Sections.begin(), m_Sections.end(),
                           [kind](const CSectionRecord& r) { return r.m_nKind == kind; });
    };
    if (m_Sections.empty()) {
        m_Sections.push_back(SectionOfKind(0));
        m_Sections.push_back(SectionOfKind(1));
    } else {
        // A missing kind 0 goes in second, after the first record; a missing kind 1 goes last.
        if (!hasKind(0))
            m_Sections.insert(m_Sections.begin() + 1, SectionOfKind(0));
        if (!hasKind(1))
            m_Sections.push_back(SectionOfKind(1));
    }
    // Ratios are relative to the z-segment (kind 0) or to the gap after it; lengths are in metres.
    double length = m_Params.m_dZTo - m_Params.m_dZFrom;
    for (CSectionRecord& record : m_Sections) {
        // Records without text are left as they are; the others are parsed, get their length
        // parameter set and are formatted back.
        if (record.GetText().empty())
            continue;
        CKeywordLine line;
        line.Parse(record.GetText());
        double span = record.m_nKind == 0 ? length : static_cast<double>(taperLength);
        // Example: a kind 0 record with ratio 0.5 in a segment running from 0 to 200 gets 0.5 ×
        // 200 × 1e-6, written as 1.000000e-04; other kinds scale the taper length in the same way.
        line.SetParam("length", StrFormat("%e", record.m_fRatio * span * 1e-6), true);
        record.SetText(line.FormatParams());
    }
}

// --- Statement groups ---

CKeywordLineList* CZSegment::GetGroup(int group)
{
    switch (group) {
    case GROUP_GAIN: return &m_GainLines;
    case GROUP_DOPING: return &m_DopingLines;
    case GROUP_MATER: return &m_MaterLines;
    default: return nullptr;
    }
}

const CKeywordLineList* CZSegment::GetGroup(int group) const
{
    // This shares the non-const switch, so an unknown group gives null here too.
    return const_cast<CZSegment*>(this)->GetGroup(group);
}

bool CZSegment::LoadStatementGroup(int group, const std::string& path, CLoadContext& context, std::string* reason)
{
    CKeywordLineList* lines = GetGroup(group);
    if (!lines)
        return false;
    // The group is emptied before the file opens, so a failed load leaves it empty; reason is set
    // only when the open fails, and a failed read returns false with reason untouched.
    lines->RemoveAll();
    CArchive archive;
    if (!archive.OpenLoad(path, kMaxLayerFileBytes)) {
        if (reason)
            *reason = archive.GetErrorText();
        return false;
    }
    const bool read = lines->Serialize(archive, context);
    archive.Close();
    return read;
}

bool CZSegment::WriteStatementGroup(int group, const std::string& path, std::string* reason)
{
    const CKeywordLineList* lines = GetGroup(group);
    // An unknown or empty group writes no file and counts as success.
    if (!lines || lines->IsEmpty())
        return true;
    CArchive archive;
    // The file is put in place only when it was written whole.
    if (archive.OpenStore(path) && lines->Serialize(archive) && archive.Close())
        return true;
    if (reason)
        *reason = archive.GetErrorText();
    return false;
}

void CZSegment::ClearKeywordLists()
{
    // This also clears the material lines and their folder, which GetGroup does not reach.
    m_MaterialLines.RemoveAll();
    m_strMaterialFolder.clear();
    m_GainLines.RemoveAll();
    m_DopingLines.RemoveAll();
    m_MaterLines.RemoveAll();
}

// --- Contact ranges ---

int CZSegment::GetTopContactCount() const
{
    int sum = 0;
    for (const CColumnRec& column : m_Columns)
        sum += column.GetTopContactCount();
    return sum;
}

int CZSegment::GetBottomContactCount() const
{
    int sum = 0;
    for (const CColumnRec& column : m_Columns)
        sum += column.GetBottomContactCount();
    return sum;
}

// Maps a contact number counted over all columns, in column order, to its column and its index
// within that column. Example: top counts 2, 0 and 3 with n = 3 give column 2 and local 1. local
// is left unset when -1 is returned.
int CZSegment::LocateRange(int n, bool top, int& local) const
{
    if (n < 0)
        return -1;
    for (int c = 0; c < GetColumnCount(); ++c) {
        int count = top ? m_Columns[c].GetTopContactCount() : m_Columns[c].GetBottomContactCount();
        if (n < count) {
            local = n;
            return c;
        }
        n -= count;
    }
    return -1;
}

bool CZSegment::GetTopContactBar(int n, CPoint3f pts[4], const IContactBarThickness& thickness, bool backFace) const
{
    int local = 0;
    int c = LocateRange(n, true, local);
    if (c < 0)
        return false;
    return m_Columns[c].GetTopContactBar(local, pts, thickness, backFace);
}

bool CZSegment::GetBottomContactBar(int n, CPoint3f pts[4], const IContactBarThickness& thickness, bool backFace) const
{
    int local = 0;
    int c = LocateRange(n, false, local);
    if (c < 0)
        return false;
    return m_Columns[c].GetBottomContactBar(local, pts, thickness, backFace);
}

bool CZSegment::GetTopContact(int n, CTopContact& out) const
{
    int local = 0;
    int c = LocateRange(n, true, local);
    if (c < 0)
        return false;
    out = m_Columns[c].m_Contacts.Top(local);
    return true;
}

bool CZSegment::GetBottomContact(int n, CBottomContact& out) const
{
    int local = 0;
    int c = LocateRange(n, false, local);
    if (c < 0)
        return false;
    out = m_Columns[c].m_Contacts.Bottom(local);
    return true;
}

// --- Side contacts ---

int CZSegment::CountSideContacts(int side) const
{
    // side is matched exactly, so only 0 and 1 count here as left and right.
    int count = 0;
    for (const CContactList& group : m_SideContacts)
        for (const CContactRec& contact : group.m_Contacts)
            if (contact.m_nSide == side)
                ++count;
    return count;
}

const CContactRec* CZSegment::FindSideContact(int side, int n) const
{
    if (n < 0)
        return nullptr;
    // n counts down over the matching contacts, groups in stored order, so n = 0 is the first one.
    for (const CContactList& group : m_SideContacts)
        for (const CContactRec& contact : group.m_Contacts)
            if (contact.m_nSide == side && n-- == 0)
                return &contact;
    return nullptr;
}

bool CZSegment::GetSideContactFace(int side, int n, CPoint3f pts[4], bool face) const
{
    const CContactRec* contact = FindSideContact(side, n);
    // A face needs the full outline of eight points: the first four for one face, the last four
    // for the other.
    if (!contact || contact->m_Outline.size() != 8)
        return false;
    int first = face ? 0 : 4;
    for (int i = 0; i < 4; ++i)
        pts[i] = contact->m_Outline[first + i];
    return true;
}

int CZSegment::CountLeftContacts() const { return CountSideContacts(0); }
int CZSegment::CountRightContacts() const { return CountSideContacts(1); }

bool CZSegment::GetLeftContact(int n, CContactRec& out) const
{
    const CContactRec* contact = FindSideContact(0, n);
    if (contact)
        out = *contact;
    return contact != nullptr;
}

bool CZSegment::GetRightContact(int n, CContactRec& out) const
{
    const CContactRec* contact = FindSideContact(1, n);
    if (contact)
        out = *contact;
    return contact != nullptr;
}

// The pointer argument is not used.
bool CZSegment::GetLeftContactFace(int n, CPoint3f pts[4], const void*, bool face) const
{
    return GetSideContactFace(0, n, pts, face);
}

bool CZSegment::GetRightContactFace(int n, CPoint3f pts[4], const void*, bool face) const
{
    return GetSideContactFace(1, n, pts, face);
}

int CZSegment::MatchSideContacts(int n, int side, int row) const
{
    // Returns n when the row holds at least n + 1 contacts of that side, else 0, so a match for n
    // = 0 also gives 0. Example: a row with two left contacts gives 1 for n = 1 and 0 for n = 2.
    int count = 0;
    for (const CContactList& group : m_SideContacts) {
        if (group.m_nRow != row)
            continue;
        for (const CContactRec& contact : group.m_Contacts)
            if (contact.m_nSide == side && ++count == n + 1)
                return n;
    }
    return 0;
}
