/*
 * Handles the material page: which bulk and active macros the edited layer uses, with their
 * parameters, and its composition grading. The constructor seeds the names from g_EditLayer
 * according to g_nLayerEditMode. OnInitPage then separates the old-style suffix and fills both
 * lists. A list pick only marks the name. CommitMacro runs the parameter or contact dialog at
 * once. Picks left uncommitted are applied by ApplyShownMacros when the sheet's OK runs. A grading
 * choice opens the grading dialog, and cancelling it restores the earlier grading. Dialogs run
 * through IMaterialDialogs, or through a fallback that cancels every dialog.
 */
#include "sheets/LayerBulkActive.h"

#include "model/ProcessState.h"
#include "model/VoidMacroName.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "sheets/CompositionGradingDlg.h"
#include "sheets/ContactParamDlg.h"
#include "sheets/DataExchange.h"
#include "sheets/MaterialDialogs.h"
#include "textfiles/MacroList.h"

#include <algorithm>
#include <iterator>

namespace {

const char kNewBulk[] = "algaas";
const char kVoid[] = "void";
const char kContact[] = "contact";
const char kStartDirection[] = "+y";
// Indexed by the Macro value, so this order must follow the BULK and ACTIVE values.
const char* const kListKeywords[2] = {"load_macro", "get_active_layer"};

// A page without a window or dialogs: every dialog is cancelled.
class NoDialogs : public IMaterialDialogs {
public:
    bool RunMacroParamDlg(CMacroParamDlg&) override { return false; }
    bool RunGradingDlg(CCompositionGradingDlg&) override { return false; }
    bool RunContactParamDlg(CContactParamDlg&) override { return false; }
};

CMacroParamSet& LayerMacro(CLayerBulkActive::Macro list)
{
    return list == CLayerBulkActive::BULK ? g_EditLayer.m_Material.m_Bulk : g_EditLayer.m_Material.m_Active.Edit();
}

void ResetGrading(CLayerGrading& grading)
{
    grading.m_strDirection = kStartDirection;
    grading.m_fGradeFrom = 0.0f;
    grading.m_fGradeTo = 0.0f;
}

}  // namespace

const char CLayerBulkActive::kNoParameter[] = "No Parameter";
const char CLayerBulkActive::kOldStyle[] = "_old_style";

CLayerBulkActive::CLayerBulkActive()
{
    CLayerMaterial& material = g_EditLayer.m_Material;
    // Modes 1 and 2 start a fresh material: bulk "algaas", active "void" and no grading. Mode 3
    // shows the layer's own names and grading. Any other mode leaves the page fields as they are.
    if (g_nLayerEditMode == 1 || g_nLayerEditMode == 2) {
        material.m_Bulk = CMacroParamSet();
        material.m_Bulk.m_strName = kNewBulk;
        CMacroParamSet noActive;
        noActive.m_strName = kVoid;
        material.m_Active = noActive;
        material.m_Grading.Edit().m_nGradeVar = 0;
        ResetGrading(material.m_Grading.Edit());
        m_strBulkName = kNewBulk;
        m_strActiveName = kVoid;
        m_nGradingChoice = 0;
        m_nGradingInForce = 0;
    } else if (g_nLayerEditMode == 3) {
        m_strBulkName = material.m_Bulk.m_strName;
        FromVoidMacroName(m_strBulkName);
        m_strActiveName = material.m_Active->m_strName;
        FromVoidMacroName(m_strActiveName);
        m_nGradingChoice = material.m_Grading->m_nGradeVar;
        m_nGradingInForce = material.m_Grading->m_nGradeVar;
    }
}

CMacroList& CLayerBulkActive::Macros()
{
    static CMacroList none;
    return m_pMacros ? *m_pMacros : none;
}

IMaterialDialogs& CLayerBulkActive::Dialogs()
{
    static NoDialogs none;
    return m_pDialogs ? *m_pDialogs : none;
}

void CLayerBulkActive::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_BULK_NAME, m_strBulkName);
    dx.Text(IDC_ACTIVE_NAME, m_strActiveName);
    dx.Radio(IDC_GRADING_NONE, kGradingChoices, m_nGradingChoice);
}

