// The model-based series in the running program, reached by command id as they stand in no menu:
// the width series through the item dialog and the series table, the bulk and active composition
// series through their dialog; each writes one saved file per value and leaves the open document
// exactly as it was.

#include "AppHarness.h"
#include "CommandIds.h"
#include "ModalWindow.h"
#include "app/MainFrame.h"
#include "dialogs/SeriComposDialog.h"
#include "dialogs/SeriesItemDialog.h"
#include "dialogs/SeriesTableDlg.h"
#include "document/TessaronDoc.h"
#include "model/ProcessState.h"
#include "series/ModelSeriesTable.h"
#include "sheets/SeriComposDlg.h"
#include "sheets/SeriesItemDlg.h"
#include "support/FileBytes.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

namespace {

// Builds the path of a file in the series fixture folder.
std::string SeriesFixture(const std::string& name) { return std::string(TESSARON_FIXTURES) + "/series/" + name; }

class ModelSeriesCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device is written into the work folder, where the series commands also write their
        // projects folders.
        root = work.Write("dev.layer", FileBytes(SeriesFixture("dev.layer")));
        // A file lying beside the device; each test checks that every series folder receives a
        // copy of it.
        work.Write("notes.txt", "beside the device\n");
        // The builder program is started in mode -2 with the device file open.
        ASSERT_TRUE(StartApp(tree, "brenvik", {"-2", root}));
        ASSERT_TRUE(WaitForSettledFrame());
        doc = TestApp().GetDocument();
        doc->CheckPoint();  // an earlier edit's undo entry, which the series must keep
        // Selects column 0, layer 1, the item that the width series varies and that the table
        // reports as "Col:0, Layer:1".
        doc->SetSelection(0, 0, 1);
    }
    void TearDown() override { StopApp(); }

    // What a save writes now, with the modified flag and the undo history.
    std::string Saved(const std::string& name)
    {
        // Saving goes to a separate scratch folder, so these snapshots never mix with the series
        // output in the work folder.
        EXPECT_TRUE(doc->SaveCurrentZsegmentLayerFile(scratch.File(name)));
        // The snapshot joins the file bytes, the modified flag, the undo snapshot count and
        // cursor, and the selected column and row. An equal snapshot before and after a series
        // therefore shows that the series restored all of them.
        return scratch.Read(name) + (doc->IsModified() ? "|modified" : "|saved") + "|undo " +
               std::to_string(doc->UndoHistory().GetSnapshotCount()) + "/" +
               std::to_string(doc->UndoHistory().GetCursor()) + "|selection " +
               std::to_string(doc->m_ZSegments.at(0).m_nSelectedColumn) + "," +
               std::to_string(doc->m_ZSegments.at(0).m_nSelectedRow);
    }

    AppTree tree;
    TempFolder work;
    TempFolder scratch;
    ScriptedPrompts prompts;
    CTessaronDoc* doc = nullptr;
    std::string root;
};

}  // namespace

TEST_F(ModelSeriesCommands, TheWidthSeriesRunsThroughTheItemDialogAndTheTable)
{
    const std::string before = Saved("before.layer");

    // Nothing selected: the command is disabled and does not run.
    doc->SetSelection(-1, -1, -1);
    // With no selection the width series has no item to vary, so the command is disabled.
    EXPECT_FALSE(Frame()->IsCommandEnabled(WxId(ID_SERI_COLUMN_WIDTH)));
    doc->SetSelection(0, 0, 1);
    EXPECT_TRUE(Frame()->IsCommandEnabled(WxId(ID_SERI_COLUMN_WIDTH)));

    // This answer is for the single refusal message shown below.
    prompts.AnswerNext(IDOK);
    // RunWithModal starts the command and runs the lambda while the item dialog is modal.
    RunWithModal<CSeriesItemDialog>(ID_SERI_COLUMN_WIDTH, [this](CSeriesItemDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Series Item");
        EXPECT_EQ(Control<wxStaticText>(&dialog, CSeriesItemDlg::IDC_CAPTION)->GetLabel(), "width");
        // The current value shows the selected layer's width.
        EXPECT_EQ(Text(&dialog, CSeriesItemDlg::IDC_CURRENT), "2");
        EXPECT_FALSE(dialog.FindWindow(CSeriesItemDlg::IDC_STEP)->IsShown());
        // A new width variable starts with equal initial and final values: refused.
        Click(&dialog, wxID_OK);
        // The refusal keeps the dialog open, so it is still modal after OK.
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Initial value can not equal to final value!"});
        Type(&dialog, CSeriesItemDlg::IDC_FINAL, "3");
        Click(&dialog, wxID_OK);
    });

    // The table opens modeless after the item dialog closes and is found through its static
    // pointer.
    CSeriesTableDlg* table = CSeriesTableDlg::s_pOpen;
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsShown());
    EXPECT_FALSE(table->IsModal());
    EXPECT_EQ(table->GetTitle(), "Series table");
    wxListCtrl* list = table->List();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), "width");
    EXPECT_EQ(list->GetItemText(0, 1), "2");
    EXPECT_EQ(list->GetItemText(0, 2), "3");
    EXPECT_EQ(list->GetItemText(0, 3), "Col:0, Layer:1");
    EXPECT_EQ(Text(table, CModelSeriesTable::IDC_VALUE_COUNT), "2");
    // rfind with position 0 checks only the start: the proposed name begins with the variable and
    // its initial and final values.
    EXPECT_EQ(Text(table, CModelSeriesTable::IDC_NAME).rfind("width_2_3_", 0), 0u);

    Type(table, CModelSeriesTable::IDC_NAME, "widths");
    // A count of three makes three projects, numbered 1 to 3 under the name typed.
    Type(table, CModelSeriesTable::IDC_VALUE_COUNT, "3");
    Click(table, wxID_OK);
    // Pumping events lets the table close, after which its static pointer is cleared.
    PumpEvents();
    EXPECT_EQ(CSeriesTableDlg::s_pOpen, nullptr);

    for (int i = 1; i <= 3; ++i) {
        const std::string folder = "projects/widths/" + std::to_string(i) + "/";
        ExpectGoldenFile(work.Read(folder + "dev.layer"), SeriesFixture("golden/width_" + std::to_string(i) + ".layer"));
        EXPECT_EQ(work.Read(folder + "notes.txt"), "beside the device\n");
    }
    // Still only the one refusal: the run itself shows no message.
    EXPECT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(Saved("after.layer"), before);
}

