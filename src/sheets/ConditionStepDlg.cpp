/*
 * Exchanges the ends first, then the step number, then the group id.
 */
#include "sheets/ConditionStepDlg.h"

void CConditionStepDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeEnds(dx, IDC_INITIAL, IDC_FINAL);
    ExchangeStepNumber(dx, IDC_STEP_NUMBER);
    ExchangeGroupId(dx, IDC_GROUP_ID);
}
