#include "AppHarness.h"
#include "CommandIds.h"
#include "FrameCommands.h"
#include "ModalWindow.h"
#include "SheetInput.h"
#include "UserInput.h"
#include "app/MainFrame.h"
#include "dialogs/CompositionGradingWindow.h"
#include "dialogs/ConditionStepDialog.h"
#include "dialogs/ContactParamWindow.h"
#include "dialogs/GeneralSheet.h"
#include "dialogs/GridCtrlWnd.h"
#include "dialogs/LayerContactPanel.h"
#include "dialogs/MacroParamWindow.h"
#include "dialogs/SeriesConditionWindow.h"
#include "dialogs/SeriesEdit.h"
#include "dialogs/SheetPagePanel.h"
#include "document/TessaronDoc.h"
#include "series/SeriesConditionDlg.h"
#include "series/SeriesInfoFile.h"
#include "sheets/CompositionGradingDlg.h"
#include "sheets/ConditionStepDlg.h"
#include "sheets/ContactParamDlg.h"
#include "sheets/General.h"
#include "sheets/LayerBulkActive.h"
#include "sheets/LayerContact.h"
#include "sheets/LayerDop.h"
#include "sheets/LayerSize.h"
#include "sheets/MacroParamDlg.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>

namespace {

// The series dialog's window when one is shown.
CSeriesConditionWindow* SeriesWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* series = dynamic_cast<CSeriesConditionWindow*>(window); series && series->IsShown())
            return series;
    return nullptr;
}

