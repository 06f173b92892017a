/*
 * Runs the layer property sheet's logic apart from its window. The constructor fills the pages of
 * one of two forms from the global edit images. It also hooks the material and contact pages so
 * their contact decisions set the document's contact-update mode and the request's copy of it. On
 * OK the z-segment form checks and stores its one page. The layer form loops: it commits the
 * active page, applies material picks, collects the shown pages, asks about missing input and
 * updates a copy of the VCSEL type list, repeating while an existing type is overwritten. Once the
 * loop finishes, the copy replaces the document's list and the follow-up steps run. All window
 * actions go through ILayerSheetWindow, or through a fallback whose pages all accept.
 */
#include "sheets/General.h"

#include "document/TessaronDoc.h"
#include "platform/NumberText.h"
#include "platform/Profile.h"
#include "platform/SheetRunner.h"
#include "platform/StringUtil.h"
#include "platform/UserPrompts.h"
#include "platform/ViewsHub.h"
#include "sheets/LayerSheetWindow.h"

#include <cmath>
#include <cstdio>

namespace {

const char kWarningCaption[] = "WARNNING";
const char kDopingQuestion[] = "You have not input the doping information.\nPlease input it.Input?";
const char kMeshQuestion[] =
    "Your mesh_number default value is zero,so You\nMust input Total_Mesh_x and Total_Mesh_y value\nor you input a "
    "non_zero mesh number!";
const char kVcselTypeQuestion[] = "You have not input the vcsel type.\nPlease input it.Input?";
const char kGratingNotRight[] = "Grating compos property page is not right!";
// Doping value and Gaussian tail both below this in magnitude count as "no doping".
const double kNoDoping = 1e-6;
// Totals below this trigger the mesh question and are raised to this value on acceptance.
const int kMinMeshTotal = 2;
const int kNextStepPrompt = 2;

// A sheet without a window: every page accepts, nothing is shown.
class NoSheetWindow : public ILayerSheetWindow {
public:
    bool CommitActivePage() override { return true; }
    bool ReadPage(int) override { return true; }
    void RefreshPage(int) override {}
    void ActivatePage(int, int) override {}
    // IDCANCEL sends ResolveExistingType to its default branch, so without a window a differing
    // same-named type stops the OK.
    int RunVcselTypeExistsDlg() override { return IDCANCEL; }
    void EndOk() override {}
};

// True only for Yes. No or any other answer lets the check pass.
bool AskWarning(const char* question, unsigned icon)
{
    return UserPrompts().MessageBox(question, kWarningCaption, MB_YESNO | icon) == IDYES;
}

}  // namespace

const char CGeneral::kPositionSection[] = "CGenearlDlg";
const char CGeneral::kPositionEntry[] = "left-top";

// The request's optional contactUpdateMode mirrors the document's mode. It is -1 when nothing was
// decided, 0 after the material page stored a contact and 1 after the contact page changed
// contacts.
CGeneral::CGeneral(CTessaronDoc& doc, LayerSheetRequest& request)
    : m_bAllPages(request.allPages ? 1 : 0), m_strCaption(request.caption), m_strBanner(request.bannerText),
      m_doc(doc), m_request(request)
{
    if (m_bAllPages) {
        m_GratingPage.SetValues(g_EditLayer.m_Grating);
        m_LabelPage.SetLabels(g_EditLayer.m_Labels, g_EditColumn.m_Labels);
        m_LabelPage.SetDocument(&m_doc);
        m_VcselPage.SetTypeList(&m_doc.m_VcselSections);
    } else {
        // In the z-segment form the taper line is editable for every z-segment page index except
        // 0.
        m_ZSegmentPage.SetTaperLineEditable(request.zSegmentPageIndex != 0);
        m_ZSegmentPage.SetPreviousZEnd(request.previousZEnd);
    }
    m_doc.m_nContactUpdateMode = -1;
    m_doc.m_SheetContacts.clear();
    if (request.contactUpdateMode)
        *request.contactUpdateMode = -1;
    m_MaterialPage.SetMacroList(&m_doc.GetMacroList());
    m_MaterialPage.SetContactStored([this] {
        m_doc.m_nContactUpdateMode = 0;
        if (m_request.contactUpdateMode)
            *m_request.contactUpdateMode = 0;
    });
    m_ContactPage.SetContactsChanged([this](const std::vector<CContactRec>& decided) {
        m_doc.m_nContactUpdateMode = 1;
        // A later visit of the page decides after an earlier one.
        m_doc.m_SheetContacts.insert(m_doc.m_SheetContacts.end(), decided.begin(), decided.end());
        if (m_request.contactUpdateMode)
            *m_request.contactUpdateMode = 1;
    });
}

ILayerSheetWindow& CGeneral::Window()
{
    // One fallback object is shared by every sheet that has no window.
    static NoSheetWindow none;
    return m_pWindow ? *m_pWindow : none;
}

