/*
 * Shows CSeriesConditionDlg's series name and table rows in a modeless window and hands Edit,
 * Delete, Save setting and Generate Series to it. The dialog object owns the rows;
 * RefreshFromDialog copies them into the list afresh after each change. The name box writes back
 * to the dialog on every keystroke, and the dialog reports generation progress through a callback
 * the constructor installs. No handler here destroys the window: Cancel, the close box and a
 * successful generation all go to the onClose callback.
 */
#include "dialogs/SeriesConditionWindow.h"

#include "dialogs/DialogUnits.h"
#include "dialogs/SeriesConditionEditDialog.h"
#include "series/SeriesConditionDlg.h"
#include "sheets/SeriesConditionEditDlg.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CSeriesConditionWindow::CSeriesConditionWindow(wxWindow* parent, CSeriesConditionDlg& dialog,
                                               std::function<void()> onClose)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_dialog(dialog), m_onClose(std::move(onClose))
{
    using Dlg = CSeriesConditionDlg;
    const CDialogUnits du(this);
    new wxStaticText(this, wxID_ANY, "Series name:", du.Point(7, 9), du.Size(46, 8));
    m_pName = new wxTextCtrl(this, Dlg::IDC_SERIES_NAME, "", du.Point(56, 7), du.Size(250, 13));
    // The list takes the place of the hidden button 1011.
    const wxPoint listPlace = du.Point(7, 26);
    const wxSize listSize = du.Size(380, 120);
    m_pList = new wxListCtrl(this, CSeriesListCtrl::IDC_LIST, listPlace, listSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
    for (int c = 0; c < CSeriesListCtrl::kColumnCount; ++c)
        m_pList->AppendColumn(CSeriesListCtrl::ColumnHeading(c), wxLIST_FORMAT_LEFT, CSeriesListCtrl::ColumnWidth(c));
    // Hidden and ranged at 1 until OnGenerate shows it and the progress callback sets the real
    // range.
    m_pProgress = new wxGauge(this, Dlg::IDC_PROGRESS, 1, du.Point(7, 150), du.Size(380, 8));
    m_pProgress->Hide();
    const struct {
        int id;
        const char* label;
    } buttons[] = {{Dlg::IDC_EDIT, "Edit"},
                   {Dlg::IDC_DELETE, "Delete"},
                   {Dlg::IDC_SAVE_SETTING, "Save setting"},
                   {wxID_CANCEL, "Cancel"},
                   {wxID_OK, "Generate Series"}};
    // Buttons start at x = 7 and step by 78 units, 66 wide with 12 between: 7, 85, 163, 241, 319,
    // the last ending at 385 inside the 394-unit client width.
    int x = 7;
    for (const auto& button : buttons) {
        new wxButton(this, button.id, button.label, du.Point(x, 162), du.Size(66, 14));
        x += 78;
    }
    // wxID_OK is the "Generate Series" button.
    static_cast<wxButton*>(FindWindow(wxID_OK))->SetDefault();
    SetClientSize(du.Size(394, 184));

    Bind(wxEVT_BUTTON, &CSeriesConditionWindow::OnEdit, this, Dlg::IDC_EDIT);
    Bind(wxEVT_BUTTON, &CSeriesConditionWindow::OnDelete, this, Dlg::IDC_DELETE);
    Bind(wxEVT_BUTTON, &CSeriesConditionWindow::OnSaveSetting, this, Dlg::IDC_SAVE_SETTING);
    Bind(wxEVT_BUTTON, &CSeriesConditionWindow::OnGenerate, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CSeriesConditionWindow::OnCancel, this, wxID_CANCEL);
    // OnCloseWindow neither skips nor destroys, so the close box only reaches onClose.
    Bind(wxEVT_CLOSE_WINDOW, &CSeriesConditionWindow::OnCloseWindow, this);
    // Activating a row, by double click or Enter, acts as the Edit button.
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CSeriesConditionWindow::OnListActivated, this);
    // What the user types is the series name, whatever adds to the list later.
    m_pName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_dialog.m_strSeriesName = m_pName->GetValue().ToStdString(wxConvUTF8);
    });
    // Each call sets the range before the value; 3 done of 10 fills 30%. Update repaints the gauge
    // at once, since OnGenerate runs without returning to the event loop.
    m_dialog.m_Progress = [this](long long done, long long total) {
        m_pProgress->SetRange(static_cast<int>(total));
        m_pProgress->SetValue(static_cast<int>(done));
        m_pProgress->Update();
    };
    CentreOnParent();
}

