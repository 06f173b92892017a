/*
 * Builds the modal window that edits a CContactParamDlg: a contact number, a read-only type combo,
 * and a framed pair of radios choosing between a barrier box and a work-function box. Each radio
 * click or type choice is handed to the values first; ShowControlStates then sets the checked
 * radio and the enabled state of four controls from what the values hold. The window itself keeps
 * only control pointers. OK passes the controls to the values' OnOK and ends the dialog only on
 * true.
 */
#include "dialogs/ContactParamWindow.h"

#include "dialogs/DialogUnits.h"
#include "dialogs/SeriesEdit.h"
#include "sheets/ContactParamDlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CContactParamWindow::CContactParamWindow(wxWindow* parent, CContactParamDlg& values)
    : COwnerRoutedDialog(parent, "Set contact parameter"), m_values(values), m_controls(*this)
{
    using C = CContactParamDlg;
    const CDialogUnits du(this);
    new wxStaticText(this, wxID_ANY, "contact num:", du.Point(10, 10), du.Size(50, 9));
    new wxTextCtrl(this, C::IDC_CONTACT_NUM, "", du.Point(66, 8), du.Size(60, 12));
    new wxStaticText(this, wxID_ANY, "contact type:", du.Point(10, 28), du.Size(50, 9));
    // The list order gives the indexes the values use: 0 for ohmic, 1 for schottky.
    const wxString types[] = {"ohmic", "schottky"};
    // The toolkit's combo box is as high as its edit field (its list drops down over the dialog):
    // given the height of the list as well it would lie over the barrier box and take its clicks.
    m_pType = new wxComboBox(this, C::IDC_TYPE, "", du.Point(66, 26), wxSize(du.Size(60, 0).x, wxDefaultCoord), 2,
                             types, wxCB_READONLY);
    // Carries the type text; never seen.
    auto* typeText = new wxTextCtrl(this, C::IDC_TYPE_TEXT, "", du.Point(66, 26), du.Size(10, 10));
    // Hidden and disabled, so it takes no input.
    typeText->Hide();
    typeText->Disable();

    new wxStaticBox(this, wxID_ANY, "", du.Point(6, 42), du.Size(124, 46));
    // wxRB_GROUP starts the group holding this radio and the work-function radio, so checking one
    // unchecks the other.
    m_pBarrierGiven = new wxRadioButton(this, C::IDC_BARRIER_GIVEN, "", du.Point(12, 54), wxDefaultSize, wxRB_GROUP);
    new wxStaticText(this, wxID_ANY, "barrier:", du.Point(24, 55), du.Size(40, 9));
    auto* barrier = new CSeriesEdit(this, C::IDC_BARRIER, du.Point(66, 53), du.Size(60, 12));
    m_pWorkFunctionGiven = new wxRadioButton(this, C::IDC_WORK_FUNCTION_GIVEN, "", du.Point(12, 70));
    new wxStaticText(this, wxID_ANY, "work_function:", du.Point(24, 71), du.Size(42, 9));
    auto* workFunction = new CSeriesEdit(this, C::IDC_WORK_FUNCTION, du.Point(66, 69), du.Size(60, 12));
    // Each box gets its own parameter id from the values' class.
    barrier->SetParamId(C::kBarrierParamId);
    workFunction->SetParamId(C::kWorkFunctionParamId);

    auto* ok = new wxButton(this, wxID_OK, "OK", du.Point(10, 96), du.Size(50, 14));
    ok->SetDefault();
    new wxButton(this, wxID_CANCEL, "Cancel", du.Point(76, 96), du.Size(50, 14));
    SetClientSize(du.Size(136, 117));
    Bind(wxEVT_BUTTON, &CContactParamWindow::OnOk, this, wxID_OK);
    // Both radios share one handler, which tells them apart by the event id.
    Bind(wxEVT_RADIOBUTTON, &CContactParamWindow::OnRadio, this, C::IDC_BARRIER_GIVEN);
    Bind(wxEVT_RADIOBUTTON, &CContactParamWindow::OnRadio, this, C::IDC_WORK_FUNCTION_GIVEN);
    Bind(wxEVT_COMBOBOX, &CContactParamWindow::OnType, this, C::IDC_TYPE);
    CentreOnParent();

    // The values initialise through the controls first; the combo's selection and the control
    // states are then taken from what that left in the values.
    values.OnInitDialog(m_controls);
    m_pType->SetSelection(values.m_nTypeSelection);
    ShowControlStates();
}

void CContactParamWindow::ShowControlStates()
{
    (m_values.m_bBarrierGiven ? m_pBarrierGiven : m_pWorkFunctionGiven)->SetValue(true);
    // The values decide each of the four controls' enabled state on every call, so a change made
    // by OnBarrierGiven or OnTypeSelected shows at once.
    for (int id : {CContactParamDlg::IDC_BARRIER, CContactParamDlg::IDC_WORK_FUNCTION,
                   CContactParamDlg::IDC_BARRIER_GIVEN, CContactParamDlg::IDC_WORK_FUNCTION_GIVEN})
        FindWindow(id)->Enable(m_values.IsControlEnabled(id));
}

void CContactParamWindow::OnRadio(wxCommandEvent& event)
{
    // true when the barrier radio fired, false for the work-function radio.
    m_values.OnBarrierGiven(m_controls, event.GetId() == CContactParamDlg::IDC_BARRIER_GIVEN);
    ShowControlStates();
}

void CContactParamWindow::OnType(wxCommandEvent&)
{
    // The combo's index, not its text, goes to the values.
    m_values.OnTypeSelected(m_controls, m_pType->GetSelection());
    ShowControlStates();
}

void CContactParamWindow::OnOk(wxCommandEvent&)
{
    // On refusal the dialog stays open.
    if (m_values.OnOK(m_controls))
        EndModal(wxID_OK);
}
