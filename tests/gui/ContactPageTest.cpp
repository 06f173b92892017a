// The Contact page in the running program, under real mouse and keyboard input: a value typed into
// the grid and OK pressed at once is saved, a number the page cannot read is refused with the cell
// named and the user kept on the page, so is a type other than "ohmic" or "schottky", contacts
// removed and added save and read back as edited, an empty row always waits for a new contact,
// headings and choices read whole in the window's font with the grid inside the page, and a visit
// without edits saves the same bytes, in the layer builder and in the 3-D editor.

#include "AppHarness.h"
#include "CommandIds.h"
#include "ModalWindow.h"
#include "SheetInput.h"
#include "UserInput.h"
#include "app/MainFrame.h"
#include "dialogs/GeneralSheet.h"
#include "dialogs/GridCtrlWnd.h"
#include "dialogs/LayerContactPanel.h"
#include "document/TessaronDoc.h"
#include "sheets/General.h"
#include "sheets/LayerContact.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>

#include <functional>

namespace {

std::string FixtureText() { return FileBytes(std::string(TESSARON_FIXTURES) + "/layer/contacts_full.layer"); }

struct Program {
    const char* name;
    const char* flag;
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

class ContactSheet : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override
    {
        // The 3-D editor notes that it saves a ".layer" file as such.
        prompts.AllowUnscripted();
        path = work.Write("device.layer", FixtureText());
        ASSERT_TRUE(StartApp(tree, GetParam().name, {GetParam().flag, path}));
        ASSERT_TRUE(WaitForSettledFrame());
        doc = TestApp().GetDocument();
    }
    void TearDown() override { StopApp(); }

    // Modify Layer on the third row of column 1 while `user` acts on the sheet; the user closes it.
    void ModifyThirdRow(std::function<void(CGeneralSheet&)> user)
    {
        doc->SetSelection(0, 0, 2);
        RunWithModal<CGeneralSheet>(ID_LAYER_MODIFY, user);
    }
    std::string Save()
    {
        Frame()->RunCommand(ID_FILE_SAVE);
        return work.Read("device.layer");
    }
    // Shows the Contact page as a click on its tab does; its grid window.
    CGridCtrlWnd* ShowContactPage(CGeneralSheet& sheet)
    {
        ShowTab(sheet, "Contact");
        panel = dynamic_cast<CLayerContactPanel*>(sheet.FindPagePanel(CGeneral::CONTACT_PAGE));
        EXPECT_NE(panel, nullptr);
        grid = panel ? panel->GetGridWindow() : nullptr;
        EXPECT_NE(grid, nullptr);
        // Painted, the grid is on the screen where a click finds its cells.
        if (grid) {
            EXPECT_TRUE(WaitForRepaint(*grid)) << "the Contact page was not shown";
        }
        return grid;
    }
    // Scrolls the cell into view, as the user does, and clicks it.
    void ClickCell(int row, int col)
    {
        grid->Grid().EnsureVisible(row, col);
        grid->Update();
        PumpEvents();
        CGridRect rect;
        ASSERT_TRUE(grid->Grid().GetCellRect(row, col, rect)) << row << " " << col;
        sim.MouseMove(grid->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
        // Not joined to an earlier click into a double click, which opens the editor differently.
        sim.SeparateClick();
    }
    void TypeKeys(const std::string& text)
    {
        for (char c : text)
            sim.Char(c);
    }
    // A cell edited as a user does: clicked, typed into, and Enter.
    void Enter(int row, int col, const std::string& text)
    {
        ClickCell(row, col);
        TypeKeys(text);
        sim.Char(WXK_RETURN);
        WaitForEditEnd();
    }
    // The key that ends an edit closes the editor; the grid takes the text in a call it queues.
    void WaitForEditEnd()
    {
        EXPECT_TRUE(PumpEventsUntil([this] { return grid->GetEditor() == nullptr; })) << "the edit did not end";
        EXPECT_TRUE(RunQueuedCalls(*grid));
    }
    std::string Cell(int row, int col) const { return grid->Grid().GetItemText(row, col); }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const std::string& text : prompts.Texts())
            if (text.find("save type") == std::string::npos)
                texts.push_back(text);
        return texts;
    }

    AppTree tree;
    TempFolder work;
    ScriptedPrompts prompts;
    std::string path;
    CTessaronDoc* doc = nullptr;
    CLayerContactPanel* panel = nullptr;
    CGridCtrlWnd* grid = nullptr;
    CUserInput sim;
};

}  // namespace

TEST_P(ContactSheet, AVisitWithoutEditsSavesTheSameBytes)
{
    const std::string before = Save();
    ModifyThirdRow([&](CGeneralSheet& sheet) {
        ShowContactPage(sheet);
        EXPECT_EQ(Cell(20, CLayerContact::NUM), "2");
        Click(&sheet, wxID_OK);
    });
    EXPECT_EQ(doc->m_nContactUpdateMode, -1);
    EXPECT_EQ(Save(), before);
    EXPECT_TRUE(Messages().empty());
}

