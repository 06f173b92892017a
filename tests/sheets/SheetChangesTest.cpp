// Sheets and dialogs change only what the user changed: an accepted sheet or dialog marks the
// document modified only when the device changed, so that a save is not asked for, Save writes
// nothing and a series finds the saved values; undo and redo back to the saved device leave it
// unmodified, and a change after that marks it again. The device is the ridge fixture, whose
// layers have every kind of page content (VCSEL, grating, labels, contacts, a trapezoid).

#include "ContactPageFixture.h"

#include "model/LayerFileIndex.h"
#include "model/SeriesTarget.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Mode {
    bool threeD;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << (m.threeD ? "3-D editor" : "layer builder"); }

const int kThicknessId = 0;  // the size page's thickness box

class SheetChanges : public ContactPageFixture {
public:
    using ContactPageFixture::AddZSegment;
    using ContactPageFixture::Modify;
    using ContactPageFixture::path;
    using ContactPageFixture::QueueSheet;
    using ContactPageFixture::runner;
    using DocFixture::doc;
    using DocFixture::prompts;
    using DocFixture::Seg;

    void OpenRidge(bool threeD)
    {
        Open(FileBytes(std::string(TESSARON_FIXTURES) + "/layer/ridge_two_columns.layer"), threeD);
        ASSERT_FALSE(doc().IsModified());
    }
    // Every page of the layer form shown as the user opens it; the Contact page is the active one.
    void ShowEveryPage(CGeneral& sheet)
    {
        ShowMaterial(sheet);
        sheet.m_SizePage.MarkInitialised();
        sheet.m_DopingPage.MarkInitialised();
        sheet.m_ColumnMeshPage.MarkInitialised();
        sheet.m_LayerMeshPage.MarkInitialised();
        sheet.m_GratingPage.MarkInitialised();
        sheet.m_GratingPage.OnInitPage();
        sheet.m_VcselPage.MarkInitialised();
        sheet.m_VcselPage.OnInitPage(doc().m_VcselSections);
        sheet.m_LabelPage.MarkInitialised();
    }
    // Modify Z Panels with the z-segment page shown; `user` types into its boxes or acts on it.
    void ModifyZPanels(const std::function<void(CZSegmentPage&, FakeDialogControls&)>& user)
    {
        QueueSheet([&](CGeneral& sheet) {
            CZSegmentPage& page = ShowZSegmentPage(sheet);
            if (user)
                user(page, window.boxes);
        });
        doc().OnCurrentZsegmentProperty();
    }
    void TypeRange(const char* from, const char* to)
    {
        ModifyZPanels([&](CZSegmentPage& page, FakeDialogControls& boxes) {
            page.OnRadioPosition();
            boxes.texts[CZSegmentPage::IDC_FROM] = from;
            boxes.texts[CZSegmentPage::IDC_TO] = to;
        });
    }
};

class UnchangedSheets : public SheetChanges, public ::testing::WithParamInterface<Mode> {};

}  // namespace

TEST_P(UnchangedSheets, ModifyLayerWithEveryPageShownLeavesTheDocumentUnmodified)
{
    OpenRidge(GetParam().threeD);
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_TRUE(Modify(column, row, [&](CGeneral& sheet, CLayerContact&) { ShowEveryPage(sheet); }))
                << column << " " << row;
            EXPECT_FALSE(doc().IsModified()) << "layer " << column << " " << row;
        }
    }
    EXPECT_TRUE(Messages().empty());

    // A series finds the saved thickness without asking for a save first.
    doc().SetSelection(0, 0, 1);
    CLayerFileItem found;
    EXPECT_TRUE(doc().FindSeriesValue(kThicknessId, CSeriesTarget(), found));
    EXPECT_EQ(found.m_strValue, "1");
    EXPECT_TRUE(prompts.Texts().empty());

    // Save writes nothing: the file keeps what was put there behind the program's back.
    folder.Write("device.layer", "not written again\r\n");
    EXPECT_TRUE(doc().OnFileSave());
    EXPECT_EQ(FileBytes(path), "not written again\r\n");
}

INSTANTIATE_TEST_SUITE_P(BothModes, UnchangedSheets, ::testing::Values(Mode{false}, Mode{true}));

// ---------------------------------------------------------------------------------------------
// Each sheet and dialog the document runs

