/*
 * Moves one series item's values between the Edit dialog's controls and its members; file, line
 * and variable are written to their boxes but never read back.
 */
#include "sheets/SeriesConditionEditDlg.h"

#include "sheets/DataExchange.h"

void CSeriesConditionEditDlg::DoDataExchange(CDataExchange& dx)
{
    // The read-only boxes are only shown.
    if (!dx.IsSaving()) {
        dx.Text(IDC_FILE_NAME, m_strFileName);
        dx.Text(IDC_LINE, m_nLine);
        dx.Text(IDC_VARIABLE, m_strVariable);
    }
    ExchangeEnds(dx, IDC_INITIAL, IDC_FINAL);
    ExchangeGroupId(dx, IDC_GROUP_ID);
    ExchangeStepNumber(dx, IDC_STEP_NUMBER);
}
