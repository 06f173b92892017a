// The material, doping and mesh pages in the running program, through Modify Layer and New Column
// on a small device of two columns and two rows: the macro parameter dialog for macros of four
// and of seven variables, a grading set and a grading dialog cancelled, a contact layer made with
// the contact parameter dialog, doping and meshes typed, and what each choice leaves in the saved
// ".layer" file.

#include "AppHarness.h"
#include "CommandIds.h"
#include "SheetInput.h"
#include "app/MainFrame.h"
#include "dialogs/CompositionGradingWindow.h"
#include "dialogs/ContactParamWindow.h"
#include "dialogs/GeneralSheet.h"
#include "dialogs/MacroParamWindow.h"
#include "dialogs/SeriesEdit.h"
#include "document/TessaronDoc.h"
#include "model/ProcessState.h"
#include "sheets/CMesh.h"
#include "sheets/CompositionGradingDlg.h"
#include "sheets/ContactParamDlg.h"
#include "sheets/LayerBulkActive.h"
#include "sheets/LayerDop.h"
#include "sheets/MacroParamDlg.h"
#include "sheets/Mesh.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <functional>

namespace {

// Runs a menu command whose modal sheet `user` acts on.
void RunSheet(int id, std::function<void(CGeneralSheet&)> user)
{
    // The watcher is armed before the command runs, because the command blocks inside the modal
    // sheet. `user` runs while the sheet is modal, and the sheet closes through user's own Click.
    WhenModal<CGeneralSheet> watcher(std::move(user));
    EXPECT_TRUE(Frame()->RunCommand(id));
    // Seen is false when the command returned without showing a sheet.
    EXPECT_TRUE(watcher.Seen()) << "command " << id;
}

// This forwards a radio button id to the Choose overload that takes the control.
void Choose(wxWindow* window, int radioId) { Choose(Control<wxRadioButton>(window, radioId)); }

// This gives the visibility of a child control found by id.
bool Shown(wxWindow* window, int id) { return window->FindWindow(id)->IsShown(); }

class MaterialPages : public ::testing::Test {
protected:
    // The steps run in this order: clear the process-wide state, swap the fixture macro file into
    // the tree, copy the device into the work folder, and only then start the builder program on
    // that copy.
    MaterialPages()
    {
        ResetProcessState();
        // The swap must happen before StartApp, so the started program reads the fixture file.
        tree.Replace("more.mac", std::string(TESSARON_FIXTURES) + "/gui/wide_macros.mac");
        device = work.Write("device.layer", FileBytes(std::string(TESSARON_FIXTURES) + "/gui/materials.layer"));
        prompts.AllowUnscripted();
        EXPECT_TRUE(StartApp(tree, "brenvik", {"-2", device}));
        // This pointer is used by every test and stays valid until StopApp in the destructor.
        doc = TestApp().GetDocument();
    }
    // The app is stopped before the process-wide state is cleared again, so the next test starts
    // from scratch.
    ~MaterialPages() override
    {
        StopApp();
        ResetProcessState();
    }

    CLayerRec& Layer(int column, int row) { return doc->m_ZSegments.at(0).Column(column).Layer(row); }
    // Saves the device under `name` and returns the file's bytes.
    std::string SaveAs(const std::string& name)
    {
        // The file name is queued before Save As runs, so the modal file dialog returns it.
        prompts.ChooseFileNext(work.File(name));
        EXPECT_TRUE(Frame()->RunCommand(ID_FILE_SAVE_AS));
        return FileBytes(work.File(name));
    }
    // Opens a saved file again.
    void Reopen(const std::string& name)
    {
        // New clears the current device before Open reads the file back.
        EXPECT_TRUE(Frame()->RunCommand(ID_FILE_NEW));
        prompts.ChooseFileNext(work.File(name));
        EXPECT_TRUE(Frame()->RunCommand(ID_FILE_OPEN));
        // This ASSERT ends only Reopen, not the calling test, when the file does not give exactly
        // one z-segment.
        ASSERT_EQ(g_nZSegCount, 1);
    }
    void Modify(int column, int row, std::function<void(CGeneralSheet&)> user)
    {
        // The layer at this column and row of z-segment 0 is selected, so Modify Layer opens on
        // it.
        doc->SetSelection(0, column, row);
        RunSheet(ID_LAYER_MODIFY, std::move(user));
    }