// The physical lines of a text, each with its line end.
std::vector<std::string> LinesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < bytes.size();) {
        std::size_t end = bytes.find('\n', begin);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

class EditBoxSeriesGui : public ::testing::Test {
protected:
    // The device folder of the fixtures that the program opens, and its ".layer" file.
    explicit EditBoxSeriesGui(const char* fixture = "Device", const char* file = "Sweep.layer")
        : m_fixture(fixture), m_file(file)
    {
    }
    void SetUp() override
    {
        const std::filesystem::path device = work.File("Runs/Device");
        std::filesystem::create_directories(device);
        std::filesystem::copy(std::string(TESSARON_FIXTURES "/series/") + m_fixture, device,
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(StartApp(tree, "brenvik", {"-2", DevicePath()}));
        ASSERT_TRUE(WaitForSettledFrame());
        doc = TestApp().GetDocument();
    }
    void TearDown() override { StopApp(); }

    std::string DeviceFolder() const { return work.File("Runs/Device/"); }
    std::string DevicePath() const { return DeviceFolder() + m_file; }

    // Modify Layer on (column, row): on the sheet's page the user right-clicks the box, chooses
    // "Series" from its menu, enters the final value, the step number and the group in the step
    // dialog and presses OK, then cancels the sheet. With refusedFinal the user first tries that
    // final value and presses OK.
    void SweepBox(int column, int row, int page, int box, const char* final, const char* steps, const char* group,
                  const char* refusedFinal = nullptr)
    {
        doc->SetSelection(0, column, row);
        RunWithModal<CGeneralSheet>(ID_LAYER_MODIFY, [&](CGeneralSheet& sheet) {
            CSheetPagePanel* panel = sheet.FindPagePanel(page);
            ASSERT_NE(panel, nullptr);
            sheet.GetBookCtrl()->SetSelection(sheet.GetBookCtrl()->FindPage(panel));
            // Painted, the page is on the screen where the click finds its box.
            EXPECT_TRUE(WaitForRepaint(*panel));
            CSeriesEdit* edit = Control<CSeriesEdit>(panel, box);
            ASSERT_NE(edit, nullptr);
            ChooseSeriesAt(edit->ClientToScreen(wxPoint(5, 5)), final, steps, group, refusedFinal);
            Click(&sheet, wxID_CANCEL);
        });
        PumpEvents();
    }

    // The same on a value cell of the Contact page's grid.
    void SweepContactCell(int column, int row, int gridRow, int gridCol, const char* final, const char* steps,
                          const char* group)
    {
        doc->SetSelection(0, column, row);
        RunWithModal<CGeneralSheet>(ID_LAYER_MODIFY, [&](CGeneralSheet& sheet) {
            ShowTab(sheet, "Contact");
            auto* panel = dynamic_cast<CLayerContactPanel*>(sheet.FindPagePanel(CGeneral::CONTACT_PAGE));
            ASSERT_NE(panel, nullptr);
            CGridCtrlWnd* grid = panel->GetGridWindow();
            EXPECT_TRUE(WaitForRepaint(*grid));
            CGridRect rect;
            ASSERT_TRUE(grid->Grid().GetCellRect(gridRow, gridCol, rect));
            ChooseSeriesAt(grid->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)),
                           final, steps, group);
            Click(&sheet, wxID_CANCEL);
        });
        PumpEvents();
    }

    // A right click at the screen point, "Series" chosen from the menu with the keyboard, and the
    // step dialog filled in and accepted.
    void ChooseSeriesAt(const wxPoint& point, const char* final, const char* steps, const char* group,
                        const char* refusedFinal = nullptr)
    {
        CUserInput user;
        CEventWatch menu;
        // The keys go to the menu once it has opened; the menu's own loop runs the timer.
        wxTimer choose;
        choose.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!menu.Seen(wxEVT_MENU_OPEN))
                return;
            choose.Stop();
            user.Raw().Char(WXK_DOWN);
            user.Raw().Char(WXK_RETURN);
        });
        bool stepAnswered = false;
        wxTimer answer;
        answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            CConditionStepDialog* step = OpenModal<CConditionStepDialog>();
            if (!step || stepAnswered)
                return;
            stepAnswered = true;
            offeredInitial.push_back(Text(step, CConditionStepDlg::IDC_INITIAL));
            if (refusedFinal) {
                Type(step, CConditionStepDlg::IDC_FINAL, refusedFinal);
                Click(step, wxID_OK);
                stillOpenAfterRefusal = OpenModal<CConditionStepDialog>() == step;
            }
            Type(step, CConditionStepDlg::IDC_FINAL, final);
            Type(step, CConditionStepDlg::IDC_STEP_NUMBER, steps);
            Type(step, CConditionStepDlg::IDC_GROUP_ID, group);
            Click(step, wxID_OK);
        });
        answer.Start(10);
        user.MouseMove(point);
        menu.Forget();
        choose.Start(10);
        // The press opens the menu, which takes the release: nothing to wait for here.
        user.Raw().MouseClick(wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(PumpEventsUntil([&stepAnswered] { return stepAnswered; }));
        answer.Stop();
        choose.Stop();
        PumpEvents();
    }

    AppTree tree;
    TempFolder work;
    ScriptedPrompts prompts;
    CTessaronDoc* doc = nullptr;
    std::vector<std::string> offeredInitial;
    bool stillOpenAfterRefusal = false;

private:
    const char* m_fixture;
    const char* m_file;
};

// A device whose layers use the material page's small dialogs: a bulk and an active macro with
// variables (row 0, column 1), a graded layer (row 1, column 1) and a schottky contact layer with
// a barrier (row 1, column 2).
class SmallDialogSeriesGui : public EditBoxSeriesGui {
protected:
    SmallDialogSeriesGui() : EditBoxSeriesGui("Dialogs", "Materials.layer") {}