TEST_F(ModelSeriesCommands, TheCompositionSeriesRunThroughTheirDialog)
{
    const std::string before = Saved("before.layer");

    // This answer is for the step refusal below.
    prompts.AnswerNext(IDOK);
    RunWithModal<CSeriComposDialog>(ID_SERI_BULK_COMPOS, [this](CSeriComposDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Seri Compos");
        // myalloy has two parameters, x and y: rows 3 to 6 are hidden.
        EXPECT_EQ(Control<wxStaticText>(&dialog, CSeriComposDlg::kNameIds[0])->GetLabel(), "x");
        EXPECT_EQ(Control<wxStaticText>(&dialog, CSeriComposDlg::kNameIds[1])->GetLabel(), "y");
        EXPECT_TRUE(dialog.FindWindow(CSeriComposDlg::kRadioIds[1])->IsShown());
        EXPECT_FALSE(dialog.FindWindow(CSeriComposDlg::kRadioIds[2])->IsShown());
        EXPECT_FALSE(dialog.FindWindow(CSeriComposDlg::kFromIds[2])->IsShown());
        EXPECT_EQ(Text(&dialog, CSeriComposDlg::kFromIds[0]), "0.3");
        EXPECT_FALSE(dialog.FindWindow(CSeriComposDlg::kFromIds[1])->IsEnabled());

        // Choosing the second row's radio button moves editing to that row: its From field is
        // enabled and the first row's is disabled.
        Choose(Control<wxRadioButton>(&dialog, CSeriComposDlg::kRadioIds[1]));
        EXPECT_TRUE(dialog.FindWindow(CSeriComposDlg::kFromIds[1])->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(CSeriComposDlg::kFromIds[0])->IsEnabled());
        Type(&dialog, CSeriComposDlg::kFromIds[1], "0.1");
        Type(&dialog, CSeriComposDlg::kToIds[1], "0.3");
        // A step this small is refused and the dialog stays modal until a usable step is typed.
        Type(&dialog, CSeriComposDlg::kStepIds[1], "0.000005");
        Click(&dialog, wxID_OK);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Step is too samll!"});
        Type(&dialog, CSeriComposDlg::kStepIds[1], "0.1");
        Click(&dialog, wxID_OK);
    });
    // A run from 0.1 to 0.3 with step 0.1 gives one folder per value; with the second row chosen,
    // each folder name reads var2.
    for (const char* value : {"0.1", "0.2", "0.3"}) {
        const std::string folder = std::string("projects/dev-Bulk-var2-/") + value + "/";
        ExpectGoldenFile(work.Read(folder + "dev.layer"), SeriesFixture(std::string("golden/bulk_var2_") + value + ".layer"));
        EXPECT_EQ(work.Read(folder + "notes.txt"), "beside the device\n");
    }

    // The active material's macro has one parameter, w, so only the first row is shown.
    RunWithModal<CSeriComposDialog>(ID_SERI_ACTIVE_COMPOS, [](CSeriComposDialog& dialog) {
        EXPECT_EQ(Control<wxStaticText>(&dialog, CSeriComposDlg::kNameIds[0])->GetLabel(), "w");
        EXPECT_FALSE(dialog.FindWindow(CSeriComposDlg::kRadioIds[1])->IsShown());
        // From 8 to 10 with step 2 gives two values, 8 and 10.
        Type(&dialog, CSeriComposDlg::kFromIds[0], "8");
        Type(&dialog, CSeriComposDlg::kToIds[0], "10");
        Type(&dialog, CSeriComposDlg::kStepIds[0], "2");
        Click(&dialog, wxID_OK);
    });
    ExpectGoldenFile(work.Read("projects/dev-Active-var1-/10/dev.layer"), SeriesFixture("golden/active_var1_10.layer"));
    // Only the last value is compared with a golden file; the first is checked to exist and be
    // non-empty.
    EXPECT_TRUE(FileBytes(work.File("projects/dev-Active-var1-/8/dev.layer")).size() > 0);
    EXPECT_EQ(work.Read("series_infos.info"), "");

    // Cancelled: nothing is made.
    RunWithModal<CSeriComposDialog>(ID_SERI_ACTIVE_COMPOS, [](CSeriComposDialog& dialog) { Click(&dialog, wxID_CANCEL); });
    // Cancelling shows no message, so the single text is still the earlier step refusal.
    EXPECT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(Saved("after.layer"), before);
}