    AppTree tree;
    TempFolder work;
    ScriptedPrompts prompts;
    std::string device;
    CTessaronDoc* doc = nullptr;
};

}  // namespace

TEST_F(MaterialPages, TheParameterDialogShowsAsManyLabelledBoxesAsTheMacroHasUpToSix)
{
    Modify(0, 0, [](CGeneralSheet& sheet) {
        ShowTab(sheet, "Material");
        auto* list = Control<wxListBox>(&sheet, CLayerBulkActive::IDC_BULK_LIST);
        // "void", then the application's free-style bulk macros in its order.
        std::vector<std::string> expected{"void"};
        // Macros whose names contain "_old_style" are left out of the list, and the rest keep the
        // application's order after "void".
        for (const std::string& name : TestApp().m_loadMacroIndex.m_names)
            if (name.find("_old_style") == std::string::npos)
                expected.push_back(name);
        std::vector<std::string> shown;
        for (const wxString& entry : list->GetStrings())
            shown.push_back(entry.ToStdString());
        EXPECT_EQ(shown, expected);
        EXPECT_NE(list->FindString("quad"), wxNOT_FOUND);
        Pick(list, "quad");
        ClickInto<CMacroParamWindow>(&sheet, CLayerBulkActive::IDC_SHOW_BULK_PARAM, [](CMacroParamWindow& dialog) {
            const char* labels[] = {"a", "b", "c", "d"};
            // There are always six value boxes. For a macro of four variables only the first four
            // and their labels are shown. Every box starts at "0" and carries series id 10 plus
            // its index, which gives 10 to 15.
            for (int i = 0; i < 6; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(Shown(&dialog, CMacroParamDlg::IDC_VALUE1 + i), i < 4);
                EXPECT_EQ(Shown(&dialog, CMacroParamDlg::IDC_LABEL1 + i), i < 4);
                if (i < 4) {
                    EXPECT_EQ(Control<wxStaticText>(&dialog, CMacroParamDlg::IDC_LABEL1 + i)->GetLabel(), labels[i]);
                }
                EXPECT_EQ(Text(&dialog, CMacroParamDlg::IDC_VALUE1 + i), "0") << "another macro starts from zeros";
                EXPECT_EQ(Control<CSeriesEdit>(&dialog, CMacroParamDlg::IDC_VALUE1 + i)->GetParamId(), 10 + i);
            }
            // The note about kept values stays hidden for a macro of six variables or fewer.
            EXPECT_FALSE(Shown(&dialog, CMacroParamDlg::IDC_SIX_KEPT));
            for (int i = 0; i < 4; ++i)
                Type(&dialog, CMacroParamDlg::IDC_VALUE1 + i, std::to_string(i + 1).c_str());
            Click(&dialog, wxID_OK);
        });
        Pick(list, "heptad");
        // A macro of seven variables shows all six boxes, labelled p1 to p6, together with the
        // kept-values note.
        ClickInto<CMacroParamWindow>(&sheet, CLayerBulkActive::IDC_SHOW_BULK_PARAM, [](CMacroParamWindow& dialog) {
            for (int i = 0; i < 6; ++i) {
                EXPECT_TRUE(Shown(&dialog, CMacroParamDlg::IDC_VALUE1 + i));
                EXPECT_EQ(Control<wxStaticText>(&dialog, CMacroParamDlg::IDC_LABEL1 + i)->GetLabel(),
                          "p" + std::to_string(i + 1));
            }
            EXPECT_TRUE(Shown(&dialog, CMacroParamDlg::IDC_SIX_KEPT));
            Click(&dialog, wxID_CANCEL);
        });
        Click(&sheet, wxID_OK);
    });
    // The cancelled dialog of the second macro leaves the layer on "quad" with the values typed
    // for it.
    EXPECT_EQ(Layer(0, 0).m_Material.m_Bulk.m_strName, "quad");
    EXPECT_EQ(Layer(0, 0).m_Material.m_Bulk.m_dVar[3], 4.0);
    SaveAs("quad.layer");
    Reopen("quad.layer");
    EXPECT_EQ(Layer(0, 0).m_Material.m_Bulk.m_strName, "quad");
    EXPECT_EQ(Layer(0, 0).m_Material.m_Bulk.m_dVar[1], 2.0);
}

