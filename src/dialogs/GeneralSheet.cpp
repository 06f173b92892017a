/*
 * Hosts the property sheet that shows the pages of a CGeneral: either the full set of layer pages
 * or the lone z-segment page, each a CSheetPagePanel bound to one page object of CGeneral. m_pages
 * pairs each page index with its panel in tab order, so lookups go by index while the book goes by
 * position. The sheet hands itself to CGeneral with SetWindow, and CGeneral calls back through the
 * ILayerSheetWindow methods to read, refresh or activate pages and to end with OK. Leaving a tab
 * reads its panel, and a failed read keeps the tab. Open places the window and initialises the
 * first pages; EndModal saves the place for the next opening.
 */
#include "dialogs/GeneralSheet.h"

#include "dialogs/LayerBulkActivePanel.h"
#include "dialogs/LayerContactPanel.h"
#include "dialogs/LayerDopPanel.h"
#include "dialogs/LayerGratingComposPanel.h"
#include "dialogs/LayerLabelPositionPanel.h"
#include "dialogs/LayerSizePanel.h"
#include "dialogs/LayerVcselPanel.h"
#include "dialogs/MeshPagePanel.h"
#include "dialogs/OwnerRoutedDialog.h"
#include "dialogs/SheetPagePanel.h"
#include "dialogs/VcselTypeExistsDlg.h"
#include "dialogs/ZSegmentPanel.h"
#include "sheets/General.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {

// Bold italic Arial, 20 pixels high.
wxFont BannerFont()
{
    return wxFont(wxFontInfo(wxSize(0, 20)).FaceName("Arial").Bold().Italic());
}

}  // namespace

CGeneralSheet::CGeneralSheet(wxWindow* parent, CGeneral& general) : m_general(general)
{
    Create(parent, wxID_ANY, wxString::FromUTF8(general.m_strCaption));
    // m_bAllPages chooses between nine layer pages and the single z-segment page.
    if (general.m_bAllPages) {
        wxWindow* book = GetBookCtrl();
        AddPage(CGeneral::SIZE_PAGE, new CLayerSizePanel(book, general.m_SizePage), " Size_Info");
        AddPage(CGeneral::MATERIAL_PAGE, new CLayerBulkActivePanel(book, general.m_MaterialPage), "Material");
        AddPage(CGeneral::DOPING_PAGE, new CLayerDopPanel(book, general.m_DopingPage), "Doping");
        AddPage(CGeneral::CONTACT_PAGE, new CLayerContactPanel(book, general.m_ContactPage), "Contact");
        // Both mesh pages use the same panel class over different page objects.
        AddPage(CGeneral::COLUMN_MESH_PAGE, new CMeshPagePanel(book, general.m_ColumnMeshPage), "Column_Mesh");
        AddPage(CGeneral::LAYER_MESH_PAGE, new CMeshPagePanel(book, general.m_LayerMeshPage), "Layer_Mesh");
        AddPage(CGeneral::GRATING_PAGE, new CLayerGratingComposPanel(book, general.m_GratingPage),
                "DFB/DBR grating setting");
        AddPage(CGeneral::VCSEL_PAGE, new CLayerVcselPanel(book, general.m_VcselPage), "Vcsel");
        AddPage(CGeneral::LABEL_PAGE, new CLayerLabelPositionPanel(book, general.m_LabelPage), "Label Postion");
    } else {
        AddPage(CGeneral::ZSEGMENT_PAGE, new CZSegmentPanel(GetBookCtrl(), general.m_ZSegmentPage),
                CZSegmentPage::kCaption);
    }
    // The button row is added before LayoutDialog so the sheet's size takes it in.
    CreateButtonRow();
    LayoutDialog();
    m_fontBanner = BannerFont();
    // Cleared again in the destructor.
    general.SetWindow(this);

    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CGeneralSheet::OnPageChanging, this);
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CGeneralSheet::OnPageChanged, this);
    Bind(wxEVT_BUTTON, &CGeneralSheet::OnOk, this, wxID_OK);
    Bind(wxEVT_PAINT, &CGeneralSheet::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CGeneralSheet::OnCharHook, this);
}