TEST_P(ContactSheet, AValueTypedAndOkPressedAtOnceIsSaved)
{
    ModifyThirdRow([&](CGeneralSheet& sheet) {
        ShowContactPage(sheet);
        ClickCell(1, CLayerContact::TO);
        TypeKeys("0.45");
        ASSERT_NE(grid->GetEditor(), nullptr) << "the cell is still being edited";
        Click(&sheet, wxID_OK);
    });
    EXPECT_EQ(doc->m_ZSegments[0].GetColumn(0).m_Contacts.Bottom(0).m_fTo, 0.45f);
    EXPECT_NE(JoinedStatements(Save()).find("bottom_contact column_num=1 from=0 to=0.45 contact_num=1"), std::string::npos);
    EXPECT_TRUE(Messages().empty());
}

TEST_P(ContactSheet, ADecimalCommaIsRefusedNamingItsCell)
{
    const std::string before = Save();
    ModifyThirdRow([&](CGeneralSheet& sheet) {
        ShowContactPage(sheet);
        Enter(2, CLayerContact::FROM, "1,5");
        EXPECT_EQ(Cell(2, CLayerContact::FROM), "1,5");
        Click(&sheet, wxID_OK);
        EXPECT_TRUE(sheet.IsModal()) << "the sheet stays open";
        EXPECT_EQ(Messages(), std::vector<std::string>{"The From value \"1,5\" at line 2 is not a number."});
        // Another page cannot be chosen either; the text stays for the user to mend.
        ShowTab(sheet, "Doping");
        EXPECT_TRUE(RunQueuedCalls(sheet)) << "the refused change of page is undone in a queued call";
        EXPECT_EQ(sheet.GetBookCtrl()->GetCurrentPage(), panel);
        EXPECT_EQ(Messages().size(), 2u);
        EXPECT_EQ(Cell(2, CLayerContact::FROM), "1,5");
        Click(&sheet, wxID_CANCEL);
    });
    EXPECT_EQ(Save(), before);
}

TEST_P(ContactSheet, ContactsRemovedAndAddedSaveAndReopenAsEdited)
{
    ModifyThirdRow([&](CGeneralSheet& sheet) {
        ShowContactPage(sheet);
        ClickCell(17, CLayerContact::NUM);   // the first side contact, number 21
        Click(panel, CLayerContact::IDC_REMOVE);
        PumpEvents();
        EXPECT_EQ(Cell(17, CLayerContact::NUM), "22");
        EXPECT_EQ(Cell(20, CLayerContact::NUM), "");
        Enter(20, CLayerContact::NUM, "12");
        Enter(20, CLayerContact::SIDE, "left");
        Enter(20, CLayerContact::FROM, "0.65");
        Enter(20, CLayerContact::TO, "0.75");
        Enter(20, CLayerContact::TYPE, "ohmic");
        EXPECT_EQ(Cell(20, CLayerContact::SIDE), "left");
        Click(&sheet, wxID_OK);
    });
    EXPECT_TRUE(Messages().empty());
    Save();
    prompts.ChooseFileNext(path);
    ASSERT_TRUE(Frame()->RunCommand(ID_FILE_OPEN));
    doc = TestApp().GetDocument();
    std::vector<CContactRec> sides;
    for (const CContactList& group : doc->m_ZSegments[0].m_SideContacts)
        if (group.m_nRow == 2)
            sides.insert(sides.end(), group.m_Contacts.begin(), group.m_Contacts.end());
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_EQ(sides[0].m_nContactNum, 22);
    EXPECT_EQ(sides[3].m_nContactNum, 12);
    EXPECT_EQ(sides[3].m_nSide, 0);
    EXPECT_FLOAT_EQ(sides[3].m_fTo, 0.75f);
    // Number 12 is also the fourth top range's, which stands higher in the grid: the new contact
    // takes its type and barrier.
    EXPECT_EQ(sides[3].m_strType, "schottky");
    EXPECT_DOUBLE_EQ(sides[3].m_dBarrier, 0.6);
}

TEST_P(ContactSheet, EightContactsLeaveAnEmptyRowAndAFilledLastRowMakesAnother)
{
    // The first column keeps its eight bottom ranges only; its first row has no side contacts.
    std::string text = FixtureText();
    text.erase(text.find("$ top contacts"), text.find("end_layer") - text.find("$ top contacts"));
    const std::string eight = work.Write("eight.layer", text);
    prompts.ChooseFileNext(eight);
    ASSERT_TRUE(Frame()->RunCommand(ID_FILE_OPEN));
    doc = TestApp().GetDocument();
    doc->SetSelection(0, 0, 0);
    RunWithModal<CGeneralSheet>(ID_LAYER_MODIFY, [&](CGeneralSheet& sheet) {
        ShowContactPage(sheet);
        ASSERT_EQ(grid->Grid().GetRowCount(), 1 + 9) << "eight contacts and an empty row";
        EXPECT_EQ(Cell(8, CLayerContact::NUM), "8");
        EXPECT_EQ(Cell(9, CLayerContact::NUM), "");
        Enter(9, CLayerContact::NUM, "30");
        EXPECT_EQ(Cell(9, CLayerContact::NUM), "30");
        ASSERT_EQ(grid->Grid().GetRowCount(), 1 + 10) << "the filled row made room for one more";
        Enter(10, CLayerContact::SIDE, "null");
        EXPECT_EQ(grid->Grid().GetRowCount(), 1 + 11);
        Click(&sheet, wxID_CANCEL);
    });
    EXPECT_TRUE(Messages().empty());
}

