/*
 * Commands that start a series from the layer selected in the current z-segment. A column width
 * goes into the model series table after the user edits its range. A bulk or active composition
 * parameter is generated at once through a series project. Each command first settles what an
 * earlier run left in the device's project. Each generated point restores the document's model,
 * applies one value and saves the changed z-segment into that point's folder.
 */
#include "series/ModelSeriesCommands.h"

#include "document/TessaronDoc.h"
#include "model/ProcessState.h"
#include "platform/NumberText.h"
#include "platform/Path.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "series/SeriesDocumentGuard.h"
#include "series/SeriesPointSave.h"
#include "series/SeriesProject.h"
#include "series/ModelSeriesTable.h"
#include "series/SeriesVariable.h"
#include "series/ModelSeriesWindows.h"

#include <cmath>
#include <ctime>

// Indexed by a series kind: 2 and 3 are the bulk and active compositions that OnSeriCompos passes.
const char* const CModelSeriesCommands::kKindSuffixes[4] = {"-Height-", "-Width-", "-Bulk-", "-Active-"};

namespace {

// The selected layer of the current z-segment (the commands run only when there is one).
const CLayerRec* SelectedLayer(CTessaronDoc& doc, int& zseg, int& column, int& row)
{
    const CZSegment* segment = doc.GetCurrentZSegment();
    if (!segment || !doc.HasSelectedLayer())
        return nullptr;
    // The global current z-segment counts from 1; the series stores a zero-based index.
    zseg = g_nCurZSeg - 1;
    column = segment->m_nSelectedColumn;
    row = segment->m_nSelectedRow;
    return &segment->GetColumn(column).GetLayer(row);
}

}  // namespace

void CModelSeriesCommands::OnSeriColumnWidth(CTessaronDoc& doc)
{
    int zseg = 0, column = 0, row = 0;
    const CLayerRec* layer = SelectedLayer(doc, zseg, column, row);
    if (!layer)
        return;
    CSeriesProject(Trim(doc.GetDocFileName())).SettleLeftovers();
    // The two widths count as equal within 1e-5, and then the layer's own width is used; otherwise
    // the larger one is. For upper 2 and lower 3, the value is 3.
    double value = layer->m_fWidth;
    if (std::fabs(layer->m_fUpperWidth - layer->m_fLowerWidth) > 1e-5)
        value = std::max(layer->m_fUpperWidth, layer->m_fLowerWidth);
    CSeriesVariable variable;
    variable.SetName("width");
    variable.SetLabel(StrFormat("Col:%d, Layer:%d", column, row));
    variable.m_nZSeg = zseg;
    variable.m_nColumn = column;
    variable.m_nRow = row;
    // Until the item dialog runs, the range and the step are the single present value.
    variable.m_dInitial = variable.m_dFinal = variable.m_dStep = variable.m_dCurrent = value;
    AddSeriesVariable(doc, variable);
}

void CModelSeriesCommands::AddSeriesVariable(CTessaronDoc& doc, CSeriesVariable variable)
{
    if (doc.IsModified()) {
        // Points are saved from the device's file, so unsaved edits would be lost from them.
        AfxMessageBox("Please save your modify first!", MB_OK | MB_ICONWARNING);
        return;
    }
    // When a table is open and it rejects this kind of variable, the command ends without a
    // message.
    if (const CModelSeriesTable* table = m_windows.FindSeriesTable(); table && !table->IsNewSeriesVariable(variable))
        return;
    if (!EditSeriesVariable(variable))
        return;
    m_windows.ShowSeriesTable(doc).AddVariable(variable, std::time(nullptr));
    m_windows.RefreshSeriesTable();
}

bool CModelSeriesCommands::EditSeriesVariable(CSeriesVariable& variable)
{
    SeriesItemRequest request;
    request.initial = variable.m_dInitial;
    request.current = variable.m_dCurrent;
    request.final = variable.m_dFinal;
    request.caption = variable.GetName();
    // Only the initial and final values come back from the dialog; the current value and the step
    // stay as they were.
    if (!m_windows.RunSeriesItemDlg(request))
        return false;
    variable.m_dInitial = request.initial;
    variable.m_dFinal = request.final;
    return true;
}

void CModelSeriesCommands::OnSeriCompos(CTessaronDoc& doc, bool active)
{
    int zseg = 0, column = 0, row = 0;
    const CLayerRec* layer = SelectedLayer(doc, zseg, column, row);
    if (!layer)
        return;
    CSeriesProject(Trim(doc.GetDocFileName())).SettleLeftovers();
    // The active set is reached through a pointer and the bulk one is held by value.
    const CMacroParamSet& macro = active ? *layer->m_Material.m_Active : layer->m_Material.m_Bulk;
    SeriComposRequest request;
    request.macroName = macro.m_strName;
    for (int k = 0; k < 6; ++k)
        request.values[k] = macro.m_dVar[k];
    request.macros = &doc.GetMacroList();
    // A macro with no parameters has nothing to sweep, so the dialog is not shown.
    if (doc.GetMacroList().GetParamCountOf(macro.m_strName) <= 0) {
        AfxMessageBox("No Parameter", MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_windows.RunSeriComposDlg(request))
        AddCompositionSeries(doc, active ? 3 : 2, request.row, request.from, request.to, request.step);
}

std::string CModelSeriesCommands::CompositionSeriesName(const std::string& root, int kind, int row)
{
    // A root with an empty title falls back to its file name. For a title "dev", kind 2 and row 0,
    // the name is "dev-Bulk-var1-".
    std::string name = PathFileTitle(root);
    if (name.empty())
        name = PathFileName(root);
    return name + kKindSuffixes[kind] + StrFormat("var%d-", row + 1);
}

bool CModelSeriesCommands::AddCompositionSeries(CTessaronDoc& doc, int kind, int row, double from, double to,
                                                double step)
{
    const std::string root = Trim(doc.GetDocFileName());
    if (root.empty()) {
        AfxMessageBox("Please save your device first!", MB_OK | MB_ICONWARNING);
        return false;
    }
    int zseg = 0, column = 0, layerRow = 0;
    // The selection is read again here, because this can be called apart from OnSeriCompos.
    if (!SelectedLayer(doc, zseg, column, layerRow))
        return false;
    CSeriesDocumentGuard guard(doc);
    CSeriesProject project(root);
    const bool active = kind == 3;
    return project.Run(CompositionSeriesName(root, kind, row), from, to, step,
                       [&](int i, const std::string& folder, std::string& file, std::string& reason) {
                           // Each point starts from the model the guard holds, so that values of
                           // earlier points do not add up.
                           guard.RestoreModel();
                           const double value = project.GetValues()[static_cast<std::size_t>(i)];
                           doc.ApplySeriesMacroValue(active, zseg, column, layerRow, row, value);
                           // Only the selected layer's z-segment is saved with each point.
                           return CSeriesPointSave::SaveInto(doc, {zseg}, folder, root, file, reason);
                       });
}