int CGeneral::GetSelectedRow() const
{
    const CZSegment* current = m_doc.GetCurrentZSegment();
    return current ? current->m_nSelectedRow : -1;
}

// ---------------------------------------------------------------------------------------------
// Opening

void CGeneral::OnInitDialog()
{
    // The selected row and column are taken only when the current z-segment has a nonzero
    // selection kind. Otherwise the row is 0 and the column -1.
    m_sideContacts.clear();
    int selectedRow = 0;
    int selectedColumn = -1;
    if (const CZSegment* current = m_doc.GetCurrentZSegment()) {
        m_sideContacts = current->m_SideContacts;
        if (current->m_nSelectionKind != 0) {
            selectedRow = current->m_nSelectedRow;
            selectedColumn = current->m_nSelectedColumn;
        }
    }
    m_ContactPage.SetSideContacts(m_sideContacts, selectedRow);
    m_ContactPage.SetTargetPlace(g_nCurZSeg - 1, selectedColumn);
    // This type name is handed to ApplyVcselSection on acceptance, together with the layer's final
    // flag and section.
    m_strVcselTypeAtOpen = g_EditLayer.m_nVcselFlag ? g_EditLayer.m_Vcsel->m_strVcselType : std::string();
}

void CGeneral::OpenPosition(const std::string& saved, int top, int width, int height, int screenWidth,
                            int screenHeight, int& x, int& y)
{
    // Example with no saved text, width 600 and a 1920-wide screen: x=1320 and y=top. With saved
    // "1500, 900", height 400 and a 1080-high screen, x becomes 1320 and y becomes 680. Negative
    // saved values are not pulled in.
    if (std::sscanf(saved.c_str(), "%d, %d", &x, &y) != 2) {
        x = screenWidth - width;
        y = top;
        return;
    }
    if (x + width > screenWidth)
        x = screenWidth - width;
    if (y + height > screenHeight)
        y = screenHeight - height;
}

std::string CGeneral::LoadSavedPosition() { return Profile().GetProfileString(kPositionSection, kPositionEntry); }

void CGeneral::SavePosition(int left, int top)
{
    Profile().WriteProfileString(kPositionSection, kPositionEntry, StrFormat("%d, %d", left, top));
}

// ---------------------------------------------------------------------------------------------
// OK

bool CGeneral::OnOkPressed()
{
    // The grating check runs before anything else in the layer form. A failing grating only shows
    // its message, and the sheet stays open with nothing collected.
    if (m_bAllPages) {
        if (!CheckGratingPage()) {
            AfxMessageBox(kGratingNotRight, MB_OK);
            return false;
        }
        TakeGratingAndLabels();
        return ValidateAndCollect();
    }
    return CheckZSegmentPage();
}

bool CGeneral::CheckZSegmentPage()
{
    // The z-segment form: its only page checks its values and the sheet takes them into the
    // images. The solution method changes only here, so a cancelled sheet leaves it as it was.
    if (!Window().CommitActivePage())
        return false;
    // A z-segment page that was never shown is accepted without storing anything.
    if (m_ZSegmentPage.IsInitialised()) {
        if (!m_ZSegmentPage.CheckAndStore())
            return false;
        m_ZSegmentPage.StoreInto(g_EditZSegment, g_EditColumn);
        m_ZSegmentPage.ApplySolutionMethod();
    }
    Accept();
    return true;
}

bool CGeneral::CheckGratingPage()
{
    // Passes when the grating page was never shown or its record marks no grating.
    if (!m_GratingPage.IsInitialised() || m_GratingPage.m_Record.m_nPresent == 0)
        return true;
    return Window().ReadPage(GRATING_PAGE) && m_GratingPage.CheckComplete();
}

// Runs before the validation loop, so grating and labels are already in the edit images even if a
// later check keeps the sheet open.
void CGeneral::TakeGratingAndLabels()
{
    if (m_GratingPage.IsInitialised())
        g_EditLayer.m_Grating = m_GratingPage.GetValues();
    if (m_LabelPage.IsInitialised())
        m_LabelPage.GetLabels(g_EditLayer.m_Labels, g_EditColumn.m_Labels);
}