    // Modify Layer on (column, row), the Material page shown, and `open` run on the page: it opens
    // a small dialog of type Dialog, in which the user right-clicks the box and sweeps its value
    // from the step dialog; then the small dialog and the sheet are cancelled.
    template <typename Dialog>
    void SweepInSmallDialog(int column, int row, std::function<void(CGeneralSheet&, std::function<void(Dialog&)>)> open,
                            int box, int paramId, const char* final)
    {
        doc->SetSelection(0, column, row);
        RunWithModal<CGeneralSheet>(ID_LAYER_MODIFY, [&](CGeneralSheet& sheet) {
            ShowTab(sheet, "Material");
            EXPECT_TRUE(WaitForRepaint(*sheet.GetBookCtrl()->GetCurrentPage()));
            open(sheet, [&](Dialog& dialog) {
                dialog.Raise();
                // Painted after the raise, the dialog stands over the sheet where the click goes.
                EXPECT_TRUE(WaitForRepaint(dialog));
                CSeriesEdit* edit = Control<CSeriesEdit>(&dialog, box);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->GetParamId(), paramId);
                ASSERT_TRUE(edit->IsShownOnScreen());
                ASSERT_TRUE(edit->IsEnabled());
                const wxPoint point = edit->ClientToScreen(wxPoint(5, 5));
                EXPECT_EQ(wxFindWindowAtPoint(point), edit) << "no other control lies over the box";
                ChooseSeriesAt(point, final, "2", "1");
                Click(&dialog, wxID_CANCEL);
            });
            Click(&sheet, wxID_CANCEL);
        });
        PumpEvents();
    }

    // The variable names the series list shows, in its order.
    std::vector<std::string> ListedVariables()
    {
        std::vector<std::string> names;
        if (CSeriesConditionWindow* window = SeriesWindow())
            for (int i = 0; i < window->GetList()->GetItemCount(); ++i)
                names.push_back(window->GetList()->GetItemText(i, 1).ToStdString());
        return names;
    }

    // Generates the series under `name` and gives the files of its points.
    std::vector<std::string> Generate(const char* name, int points)
    {
        CSeriesConditionWindow* window = SeriesWindow();
        EXPECT_NE(window, nullptr);
        std::vector<std::string> files;
        if (!window)
            return files;
        Type(window, CSeriesConditionDlg::IDC_SERIES_NAME, name);
        Click(window, wxID_OK);
        PumpEvents();
        for (int p = 1; p <= points; ++p)
            files.push_back(FileBytes(DeviceFolder() + "Projects/" + name + "/" + std::to_string(p) + "/Materials.layer"));
        return files;
    }
};

// The texts a point's file holds and those it does not.
void ExpectValues(const std::string& file, std::initializer_list<const char*> held,
                  std::initializer_list<const char*> notHeld)
{
    for (const char* text : held)
        EXPECT_NE(file.find(text), std::string::npos) << text << "\n" << file;
    for (const char* text : notHeld)
        EXPECT_EQ(file.find(text), std::string::npos) << text << "\n" << file;
}

// Opens the bulk (or active) macro's parameter dialog with the page's button.
std::function<void(CGeneralSheet&, std::function<void(CMacroParamWindow&)>)> ShowMacroParam(int button)
{
    return [button](CGeneralSheet& sheet, std::function<void(CMacroParamWindow&)> user) {
        ClickInto<CMacroParamWindow>(&sheet, button, std::move(user));
    };
}

}  // namespace

TEST_F(EditBoxSeriesGui, SeriesOfTheMenuBarIsEnabledAndTellsWhereASeriesStarts)
{
    wxMenuBar* bar = Frame()->GetMenuBar();
    const int menu = bar->FindMenu("Series");
    ASSERT_NE(menu, wxNOT_FOUND);
    wxMenuItem* item = bar->GetMenu(menu)->FindChildItem(WxId(ID_SERIES));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabelText(), "Series");
    UpdateMenus(Frame());
    EXPECT_TRUE(item->IsEnabled());

    // Chosen as the menu sends it: the hint, and nothing else happens.
    prompts.AnswerNext(IDOK);
    EXPECT_TRUE(bar->GetMenu(menu)->SendEvent(WxId(ID_SERIES)));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"You can start series function by right-clicking \n on an "
                                                        "edit box for a numerical parameter"});
    EXPECT_EQ(SeriesWindow(), nullptr);
    EXPECT_FALSE(doc->IsModified());

    // Also with no device open.
    ASSERT_TRUE(Frame()->RunCommand(ID_FILE_NEW));
    UpdateMenus(Frame());
    EXPECT_TRUE(Frame()->GetMenuBar()->IsEnabled(WxId(ID_SERIES)));
}