void CLayerBulkActive::OnInitPage()
{
    // For example, "gaas_old_style" sets the old-style flag and shows "gaas". CommittedName adds
    // the suffix back.
    for (Macro list : {BULK, ACTIVE}) {
        std::string& name = Name(list);
        const std::string::size_type suffix = name.find(kOldStyle);
        m_bOldStyle[list] = suffix != std::string::npos ? 1 : 0;
        if (suffix != std::string::npos)
            name.erase(suffix);
    }
    FillList(BULK);
    FillList(ACTIVE);
    m_BulkDlg.m_nKind = CMacroParamDlg::BULK;
    m_ActiveDlg.m_nKind = CMacroParamDlg::ACTIVE;
}

void CLayerBulkActive::FillList(Macro list)
{
    std::vector<std::string>& entries = m_entries[list];
    // "void" always heads the list. After it come the macros whose first token is this list's
    // keyword and whose name style matches the flag. For example, with old style off,
    // "gaas_old_style" is skipped.
    entries.assign(1, kVoid);
    CMacroList& macros = Macros();
    macros.ResetCursor();
    CMacroDef def;
    while (macros.GetNext(def)) {
        if (!def.IsValid() || def.GetToken(0) != kListKeywords[list])
            continue;
        std::string name = def.GetToken(3);
        const std::string::size_type suffix = name.find(kOldStyle);
        if ((suffix != std::string::npos) != (m_bOldStyle[list] != 0))
            continue;
        if (suffix != std::string::npos)
            name.erase(suffix);
        entries.push_back(name);
    }
}

void CLayerBulkActive::OnListSelection(Macro list, const std::string& entry)
{
    Name(list) = entry;
    m_bPicked[list] = true;
}

void CLayerBulkActive::OnStyle(Macro list, bool oldStyle)
{
    // Only the list is refilled; the shown name is kept.
    m_bOldStyle[list] = oldStyle ? 1 : 0;
    FillList(list);
}

std::string CLayerBulkActive::CommittedName(Macro list) const
{
    std::string name = list == BULK ? m_strBulkName : m_strActiveName;
    if (m_bOldStyle[list])
        name += kOldStyle;
    return name;
}

std::string CLayerBulkActive::LayerMacroName(Macro list)
{
    std::string name = LayerMacro(list).m_strName;
    FromVoidMacroName(name);
    return name;
}

void CLayerBulkActive::CommitMacro(Macro list)
{
    // The commit settles the pick, also when its dialog is cancelled: Cancel changes nothing.
    m_bPicked[list] = false;
    if (list == BULK && Name(list) == kContact) {
        CommitContact();
        return;
    }
    const std::string name = CommittedName(list);
    CMacroParamSet& layerMacro = LayerMacro(list);
    // The same macro again opens with the layer's values; another one starts from zeros.
    const double zeros[CMacroParamDlg::kValues] = {0, 0, 0, 0, 0, 0};
    CMacroParamDlg& dialog = ParamDlg(list);
    dialog.m_strName = name;
    // Committing the layer's current macro again opens with its stored values. For example,
    // picking a different bulk opens with six zeros.
    dialog.SetParams(name == LayerMacroName(list) ? layerMacro.m_dVar : zeros);

    // A macro with no parameters is stored at once with a message and no dialog. This check runs
    // before the void check.
    if (Macros().GetParamCountOf(name) <= 0) {
        layerMacro.m_strName = name;
        ToVoidMacroName(layerMacro.m_strName);
        AfxMessageBox(kNoParameter, MB_OK);
        return;
    }
    if (name == kVoid) {
        layerMacro.m_strName = name;
        ToVoidMacroName(layerMacro.m_strName);
        return;
    }
    dialog.m_nKind = list;
    // A cancelled dialog leaves the layer macro untouched.
    if (!Dialogs().RunMacroParamDlg(dialog))
        return;
    layerMacro.m_strName = dialog.m_strName;
    ToVoidMacroName(layerMacro.m_strName);
    dialog.GetParams(layerMacro.m_dVar);
}