CGeneralSheet::~CGeneralSheet() { m_general.SetWindow(nullptr); }

void CGeneralSheet::AddPage(int pageIndex, CSheetPagePanel* panel, const char* caption)
{
    // The tabs stand in the order of the page indexes, whatever order the pages are added in.
    size_t position = 0;
    // With pages 0, 2 and 5 present, adding index 3 stops at position 2, so its tab lands between
    // 2 and 5; an equal index goes before the one already there.
    while (position < m_pages.size() && m_pages[position].index < pageIndex)
        ++position;
    GetBookCtrl()->InsertPage(position, panel, caption);
    // Inserted at the same position as the tab, so m_pages stays in step with the book.
    m_pages.insert(m_pages.begin() + position, {pageIndex, panel});
}

void CGeneralSheet::CreateButtonRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    m_pOk = new wxButton(this, wxID_OK, "OK");
    m_pOk->SetDefault();  // shown as the default; the Enter key still does nothing (OnCharHook)
    row->Add(m_pOk, 0, wxALL, 4);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    GetInnerSizer()->Add(row, 0, wxEXPAND | wxALL, 2);
    // Escape acts as Cancel.
    SetEscapeId(wxID_CANCEL);
}

void CGeneralSheet::Open()
{
    PlaceOnScreen();
    // The grating page opens with the sheet, so its profile is drawn from the start and OK always
    // checks it.
    if (CSheetPagePanel* grating = FindPagePanel(CGeneral::GRATING_PAGE))
        grating->InitialiseOnFirstShow();
    if (CSheetPagePanel* start = ActivePanel())
        start->InitialiseOnFirstShow();
    // CGeneral's own initialisation runs after the first panels are initialised.
    m_general.OnInitDialog();
}

void CGeneralSheet::PlaceOnScreen()
{
    // Centred first, so a sheet without a saved place keeps a centred top.
    CentreOnParent();
    const wxRect window = GetRect();
    const wxSize screen = wxGetDisplaySize();
    int x = 0, y = 0;
    // The centred top, the window size and the screen size go to OpenPosition, which writes the
    // place into x and y.
    CGeneral::OpenPosition(CGeneral::LoadSavedPosition(), window.y, window.width, window.height, screen.x, screen.y,
                           x, y);
    Move(x, y);
}

void CGeneralSheet::EndModal(int retCode)
{
    const wxPoint place = GetPosition();
    // Saved on every ending that goes through EndModal, OK or Cancel.
    CGeneral::SavePosition(place.x, place.y);
    wxPropertySheetDialog::EndModal(retCode);
}

CSheetPagePanel* CGeneralSheet::FindPagePanel(int pageIndex) const
{
    // Null when the page is not in this sheet, as with any layer page while only the z-segment
    // page is shown.
    for (const Page& page : m_pages)
        if (page.index == pageIndex)
            return page.panel;
    return nullptr;
}

CSheetPagePanel* CGeneralSheet::ActivePanel() const
{
    wxWindow* current = GetBookCtrl()->GetCurrentPage();
    for (const Page& page : m_pages)
        if (page.panel == current)
            return page.panel;
    return nullptr;
}

// ---- ILayerSheetWindow ----

bool CGeneralSheet::CommitActivePage()
{
    CSheetPagePanel* active = ActivePanel();
    // No active page counts as success; otherwise the panel's read decides.
    return !active || active->ReadValues();
}

bool CGeneralSheet::ReadPage(int pageIndex)
{
    CSheetPagePanel* panel = FindPagePanel(pageIndex);
    // A page not in this sheet counts as read.
    return !panel || panel->ReadValues();
}

void CGeneralSheet::RefreshPage(int pageIndex)
{
    if (CSheetPagePanel* panel = FindPagePanel(pageIndex))
        panel->ShowValues();
}

