#pragma once
// What the two dialogs that set up one sweep share, without their windows: the step dialog of the
// edit-box series and the "Edit" dialog of the series list. Both take the sweep's initial and final
// value, its step number and its group; both ends must lie in the range of the box the sweep was
// started from, as that box's page would check them, and OK keeps the dialog open on a final value
// equal to the initial one. Each dialog names its own controls and the order they are read in.

class CDataExchange;
class IDialogControls;

class CSweepDlg {
public:
    double m_dInitial;
    double m_dFinal;
    int m_nStepNumber;  // 2 ... 1000
    int m_nGroupId;     // 1 ... 1000
    // The series parameter id of the box the sweep was started from (-1: none).
    int m_nParamId;

    virtual ~CSweepDlg() = default;

    virtual void DoDataExchange(CDataExchange& dx) = 0;
    void OnInitDialog(IDialogControls& controls);
    // OK: true when the values are taken; false (after the message) when the dialog stays open:
    // a value the exchange refuses (a value outside the box's range with the box's own message),
    // or a final value equal to the initial one.
    bool OnOK(IDialogControls& controls);

protected:
    CSweepDlg(double initial, double final, int stepNumber, int groupId, int paramId)
        : m_dInitial(initial), m_dFinal(final), m_nStepNumber(stepNumber), m_nGroupId(groupId), m_nParamId(paramId)
    {
    }
    CSweepDlg(const CSweepDlg&) = default;
    CSweepDlg& operator=(const CSweepDlg&) = default;

    void ExchangeEnds(CDataExchange& dx, int initialId, int finalId);
    // False, after its message, when the final value equals the initial one.
    bool EndsDiffer() const;
    void ExchangeStepNumber(CDataExchange& dx, int id);
    void ExchangeGroupId(CDataExchange& dx, int id);
};
