/*
 * Holds the document's life cycle, the selection bookkeeping, the tidy-up after column and layer
 * edits, and the routing of menu commands. Much of the state it resets is process-wide
 * (g_nZSegCount, g_nCurZSeg, g_nClipboardZSeg, the colour usage table), which construction,
 * DeleteContents and OnNewDocument clear. g_nCurZSeg counts from 1 while m_ZSegments is indexed
 * from 0, and GetCurrentZSegment converts between them. OnCommand tries the z-segment menu ids
 * first, then the options, edit and model-series handlers, then its own switch. QueryCommand does
 * the same without options. Both hand anything left to the base class.
 */
#include "document/TessaronDoc.h"

#include "CommandIds.h"
#include "document/EditBoxSeriesHost.h"
#include "model/SideContactRows.h"
#include "platform/AppServices.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/Profile.h"
#include "platform/ViewsHub.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const char kProfileSection[] = "CTessaronDoc";
const char kProfileProduct[] = "product";

// Strips spaces, tabs and line ends from both ends, and an all-blank text gives "". For "  a b
// \n", first is 2 and the last non-blank index is 4, so substr(2, 3) gives "a b".
std::string TrimBlanks(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

CTessaronDoc::CTessaronDoc()
{
    g_nZSegCount = 0;
    g_nCurZSeg = 0;
    g_nClipboardZSeg = 0;
    // With no stored value, both codes keep their initial value of 2.
    const std::string product = Profile().GetProfileString(kProfileSection, kProfileProduct);
    if (!product.empty()) {
        // Only 1 and 2 name a simulator; any other code would write no deck at all.
        const int code = AtoI(product);
        m_nProductCode = m_nTargetSimulator = (code == 1 || code == 2) ? code : 2;
    }
}

// The target simulator outlives the document in the settings, and the next constructor reads it
// back.
CTessaronDoc::~CTessaronDoc() { SaveProfileSettings(); }

void CTessaronDoc::SaveProfileSettings() const
{
    Profile().WriteProfileString(kProfileSection, kProfileProduct, std::to_string(m_nTargetSimulator));
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void CTessaronDoc::DeleteContents()
{
    // The z-segment state is cleared only while some z-segment is counted. The VCSEL sections,
    // merge memos, built texts and clipboard number below are cleared on every call.
    if (g_nZSegCount > 0) {
        m_ZSegClipboard.SetColumnCount(0);
        m_ZSegClipboard.m_LayerClipboard.clear();
        g_EditColumn.m_Contacts.Clear();
        m_ZSegments.clear();
        g_nCurZSeg = 0;
        g_nZSegCount = 0;
        std::memset(g_ColourUsage, 0, sizeof g_ColourUsage);
        m_nForcedSelection = 0;
    }
    m_VcselSections.clear();
    m_MergeMemos.clear();
    m_BuiltLayerTexts.clear();
    g_nClipboardZSeg = 0;
    CDocumentBase::DeleteContents();
}

bool CTessaronDoc::OnNewDocument()
{
    CloseEditBoxSeries();
    // When the base class refuses, the document stays as it was, apart from the closed edit-box
    // series.
    if (!CDocumentBase::OnNewDocument())
        return false;
    m_SegInfoList.Clear();
    // The meshes are dropped here because DeleteContents clears m_ZSegments only when g_nZSegCount
    // is above 0. Records left over with a count of 0 would otherwise keep their triangles.
    for (CZSegment& zseg : m_ZSegments)
        zseg.m_MeshTriangles.clear();
    AppServices().ClearLayerMacros();
    DeleteContents();
    m_nForcedSelection = 0;
    m_LoadContext.Reset();
    g_nClipboardZSeg = 0;
    m_LayerLines = CSharedKeywordLines();
    m_LoadedLines = CSharedKeywordLines();
    m_MaterialSets.clear();
    // The edit block keeps the user's last material, doping and sizes for the next layer; only
    // what belongs to one particular layer is dropped.
    g_EditLayer.m_Grating.SetDefault();
    g_EditLayer.m_Mesh.m_dShiftCenter = 0.0;
    g_EditLayer.m_strComment.clear();
    g_EditLayer.m_Labels.clear();
    m_ZSegClipboard.Clear();
    // TrimBlanks reduces this path to "", which gives GetDocFileName nothing to return.
    SetPathName("  ", true);
    m_dScale[0] = m_dScale[1] = kUnsetScale;
    m_nContactUpdateMode = -1;
    m_SheetContacts.clear();
    if (m_pViews)
        m_pViews->StartPrompt(0);
    // The history goes last, after every record is reset, so that no undo step can bring the
    // previous device back.
    m_UndoHistory.Clear();
    UpdateDrawing();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Selection and drawing support

CZSegment* CTessaronDoc::GetCurrentZSegment()
{
    // A number of 0, or one past the records (3 with two records), gives null.
    if (g_nCurZSeg < 1 || g_nCurZSeg > static_cast<int>(m_ZSegments.size()))
        return nullptr;
    return &m_ZSegments[g_nCurZSeg - 1];
}

const CZSegment* CTessaronDoc::GetCurrentZSegment() const
{
    // The cast only lets the const overload reuse the lookup. The result is handed back as const.
    return const_cast<CTessaronDoc*>(this)->GetCurrentZSegment();
}

int CTessaronDoc::GetZSegmentsInUse() const
{
    // Taking the smaller of the two keeps loops over the z-segments in use inside the vector even
    // when the global count runs ahead of the records.
    return std::min<int>(g_nZSegCount, static_cast<int>(m_ZSegments.size()));
}

// zseg must index an existing record, since nothing here checks it.
int CTessaronDoc::GetMaxRowCount(int zseg) const
{
    int rows = 0;
    for (const CColumnRec& column : m_ZSegments[zseg].GetColumns())
        rows = std::max(rows, column.GetLayersInUse());
    return rows;
}

// Clears the marks of every z-segment in use first, so at most one selection survives. It then
// records the new one even when the column or row lies outside, marking a layer only when its
// column exists and has that row.
void CTessaronDoc::SetSelection(int zseg, int column, int row)
{
    const int inUse = GetZSegmentsInUse();
    for (int i = 0; i < inUse; ++i) {
        CZSegment& segment = m_ZSegments[i];
        if (segment.m_nSelectionKind == 0)
            continue;
        const int c = segment.m_nSelectedColumn;
        const int r = segment.m_nSelectedRow;
        if (c >= 0 && r >= 0 && c < segment.GetColumnCount()) {
            CColumnRec& selected = segment.Column(c);
            selected.m_nSelectedLayer = -1;
            if (selected.HasRow(r)) {
                selected.Layer(r).m_nSelected = 0;
                selected.Layer(r).m_nWhite = 0;
            }
        }
        segment.m_nSelectionKind = 0;
        segment.m_nSelectedColumn = -1;
        segment.m_nSelectedRow = -1;
    }
    // Only -1 clears m_bHasSelection. Any other zseg out of range returns with every mark cleared
    // but the flag left as it was.
    if (zseg == -1) {
        m_bHasSelection = 0;
        return;
    }
    if (zseg < 0 || zseg >= static_cast<int>(m_ZSegments.size()))
        return;
    CZSegment& segment = m_ZSegments[zseg];
    segment.m_nSelectionKind = 1;
    segment.m_nSelectedColumn = column;
    segment.m_nSelectedRow = row;
    if (column >= 0 && column < segment.GetColumnCount()) {
        CColumnRec& selected = segment.Column(column);
        selected.m_nSelectedLayer = row;
        if (selected.HasRow(row)) {
            selected.Layer(row).m_nSelected = 1;
            selected.Layer(row).m_nWhite = 0;
        }
    }
    m_bHasSelection = 1;
}

void CTessaronDoc::PrepareDrawing(bool clamp, float minHeight)
{
    // Flags are only ever added here; RefreshLayerEdges also clears those no longer true.
    StampLayers(false);
    const int inUse = GetZSegmentsInUse();
    for (int z = 0; z < inUse; ++z)
        m_ZSegments[z].LayoutColumns(clamp, minHeight, z * 0.01, 0.01);
    // The current z-segment's selection is applied again after the layout, so its marks match what
    // it names now. A negative column or row clears every selection instead.
    if (const CZSegment* current = GetCurrentZSegment()) {
        if (current->m_nSelectedColumn >= 0 && current->m_nSelectedRow >= 0)
            SetSelection(g_nCurZSeg - 1, current->m_nSelectedColumn, current->m_nSelectedRow);
        else
            SetSelection(-1, -1, -1);
    }
}

void CTessaronDoc::TidyCurrentZsegment()
{
    CZSegment* segment = GetCurrentZSegment();
    if (!segment)
        return;
    const int rows = GetMaxRowCount(g_nCurZSeg - 1);
    // The row advances only when nothing was removed, because the next row then takes this index
    // and must be tested here. With row 1 empty out of 3, row 0 stays, row 1 goes, and the old row
    // 2 is tested as row 1.
    for (int row = 0; row < rows;) {
        if (!RemoveEmptyLayerRow(row))
            ++row;
    }
    const int c = segment->m_nSelectedColumn;
    const int r = segment->m_nSelectedRow;
    // After rows went, a selection that no longer names a layer in use is cleared.
    if (c < 0 || c >= segment->GetColumnCount() || r < 0 || r >= segment->GetColumn(c).GetLayersInUse()) {
        segment->m_nSelectionKind = 0;
        segment->m_nSelectedColumn = -1;
        segment->m_nSelectedRow = -1;
    }
    std::vector<std::string> used;
    CollectUsedMacroNames(used);
    // VCSEL sections whose type names no macro in use are dropped.
    m_VcselSections.erase(
        std::remove_if(m_VcselSections.begin(), m_VcselSections.end(),
                       [&used](const CVcselSection& section) {
                           return std::find(used.begin(), used.end(), section.m_strVcselType) == used.end();
                       }),
        m_VcselSections.end());
}

bool CTessaronDoc::RemoveEmptyLayerRow(int row)
{
    CZSegment* segment = GetCurrentZSegment();
    if (!segment)
        return false;
    // A single non-empty layer at this row in any column keeps the row, and nothing changes.
    for (const CColumnRec& column : segment->GetColumns()) {
        if (column.HasRow(row) && !column.GetLayer(row).IsEmpty())
            return false;
    }
    bool removed = false;
    // c advances only when the column stays, since a removed column lets the next one take its
    // index.
    for (int c = 0; c < segment->GetColumnCount();) {
        if (!segment->GetColumn(c).HasRow(row)) {
            ++c;
            continue;
        }
        removed = true;
        // A column whose only layer this was goes, and the next column then stands at this index.
        if (segment->GetColumn(c).GetLayersInUse() == 1) {
            segment->RemoveColumn(c);
        } else {
            segment->Column(c).RemoveLayer(row);
            ++c;
        }
    }
    // The whole row went: its side contacts go with it, those above come down with their layers.
    if (removed)
        CSideContactRows::RowRemoved(segment->m_SideContacts, row);
    // The selection stays on its layer: it moves down only when a row below it went.
    if (removed && row < segment->m_nSelectedRow)
        --segment->m_nSelectedRow;
    return removed;
}

// The row is not checked here. Side contacts are adjusted before the layer goes, while its row
// still exists, and the result is true only when the whole column went.
bool CTessaronDoc::DeleteLayerFromColumn(int column, int row)
{
    CZSegment* segment = GetCurrentZSegment();
    if (!segment || column < 0 || column >= segment->GetColumnCount())
        return false;
    CSideContactRows::BeforeLayerRemoved(*segment, column, row);
    if (segment->GetColumn(column).GetLayersInUse() == 1) {
        segment->RemoveColumn(column);
        return true;
    }
    segment->Column(column).RemoveLayer(row);
    return false;
}

std::string CTessaronDoc::GetDocFileName() const
{
    const std::string path = TrimBlanks(GetPathName());
    if (PathNamesKind(path, ".layer") || PathNamesKind(path, ".sol"))
        return path;
    return std::string();
}

// ---------------------------------------------------------------------------------------------
// Z-segment menu and command routing

void CTessaronDoc::SelectZsegment(int index)
{
    // The menu index counts from 0 and the stored number from 1, so index 0 selects z-segment 1.
    g_nCurZSeg = index + 1;
    UpdateAllViews(0);
}

int CTessaronDoc::ZsegmentIndexOfMenuId(int id)
{
    // The search runs from the last id down, so an id listed twice yields its higher index.
    for (int i = kZsegmentMenuIdCount - 1; i >= 0; --i) {
        if (kZsegmentMenuIds[i] == id)
            return i;
    }
    return -1;
}

std::vector<MenuItemData> CTessaronDoc::GetZsegmentMenuItems() const
{
    std::vector<MenuItemData> items;
    // With no z-segment there are no entries, not even the separator.
    if (g_nZSegCount <= 0)
        return items;
    MenuItemData separator;
    separator.separator = true;
    items.push_back(separator);
    // At most kZsegmentMenuIdCount entries are made, and z-segments past that get none. The text
    // has no space: z-segment 2 reads "z-segment2".
    const int count = std::min(g_nZSegCount, kZsegmentMenuIdCount);
    for (int i = 1; i <= count; ++i) {
        MenuItemData item;
        item.id = kZsegmentMenuIds[i - 1];
        item.text = "z-segment" + std::to_string(i);
        item.checked = g_nCurZSeg == i;
        items.push_back(item);
    }
    return items;
}

bool CTessaronDoc::OnCommand(int id)
{
    // Z-segment menu ids are matched before any handler is asked.
    const int zsegIndex = ZsegmentIndexOfMenuId(id);
    if (zsegIndex >= 0) {
        SelectZsegment(zsegIndex);
        return true;
    }
    // Each handler returns false for ids that are not its own, so the order matters only for an id
    // that more than one of them claims.
    if (OnOptionsCommand(id) || OnEditCommand(id) || OnModelSeriesCommand(id))
        return true;
    switch (id) {
    case ID_FILE_SAVE: OnFileSave(); return true;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); return true;
    case ID_EDIT_UNDO: OnEditUndo(); return true;
    case ID_EDIT_REDO: OnEditRedo(); return true;
    case ID_MESH_PLOT: OnMeshPlotCurrentSegMesh(); return true;
    case ID_MESH_CLEAR: OnMeshClearCurrentSegMesh(); return true;
    case ID_MESH_PLOT_ALL: OnMeshPlotAllSegMesh(); return true;
    case ID_MESH_CLEAR_ALL: OnMeshClearAllSegMesh(); return true;
    case ID_COLUMN_NEW: OnNewColumn(); return true;
    case ID_LAYER_NEW: OnNewLayer(); return true;
    case ID_ZSEG_NEW: OnNewZsegment(); return true;
    case ID_ZSEG_DELETE: OnDeleteZsegment(); return true;
    case ID_FILE_EXPORT_EXCEL: OnFileExportExcel(false); return true;
    case ID_FILE_EXPORT_OPEN_EXCEL: OnFileExportExcel(true); return true;
    case ID_EDIT_BOX_SERIES: OnEditBoxSeries(); return true;
    case ID_SERIES: OnSeries(); return true;
    case ID_FILE_IMPORT_EXCEL: OnFileImportExcel(); return true;
    default: return CDocumentBase::OnCommand(id);
    }
}

CommandState CTessaronDoc::QueryCommand(int id) const
{
    CommandState state;
    state.handled = true;
    // Any id that calls this shows a check mark, set or clear by the argument.
    const auto checkWhen = [&state](bool checked) {
        state.hasCheck = true;
        state.checked = checked;
    };
    const int zsegIndex = ZsegmentIndexOfMenuId(id);
    if (zsegIndex >= 0) {
        checkWhen(g_nCurZSeg == zsegIndex + 1);
        return state;
    }
    if (QueryEditCommand(id, state) || QueryModelSeriesCommand(id, state))
        return state;
    switch (id) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_HELP_USER_MANUAL:
    case ID_OPTIONS_LAYER_INFO_FONT:
    case ID_OPTIONS_PROMPT_FONT:
    case ID_MESH_PLOT:
    case ID_MESH_CLEAR:
    case ID_MESH_PLOT_ALL:
    case ID_MESH_CLEAR_ALL:
    case ID_SERIES:
        // These ids keep the state as CommandState gives it, marked handled with no check mark.
        break;
    case ID_ZSEG_NEW:
        break;
    // In the 3-D editor a new column needs a current z-segment, while in the layer builder it is
    // always enabled.
    case ID_COLUMN_NEW: state.enabled = !AppServices().Is3dMode() || g_nCurZSeg > 0; break;
    case ID_LAYER_NEW: state.enabled = CanAddLayer(); break;
    case ID_ZSEG_DELETE: state.enabled = g_nCurZSeg > 0; break;
    case ID_FILE_EXPORT_EXCEL:
    case ID_FILE_EXPORT_OPEN_EXCEL: state.enabled = m_pWorkbookExporter != nullptr; break;
    case ID_EDIT_BOX_SERIES: state.enabled = EditBoxSeriesHost() != nullptr; break;
    case ID_FILE_IMPORT_EXCEL: state.enabled = m_pWorkbookImporter != nullptr; break;
    case ID_EDIT_UNDO: state.enabled = m_UndoHistory.CanUndo(); break;
    case ID_EDIT_REDO: state.enabled = m_UndoHistory.CanRedo(); break;
    case ID_VIEW_BACK_GRID:
        // Without a 2-D GL view the grid command stays handled but shows no check mark.
        if (m_pViews && m_pViews->HasGL2dView())
            checkWhen(m_pViews->GetGridFlag() != 0);
        break;
    case ID_OPTIONS_CORVEX3D: checkWhen(m_nTargetSimulator == 1); break;
    case ID_OPTIONS_LUMIVO3D: checkWhen(m_nTargetSimulator == 2); break;
    case ID_OPTIONS_CYLINDER: checkWhen(m_nCylinder == 1); break;
    // Ids not listed take the base class's state in place of the one built here.
    default: return CDocumentBase::QueryCommand(id);
    }
    return state;
}