namespace {

struct CommandCase {
    const char* name;
    bool threeD;
    std::function<void(SheetChanges&)> run;
    bool modified;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class SheetCommands : public SheetChanges, public ::testing::WithParamInterface<CommandCase> {
public:
    // Modify Z Panels with a z range of 0.7 to 2.9, saved: the lengths 2.2 and 0.7 give 2.9 only
    // when they are not added up again.
    void SaveWithRange()
    {
        TypeRange("0.7", "2.9");
        ASSERT_EQ(Seg(0).m_Params.m_dZTo, 2.9);
        ASSERT_TRUE(doc().IsModified());
        prompts.AnswerNext(IDOK);  // the 3-D editor's note on saving a ".layer" file
        ASSERT_TRUE(doc().OnFileSave());
        ASSERT_FALSE(doc().IsModified());
    }
};

const CommandCase kCommands[] = {
    {"Modify Layer with a new thickness", false,
     [](SheetChanges& t) {
         t.Modify(0, 1, [](CGeneral& sheet, CLayerContact&) {
             sheet.m_SizePage.MarkInitialised();
             sheet.m_SizePage.m_fHeight = 2.0f;
         }, false);
     },
     true},
    {"Modify Layer with the Size page shown and nothing changed", false,
     [](SheetChanges& t) {
         t.Modify(0, 1, [](CGeneral& sheet, CLayerContact&) { sheet.m_SizePage.MarkInitialised(); }, false);
     },
     false},
    {"Modify Layer cancelled", false,
     [](SheetChanges& t) {
         t.doc().SetSelection(0, 0, 1);
         t.runner.CancelNextSheet();
         t.doc().OnLayerModify();
     },
     false},
    {"New Column", false,
     [](SheetChanges& t) {
         t.doc().SetSelection(0, 0, 1);
         t.QueueSheet([](CGeneral& sheet) { sheet.m_SizePage.MarkInitialised(); });
         t.prompts.AnswerNext(IDNO);  // no mesh number: the totals will do, in x and in y
         t.prompts.AnswerNext(IDNO);
         t.doc().OnNewColumn();
     },
     true},
    {"New Layer", false,
     [](SheetChanges& t) {
         t.doc().SetSelection(0, 0, 1);
         t.QueueSheet([](CGeneral& sheet) { sheet.m_SizePage.MarkInitialised(); });
         t.prompts.AnswerNext(IDNO);  // no mesh number: the totals will do, in x and in y
         t.prompts.AnswerNext(IDNO);
         t.doc().OnNewLayer();
     },
     true},
    {"a horizontal cut line", false,
     [](SheetChanges& t) {
         t.doc().SetSelection(0, 0, 0);
         t.runner.OnNextCutLineDlg([](CutLineRequest& request) {
             request.value = 0.5;
             return true;
         });
         t.doc().OnInsertHoriLine();
     },
     true},
    {"a vertical cut line", false,
     [](SheetChanges& t) {
         t.doc().SetSelection(0, 0, 0);
         t.runner.OnNextCutLineDlg([](CutLineRequest& request) {
             request.value = 1.0;
             return true;
         });
         t.doc().OnInsertVertiLine();
     },
     true},
    {"a cut line dialog cancelled", false,
     [](SheetChanges& t) {
         t.doc().SetSelection(0, 0, 0);
         t.runner.OnNextCutLineDlg([](CutLineRequest&) { return false; });
         t.doc().OnInsertHoriLine();
     },
     false},
    {"Modify Z Panels by From and To unchanged", true,
     [](SheetChanges& t) {
         static_cast<SheetCommands&>(t).SaveWithRange();
         t.ModifyZPanels([](CZSegmentPage& page, FakeDialogControls&) { page.OnRadioPosition(); });
     },
     false},
    {"Modify Z Panels by lengths unchanged", true,
     [](SheetChanges& t) {
         static_cast<SheetCommands&>(t).SaveWithRange();
         t.ModifyZPanels([](CZSegmentPage& page, FakeDialogControls&) { page.OnRadioLengths(); });
         EXPECT_EQ(t.Seg(0).m_Params.m_dZFrom, 0.7);
         EXPECT_EQ(t.Seg(0).m_Params.m_dZTo, 2.9);
     },
     false},
    {"Modify Z Panels with a new rotation angle", true,
     [](SheetChanges& t) {
         t.ModifyZPanels([](CZSegmentPage&, FakeDialogControls& boxes) {
             boxes.texts[CZSegmentPage::IDC_ROTATION_ANGLE] = "30";
         });
     },
     true},
    {"Modify Z Panels with only the solution method changed", true,
     [](SheetChanges& t) {
         t.ModifyZPanels([](CZSegmentPage& page, FakeDialogControls&) {
             page.OnSelChangeSolutionMethod(CZSegmentPage::FLOW);
         });
     },
     true},
    {"New z-segment through the position dialog", true,
     [](SheetChanges& t) { t.AddZSegment("second", FileBytes(t.path)); },
     true},
    {"New z-segment with the position dialog cancelled", true,
     [](SheetChanges& t) {
         t.runner.CancelNextPosition();
         t.doc().OnNewZsegment();
     },
     false},
};

}  // namespace

TEST_P(SheetCommands, MarkTheDocumentModifiedOnlyWhenTheDeviceChanged)
{
    const CommandCase& c = GetParam();
    OpenRidge(c.threeD);
    c.run(*this);
    EXPECT_EQ(doc().IsModified(), c.modified);
}

INSTANTIATE_TEST_SUITE_P(Commands, SheetCommands, ::testing::ValuesIn(kCommands));

// ---------------------------------------------------------------------------------------------
// Undo and redo

TEST_F(SheetChanges, UndoAndRedoBackToTheSavedDeviceLeaveItUnmodified)
{
    OpenRidge(false);
    const auto thickness = [this](float height) {
        Modify(0, 1, [height](CGeneral& sheet, CLayerContact&) {
            sheet.m_SizePage.MarkInitialised();
            sheet.m_SizePage.m_fHeight = height;
        }, false);
    };
    thickness(2.0f);
    thickness(3.0f);
    ASSERT_TRUE(doc().IsModified());
    doc().OnEditUndo();
    EXPECT_TRUE(doc().IsModified()) << "thickness 2";
    doc().OnEditUndo();
    EXPECT_FALSE(doc().IsModified()) << "thickness 1, as saved";
    EXPECT_EQ(LayerAt(0, 0, 1).m_fHeight, 1.0f);
    doc().OnEditRedo();
    EXPECT_TRUE(doc().IsModified()) << "thickness 2 again";
    doc().OnEditUndo();
    EXPECT_FALSE(doc().IsModified());

    // A change after that marks it again, and the history's states before the save are no longer
    // the saved one once the device is saved anew.
    thickness(4.0f);
    EXPECT_TRUE(doc().IsModified());
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_FALSE(doc().IsModified());
    doc().OnEditUndo();
    EXPECT_TRUE(doc().IsModified()) << "thickness 1 is not what the file holds now";
    doc().OnEditRedo();
    EXPECT_FALSE(doc().IsModified()) << "thickness 4, as saved";
    EXPECT_NE(JoinedStatements(FileBytes(path)).find("layer d=4"), std::string::npos) << FileBytes(path);
}

TEST_F(SheetChanges, UndoLeavesTheDocumentModifiedWhenASettingUndoKeepsChangedSinceTheSave)
{
    OpenRidge(true);
    ModifyZPanels([](CZSegmentPage&, FakeDialogControls& boxes) {
        boxes.texts[CZSegmentPage::IDC_ROTATION_ANGLE] = "30";
    });
    ModifyZPanels([](CZSegmentPage& page, FakeDialogControls&) { page.OnSelChangeSolutionMethod(CZSegmentPage::FLOW); });
    ASSERT_EQ(g_strIsolatedMethod, "yes");
    doc().OnEditUndo();
    doc().OnEditUndo();
    EXPECT_EQ(Seg(0).m_Params.m_dAngle, 12.5);
    EXPECT_TRUE(doc().IsModified()) << "the solution method is not what the file was read with";
}

// ---------------------------------------------------------------------------------------------
// The z-segment page by lengths

TEST_F(SheetChanges, LengthsMakeOnlyAZRangeThePageTakesAgain)
{
    OpenRidge(true);
    const auto byLengths = [this](const char* segment, const char* taper) {
        bool accepted = false;
        QueueSheet(
            [&](CGeneral& sheet) {
                CZSegmentPage& page = ShowZSegmentPage(sheet);
                page.OnRadioLengths();
                if (segment)
                    window.boxes.texts[CZSegmentPage::IDC_SEGMENT_LENGTH] = segment;
                if (taper)
                    window.boxes.texts[CZSegmentPage::IDC_TAPER_LENGTH] = taper;
            },
            &accepted);
        doc().OnCurrentZsegmentProperty();
        return accepted;
    };
    // Each length is in range, the z-segment they make (9000 to 18000) is not.
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(byLengths("9000", "9000"));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please enter a number between 0 and 10000."});
    EXPECT_EQ(window.boxes.focused, std::vector<int>{CZSegmentPage::IDC_TAPER_LENGTH});
    EXPECT_EQ(Seg(0).m_Params.m_dZTo, 0.0);
    EXPECT_FALSE(doc().IsModified());

    // One that ends at 10000 is taken, and taken again as it stands.
    prompts.Clear();
    EXPECT_TRUE(byLengths("9000", "1000"));
    EXPECT_EQ(Seg(0).m_Params.m_dZFrom, 1000.0);
    EXPECT_EQ(Seg(0).m_Params.m_dZTo, 10000.0);
    EXPECT_TRUE(byLengths(nullptr, nullptr));
    ModifyZPanels([](CZSegmentPage& page, FakeDialogControls&) { page.OnRadioPosition(); });
    EXPECT_EQ(Seg(0).m_Params.m_dZTo, 10000.0);
    EXPECT_TRUE(prompts.Texts().empty());
}