TEST_F(MaterialPages, AMacroPickedWithASingleClickIsTheMacroOkSaves)
{
    Modify(0, 1, [](CGeneralSheet& sheet) {
        ShowTab(sheet, "Material");
        // The layer at column 0, row 1 starts with "algaas", and a single click in the list
        // replaces the name box text.
        EXPECT_EQ(Text(&sheet, CLayerBulkActive::IDC_BULK_NAME), "algaas");
        Pick(Control<wxListBox>(&sheet, CLayerBulkActive::IDC_BULK_LIST), "gaas");
        EXPECT_EQ(Text(&sheet, CLayerBulkActive::IDC_BULK_NAME), "gaas");
        Click(&sheet, wxID_OK);
    });
    // No prompt was shown on the way to OK.
    EXPECT_TRUE(prompts.Texts().empty());
    // The layer takes gaas with the zeros its parameter dialog would have started from.
    EXPECT_EQ(Layer(0, 1).m_Material.m_Bulk.m_strName, "gaas");
    EXPECT_EQ(Layer(0, 1).m_Material.m_Bulk.m_dVar[0], 0.0);
    const std::string saved = SaveAs("picked.layer");
    // The saved file no longer pairs "algaas" with column_num=1.
    EXPECT_EQ(saved.find("macro_name=algaas column_num=1"), std::string::npos) << saved;
    // Occurrences are counted by searching again from one past each hit, so overlapping matches
    // cannot be skipped. The file must hold exactly two.
    std::size_t named = 0;
    for (std::size_t at = saved.find("macro_name=gaas column_num=1 "); at != std::string::npos;
         at = saved.find("macro_name=gaas column_num=1 ", at + 1))
        ++named;
    EXPECT_EQ(named, 2u) << saved;
    Reopen("picked.layer");
    EXPECT_EQ(Layer(0, 1).m_Material.m_Bulk.m_strName, "gaas");
    // Column 1 keeps "algaas", which shows that only the modified column changed.
    EXPECT_EQ(Layer(1, 1).m_Material.m_Bulk.m_strName, "algaas") << "the other column keeps its macro";
}

TEST_F(MaterialPages, AGradingSetInTheDialogIsSavedAndAGradingCancelledChangesNothing)
{
    // The unchanged device is saved first, so it serves as the byte baseline.
    const std::string before = SaveAs("before.layer");
    Modify(0, 1, [](CGeneralSheet& sheet) {
        ShowTab(sheet, "Material");
        // The grading radio two places after "none" opens its dialog. Cancelling it sets the radio
        // back to "none".
        ChooseInto<CCompositionGradingWindow>(&sheet, CLayerBulkActive::IDC_GRADING_NONE + 2,
                                             [](CCompositionGradingWindow& dialog) {
                                                 Type(&dialog, CCompositionGradingDlg::IDC_FROM, "0.1");
                                                 Click(&dialog, wxID_CANCEL);
                                             });
        EXPECT_TRUE(Control<wxRadioButton>(&sheet, CLayerBulkActive::IDC_GRADING_NONE)->GetValue());
        Click(&sheet, wxID_OK);
    });
    // The cancelled grading leaves the saved bytes identical to the baseline.
    EXPECT_EQ(SaveAs("cancelled.layer"), before);

    Modify(0, 1, [](CGeneralSheet& sheet) {
        ShowTab(sheet, "Material");
        ChooseInto<CCompositionGradingWindow>(&sheet, CLayerBulkActive::IDC_GRADING_NONE + 1,
                                             [](CCompositionGradingWindow& dialog) {
                                                 EXPECT_TRUE(Control<wxRadioButton>(&dialog, 1033)->GetValue());
                                                 // The From and To boxes carry series ids 30 and 31.
                                                 EXPECT_EQ(Control<CSeriesEdit>(&dialog, CCompositionGradingDlg::IDC_FROM)->GetParamId(), 30);
                                                 EXPECT_EQ(Control<CSeriesEdit>(&dialog, CCompositionGradingDlg::IDC_TO)->GetParamId(), 31);
                                                 Type(&dialog, CCompositionGradingDlg::IDC_FROM, "0.1");
                                                 Type(&dialog, CCompositionGradingDlg::IDC_TO, "0.35");
                                                 Click(&dialog, wxID_OK);
                                             });
        Click(&sheet, wxID_OK);
    });
    const std::string graded = SaveAs("graded.layer");
    // The grading chosen through the radio one place after "none" is saved as grade_var=1.
    EXPECT_NE(graded.find("grade_var=1"), std::string::npos);
    Reopen("graded.layer");
    const CLayerGrading& grading = Layer(0, 1).m_Material.m_Grading;
    EXPECT_EQ(grading.m_nGradeVar, 1);
    // The values pass through float, so they are compared with float tolerance.
    EXPECT_FLOAT_EQ(grading.m_fGradeFrom, 0.1f);
    EXPECT_FLOAT_EQ(grading.m_fGradeTo, 0.35f);
}