void CSeriesConditionWindow::RefreshFromDialog()
{
    // ChangeValue sends no wxEVT_TEXT, so refreshing does not write the name back through the
    // handler above.
    m_pName->ChangeValue(wxString::FromUTF8(m_dialog.m_strSeriesName));
    m_pList->DeleteAllItems();
    const CSeriesListCtrl& list = m_dialog.List();
    // The list is rebuilt whole in table order: column 0 makes the item, the others fill it.
    for (int row = 0; row < list.Table().GetCount(); ++row) {
        m_pList->InsertItem(row, wxString::FromUTF8(list.CellText(row, 0)));
        for (int c = 1; c < CSeriesListCtrl::kColumnCount; ++c)
            m_pList->SetItem(row, c, wxString::FromUTF8(list.CellText(row, c)));
    }
}

std::vector<int> CSeriesConditionWindow::SelectedRows() const
{
    std::vector<int> rows;
    // Every selected index in ascending order, from GetNextItem's -1 start until it returns -1;
    // empty when nothing is selected.
    for (long row = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_pList->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(row));
    return rows;
}

void CSeriesConditionWindow::OnEdit(wxCommandEvent&)
{
    // RowToEdit chooses from the selection; a negative row means nothing to edit and the window is
    // left as it is.
    const int row = m_dialog.RowToEdit(SelectedRows());
    if (row < 0)
        return;
    const CSeriesTable& table = m_dialog.List().Table();
    const CSeriesItem& item = table.GetItem(row);
    CSeriesConditionEditDlg values;
    values.m_strFileName = item.m_strFile;
    values.m_nLine = item.m_nLine;
    values.m_strVariable = item.m_strVariable;
    values.m_dInitial = item.m_dInitial;
    values.m_dFinal = item.m_dFinal;
    values.m_nGroupId = item.m_nGroupId;
    // The step number is not held on the item but found from the table by the item's group.
    values.m_nStepNumber = table.FindGroup(item.m_nGroupId);
    values.m_nParamId = item.m_nParamId;
    CSeriesConditionEditDialog edit(this, values);
    if (edit.ShowModal() != wxID_OK)
        return;
    // Only initial, final, group and step number go back; file, line, variable and parameter id
    // are shown but not applied.
    m_dialog.ApplyEdit(row, values.m_dInitial, values.m_dFinal, values.m_nGroupId, values.m_nStepNumber);
    RefreshFromDialog();
}

void CSeriesConditionWindow::OnListActivated(wxListEvent&)
{
    // A blank event will do, since OnEdit ignores its argument.
    wxCommandEvent event;
    OnEdit(event);
}

void CSeriesConditionWindow::OnDelete(wxCommandEvent&)
{
    m_dialog.OnDelete(SelectedRows());
    RefreshFromDialog();
}

void CSeriesConditionWindow::OnSaveSetting(wxCommandEvent&) { m_dialog.OnSaveSetting(); }

void CSeriesConditionWindow::OnGenerate(wxCommandEvent&)
{
    // Read once more so the dialog holds exactly what the box shows when generating.
    m_dialog.m_strSeriesName = m_pName->GetValue().ToStdString(wxConvUTF8);
    m_pProgress->Show();
    const bool written = m_dialog.OnGenerate();
    m_pProgress->Hide();
    // The window stays open, with its rows, when nothing was written.
    if (written)
        m_onClose();
}

void CSeriesConditionWindow::OnCancel(wxCommandEvent&) { m_onClose(); }

void CSeriesConditionWindow::OnCloseWindow(wxCloseEvent&) { m_onClose(); }
