/*
 * Gives both sweep dialogs the same opening and OK. Each runs the dialog's own DoDataExchange: on
 * opening it fills the controls, and on OK it reads them. The shared helpers below read and check
 * the two ends, the group and the step number.
 */
#include "sheets/SweepDlg.h"

#include "platform/UserPrompts.h"
#include "sheets/BoxRange.h"
#include "sheets/DataExchange.h"
#include "sheets/DialogControls.h"

bool CSweepDlg::OnOK(IDialogControls& controls)
{
    CDataExchange dx(controls, true);
    DoDataExchange(dx);
    // The ends are compared only after the exchange succeeded, so a refused box never brings a
    // second message.
    return !dx.Failed() && EndsDiffer();
}

void CSweepDlg::OnInitDialog(IDialogControls& controls)
{
    CDataExchange dx(controls, false);
    DoDataExchange(dx);
}

bool CSweepDlg::EndsDiffer() const
{
    if (m_dFinal != m_dInitial)
        return true;
    AfxMessageBox("Final value can't equal Initial value!", MB_OK);
    return false;
}

void CSweepDlg::ExchangeEnds(CDataExchange& dx, int initialId, int finalId)
{
    // A value the box would refuse would be written into every point file, which then opens
    // without a word about it.
    const CBoxRange* range = CBoxRange::OfSeriesBox(m_nParamId);
    dx.Text(initialId, m_dInitial);
    // When no box range is found for m_nParamId, the ends are taken without a range check.
    if (range)
        range->Check(dx, m_dInitial);
    dx.Text(finalId, m_dFinal);
    if (range)
        range->Check(dx, m_dFinal);
}

void CSweepDlg::ExchangeStepNumber(CDataExchange& dx, int id)
{
    dx.Text(id, m_nStepNumber);
    dx.MinMaxInt(m_nStepNumber, 2, 1000);
}

void CSweepDlg::ExchangeGroupId(CDataExchange& dx, int id)
{
    dx.Text(id, m_nGroupId);
    dx.MinMaxInt(m_nGroupId, 1, 1000);
}