TEST_F(MaterialPages, ContactInTheBulkListMakesAContactLayerAndTheContactsOfItsNumberFollow)
{
    Modify(0, 1, [](CGeneralSheet& sheet) {
        ShowTab(sheet, "Material");
        Pick(Control<wxListBox>(&sheet, CLayerBulkActive::IDC_BULK_LIST), "contact");
        ClickInto<CContactParamWindow>(&sheet, CLayerBulkActive::IDC_SHOW_BULK_PARAM, [](CContactParamWindow& dialog) {
            // The contact number starts at "1", and the barrier box stays disabled until "barrier
            // given" is chosen.
            EXPECT_EQ(Text(&dialog, CContactParamDlg::IDC_CONTACT_NUM), "1");
            EXPECT_FALSE(Control<wxTextCtrl>(&dialog, CContactParamDlg::IDC_BARRIER)->IsEnabled());
            EXPECT_EQ(Control<CSeriesEdit>(&dialog, CContactParamDlg::IDC_BARRIER)->GetParamId(), 28);
            EXPECT_EQ(Control<CSeriesEdit>(&dialog, CContactParamDlg::IDC_WORK_FUNCTION)->GetParamId(), 29);
            Type(&dialog, CContactParamDlg::IDC_CONTACT_NUM, "2");
            auto* type = Control<wxComboBox>(&dialog, CContactParamDlg::IDC_TYPE);
            // SetSelection sends no event, so the test builds the combo box event itself and
            // processes it, which lets the dialog's handler react to type 1.
            type->SetSelection(1);
            wxCommandEvent chosen(wxEVT_COMBOBOX, CContactParamDlg::IDC_TYPE);
            chosen.SetEventObject(type);
            chosen.SetInt(1);
            type->GetEventHandler()->ProcessEvent(chosen);
            Choose(&dialog, CContactParamDlg::IDC_BARRIER_GIVEN);
            EXPECT_TRUE(Control<wxTextCtrl>(&dialog, CContactParamDlg::IDC_BARRIER)->IsEnabled());
            Type(&dialog, CContactParamDlg::IDC_BARRIER, "0.8");
            Click(&dialog, wxID_OK);
        });
        Click(&sheet, wxID_OK);
    });
    const CMacroParamSet& made = Layer(0, 1).m_Material.m_Bulk;
    EXPECT_EQ(made.m_strName, "contact");
    // The contact's values land in order: number 2, type index 1, barrier 0.8, and -9999 in the
    // fourth slot.
    EXPECT_EQ(made.m_dVar[0], 2.0);
    EXPECT_EQ(made.m_dVar[1], 1.0);
    EXPECT_EQ(made.m_dVar[2], 0.8);
    EXPECT_EQ(made.m_dVar[3], -9999.0);
    // The contact layer and the bottom range of number 2 take its type and barrier.
    EXPECT_EQ(Layer(1, 0).m_Material.m_Bulk.m_dVar[1], 1.0);
    EXPECT_EQ(Layer(1, 0).m_Material.m_Bulk.m_dVar[2], 0.8);
    // Column 1's first bottom range is contact 2's, and it now reads "schottky" with barrier 0.8.
    const CBottomContact& range = doc->m_ZSegments[0].GetColumn(1).m_Contacts.GetBottoms().at(0);
    EXPECT_EQ(range.m_strType, "schottky");
    EXPECT_EQ(range.m_dBarrier, 0.8);
}