void CLayerBulkActive::CommitContact()
{
    const CMacroParamSet& bulk = g_EditLayer.m_Material.m_Bulk;
    CContactParamDlg dialog;
    // The dialog starts from the stored values only when the bulk already is a contact.
    if (StartsWith(bulk.m_strName, kContact))
        dialog.SetFromRecord(bulk.m_dVar);
    if (Dialogs().RunContactParamDlg(dialog))
        StoreContact(dialog);
}

void CLayerBulkActive::StoreContact(const CContactParamDlg& dialog)
{
    CMacroParamSet& bulk = g_EditLayer.m_Material.m_Bulk;
    bulk.m_strName = kContact;
    dialog.GetToRecord(bulk.m_dVar);
    // This callback is what sets the contact-update mode to 0 in CGeneral.
    if (m_onContactStored)
        m_onContactStored();
}

bool CLayerBulkActive::ApplyShownMacros()
{
    // The bulk is applied before the active macro, and the first cancelled contact dialog stops
    // the rest.
    for (Macro list : {BULK, ACTIVE}) {
        if (m_bPicked[list] && !ApplyShownMacro(list))
            return false;
    }
    return true;
}

bool CLayerBulkActive::ApplyShownMacro(Macro list)
{
    if (list == BULK && Name(list) == kContact) {
        // A contact layer keeps its contact values. Another layer becomes a contact only with the
        // values the user gives it: default ones would overwrite every contact of their number.
        if (StartsWith(g_EditLayer.m_Material.m_Bulk.m_strName, kContact))
            return true;
        CContactParamDlg dialog;
        if (!Dialogs().RunContactParamDlg(dialog))
            return false;
        StoreContact(dialog);
        return true;
    }
    const std::string name = CommittedName(list);
    // An unchanged name keeps the layer's values. A new macro with parameters starts from zeros.
    // For void or a parameterless macro, the name changes and the old values stay.
    if (name == LayerMacroName(list))
        return true;
    CMacroParamSet& layerMacro = LayerMacro(list);
    layerMacro.m_strName = name;
    ToVoidMacroName(layerMacro.m_strName);
    if (name != kVoid && Macros().GetParamCountOf(name) > 0)
        std::fill(std::begin(layerMacro.m_dVar), std::end(layerMacro.m_dVar), 0.0);
    return true;
}

void CLayerBulkActive::OnGradingChoice(int choice)
{
    CLayerGrading& grading = g_EditLayer.m_Material.m_Grading.Edit();
    // Zero or a negative choice switches grading off and resets the direction and the from/to
    // values at once, with no dialog.
    if (choice <= 0) {
        m_nGradingChoice = 0;
        grading.m_nGradeVar = 0;
        ResetGrading(grading);
        m_nGradingInForce = 0;
        return;
    }
    // Cancel gives everything back as it was before this choice.
    const CLayerGrading before = grading;
    const int choiceBefore = m_nGradingChoice;
    const int inForceBefore = m_nGradingInForce;

    m_nGradingChoice = choice;
    grading.m_nGradeVar = choice;
    // The from/to values and direction are reset only when switching to a different grading.
    // Reopening the grading in force shows its current values.
    if (m_nGradingInForce != choice)
        ResetGrading(grading);
    m_nGradingInForce = choice;

    CCompositionGradingDlg dialog;
    dialog.m_nSlot = choice - 1;
    dialog.m_nMode = CCompositionGradingDlg::FOCUS_FROM;
    dialog.m_fFrom = grading.m_fGradeFrom;
    dialog.m_fTo = grading.m_fGradeTo;
    dialog.m_nDirection = CCompositionGradingDlg::DirectionIndex(grading.m_strDirection);
    if (!Dialogs().RunGradingDlg(dialog)) {
        grading = before;
        m_nGradingChoice = choiceBefore;
        m_nGradingInForce = inForceBefore;
        return;
    }
    grading.m_fGradeFrom = dialog.m_fFrom;
    grading.m_fGradeTo = dialog.m_fTo;
    // A negative direction index from the dialog keeps the previous direction text.
    if (dialog.m_nDirection >= 0)
        grading.m_strDirection = CCompositionGradingDlg::DirectionText(dialog.m_nDirection);
}
