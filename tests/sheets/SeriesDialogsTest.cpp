/*
 * Exercises two sweep dialogs without their windows. OnInitDialog writes the dialog's values into
 * fake control texts, and the test types over some of those texts. OnOK then reads them back and
 * returns whether the dialog may close, while ScriptedPrompts collects the text of each message
 * shown. The cases cover equal initial and final values, the step-number and group-id ranges, text
 * that is not a number, and the order in which the checks run.
 */
#include "sheets/ConditionStepDlg.h"
#include "sheets/SeriesConditionEditDlg.h"
#include "support/FakeDialogControls.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

// One OnOK attempt on a CConditionStepDlg opened on initial 2.5, final 2.5, 5 steps and group 1.
struct OkCase {
    const char* name;
    std::map<int, std::string> typed;  // control texts changed from those the dialog opened with
    bool accepted;
    // The messages expected from that one OnOK, in order; empty when it accepts without a prompt.
    std::vector<std::string> messages;
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.name; }

// The refusal both dialogs give when the final value equals the initial one.
const char* const kSameValues = "Final value can't equal Initial value!";

}  // namespace

class ConditionStepOk : public ::testing::TestWithParam<OkCase> {};

TEST_P(ConditionStepOk, TakesTheSweepOrKeepsTheDialogOpenWithItsMessage)
{
    ScriptedPrompts prompts;
    prompts.AllowUnscripted();
    // The command opens the dialog on the value as the file has it, 5 steps, group 1.
    CConditionStepDlg dialog(2.5, 2.5, 5, 1);
    FakeDialogControls controls;
    dialog.OnInitDialog(controls);
    EXPECT_EQ(controls.texts[CConditionStepDlg::IDC_INITIAL], "2.5");
    EXPECT_EQ(controls.texts[CConditionStepDlg::IDC_STEP_NUMBER], "5");
    // Only the listed boxes change; the rest keep what OnInitDialog wrote. So "unchanged" submits
    // initial 2.5 and final 2.5 and meets kSameValues.
    for (const auto& typed : GetParam().typed)
        controls.texts[typed.first] = typed.second;
    EXPECT_EQ(dialog.OnOK(controls), GetParam().accepted);
    EXPECT_EQ(prompts.Texts(), GetParam().messages);
}

// The step number must be 2 to 1000 but the group only 1 to 1000, so one step and group 0 get
// different range messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionStepOk,
    ::testing::Values(OkCase{"unchanged", {}, false, {kSameValues}},
                      OkCase{"a final value", {{CConditionStepDlg::IDC_FINAL, "3"}}, true, {}},
                      OkCase{"one step",
                             {{CConditionStepDlg::IDC_FINAL, "3"}, {CConditionStepDlg::IDC_STEP_NUMBER, "1"}},
                             false,
                             {"Please enter an integer between 2 and 1000."}},
                      OkCase{"group 0",
                             {{CConditionStepDlg::IDC_FINAL, "3"}, {CConditionStepDlg::IDC_GROUP_ID, "0"}},
                             false,
                             {"Please enter an integer between 1 and 1000."}},
                      OkCase{"no number", {{CConditionStepDlg::IDC_FINAL, "x"}}, false, {"Please enter a number."}}));

TEST(SeriesConditionEditDlg, ChecksTheGroupBeforeTheStepNumberAndRefusesEqualValues)
{
    ScriptedPrompts prompts;
    prompts.AllowUnscripted();
    CSeriesConditionEditDlg dialog;
    dialog.m_strFileName = "dev/a.layer";
    dialog.m_nLine = 9;
    dialog.m_strVariable = "d";
    dialog.m_dInitial = 0.1;
    dialog.m_dFinal = 0.5;
    dialog.m_nStepNumber = 5;
    dialog.m_nGroupId = 1;
    FakeDialogControls controls;
    dialog.OnInitDialog(controls);
    EXPECT_EQ(controls.texts[CSeriesConditionEditDlg::IDC_FILE_NAME], "dev/a.layer");
    EXPECT_EQ(controls.texts[CSeriesConditionEditDlg::IDC_LINE], "9");
    EXPECT_EQ(controls.texts[CSeriesConditionEditDlg::IDC_INITIAL], "0.1");

    // Both the group (0) and the step number (1) are out of range, yet only the group's message is
    // recorded. The group is checked first, and OnOK stops at its first refusal.
    controls.texts[CSeriesConditionEditDlg::IDC_GROUP_ID] = "0";
    controls.texts[CSeriesConditionEditDlg::IDC_STEP_NUMBER] = "1";
    EXPECT_FALSE(dialog.OnOK(controls));
    controls.texts[CSeriesConditionEditDlg::IDC_GROUP_ID] = "2";
    controls.texts[CSeriesConditionEditDlg::IDC_STEP_NUMBER] = "3";
    // Final 0.1 now equals the initial 0.1, so this attempt fails with kSameValues even though
    // group 2 and 3 steps pass.
    controls.texts[CSeriesConditionEditDlg::IDC_FINAL] = "0.1";
    EXPECT_FALSE(dialog.OnOK(controls));
    controls.texts[CSeriesConditionEditDlg::IDC_FINAL] = "1.0000001";
    EXPECT_TRUE(dialog.OnOK(controls));
    // The prompts collect across all three OnOK calls: the two refusals, then nothing for the
    // accepted attempt.
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Please enter an integer between 1 and 1000.", kSameValues}));
    // The values stay doubles.
    EXPECT_EQ(dialog.m_dFinal, 1.0000001);
    // An accepted OnOK writes the typed texts back into the dialog's members.
    EXPECT_EQ(dialog.m_nGroupId, 2);
    EXPECT_EQ(dialog.m_nStepNumber, 3);
}

TEST(SeriesConditionEditDlg, AnItemSweptFromABoxTakesOnlyWhatTheBoxTakes)
{
    ScriptedPrompts prompts;
    prompts.AllowUnscripted();
    // The check on the final value follows m_nParamId. With 0, final -1 is refused with the
    // thickness box's range of 1e-005 to 1000. With -1, any number is taken.
    for (const int paramId : {0, -1}) {  // the size page's thickness box; an item of a settings file
        SCOPED_TRACE(paramId);
        // Cleared on each pass so that each paramId is compared only with its own messages.
        prompts.Clear();
        CSeriesConditionEditDlg dialog;
        dialog.m_dInitial = 0.5;
        dialog.m_dFinal = 2;
        dialog.m_nStepNumber = 3;
        dialog.m_nParamId = paramId;
        FakeDialogControls controls;
        dialog.OnInitDialog(controls);
        controls.texts[CSeriesConditionEditDlg::IDC_FINAL] = "-1";
        EXPECT_EQ(dialog.OnOK(controls), paramId == -1);
        EXPECT_EQ(prompts.Texts(), paramId == -1 ? std::vector<std::string>{}
                                                 : std::vector<std::string>{"Please enter a number between 1e-005 and 1000."});
    }
}
