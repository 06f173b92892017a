// The editing commands in the running program: the Layer, Column, Insert and Z-segment menus run
// the document's clipboards, modify, material paste, cut lines and z-segment commands, with the
// real layer property sheet and the real cut-line dialog.

#include "AppHarness.h"
#include "CommandIds.h"
#include "ModalWindow.h"
#include "app/MainFrame.h"
#include "dialogs/CutLineDialog.h"
#include "dialogs/GeneralSheet.h"
#include "document/TessaronDoc.h"
#include "model/ProcessState.h"
#include "sheets/CutLineDlg.h"
#include "sheets/DataExchange.h"
#include "sheets/ZSegmentPage.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

// Looks the command id up in the frame's menu bar through WxId and returns its label, accelerator
// included after the tab; an id with no item gives "(no entry)", so a missing entry fails the
// comparison with a readable value.
std::string MenuText(int id)
{
    const wxMenuItem* item = Frame()->GetMenuBar()->FindItem(WxId(id));
    return item ? item->GetItemLabel().ToStdString() : "(no entry)";
}

// The ridge device (two columns of four rows) opened in the running program.
class EditMenus : public ::testing::Test {
protected:
    // Copies the two-column ridge fixture into the temporary folder and starts the named program
    // with the mode flag and that copy; the document is read only once the frame has settled.
    void Start(const std::string& program, const std::string& mode)
    {
        const std::string layer = std::string(TESSARON_FIXTURES) + "/layer/ridge_two_columns.layer";
        ASSERT_TRUE(StartApp(tree, program, {mode, work.Write("ridge.layer", FileBytes(layer))}));
        ASSERT_TRUE(WaitForSettledFrame());
        doc = TestApp().GetDocument();
    }
    void TearDown() override { StopApp(); }

    // g_nCurZSeg counts z-segments from 1, so the current one sits at index g_nCurZSeg - 1; at()
    // throws rather than reading past the list.
    CZSegment& Current() { return doc->m_ZSegments.at(g_nCurZSeg - 1); }
    // Bulk material name of one layer of the current z-segment, by column and row, both counted
    // from 0.
    std::string Bulk(int column, int row)
    {
        return Current().GetColumn(column).GetLayer(row).m_Material.m_Bulk.m_strName;
    }

    AppTree tree;
    TempFolder work;
    // Scripts the answers to the program's message boxes and file dialogs and keeps the texts it
    // showed.
    ScriptedPrompts prompts;
    CTessaronDoc* doc = nullptr;
};

}  // namespace

TEST_F(EditMenus, TheLayerAndColumnMenusCopyCutAndPaste)
{
    Start("brenvik", "-2");
    EXPECT_EQ(MenuText(ID_LAYER_PASTE_MATERIAL), "&Paste Material only\tCtrl+M");
    EXPECT_EQ(MenuText(ID_INSERT_VERTI_LINE), "Insert verti line");

    // Nothing selected: the copy is disabled and does not run.
    Frame()->RunCommand(ID_LAYER_COPY);
    // g_nClipboardZSeg staying 0 is how the test sees that the disabled copy did nothing.
    EXPECT_EQ(g_nClipboardZSeg, 0);

    const std::string cladding = Bulk(0, 1);  // as the program's macro library names it
    doc->SetSelection(0, 0, 1);
    Frame()->RunCommand(ID_LAYER_COPY);
    Frame()->RunCommand(ID_LAYER_PASTE);
    // The paste adds a fifth row: the copy lands at row 2, just above the copied row 1, and
    // becomes the selection.
    EXPECT_EQ(Current().GetColumn(0).GetLayersInUse(), 5);
    EXPECT_EQ(Bulk(0, 2), cladding);
    EXPECT_EQ(Current().m_nSelectedRow, 2);

    Frame()->RunCommand(ID_COLUMN_COPY);
    Frame()->RunCommand(ID_COLUMN_PASTE);
    // The column paste puts its copy at index 1, making three columns; the undo below takes it out
    // again.
    EXPECT_EQ(Current().GetColumnCount(), 3);
    EXPECT_EQ(Current().GetColumn(1).m_Labels.at(0).m_strText, "ridge1");

    Frame()->RunCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Current().GetColumnCount(), 2);

    // The column copy emptied the layer clipboard: copy the cladding again.
    doc->SetSelection(0, 0, 1);
    Frame()->RunCommand(ID_LAYER_COPY);
    doc->SetSelection(0, 1, 0);
    // With column 1 selected, the row-material paste changes row 0 in both columns: it goes to the
    // whole row, not one cell.
    Frame()->RunCommand(ID_LAYER_PASTE_ROW_MATERIAL);
    EXPECT_EQ(Bulk(0, 0), cladding);
    EXPECT_EQ(Bulk(1, 0), cladding);

    Frame()->RunCommand(ID_COLUMN_CUT);
    EXPECT_EQ(Current().GetColumnCount(), 1);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditMenus, TheCutLineDialogAsksForAValueInsideTheLayer)
{
    Start("brenvik", "-2");
    doc->SetSelection(0, 0, 0);  // the substrate, 1.5 high
    // This OK answers the "too big" message that the first value raises inside the dialog.
    prompts.AnswerNext(IDOK);
    RunWithModal<CCutLineDialog>(ID_INSERT_HORI_LINE, [this](CCutLineDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Set cut line value");
        EXPECT_EQ(Control<wxStaticText>(&dialog, CCutLineDlg::IDC_PROMPT)->GetLabel(),
                  "  set cut line value between 0 and layer heigth:");
        EXPECT_EQ(Control<wxStaticText>(&dialog, CCutLineDlg::IDC_RANGE)->GetLabel(), "From 0.0 to 1.50");
        EXPECT_EQ(Text(&dialog, CCutLineDlg::IDC_VALUE), "0");
        Type(&dialog, CCutLineDlg::IDC_VALUE, "1.5");
        // 1.5 equals the layer height and is refused: the bound is excluded, the message shows and
        // the dialog stays open.
        Click(&dialog, wxID_OK);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Input value is too big"});
        Type(&dialog, CCutLineDlg::IDC_VALUE, "0.5");
        Click(&dialog, wxID_OK);
    });
    // Cutting row 0 at 0.5 splits it in every column: column 0 gets five rows with a 0.5 bottom,
    // and column 1's row 1 keeps the other 1.0 of 1.5.
    EXPECT_EQ(Current().GetColumn(0).GetLayersInUse(), 5);
    EXPECT_FLOAT_EQ(Current().GetColumn(0).GetLayer(0).m_fHeight, 0.5f);
    EXPECT_FLOAT_EQ(Current().GetColumn(1).GetLayer(1).m_fHeight, 1.0f);

    RunWithModal<CCutLineDialog>(ID_INSERT_VERTI_LINE, [](CCutLineDialog& dialog) {
        EXPECT_EQ(Control<wxStaticText>(&dialog, CCutLineDlg::IDC_RANGE)->GetLabel(), "From 0.0 to 2.00");
        Type(&dialog, CCutLineDlg::IDC_VALUE, "1");
        Click(&dialog, wxID_CANCEL);
    });
    // Cancel left the columns as they were; the OK below adds the third.
    EXPECT_EQ(Current().GetColumnCount(), 2);

    RunWithModal<CCutLineDialog>(ID_INSERT_VERTI_LINE, [](CCutLineDialog& dialog) {
        Type(&dialog, CCutLineDlg::IDC_VALUE, "1");
        Click(&dialog, wxID_OK);
    });
    EXPECT_EQ(Current().GetColumnCount(), 3);
    EXPECT_FLOAT_EQ(Current().GetColumn(1).GetLayer(0).m_fUpperWidth, 1.5f);
}