TEST_F(SmallDialogSeriesGui, AValueOfTheMacroParameterDialogIsSweptFromTheSavedFile)
{
    SweepInSmallDialog<CMacroParamWindow>(0, 0, ShowMacroParam(CLayerBulkActive::IDC_SHOW_BULK_PARAM),
                                          CMacroParamDlg::IDC_VALUE1 + 1, 11, "0.3");
    SweepInSmallDialog<CMacroParamWindow>(0, 0, ShowMacroParam(CLayerBulkActive::IDC_SHOW_ACTIVE_PARAM),
                                          CMacroParamDlg::IDC_VALUE1, 20, "10");
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(offeredInitial, (std::vector<std::string>{"0.1", "8"}));
    EXPECT_EQ(ListedVariables(), (std::vector<std::string>{"var2", "avar1"}));

    // One group of two points: both values change together.
    const std::vector<std::string> points = Generate("Compos", 2);
    ASSERT_EQ(points.size(), 2u);
    ExpectValues(points[0], {"strain var2=0.1", "avar1=8"}, {"strain var2=0.3", "avar1=10"});
    ExpectValues(points[1], {"strain var2=0.3", "avar1=10"}, {"strain var2=0.1", "avar1=8"});
}

TEST_F(SmallDialogSeriesGui, AValueOfTheGradingDialogIsSweptFromTheSavedFile)
{
    SweepInSmallDialog<CCompositionGradingWindow>(
        0, 1,
        [](CGeneralSheet& sheet, std::function<void(CCompositionGradingWindow&)> user) {
            // The layer grades variable 1: its radio opens the dialog on the layer's values.
            ChooseInto<CCompositionGradingWindow>(&sheet, CLayerBulkActive::IDC_GRADING_NONE + 1, std::move(user));
        },
        CCompositionGradingDlg::IDC_TO, 31, "0.5");
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(offeredInitial, std::vector<std::string>{"0.4"});
    EXPECT_EQ(ListedVariables(), std::vector<std::string>{"grade_to"});
    const std::vector<std::string> points = Generate("Graded", 2);
    ASSERT_EQ(points.size(), 2u);
    ExpectValues(points[0], {"grade_from=0.1 grade_to=0.4"}, {"grade_to=0.5"});
    ExpectValues(points[1], {"grade_from=0.1 grade_to=0.5"}, {"grade_to=0.4"});
}

TEST_F(SmallDialogSeriesGui, TheBarrierOfTheContactParameterDialogIsSweptFromTheSavedFile)
{
    SweepInSmallDialog<CContactParamWindow>(
        1, 1,
        [](CGeneralSheet& sheet, std::function<void(CContactParamWindow&)> user) {
            EXPECT_EQ(Text(&sheet, CLayerBulkActive::IDC_BULK_NAME), "contact");
            ClickInto<CContactParamWindow>(&sheet, CLayerBulkActive::IDC_SHOW_BULK_PARAM, std::move(user));
        },
        CContactParamDlg::IDC_BARRIER, 28, "1.2");
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(offeredInitial, std::vector<std::string>{"0.8"});
    EXPECT_EQ(ListedVariables(), std::vector<std::string>{"barrier"});
    const std::vector<std::string> points = Generate("Barrier", 2);
    ASSERT_EQ(points.size(), 2u);
    ExpectValues(points[0], {"contact_type=schottky barrier=0.8"}, {"barrier=1.2"});
    ExpectValues(points[1], {"contact_type=schottky barrier=1.2"}, {"barrier=0.8"});
}