bool CGeneral::ValidateAndCollect()
{
    // The type list is changed on a copy, so a sheet that stays open (and may be cancelled) leaves
    // the document's list as it was.
    std::vector<CVcselSection> types = m_doc.m_VcselSections;
    // Repeats only after ResolveExistingType overwrote a same-named type in the copy. The next
    // pass finds that entry identical to the layer's section and finishes with Done.
    for (;;) {
        if (!Window().CommitActivePage() || !ApplyMaterialPicks())
            return false;
        CollectPages();
        if (!CheckDoping() || !CheckMeshTotals() || !CheckVcselType())
            return false;
        const ListStep step = UpdateVcselTypeList(types);
        if (step == ListStep::Stop)
            return false;
        if (step == ListStep::Done)
            break;
    }
    // Past this point the list copy is written back and the sheet is accepted. After Accept, the
    // contact-layer grading, VCSEL type and side contacts are settled in the edit images.
    m_doc.m_VcselSections = types;
    RaiseMeshTotals();
    Accept();
    ClearContactLayerGrading();
    ApplyVcselTypeToLayers();
    HandBackSideContacts();
    return true;
}

bool CGeneral::ApplyMaterialPicks()
{
    // A material page that was never shown counts as success.
    if (!m_MaterialPage.IsInitialised() || m_MaterialPage.ApplyShownMacros())
        return true;
    // The contact dialog of a picked "contact" was cancelled: the user goes back to the pick.
    Window().ActivatePage(MATERIAL_PAGE, CLayerBulkActive::IDC_BULK_LIST);
    return false;
}

void CGeneral::CollectPages()
{
    if (m_DopingPage.IsInitialised())
        m_DopingPage.CollectInto(g_EditLayer.m_Doping);
    if (m_LayerMeshPage.IsInitialised())
        m_LayerMeshPage.CollectInto(g_EditLayer.m_Mesh);
    if (m_ColumnMeshPage.IsInitialised())
        m_ColumnMeshPage.CollectInto(g_EditColumn, g_EditZSegment);
    if (m_VcselPage.IsInitialised())
        m_VcselPage.CollectInto(g_EditLayer);
    if (m_SizePage.IsInitialised())
        m_SizePage.CollectInto(g_EditLayer);
}

bool CGeneral::CheckDoping()
{
    const CLayerDoping& doping = g_EditLayer.m_Doping;
    // Asks only when a doping type is set and both values are tiny. For example, value 5e-7 with
    // tail 0 asks. Answering No accepts the near-zero doping.
    if (m_DopingPage.m_nDopingType == CLayerDop::NONE || std::fabs(doping.m_fGaussianTail) >= kNoDoping ||
        std::fabs(doping.m_fValue) >= kNoDoping)
        return true;
    if (!AskWarning(kDopingQuestion, MB_ICONSTOP))
        return true;
    Window().ActivatePage(DOPING_PAGE, CLayerDop::IDC_CONCENTRATION);
    return false;
}

bool CGeneral::CheckMeshTotals()
{
    // Runs only when either mesh number is zero. X is checked before Y. With both totals at 1,
    // answering No for X asks the same question again for Y.
    if (g_EditColumn.m_Mesh.m_nMeshNum != 0 && g_EditLayer.m_Mesh.m_nMeshNum != 0)
        return true;
    const struct {
        int total;
        int control;
    } passes[] = {{g_EditZSegment.m_nTotalXMesh, CCMesh::IDC_TOTAL_X_MESH},
                  {g_EditZSegment.m_nTotalYMesh, CCMesh::IDC_TOTAL_Y_MESH}};
    for (const auto& pass : passes) {
        if (pass.total < kMinMeshTotal && AskWarning(kMeshQuestion, MB_ICONQUESTION)) {
            Window().ActivatePage(COLUMN_MESH_PAGE, pass.control);
            return false;
        }
    }
    return true;
}

bool CGeneral::CheckVcselType()
{
    // VCSEL is on but the type name is empty. Yes returns to the name field. No switches VCSEL off
    // on both the page and the layer.
    if (!m_VcselPage.IsInitialised() || !m_VcselPage.m_nVcselFlag || !m_VcselPage.m_strTypeName.empty())
        return true;
    if (AskWarning(kVcselTypeQuestion, MB_ICONSTOP)) {
        Window().ActivatePage(VCSEL_PAGE, CLayerVcsel::IDC_TYPE_NAME);
        return false;
    }
    m_VcselPage.m_nVcselFlag = 0;
    g_EditLayer.m_nVcselFlag = 0;
    return true;
}

CGeneral::ListStep CGeneral::UpdateVcselTypeList(std::vector<CVcselSection>& types)
{
    // The list changes only when the page creates a new VCSEL type.
    if (!m_VcselPage.IsInitialised() || !m_VcselPage.m_nVcselFlag || m_VcselPage.m_nCreateMode != CLayerVcsel::NEW_VCSEL)
        return ListStep::Done;
    const CVcselSection& section = g_EditLayer.m_Vcsel;
    bool matched = false;
    // A type with the same name and identical content counts as matched and adds nothing. A type
    // with the same name but different content goes to the choice dialog.
    for (int i = 0; i < static_cast<int>(types.size()); ++i) {
        if (types[i].m_strVcselType != section.m_strVcselType)
            continue;
        matched = true;
        if (!types[i].IsSame(section))
            return ResolveExistingType(i, types);
    }
    if (!matched)
        AddNewType(types);
    return ListStep::Done;
}