TEST_P(ContactSheet, ATypeOtherThanOhmicOrSchottkyIsRefused)
{
    const std::string before = Save();
    // A word typed into the list, and "Ohmic" pasted from another program.
    for (const bool pasted : {false, true}) {
        const char* text = pasted ? "Ohmic" : "xyz";
        ModifyThirdRow([&](CGeneralSheet& sheet) {
            ShowContactPage(sheet);
            if (pasted) {
                ASSERT_TRUE(wxTheClipboard->Open());
                wxTheClipboard->SetData(new wxTextDataObject(text));
                wxTheClipboard->Close();
                ClickCell(2, CLayerContact::TYPE);
                sim.Char('V', wxMOD_CONTROL);
            } else {
                Enter(2, CLayerContact::TYPE, text);
            }
            EXPECT_EQ(Cell(2, CLayerContact::TYPE), text);
            prompts.Clear();
            Click(&sheet, wxID_OK);
            EXPECT_TRUE(sheet.IsModal()) << text << ": the sheet stays open";
            EXPECT_EQ(Messages(), std::vector<std::string>{"Contact type should be ohmic or schottky!"}) << text;
            Click(&sheet, wxID_CANCEL);
        });
    }
    EXPECT_EQ(Save(), before);
}

TEST_P(ContactSheet, EveryHeadingAndChoiceReadsWholeAndTheGridFitsThePage)
{
    ModifyThirdRow([&](CGeneralSheet& sheet) {
        ShowContactPage(sheet);
        CGridCtrl& cells = grid->Grid();
        wxClientDC dc(grid);
        wxFont heading = grid->GetFont();
        heading.SetNumericWeight(600);   // the heading of the focus cell's column stands out so
        // A text reads whole when it fits the cell less its frame and a margin each side.
        const auto room = [&](int col) { return cells.GetColumnWidth(col) - 2 - 2 * cells.GetMargin(); };
        int total = 0;
        for (int c = 0; c < cells.GetColumnCount(); ++c) {
            dc.SetFont(heading);
            EXPECT_LE(dc.GetTextExtent(Cell(0, c)).x, room(c)) << Cell(0, c);
            dc.SetFont(grid->GetFont());
            if (const std::vector<std::string>* choices = cells.GetCellOptions(c))
                for (const std::string& choice : *choices)
                    EXPECT_LE(dc.GetTextExtent(choice).x, room(c)) << choice;
            total += cells.GetColumnWidth(c);
        }
        EXPECT_LE(total, grid->GetClientSize().cx) << "no column is cut off at the right";
        EXPECT_TRUE(wxRect(panel->GetClientSize()).Contains(grid->GetRect())) << "the grid lies in the page";
        EXPECT_GE(grid->GetRect().width, panel->GetClientSize().x * 9 / 10) << "the grid spans the page";

        // The Side list shows its longest choice in its text field, which the list's button
        // narrows.
        cells.EnsureVisible(1, CLayerContact::SIDE);
        grid->Update();
        CGridRect rect;
        ASSERT_TRUE(cells.GetCellRect(1, CLayerContact::SIDE, rect));
        sim.MouseMove(grid->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
        sim.MouseDblClick();
        wxComboBox* list = nullptr;
        const auto listOpen = [&] { return (list = dynamic_cast<wxComboBox*>(grid->GetEditor())) != nullptr; };
        ASSERT_TRUE(PumpEventsUntil(listOpen)) << "the double click opened no list";
        // The list fits its width once the toolkit has laid it out and knows the frame and padding
        // of its text field, which on a loaded machine can come after the call the list queues
        // for it: the test waits for the width the toolkit then asks for, and fails when the list
        // never takes it.
        const auto fitsEveryChoice = [&] {
            for (const char* choice : {"bottom", "right", "null"})
                if (list->GetSize().x < list->GetSizeFromTextSize(list->GetTextExtent(choice).x).x)
                    return false;
            return true;
        };
        ASSERT_TRUE(RunQueuedCalls(*list));
        EXPECT_TRUE(PumpEventsUntil(fitsEveryChoice, 5000));
        EXPECT_EQ(list->GetValue(), "bottom");
        for (const char* choice : {"bottom", "right", "null"})
            EXPECT_GE(list->GetSize().x, list->GetSizeFromTextSize(list->GetTextExtent(choice).x).x) << choice;
        sim.Char(WXK_ESCAPE);
        WaitForEditEnd();
        Click(&sheet, wxID_CANCEL);
    });
}

INSTANTIATE_TEST_SUITE_P(BothModes, ContactSheet,
                         ::testing::Values(Program{"brenvik", "-2"}, Program{"tessaron", "-3"}));
