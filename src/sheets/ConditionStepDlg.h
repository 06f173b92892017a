#pragma once
// The step dialog of the edit-box series ("Series", dialog 109) without its window: the sweep of
// one value from its initial to its final value in a number of steps (both ends included), and
// the group of values it moves with. Both values must lie in the range of the box the series was
// started from, as that box's page would check them.

class CDataExchange;
class IDialogControls;

class CConditionStepDlg {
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
        : m_dInitial(initial), m_dFinal(final), m_nStepNumber(stepNumber), m_nGroupId(groupId), m_nParamId(paramId)
    {
    }

    double m_dInitial;
    double m_dFinal;
    int m_nStepNumber;  // 2 ... 1000
    int m_nGroupId;     // 1 ... 1000
    int m_nParamId;

    void DoDataExchange(CDataExchange& dx);
    void OnInitDialog(IDialogControls& controls);
    // OK: true when the values are taken; false (after the message) when the dialog stays open:
    // a value outside the box's range (with the box's own message), or a final value equal to the
    // initial one.
    bool OnOK(IDialogControls& controls);
};