TEST_F(MaterialPages, APickedContactOpensTheContactDialogWhenTheSheetIsAccepted)
{
    // A single click on "contact", then OK: the layer becomes a contact only with the values the
    // user gives it in the contact dialog, which the sheet's OK opens.
    Modify(0, 1, [](CGeneralSheet& sheet) {
        ShowTab(sheet, "Material");
        Pick(Control<wxListBox>(&sheet, CLayerBulkActive::IDC_BULK_LIST), "contact");
        // Here the contact dialog is opened by the sheet's OK, not by the parameter button.
        ClickInto<CContactParamWindow>(&sheet, wxID_OK, [](CContactParamWindow& dialog) {
            EXPECT_EQ(Text(&dialog, CContactParamDlg::IDC_CONTACT_NUM), "1");
            Type(&dialog, CContactParamDlg::IDC_CONTACT_NUM, "3");
            Click(&dialog, wxID_OK);
        });
    });
    const CMacroParamSet& made = Layer(0, 1).m_Material.m_Bulk;
    EXPECT_EQ(made.m_strName, "contact");
    // Only the number typed is set. The type slot stays 0.
    EXPECT_EQ(made.m_dVar[0], 3.0);
    EXPECT_EQ(made.m_dVar[1], 0.0);
    // Contact 2 keeps what the file gave it.
    EXPECT_EQ(Layer(1, 0).m_Material.m_Bulk.m_dVar[0], 2.0);
    EXPECT_EQ(doc->m_ZSegments[0].GetColumn(1).m_Contacts.GetBottoms().at(0).m_strType, "ohmic");
}

TEST_F(MaterialPages, DopingAndBothMeshesTypedAreSavedAndOpenAgain)
{
    Modify(0, 1, [](CGeneralSheet& sheet) {
        ShowTab(sheet, "Doping");
        // The layer's doping starts as p type.
        EXPECT_TRUE(Control<wxRadioButton>(&sheet, CLayerDop::IDC_P)->GetValue());
        Choose(&sheet, CLayerDop::IDC_N);
        Type(&sheet, CLayerDop::IDC_CONCENTRATION, "3e24");
        // The numeric boxes of the three pages with their series ids.
        const std::pair<int, int> ids[] = {{CLayerDop::IDC_CONCENTRATION, 40}, {CLayerDop::IDC_GAUSS_TAIL, 41},
                                           {CCMesh::IDC_MESH_RATIO, 51}, {CMesh::IDC_MESH_RATIO, 61}};
        for (const auto& [box, id] : ids)
            EXPECT_EQ(Control<CSeriesEdit>(&sheet, box)->GetParamId(), id) << box;
        ShowTab(sheet, "Column_Mesh");
        Type(&sheet, CCMesh::IDC_MESH_NUMBER, "9");
        Type(&sheet, CCMesh::IDC_MESH_RATIO, "1.3");
        // Leaving the box stores the ratio in the global column edit image before the sheet's OK.
        LeaveBox(&sheet, CCMesh::IDC_MESH_RATIO);
        EXPECT_FLOAT_EQ(g_EditColumn.m_Mesh.m_fRatio, 1.3f) << "in the edit image before OK";
        ShowTab(sheet, "Layer_Mesh");
        Type(&sheet, CMesh::IDC_MESH_NUMBER, "7");
        Type(&sheet, CMesh::IDC_MESH_RATIO, "0.9");
        Click(&sheet, wxID_OK);
    });
    SaveAs("typed.layer");
    Reopen("typed.layer");
    EXPECT_EQ(Layer(0, 1).m_Doping.m_strKind, "n");
    // The concentration is held as a float, so it is compared with float tolerance.
    EXPECT_FLOAT_EQ(Layer(0, 1).m_Doping.m_fValue, 3e24f);
    EXPECT_EQ(doc->m_ZSegments[0].GetColumn(0).m_Mesh.m_nMeshNum, 9);
    EXPECT_FLOAT_EQ(doc->m_ZSegments[0].GetColumn(0).m_Mesh.m_fRatio, 1.3f);
    EXPECT_EQ(Layer(0, 1).m_Mesh.m_nMeshNum, 7);
    EXPECT_FLOAT_EQ(Layer(0, 1).m_Mesh.m_fRatio, 0.9f);
}