TEST_F(EditBoxSeriesGui, TwoBoxesOfTheRealSheetGenerateSixPointFoldersThatOpen)
{
    SweepBox(0, 0, CGeneral::SIZE_PAGE, CLayerSize::IDC_HEIGHT, "3", "3", "1");
    SweepBox(0, 1, CGeneral::DOPING_PAGE, CLayerDop::IDC_CONCENTRATION, "5e23", "2", "2");
    EXPECT_EQ(offeredInitial, (std::vector<std::string>{"2", "3e+023"}));
    CSeriesConditionWindow* window = SeriesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetList()->GetItemCount(), 2);
    EXPECT_EQ(window->GetList()->GetItemText(0, 1), "d");
    EXPECT_EQ(window->GetList()->GetItemText(1, 1), "n_doping1");

    Type(window, CSeriesConditionDlg::IDC_SERIES_NAME, "Run");
    Click(window, wxID_OK);
    PumpEvents();
    EXPECT_EQ(SeriesWindow(), nullptr);
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(FileBytes(SeriesInfoFile::PathIn(DeviceFolder())), "Delected");

    const std::vector<std::string> saved = LinesOf(FileBytes(DevicePath()));
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        const std::string point = DeviceFolder() + "Projects/Run/" + std::to_string(p) + "/";
        const std::vector<std::string> lines = LinesOf(FileBytes(point + "Sweep.layer"));
        ASSERT_EQ(lines.size(), saved.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i != 9) {
                EXPECT_EQ(lines[i], saved[i]);
            }
        }
        prompts.ChooseFileNext(point + "Sweep.layer");
        Frame()->RunCommand(ID_FILE_OPEN);
        doc = TestApp().GetDocument();
        ASSERT_EQ(doc->GetPathName(), point + "Sweep.layer");
        const CColumnRec& column = doc->m_ZSegments.at(0).GetColumn(0);
        EXPECT_FLOAT_EQ(column.GetLayer(0).m_fHeight, 2.0f + 0.5f * ((p - 1) / 2));
        EXPECT_FLOAT_EQ(column.GetLayer(1).m_Doping.m_fValue, 3e23f + 2e23f * ((p - 1) % 2));
    }
    EXPECT_FALSE(std::filesystem::exists(DeviceFolder() + "Projects/Run/7"));
}

TEST_F(EditBoxSeriesGui, AContactValueOfTheGridIsSweptLikeABox)
{
    // Row 1 of the grid is column 1's bottom contact, from 0 to 3.
    SweepContactCell(0, 0, 1, CLayerContact::TO, "4", "2", "1");
    EXPECT_EQ(offeredInitial, (std::vector<std::string>{"3"}));
    CSeriesConditionWindow* window = SeriesWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetList()->GetItemCount(), 1);
    EXPECT_EQ(window->GetList()->GetItemText(0, 1), "to");

    Type(window, CSeriesConditionDlg::IDC_SERIES_NAME, "Reach");
    Click(window, wxID_OK);
    PumpEvents();
    EXPECT_TRUE(prompts.Texts().empty());
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE(p);
        const std::string point = DeviceFolder() + "Projects/Reach/" + std::to_string(p) + "/Sweep.layer";
        const std::string text = FileBytes(point);
        EXPECT_NE(text.find(p == 1 ? "bottom_contact column_num=1 from=0 to=3 " : "bottom_contact column_num=1 from=0 to=4 "),
                  std::string::npos)
            << text;
    }
}

TEST_F(EditBoxSeriesGui, TheStepDialogRefusesWhatItsBoxRefusesAndStaysOpen)
{
    // A thickness swept down to -1 would be written into every point file.
    prompts.AnswerNext(IDOK);
    SweepBox(0, 0, CGeneral::SIZE_PAGE, CLayerSize::IDC_HEIGHT, "3", "3", "1", "-1");
    EXPECT_TRUE(stillOpenAfterRefusal);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please enter a number between 1e-005 and 1000."});
    CSeriesConditionWindow* window = SeriesWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetList()->GetItemCount(), 1);
    EXPECT_EQ(window->GetList()->GetItemText(0, 3), "3");
}