TEST_F(EditMenus, ModifyRunsTheLayerSheetOnTheSelectedLayer)
{
    Start("brenvik", "-2");
    doc->SetSelection(0, 1, 0);
    RunWithModal<CGeneralSheet>(ID_LAYER_MODIFY, [](CGeneralSheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Modify Layer");
        // Control 1000 of the sheet holds the layer height, as the checks below show.
        Type(&sheet, 1000, "2.25");
        Click(&sheet, wxID_OK);
    });
    // The height belongs to the row: the value typed for column 1 lands in row 0 of both columns.
    EXPECT_FLOAT_EQ(Current().GetColumn(0).GetLayer(0).m_fHeight, 2.25f);
    EXPECT_FLOAT_EQ(Current().GetColumn(1).GetLayer(0).m_fHeight, 2.25f);

    RunWithModal<CGeneralSheet>(ID_LAYER_MODIFY, [](CGeneralSheet& sheet) {
        Type(&sheet, 1000, "3");
        Click(&sheet, wxID_CANCEL);
    });
    EXPECT_FLOAT_EQ(Current().GetColumn(1).GetLayer(0).m_fHeight, 2.25f);
}

TEST_F(EditMenus, TheZSegmentMenuCopiesAndEditsZSegments)
{
    Start("tessaron", "-3");
    EXPECT_EQ(MenuText(ID_ZSEG_COPY_MATERIAL), "Copy z-segment  material");
    Frame()->RunCommand(ID_ZSEG_COPY);
    Frame()->RunCommand(ID_ZSEG_PASTE);
    // Copy and paste of a z-segment adds a second one, makes it current and adds a matching entry
    // to m_SegInfoList.
    EXPECT_EQ(g_nZSegCount, 2);
    EXPECT_EQ(g_nCurZSeg, 2);
    EXPECT_EQ(doc->m_SegInfoList.GetCount(), 2);

    const double from = Current().m_Params.m_dZFrom;
    RunWithModal<CGeneralSheet>(ID_ZSEG_PROPERTY, [this, from](CGeneralSheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Modify Z Panels");
        // The forced selection is 1 only while the sheet is open; once it closes it is 0 again and
        // no row stays selected.
        EXPECT_EQ(doc->m_nForcedSelection, 1);
        EXPECT_EQ(Text(&sheet, CZSegmentPage::IDC_FROM), CDataExchange::DoubleText(from));
        // The value is written with the same CDataExchange::DoubleText that filled the fields, and
        // exact equality with from + 2.5 is then expected.
        Type(&sheet, CZSegmentPage::IDC_TO, CDataExchange::DoubleText(from + 2.5).c_str());
        Click(&sheet, wxID_OK);
    });
    EXPECT_EQ(Current().m_Params.m_dZTo, from + 2.5);
    // The new end also reaches the second segment-info entry, index 1, which belongs to the pasted
    // z-segment.
    EXPECT_EQ(doc->m_SegInfoList.GetAt(1)->m_dZEnd, from + 2.5);
    EXPECT_EQ(doc->m_nForcedSelection, 0);
    EXPECT_EQ(Current().m_nSelectedRow, -1);

    // Undo steps back over the sheet and then over the paste.
    Frame()->RunCommand(ID_EDIT_UNDO);
    EXPECT_EQ(g_nZSegCount, 2);
    Frame()->RunCommand(ID_EDIT_UNDO);
    EXPECT_EQ(g_nZSegCount, 1);
}