void CGeneralSheet::ActivatePage(int pageIndex, int focusControl)
{
    CSheetPagePanel* panel = FindPagePanel(pageIndex);
    if (!panel)
        return;
    // Book positions differ from page indexes, so the panel's position is looked up.
    const int position = GetBookCtrl()->FindPage(panel);
    if (GetBookCtrl()->GetSelection() != position)
        GetBookCtrl()->SetSelection(position);
    // Focus is set only if the switch took, since OnPageChanging can veto it.
    if (focusControl != 0 && ActivePanel() == panel)
        if (wxWindow* control = panel->FindWindow(focusControl))
            control->SetFocus();
}

int CGeneralSheet::RunVcselTypeExistsDlg()
{
    CVcselTypeExistsDlg dialog(this);
    // The modal return code is turned into a choice by ChoiceOf.
    return CVcselTypeExistsDlg::ChoiceOf(dialog.ShowModal());
}

void CGeneralSheet::EndOk() { EndModal(wxID_OK); }

// ---- events ----

void CGeneralSheet::OnOk(wxCommandEvent&) { m_general.OnOkPressed(); }

void CGeneralSheet::OnPageChanging(wxBookCtrlEvent& event)
{
    // Leaving a page takes its values; a refused value keeps the page.
    const int old = event.GetOldSelection();
    // wxNOT_FOUND when no page was selected before.
    if (old == wxNOT_FOUND)
        return;
    for (const Page& page : m_pages) {
        // Only the panel at the old position is read; every other entry is skipped.
        if (GetBookCtrl()->GetPage(old) != page.panel || page.panel->ReadValues())
            continue;
        event.Veto();
        // GTK changes the page in spite of the veto: the refused page is shown again once the
        // change is through.
        m_nReturnPage = old;
        CallAfter([this] {
            // Runs once the change has settled; ChangeSelection sends no page events, so going
            // back does not read a page again.
            if (m_nReturnPage >= 0 && GetBookCtrl()->GetSelection() != m_nReturnPage)
                GetBookCtrl()->ChangeSelection(static_cast<size_t>(m_nReturnPage));
            m_nReturnPage = -1;
        });
    }
}

void CGeneralSheet::OnPageChanged(wxBookCtrlEvent&)
{
    // While a return is pending the page shown is about to be replaced, so it is not initialised.
    if (m_nReturnPage >= 0)
        return;
    if (CSheetPagePanel* shown = ActivePanel())
        shown->InitialiseOnFirstShow();
}

wxRect CGeneralSheet::GetBannerRect() const
{
    const wxRect tabs = GetBookCtrl()->GetRect();
    const wxRect ok = m_pOk->GetRect();
    // The banner runs from the tabs' left edge to the OK button's left edge, at the button row's
    // top and height.
    return wxRect(tabs.x, ok.y, ok.x - tabs.x, ok.height);
}

void CGeneralSheet::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // The paint DC is created even when nothing is drawn, as each paint handler must do.
    if (m_general.m_strBanner.empty())
        return;
    const wxString text = wxString::FromUTF8(m_general.m_strBanner);
    const wxRect banner = GetBannerRect();
    dc.SetFont(m_fontBanner);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // An engraved look: the text in the highlight colour one pixel down and right, then in the
    // shadow colour on top.
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT));
    dc.DrawLabel(text, wxRect(banner.x + 1, banner.y + 1, banner.width, banner.height),
                 wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW));
    dc.DrawLabel(text, banner, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

void CGeneralSheet::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Enter and keypad Enter are swallowed, so they neither press OK nor reach the page controls;
    // other keys go on.
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        return;
    event.Skip();
}

bool CGeneralSheet::TryAfter(wxEvent& event)
{
    // An event the sheet leaves unhandled is offered to PassMenuCommandToOwner.
    return wxPropertySheetDialog::TryAfter(event) || COwnerRoutedDialog::PassMenuCommandToOwner(*this, event);
}
