#include "sheets/ConditionStepDlg.h"

#include "platform/UserPrompts.h"
#include "sheets/BoxRange.h"
#include "sheets/DataExchange.h"
#include "sheets/DialogControls.h"

void CConditionStepDlg::DoDataExchange(CDataExchange& dx)
{
    // A value the box would refuse would be written into every point file, which then opens
    // without a word about it.
    const CBoxRange* range = CBoxRange::OfSeriesBox(m_nParamId);
    dx.Text(IDC_INITIAL, m_dInitial);
    if (range)
        range->Check(dx, m_dInitial);
    dx.Text(IDC_FINAL, m_dFinal);
    if (range)
        range->Check(dx, m_dFinal);
    dx.Text(IDC_STEP_NUMBER, m_nStepNumber);
    dx.MinMaxInt(m_nStepNumber, 2, 1000);
    dx.Text(IDC_GROUP_ID, m_nGroupId);
    dx.MinMaxInt(m_nGroupId, 1, 1000);
}

void CConditionStepDlg::OnInitDialog(IDialogControls& controls)
{
    CDataExchange dx(controls, false);
    DoDataExchange(dx);
}

bool CConditionStepDlg::OnOK(IDialogControls& controls)
{
    CDataExchange dx(controls, true);
    DoDataExchange(dx);
    if (dx.Failed())
        return false;
    if (m_dFinal == m_dInitial) {
        AfxMessageBox("Final value can't equal Initial value!", MB_OK);
        return false;
    }
    return true;
}