TEST_F(MaterialPages, ModifyWithOkOnEveryPageAndNoChangeSavesTheSameBytes)
{
    const std::string before = SaveAs("before.layer");
    for (int column : {0, 1}) {
        Modify(column, 0, [](CGeneralSheet& sheet) {
            // Every page is visited, so each page's exchange runs on OK. The tab name is used
            // exactly as the sheet labels it.
            for (const char* tab : {"Material", "Doping", "Column_Mesh", "Layer_Mesh", " Size_Info"})
                ShowTab(sheet, tab);
            Click(&sheet, wxID_OK);
            // OK ends the modal loop at once.
            EXPECT_FALSE(sheet.IsModal());
        });
    }
    // Visiting every page and pressing OK on unchanged layers in both columns saves bytes
    // identical to the baseline.
    EXPECT_EQ(SaveAs("after.layer"), before);
}

TEST_F(MaterialPages, TheZSegmentsMeshTotalsSurviveNewColumnAndModify)
{
    // New gives an empty device, so the first new column creates the z-segment.
    EXPECT_TRUE(Frame()->RunCommand(ID_FILE_NEW));
    // The first column's sheet gives the device its totals; its mesh numbers stay unset.
    RunSheet(ID_COLUMN_NEW, [](CGeneralSheet& sheet) {
        ShowTab(sheet, "Column_Mesh");
        // A new column's mesh number starts at "0", meaning unset.
        EXPECT_EQ(Text(&sheet, CCMesh::IDC_MESH_NUMBER), "0");
        Type(&sheet, CCMesh::IDC_TOTAL_X_MESH, "40");
        Type(&sheet, CCMesh::IDC_TOTAL_Y_MESH, "30");
        Click(&sheet, wxID_OK);
    });
    ASSERT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(doc->m_ZSegments[0].m_nTotalXMesh, 40);
    // A second column is accepted with its defaults.
    RunSheet(ID_COLUMN_NEW, [](CGeneralSheet& sheet) { Click(&sheet, wxID_OK); });
    Modify(0, 0, [](CGeneralSheet& sheet) {
        ShowTab(sheet, "Column_Mesh");
        // Modify shows the z-segment's totals, not values kept by the column's own sheet.
        EXPECT_EQ(Text(&sheet, CCMesh::IDC_TOTAL_X_MESH), "40");
        EXPECT_EQ(Text(&sheet, CCMesh::IDC_TOTAL_Y_MESH), "30");
        Click(&sheet, wxID_OK);
    });
    EXPECT_EQ(doc->m_ZSegments[0].m_nTotalXMesh, 40);
    EXPECT_EQ(doc->m_ZSegments[0].m_nTotalYMesh, 30);
    // The save fills the unset mesh numbers from the totals.
    SaveAs("totals.layer");
    Reopen("totals.layer");
    const CZSegment& segment = doc->m_ZSegments[0];
    ASSERT_EQ(segment.GetColumnCount(), 2);
    // On save, the two unset column mesh numbers are filled so that they add up to the total of
    // 40. Column 0's first layer takes all 30 of the total Y mesh.
    EXPECT_EQ(segment.GetColumn(0).m_Mesh.m_nMeshNum + segment.GetColumn(1).m_Mesh.m_nMeshNum, 40);
    EXPECT_EQ(segment.GetColumn(0).GetLayer(0).m_Mesh.m_nMeshNum, 30);
}
