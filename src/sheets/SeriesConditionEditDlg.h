#pragma once
// The "Edit" dialog of the series list (dialog 183) without its window: one item's file, line and
// variable shown read-only, its initial and final value, its group and the group's step number.
// The values are doubles, as the item keeps them, and must lie in the range of the box the item
// was swept from, as in the step dialog. The group is checked before the step number.

#include "sheets/SweepDlg.h"

#include <string>

class CSeriesConditionEditDlg : public CSweepDlg {
public:
    enum : int {
        IDD = 183,
        IDC_FILE_NAME = 1032,
        IDC_LINE = 1030,
        IDC_VARIABLE = 1031,
        IDC_INITIAL = 1027,
        IDC_FINAL = 1028,
        IDC_STEP_NUMBER = 1012,
        IDC_GROUP_ID = 1033,
    };

    CSeriesConditionEditDlg() : CSweepDlg(0.0, 0.0, 2, 1, -1) {}

    std::string m_strFileName;
    int m_nLine = 0;
    std::string m_strVariable;

    void DoDataExchange(CDataExchange& dx) override;
};
