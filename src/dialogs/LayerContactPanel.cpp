#include "dialogs/LayerContactPanel.h"

#include "dialogs/DialogUnits.h"
#include "dialogs/GridCtrlWnd.h"
#include "sheets/LayerContact.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

const int kPageWidth = 288;
const int kPageHeight = 243;
const int kButtonsTop = 206;   // dialog units
const int kGridGap = 4;        // dialog units between the grid and the buttons

}  // namespace

CLayerContactPanel::CLayerContactPanel(wxWindow* book, CLayerContact& page)
    : CSheetPagePanel(book, page), m_contact(page)
{
    CreateControls();
}

void CLayerContactPanel::CreateControls()
{
    const CDialogUnits du(this);
    new wxButton(this, CLayerContact::IDC_REMOVE, "Remove", du.Point(8, kButtonsTop), du.Size(50, 14));
    new wxButton(this, CLayerContact::IDC_REMOVE_ALL, "Remove all", du.Point(66, kButtonsTop), du.Size(50, 14));
    new wxStaticText(this, wxID_ANY, "Notes:Double click grid to select side or contact type!", du.Point(8, 228),
                     du.Size(270, 9));
    Bind(wxEVT_BUTTON, &CLayerContactPanel::OnRemove, this, CLayerContact::IDC_REMOVE);
    Bind(wxEVT_BUTTON, &CLayerContactPanel::OnRemoveAll, this, CLayerContact::IDC_REMOVE_ALL);
    Bind(EVT_GRID_NOTIFY, &CLayerContactPanel::OnGridNotify, this, CLayerContact::IDC_GRID);
    SetMinSize(du.Size(kPageWidth, kPageHeight));
}

void CLayerContactPanel::OnInitPage()
{
    // The grid is a window of its own at the page's top left; it takes the page's width and the
    // height down to the buttons, whatever the font makes of the page, and its columns share
    // that width (less a vertical scroll bar, which many contacts bring).
    const CDialogUnits du(this);
    const int pageWidth = std::max(GetClientSize().x, du.Size(kPageWidth, kPageHeight).x);
    const wxPoint topLeft(CLayerContact::kGridLeft, CLayerContact::kGridTop);
    const wxPoint bottomRight(pageWidth - CLayerContact::kGridLeft - 1,
                              du.Point(0, kButtonsTop - kGridGap).y - 1);
    m_pGrid = new CGridCtrlWnd(this, CLayerContact::IDC_GRID, wxRect(topLeft, bottomRight), m_contact.Grid());
    m_contact.SetColumnRoom(m_pGrid->GetClientSize().cx - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_pGrid));
    m_contact.OnInitDialog();
}

// An edit that fills the last row makes room for one more contact.
void CLayerContactPanel::OnGridNotify(CGridNotifyEvent& event)
{
    if (event.GetCode() == GVN_ENDLABELEDIT)
        m_contact.OnCellChanged();
    event.Skip();
}

bool CLayerContactPanel::ReadValues()
{
    if (!m_pGrid)
        return true;
    m_pGrid->CommitEdit();
    return m_contact.OnKillActive();
}

void CLayerContactPanel::OnRemove(wxCommandEvent&)
{
    if (m_pGrid)
        m_pGrid->CommitEdit();
    m_contact.OnRemove();
}

void CLayerContactPanel::OnRemoveAll(wxCommandEvent&)
{
    if (m_pGrid)
        m_pGrid->CommitEdit();
    m_contact.OnRemoveAll();
}
