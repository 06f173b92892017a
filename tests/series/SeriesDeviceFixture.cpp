/*
 * Stands in for the series windows and sets up the series tests' device. ScriptedSeriesWindows
 * runs the real step dialog on fake controls and feeds it queued answers. SeriesDevice opens the
 * copied device with the edit-box series installed as the host. TreeOf and EntriesBelow take a
 * snapshot of a folder so that tests can compare what is on disk before and after.
 */
#include "series/SeriesDeviceFixture.h"

#include "sheets/ConditionStepDlg.h"
#include "sheets/DataExchange.h"
#include "support/FakeDialogControls.h"
#include "support/FileBytes.h"
#include "textfiles/LayerParamFlags.h"

#include <gtest/gtest.h>

#include <filesystem>

// The numbers are turned into the dialog's own text form, so scripted values go through the same
// parsing in OnOK as text a user types.
void ScriptedSeriesWindows::AnswerStep(double initial, double final, int steps, int group)
{
    TypeStep(CDataExchange::DoubleText(initial), CDataExchange::DoubleText(final), steps, group);
}

void ScriptedSeriesWindows::TypeStep(const std::string& initial, const std::string& final, int steps, int group)
{
    m_answers.push_back({true, initial, final, steps, group});
}

// The texts and numbers of a cancel answer are never read. Only ok=false matters.
void ScriptedSeriesWindows::CancelStep() { m_answers.push_back({false, "", "", 0, 0}); }

// Records the offered values first, so tests can check them even when the user cancels. Each
// answer fills all four boxes. Only an answer that OnOK accepts copies values back into step, and
// the parameter id is never copied back.
bool ScriptedSeriesWindows::RunConditionStep(CSeriesStep& step)
{
    stepsOffered.push_back(step);
    CConditionStepDlg values(step.m_dInitial, step.m_dFinal, step.m_nStepNumber, step.m_nGroupId, step.m_nParamId);
    FakeDialogControls controls;
    values.OnInitDialog(controls);
    for (;;) {
        // Running out of answers fails the test and is treated as a cancel, so a test that forgot
        // to script a dialog cannot hang.
        if (m_answers.empty()) {
            ADD_FAILURE() << "a step dialog nobody scripted";
            return false;
        }
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        // A cancel leaves step exactly as it was offered.
        if (!answer.ok)
            return false;
        controls.texts[CConditionStepDlg::IDC_INITIAL] = answer.initial;
        controls.texts[CConditionStepDlg::IDC_FINAL] = answer.final;
        controls.texts[CConditionStepDlg::IDC_STEP_NUMBER] = std::to_string(answer.steps);
        controls.texts[CConditionStepDlg::IDC_GROUP_ID] = std::to_string(answer.group);
        // When OnOK refuses the text, the loop goes on and takes the next queued answer, like a
        // window that stays open.
        if (values.OnOK(controls))
            break;
    }
    step.m_dInitial = values.m_dInitial;
    step.m_dFinal = values.m_dFinal;
    step.m_nStepNumber = values.m_nStepNumber;
    step.m_nGroupId = values.m_nGroupId;
    return true;
}

// The series member is installed as the host in the constructor and removed in the destructor.
// This way the host never outlives the fixture that owns series.
SeriesDevice::SeriesDevice()
{
    FillLayerParamFlags();
    doc().SetMacroList(&harness.macros);
    SetEditBoxSeriesHost(&series);
}

SeriesDevice::~SeriesDevice() { SetEditBoxSeriesHost(nullptr); }

// Copies the fixture folder's contents into Runs/Device. The open comes after the copy so the
// document reads the copied files. prompts is cleared afterwards, so tests see only the prompts
// caused by their own steps.
void SeriesDevice::OpenDevice()
{
    const std::filesystem::path target = folder.File("Runs/Device");
    std::filesystem::create_directories(target);
    std::filesystem::copy(TESSARON_FIXTURES "/series/Device", target, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(doc().OnOpenDocument(DevicePath()));
    prompts.Clear();
}

// The handler must be queued before OnLayerModify, because that call opens the sheet. The handler
// sweeps the parameter and then returns false, which closes the sheet.
void SeriesDevice::SweepInModifySheet(int column, int row, int paramId)
{
    doc().SetSelection(0, column, row);
    sheets.OnNextSheet([this, paramId](LayerSheetRequest&) {
        doc().SweepValue(paramId, CSeriesTarget());
        return false;
    });
    doc().OnLayerModify();
}

std::string BytesOf(const std::string& path) { return FileBytes(path); }

// recursive_directory_iterator does not descend through symbolic links, so a link is recorded by
// its target and never followed. The result is a std::map sorted by path, so two snapshots compare
// equal whatever order the directory was listed in.
std::map<std::string, std::string> TreeOf(const std::string& folder)
{
    std::map<std::string, std::string> tree;
    const std::filesystem::path root(folder);
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::recursive_directory_iterator();
         ++it) {
        const std::string relative = std::filesystem::relative(it->path(), root).string();
        if (it->is_symlink())
            tree[relative] = "-> " + std::filesystem::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[relative + "/"] = "";
        else
            tree[relative] = FileBytes(it->path().string());
    }
    return tree;
}

std::map<std::string, std::string> EntriesBelow(const std::map<std::string, std::string>& tree,
                                                const std::string& prefix)
{
    std::map<std::string, std::string> part;
    // rfind(prefix, 0) == 0 is a starts-with test. An empty prefix keeps every entry.
    for (const auto& [path, bytes] : tree)
        if (path.rfind(prefix, 0) == 0)
            part[path] = bytes;
    return part;
}