CGeneral::ListStep CGeneral::ResolveExistingType(int index, std::vector<CVcselSection>& types)
{
    // Overwrite replaces the entry in the copy and runs the loop again. "New templet" returns to
    // the name field. Load fills the page from the stored type and shows it. Any other answer
    // returns to the page. All answers except Overwrite keep the sheet open.
    switch (Window().RunVcselTypeExistsDlg()) {
    case IDOK:
        types[index] = g_EditLayer.m_Vcsel;
        return ListStep::Again;
    case IDC_NEW_TEMPLET:
        Window().ActivatePage(VCSEL_PAGE, CLayerVcsel::IDC_TYPE_NAME);
        return ListStep::Stop;
    case IDC_LOAD:
        m_VcselPage.LoadExistingType(index, types);
        Window().RefreshPage(VCSEL_PAGE);
        Window().ActivatePage(VCSEL_PAGE, 0);
        return ListStep::Stop;
    default:
        Window().ActivatePage(VCSEL_PAGE, 0);
        return ListStep::Stop;
    }
}

void CGeneral::AddNewType(std::vector<CVcselSection>& types)
{
    const CVcselSection& section = g_EditLayer.m_Vcsel;
    const int i = m_VcselPage.m_nTypeIndexAtOpen;
    if (i >= 0 && i < static_cast<int>(types.size())) {
        // The layer had a type: the new one takes its place, or goes beside it when other rows
        // still use the old one (after it when they lie below, before it when above).
        switch (m_doc.FindMacroNameInOtherRow(GetSelectedRow(), m_VcselPage.m_strTypeNameAtOpen)) {
        case -1: types[i] = section; break;
        case 0: types.insert(types.begin() + i + 1, section); break;
        default: types.insert(types.begin() + i, section); break;
        }
        return;
    }
    // A name already used by a row is not added again.
    if (m_doc.IsMacroNameUsed(section.m_strVcselType))
        return;
    // Types stand in the list in the order of the rows that use them.
    const std::string below = m_doc.GetLastMacroName(GetSelectedRow() + 1);
    if (below.empty()) {
        // When the row below uses no macro name, the new type goes to the front of the list.
        types.insert(types.begin(), section);
        return;
    }
    // Inserts after every entry with the name from the row below. The extra ++k skips over the new
    // entry. For example, [X,Y] with below=X gives [X,N,Y]. If no entry has that name, nothing is
    // added.
    for (size_t k = 0; k < types.size(); ++k) {
        if (types[k].m_strVcselType == below) {
            types.insert(types.begin() + k + 1, section);
            ++k;
        }
    }
}

void CGeneral::RaiseMeshTotals()
{
    if (g_EditZSegment.m_nTotalXMesh < kMinMeshTotal)
        g_EditZSegment.m_nTotalXMesh = kMinMeshTotal;
    if (g_EditZSegment.m_nTotalYMesh < kMinMeshTotal)
        g_EditZSegment.m_nTotalYMesh = kMinMeshTotal;
}

void CGeneral::Accept()
{
    // m_bAccepted is set before EndOk because the document reads this flag, not the modal result.
    m_bAccepted = 1;
    Window().EndOk();
    // The prompt starts only when the document has views with a 2D GL view. It gets
    // kNextStepPrompt once a z-segment exists, and 0 otherwise.
    if (IViewsHub* views = m_doc.GetViews(); views && views->HasGL2dView())
        views->StartPrompt(g_nZSegCount >= 1 ? kNextStepPrompt : 0);
}

void CGeneral::ClearContactLayerGrading()
{
    // For a layer whose bulk name starts with "contact", grading is switched off and any grating
    // is cleared.
    if (!StartsWith(g_EditLayer.m_Material.m_Bulk.m_strName, "contact"))
        return;
    g_EditLayer.m_Material.m_Grading.Edit().m_nGradeVar = 0;
    if (g_EditLayer.m_Grating->m_nPresent != 0)
        g_EditLayer.m_Grating.Edit().m_nPresent = 0;
}

void CGeneral::ApplyVcselTypeToLayers()
{
    if (m_VcselPage.IsInitialised())
        m_doc.ApplyVcselSection(m_strVcselTypeAtOpen, g_EditLayer.m_nVcselFlag, g_EditLayer.m_Vcsel);
}

void CGeneral::HandBackSideContacts()
{
    if (!m_ContactPage.IsInitialised())
        return;
    m_sideContacts = m_ContactPage.m_sideContacts;
    if (m_request.contactGroups)
        *m_request.contactGroups = m_sideContacts;
    // Marked filled even when the request has no contactGroups to receive the copy.
    m_request.contactGroupsFilled = true;
}
