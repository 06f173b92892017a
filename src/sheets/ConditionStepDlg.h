#pragma once
// The step dialog of the edit-box series ("Series", dialog 109) without its window: the sweep of
// one value from its initial to its final value in a number of steps (both ends included), and
// the group of values it moves with. Both values must lie in the range of the box the series was
// started from, as that box's page would check them.

#include "sheets/SweepDlg.h"

class CConditionStepDlg : public CSweepDlg {
public:
    enum : int {
        IDD = 109,
        IDC_INITIAL = 1110,
        IDC_FINAL = 1111,
        IDC_STEP_NUMBER = 1012,
        IDC_GROUP_ID = 1020,
    };

    // paramId: the series parameter id of the box the series was started from (-1: none).
    CConditionStepDlg(double initial, double final, int stepNumber, int groupId, int paramId = -1)
        : CSweepDlg(initial, final, stepNumber, groupId, paramId)
    {
    }

    void DoDataExchange(CDataExchange& dx) override;
};
