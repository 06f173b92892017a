// New and Delete z-segment through the document with the scripted sheet and position dialog: the
// 3-D editor's first z-segment through the "New segment" sheet, further z-segments copied or read
// from a file at the place the dialog gives, the z ranges of the following ones, the refusals, and
// Cancel, which leaves the device as it was.

#include "CommandIds.h"
#include "document/BuildCommandsFixture.h"
#include "sheets/DataExchange.h"
#include "sheets/General.h"
#include "sheets/LayerSheetWindow.h"
#include "support/CraftedRecords.h"
#include "support/FakeDialogControls.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace {

// The message both refusals of a position expect: a From before the previous z-segment's end, and
// a To before the From.
const char kTooSmall[] = "Your input value must be bigger \nthan the previous one .\n";

// Adds two readers of the z ranges to the build fixture, one from the z-segments and one from the
// document's segment records, so a test can check that the records follow each change the
// z-segments take.
class ZSegments : public BuildCommandsFixture {
protected:
    // The ranges of the first g_nZSegCount z-segments in order; it is empty when the device has
    // none.
    std::vector<std::pair<double, double>> Ranges()
    {
        std::vector<std::pair<double, double>> ranges;
        for (int z = 0; z < g_nZSegCount; ++z)
            ranges.emplace_back(Seg(z).m_Params.m_dZFrom, Seg(z).m_Params.m_dZTo);
        return ranges;
    }
    // One pair per record in m_SegInfoList, in list order, from its begin and end.
    std::vector<std::pair<double, double>> SegInfoRanges()
    {
        std::vector<std::pair<double, double>> ranges;
        for (int i = 0; i < doc().m_SegInfoList.GetCount(); ++i)
            ranges.emplace_back(doc().m_SegInfoList.GetAt(i)->m_dZBegin, doc().m_SegInfoList.GetAt(i)->m_dZEnd);
        return ranges;
    }
    using Ranges_ = std::vector<std::pair<double, double>>;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The first z-segment of the 3-D editor

TEST_F(ZSegments, TheDeviceEditorsFirstZSegmentComesFromTheNewSegmentSheet)
{
    // Of these values the command keeps only the material name: the sheet sees the height reset to
    // 2.4, and the stored z-segment has 3 x meshes, not 17.
    g_EditZSegment.m_nTotalXMesh = 17;
    g_EditLayer.m_Material.m_Bulk.m_strName = "gaas";
    g_EditLayer.m_fHeight = 0.5f;
    // Runs while the sheet is up, so it shows the state the command sets before the sheet: one
    // z-segment, current, with zero extent and one z plane. It then types the To, angle and taper
    // link a user would enter.
    sheets.AcceptNextSheet([] {
        EXPECT_EQ(g_nZSegCount, 1);
        EXPECT_EQ(g_nCurZSeg, 1);
        EXPECT_EQ(g_nLayerEditMode, 1);
        EXPECT_EQ(g_EditZSegment.m_Params.m_dZFrom, 0.0);
        EXPECT_EQ(g_EditZSegment.m_Params.m_dZTo, 0.0);
        EXPECT_EQ(g_EditZSegment.m_Params.m_nZPlanes, 1);
        EXPECT_FLOAT_EQ(g_EditLayer.m_fHeight, 2.4f);
        EXPECT_FLOAT_EQ(g_EditLayer.m_fWidth, 6.0f);
        EXPECT_EQ(g_EditLayer.m_nColumn, 0);
        g_EditZSegment.m_Params.m_dZTo = 2.0;
        g_EditZSegment.m_Params.m_dAngle = 30.0;
        g_EditZSegment.m_Params.m_strTaperLink = "no";
    });
    // On an empty device a z-segment can be made but not deleted.
    EXPECT_TRUE(doc().QueryCommand(ID_ZSEG_NEW).enabled);
    EXPECT_FALSE(doc().QueryCommand(ID_ZSEG_DELETE).enabled);
    Run(ID_ZSEG_NEW);

    // The first z-segment takes the sheet alone, with only its own pages, and no position dialog.
    ASSERT_EQ(sheets.sheetsRun.size(), 1u);
    EXPECT_EQ(sheets.sheetsRun[0].caption, "New segment");
    EXPECT_FALSE(sheets.sheetsRun[0].allPages);
    EXPECT_TRUE(sheets.positionDlgsRun.empty());
    EXPECT_EQ(g_nZSegCount, 1);
    // The store keeps 40 slots whatever the count; the forty-first test runs into this bound.
    EXPECT_EQ(doc().m_ZSegments.size(), 40u);
    EXPECT_EQ(Seg(0).m_nTotalXMesh, 3);
    EXPECT_EQ(Seg(0).m_nTotalYMesh, 2);
    EXPECT_EQ(Seg(0).m_Params.m_dZTo, 2.0);
    EXPECT_EQ(Seg(0).m_Params.m_dAngle, 30.0);
    EXPECT_EQ(Seg(0).m_Params.m_strTaperLink, "no");
    EXPECT_EQ(Seg(0).m_nColumnSlots, 15);
    ASSERT_EQ(Seg(0).GetColumnCount(), 1);
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayerSlots(), 500);
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayersInUse(), 1);
    EXPECT_EQ(Seg(0).GetColumn(0).GetLayer(0).m_Material.m_Bulk.m_strName, "gaas");
    EXPECT_EQ(Seg(0).m_nSelectedColumn, 0);
    EXPECT_EQ(Seg(0).m_nSelectedRow, 0);
    EXPECT_EQ(Seg(0).GetColumn(0).m_nSelectedLayer, 0);
    // One layer of one pair, counted once.
    EXPECT_EQ(g_ColourUsage[0][0], 1) << "the pair comes from the chooser";
    EXPECT_EQ(SegInfoRanges(), (Ranges_{{0.0, 2.0}}));
    // Hint 1 comes from the extent growing from 0 to 2; the last hint is the plain refresh.
    EXPECT_EQ(views.hints.front(), 1) << "the only z-segment got its first real extent";
    EXPECT_EQ(views.hints.back(), 0);
    EXPECT_EQ(UndoEntries(), 1);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_TRUE(doc().QueryCommand(ID_ZSEG_DELETE).enabled);
}

// With To left at 0 the extent never grows, so no hint 1 is sent, unlike the test above.
TEST_F(ZSegments, AFirstZSegmentWithoutExtentOnlyUpdatesTheViews)
{
    g_EditLayer.m_Material.m_Bulk.m_strName = "gaas";
    sheets.AcceptNextSheet();
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(std::count(views.hints.begin(), views.hints.end(), 1), 0);
}

namespace {

// The "New segment" sheet's z-segment page shown in boxes a test types into: OK reads them as the
// sheet's window does and runs the sheet's own OK.
class ZSegmentPageBoxes : public ILayerSheetWindow {
public:
    // Reads the boxes into the page (the save direction of the exchange) and reports a failed
    // exchange as a refused commit, as the sheet's window does.
    bool CommitActivePage() override
    {
        CDataExchange dx(boxes, true);
        page->DoDataExchange(dx);
        return !dx.Failed();
    }
    // The window's other duties do nothing here; a VCSEL type dialog would answer Cancel.
    bool ReadPage(int) override { return true; }
    void RefreshPage(int) override {}
    void ActivatePage(int, int) override {}
    int RunVcselTypeExistsDlg() override { return IDCANCEL; }
    void EndOk() override {}

    // Set by the test after OnInitDialog has built the sheet, and before any OK.
    CZSegmentPage* page = nullptr;
    FakeDialogControls boxes;
};

}  // namespace

TEST_F(ZSegments, TheFirstZSegmentsLengthsHaveThePositionDialogsRange)
{
    g_EditLayer.m_Material.m_Bulk.m_strName = "gaas";
    // The page takes a segment length and a taper length in place of From and To. With taper 5 and
    // segment 3 below, the z-segment starts at 5 and ends at 5 + 3 = 8.
    g_bZSegByLengths = true;
    ZSegmentPageBoxes window;
    // Replaces the scripted answer with a real CGeneral driven through the boxes; what OnOkPressed
    // returns decides whether the sheet was accepted.
    sheets.OnNextSheet([&](LayerSheetRequest& request) {
        CGeneral sheet(doc(), request);
        sheet.SetWindow(&window);
        sheet.OnInitDialog();
        window.page = &sheet.m_ZSegmentPage;
        window.page->MarkInitialised();
        window.page->OnInitPage();
        // The show direction fills the boxes from the page, as opening the page does, so the test
        // types over real initial values.
        CDataExchange show(window.boxes, false);
        window.page->DoDataExchange(show);
        // Negative lengths would put the z-segment at z -5 to -8.
        for (const auto& [segment, taper] : {std::pair{"-3", "-5"}, {"3", "-5"}, {"-3", "5"}, {"10000.5", "5"}}) {
            window.boxes.texts[CZSegmentPage::IDC_SEGMENT_LENGTH] = segment;
            window.boxes.texts[CZSegmentPage::IDC_TAPER_LENGTH] = taper;
            prompts.Clear();
            prompts.AnswerNext(IDOK);
            EXPECT_FALSE(sheet.OnOkPressed()) << segment << " " << taper;
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please enter a number between 0 and 10000."});
        }
        // A valid pair, so the sheet is accepted and the command goes on.
        window.boxes.texts[CZSegmentPage::IDC_SEGMENT_LENGTH] = "3";
        window.boxes.texts[CZSegmentPage::IDC_TAPER_LENGTH] = "5";
        return sheet.OnOkPressed();
    });
    Run(ID_ZSEG_NEW);
    ASSERT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(Seg(0).m_Params.m_dZFrom, 5.0);
    EXPECT_EQ(Seg(0).m_Params.m_dZTo, 8.0);
}

// The document stays unmodified, keeps no undo entry and gets a single plain refresh.
TEST_F(ZSegments, CancellingTheFirstSheetLeavesNoZSegmentAndNoUndoEntry)
{
    sheets.CancelNextSheet();
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(g_nZSegCount, 0);
    EXPECT_EQ(g_nCurZSeg, 0);
    EXPECT_EQ(UndoEntries(), 0);
    EXPECT_EQ(doc().m_nLastSheetAccepted, 0);
    EXPECT_EQ(views.hints, std::vector<int>{0});
    EXPECT_FALSE(doc().IsModified());
    EXPECT_FALSE(doc().QueryCommand(ID_ZSEG_DELETE).enabled);
}

// ---------------------------------------------------------------------------------------------
// Further z-segments

TEST_F(ZSegments, ACopyGoesAfterTheCurrentZSegmentAndTheFollowingOnesMoveOn)
{
    // Marks the second z-segment's material so the test can tell which z-segment moved and which
    // is the copy.
    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}});
    Seg(1).Column(0).Layer(0).m_Material.m_Bulk.m_strName = "algaas";
    // The current z-segment is the first (0 to 1), so the new one goes in at index 1 as 1 to 2.
    // The old second one (1 to 3) moves on by that length 1 to 2 to 4.
    sheets.AcceptNextPosition(1.0, 1.5);
    Run(ID_ZSEG_NEW);

    ASSERT_EQ(sheets.positionDlgsRun.size(), 1u);
    // The dialog opens with From and To both at the current z-segment's end.
    EXPECT_EQ(sheets.positionDlgsRun[0].from, 1.0);
    EXPECT_EQ(sheets.positionDlgsRun[0].to, 1.0);
    EXPECT_EQ(sheets.positionDlgsRun[0].previousEnd, 1.0);
    EXPECT_TRUE(sheets.sheetsRun.empty());
    EXPECT_EQ(g_nZSegCount, 3);
    EXPECT_EQ(g_nCurZSeg, 2);
    EXPECT_EQ(doc().m_ZSegments.size(), 40u);
    // The new z-segment spans the previous one's length from its end, whatever the dialog said.
    EXPECT_EQ(Ranges(), (Ranges_{{0.0, 1.0}, {1.0, 2.0}, {2.0, 4.0}}));
    EXPECT_EQ(SegInfoRanges(), Ranges());
    // Seg(1) is the copy of the ridge, with two columns and gaas; the marked z-segment is now
    // Seg(2).
    EXPECT_EQ(Seg(1).GetColumnCount(), 2);
    EXPECT_EQ(Seg(1).m_Params.m_nZPlanes, 1);
    EXPECT_EQ(Seg(1).GetColumn(0).GetLayer(0).m_Material.m_Bulk.m_strName, "gaas");
    EXPECT_EQ(Seg(2).GetColumn(0).GetLayer(0).m_Material.m_Bulk.m_strName, "algaas");
    EXPECT_TRUE(Seg(1).m_Sections.empty());
    // Copied labels get names of their own.
    EXPECT_EQ(Seg(1).GetColumn(0).m_Labels.at(0).m_strText, "ridge1");
    EXPECT_EQ(Seg(0).GetColumn(0).m_Labels.at(0).m_strText, "ridge");
    // The colour usage counts the new z-segment's layers.
    EXPECT_EQ(ColourUses(), 8);
    // The copy's template stays on the document's clipboard with 20 column slots.
    EXPECT_EQ(doc().m_ZSegClipboard.GetColumnCount(), 2);
    EXPECT_EQ(doc().m_ZSegClipboard.m_nColumnSlots, 20);
    // One material set for each of the three z-segments.
    EXPECT_EQ(doc().m_MaterialSets.size(), 3u);
    EXPECT_EQ(UndoEntries(), 1);
    EXPECT_EQ(views.hints.back(), 0);
    EXPECT_TRUE(prompts.Texts().empty());
}

// The first answer, 0.5, lies before the previous end of 1.0. The second scripted dialog checks
// that the request starts again at 1.0 and keeps the file name, then clears the name so the retry
// makes a copy.
TEST_F(ZSegments, APositionBeforeThePreviousEndIsRefusedAndAskedAgain)
{
    OpenRidgeAsZSegments({{0.0, 1.0}});
    sheets.AcceptNextPosition(0.5, 2.0, "kept.layer");
    sheets.OnNextPositionDlg([](ZSegPositionRequest& request) {
        EXPECT_EQ(request.from, 1.0);
        EXPECT_EQ(request.to, 1.0);
        EXPECT_EQ(request.layerFileName, "kept.layer");
        request.layerFileName.clear();
        return true;  // From and To equal to the previous end are accepted
    });
    // OK on the refusal message opens the dialog again.
    prompts.AnswerNext(IDOK);
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kTooSmall});
    EXPECT_EQ(sheets.positionDlgsRun.size(), 2u);
    EXPECT_EQ(g_nZSegCount, 2);
}

TEST_F(ZSegments, AToBeforeTheFromIsRefusedAndClosingTheMessageOtherwiseCancels)
{
    OpenRidgeAsZSegments({{0.0, 1.0}});
    sheets.AcceptNextPosition(1.5, 1.2);
    // Cancel on the message ends the command without a z-segment or an undo entry.
    prompts.AnswerNext(IDCANCEL);
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kTooSmall});
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(UndoEntries(), 0);
}

TEST_F(ZSegments, CancellingThePositionLeavesTheDeviceTheHistoryAndTheColoursAsTheyWere)
{
    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}});
    doc().SetModifiedFlag(false);
    // The whole saved device is compared afterwards, not only the count.
    const std::string before = SavedDevice();
    const int uses = ColourUses();
    sheets.CancelNextPosition();
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(SavedDevice(), before);
    EXPECT_EQ(g_nZSegCount, 2);
    EXPECT_EQ(g_nCurZSeg, 1);
    EXPECT_EQ(ColourUses(), uses);
    EXPECT_EQ(UndoEntries(), 0);
    EXPECT_EQ(SegInfoRanges(), (Ranges_{{0.0, 1.0}, {1.0, 3.0}}));
    // The template stays for a later "Paste z-segment material".
    EXPECT_EQ(doc().m_ZSegClipboard.GetColumnCount(), 2);
}

TEST_F(ZSegments, ALayerFileNamedInTheDialogIsReadAsTheNewZSegment)
{
    // The layer file includes one_row.inc, so the include is written beside it; the new z-segment
    // should read three columns.
    const std::string other = folder.Write("other.layer", ExistingFileBytes(kLayerFixtures + "three_columns_include.layer"));
    folder.Write("one_row.inc", ExistingFileBytes(kLayerFixtures + "one_row.inc"));
    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}});
    sheets.AcceptNextPosition(1.0, 1.5, other);
    Run(ID_ZSEG_NEW);

    EXPECT_EQ(g_nZSegCount, 3);
    EXPECT_EQ(g_nCurZSeg, 2);
    EXPECT_EQ(Seg(1).GetColumnCount(), 3);
    EXPECT_EQ(Seg(1).m_strLayerFile, other);
    EXPECT_EQ(Ranges(), (Ranges_{{0.0, 1.0}, {1.0, 2.0}, {2.0, 4.0}}));
    const CSegInfo& record = *doc().m_SegInfoList.GetAt(1);
    // The record of the read z-segment names its file, and its material set looks for includes in
    // that file's folder, with a trailing slash.
    EXPECT_EQ(record.m_nNamed, 1);
    EXPECT_EQ(record.m_MaterialSet.m_strIncludeFolder, folder.Path() + "/");
    EXPECT_FALSE(record.m_MaterialSet.m_Lines->GetCount() == 0);
    ASSERT_EQ(doc().m_MaterialSets.size(), 3u);
    EXPECT_EQ(doc().m_MaterialSets[1].m_strIncludeFolder, folder.Path() + "/");
    EXPECT_EQ(doc().m_bHasSelection, 0);
    // Every layer of every z-segment is counted again.
    int layers = 0;
    for (int z = 0; z < g_nZSegCount; ++z)
        for (const CColumnRec& column : Seg(z).GetColumns())
            layers += column.GetLayersInUse();
    EXPECT_EQ(ColourUses(), layers);
    EXPECT_EQ(app.calls.back(), "LoadLayerMacros " + other);
}

TEST_F(ZSegments, AFileOfASaveThatWasCutOffIsReadAsTheFinishedSaveLeftIt)
{
    // Leaves a save cut off after its record was written: other.layer still holds two columns, the
    // three-column bytes and the gain file sit under their temporary names, and the record lists
    // both entries.
    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}});
    // A save of other.layer (two columns, to become three) and its gain file, cut off once its
    // record was on the disk: the new bytes wait under their temporary names.
    TempFolder saved;
    const std::string twoColumns = ExistingFileBytes(ridgePath);
    const std::string threeColumns = ExistingFileBytes(kLayerFixtures + "three_columns_include.layer");
    const std::string other = saved.Write("other.layer", twoColumns);
    saved.Write("one_row.inc", ExistingFileBytes(kLayerFixtures + "one_row.inc"));
    saved.Write(".other.layer.saving-AAAAAA", threeColumns);
    saved.Write(".other.gain.saving-BBBBBB", "gain");
    // Gives the old file a second name, the old name the record expects, so the finish can drop
    // it.
    ASSERT_EQ(::link(other.c_str(), saved.File(".other.layer.old-AAAAAA").c_str()), 0);
    saved.Write(".other.layer.commit-RRRRRR",
                CFileSetRecord::Encode(
                    {RecordEntry("other.layer", ".other.layer.saving-AAAAAA", ".other.layer.old-AAAAAA", threeColumns),
                     RecordEntry("other.gain", ".other.gain.saving-BBBBBB", "", "gain")}));

    sheets.AcceptNextPosition(1.0, 1.5, other);
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(g_nZSegCount, 3);
    EXPECT_EQ(Seg(1).GetColumnCount(), 3);
    // Reading the file first finishes the save, so only the plain names remain and other.layer
    // holds the three-column bytes.
    EXPECT_EQ(saved.List(), "one_row.inc other.gain other.layer");
    EXPECT_EQ(saved.Read("other.layer"), threeColumns);
    EXPECT_EQ(views.statusTexts,
              std::vector<std::string>{"Finished a save that was cut off: other.layer, other.gain."});
    EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(ZSegments, AFileThatDoesNotReadGivesTheCopyAndLosesNoZSegment)
{
    // The first run gives the device a plain copy would make, for comparison after the broken
    // read.
    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}});
    const std::string broken = folder.Write("broken.layer", "begin_layer\r\nlayer d=1\r\n");
    sheets.AcceptNextPosition(1.0, 1.5);
    Run(ID_ZSEG_NEW);
    const std::string copied = SavedDevice();

    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}});
    sheets.AcceptNextPosition(1.0, 1.5, broken);
    prompts.AnswerNext(IDOK);
    Run(ID_ZSEG_NEW);
    // A file without a column statement is reported, and the command falls back to the copy, so
    // the device still gains its z-segment.
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"File data error!\n" + broken + ": it has no column statement."});
    EXPECT_EQ(g_nZSegCount, 3);
    EXPECT_EQ(SavedDevice(), copied);
}

TEST_F(ZSegments, AFileOfUnusableNumbersReadAsANewZSegmentIsReportedAsAnOpenReportsIt)
{
    // The same file opened and read as a new z-segment: the same message, after the z-segment is in.
    const std::string odd = folder.Write("odd.layer", "begin_layer\r\n"
                                                      "column column_num=1 w=wide mesh_num=4 r=1\r\n"
                                                      "layer_mater macro_name=gaas column_num=1\r\n"
                                                      "$ the only row\r\n"
                                                      "layer d=-1 n=4 r=1\r\n"
                                                      "end_layer\r\n");
    const std::string report = "Some values cannot be used as numbers:\n" + odd +
                               ", line 2: w=wide (not a number, read as 0)\n" + odd +
                               ", line 5: d=-1 (less than 0.00001)";
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnOpenDocument(odd));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{report});
    prompts.Clear();

    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}});
    sheets.AcceptNextPosition(1.0, 1.5, odd);
    prompts.AnswerNext(IDOK);
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{report});
    ASSERT_EQ(g_nZSegCount, 3);
    EXPECT_EQ(Seg(1).m_strLayerFile, odd);
    EXPECT_EQ(Seg(1).GetColumnCount(), 1);
    prompts.Clear();

    // A sound file and a copy say nothing.
    const std::string sound = folder.Write("sound.layer", ExistingFileBytes(ridgePath));
    // An empty name means a copy.
    for (const std::string& file : {sound, std::string()}) {
        OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}});
        sheets.AcceptNextPosition(1.0, 1.5, file);
        Run(ID_ZSEG_NEW);
        EXPECT_EQ(g_nZSegCount, 3);
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    }
}

TEST_F(ZSegments, AZSegmentOfManyColumnsIsCopiedWhole)
{
    OpenRidgeAsZSegments({{0.0, 1.0}});
    // Twenty more columns plus the ridge's two give 22, beyond the clipboard's 20 slots, so the
    // copy's slots must grow to 22.
    for (int c = 0; c < 20; ++c)
        AddColumn(0, {"gaas", "algaas"});
    sheets.AcceptNextPosition(1.0, 2.0);
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(Seg(1).GetColumnCount(), 22);
    EXPECT_EQ(Seg(1).m_nColumnSlots, 22);
    EXPECT_EQ(Seg(1).GetColumn(21).GetLayer(1).m_Material.m_Bulk.m_strName, "algaas");
}

TEST_F(ZSegments, AFortyFirstZSegmentIsRefusedWithAMessage)
{
    OpenRidgeAsZSegments({{0.0, 1.0}});
    // Fills all 40 slots by copying the first z-segment.
    for (int z = 1; z < 40; ++z)
        Seg(z) = Seg(0);
    g_nZSegCount = 40;
    prompts.AnswerNext(IDOK);
    // The command stays enabled when the device is full; the refusal comes only when it runs, as a
    // message and before any dialog.
    EXPECT_TRUE(doc().QueryCommand(ID_ZSEG_NEW).enabled);
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{CZSegment::kFullDeviceMessage});
    EXPECT_TRUE(sheets.positionDlgsRun.empty());
    EXPECT_EQ(g_nZSegCount, 40);
    EXPECT_EQ(UndoEntries(), 0);
}

TEST_F(ZSegments, WithoutACurrentZSegmentTheNewOneGoesAfterTheLast)
{
    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}});
    // No current z-segment: the previous end is the last one's end, 3.0, and the new z-segment
    // copies its length 2 to span 3 to 5 and becomes current as number 3.
    g_nCurZSeg = 0;
    sheets.AcceptNextPosition(3.0, 4.0);
    Run(ID_ZSEG_NEW);
    EXPECT_EQ(sheets.positionDlgsRun.at(0).previousEnd, 3.0);
    EXPECT_EQ(Ranges(), (Ranges_{{0.0, 1.0}, {1.0, 3.0}, {3.0, 5.0}}));
    EXPECT_EQ(g_nCurZSeg, 3);
}

TEST_F(ZSegments, UndoTakesTheNewZSegmentAwayAgain)
{
    OpenRidgeAsZSegments({{0.0, 1.0}});
    const std::string before = SavedDevice();
    sheets.AcceptNextPosition(1.0, 2.0);
    Run(ID_ZSEG_NEW);
    ASSERT_EQ(g_nZSegCount, 2);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(SavedDevice(), before);
}

// ---------------------------------------------------------------------------------------------
// Delete z-segment

TEST_F(ZSegments, DeletingAMiddleZSegmentMakesTheNextOneCurrentUnderTheSameNumber)
{
    // The middle z-segment (1 to 3) is deleted, and the next one, of length 3, moves back to start
    // at 1. Its number 2 stays current, so it now names the algaas z-segment.
    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}, {3.0, 6.0}});
    Seg(2).Column(0).Layer(0).m_Material.m_Bulk.m_strName = "algaas";
    g_nCurZSeg = 2;
    const int uses = ColourUses();
    Run(ID_ZSEG_DELETE);
    EXPECT_EQ(g_nZSegCount, 2);
    EXPECT_EQ(g_nCurZSeg, 2);
    EXPECT_EQ(Seg(1).GetColumn(0).GetLayer(0).m_Material.m_Bulk.m_strName, "algaas");
    EXPECT_EQ(Ranges(), (Ranges_{{0.0, 1.0}, {1.0, 4.0}}));
    EXPECT_EQ(SegInfoRanges(), Ranges());
    // The deleted ridge z-segment's layers, 8 here, leave the colour usage.
    EXPECT_EQ(ColourUses(), uses - 8);
    EXPECT_EQ(doc().m_MaterialSets.size(), 2u);
    EXPECT_EQ(UndoEntries(), 1);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(views.hints, std::vector<int>{0});
    EXPECT_TRUE(prompts.Texts().empty()) << "no confirmation";
}

TEST_F(ZSegments, DeletingTheLastZSegmentMakesTheOneBeforeItCurrent)
{
    OpenRidgeAsZSegments({{0.0, 1.0}, {1.0, 3.0}, {3.0, 6.0}});
    // The last z-segment is current, so the one before it, number 2, becomes current.
    g_nCurZSeg = 3;
    Run(ID_ZSEG_DELETE);
    EXPECT_EQ(g_nZSegCount, 2);
    EXPECT_EQ(g_nCurZSeg, 2);
    EXPECT_EQ(Ranges(), (Ranges_{{0.0, 1.0}, {1.0, 3.0}}));
}

TEST_F(ZSegments, DeletingTheOnlyZSegmentEmptiesTheDeviceAndTheBuilderStartsAgainWithNewColumn)
{
    // The 2-D builder, where the device is the single z-segment of OpenRidge.
    app.mode3d = false;
    OpenRidge();
    Run(ID_ZSEG_DELETE);
    EXPECT_EQ(g_nZSegCount, 0);
    EXPECT_EQ(g_nCurZSeg, 0);
    EXPECT_EQ(ColourUses(), 0);
    EXPECT_FALSE(doc().QueryCommand(ID_ZSEG_DELETE).enabled);
    // Run while disabled, this second delete adds no undo entry.
    Run(ID_ZSEG_DELETE);
    EXPECT_EQ(UndoEntries(), 1);

    // The empty device then starts again through New Column, which makes a fresh z-segment.
    sheets.AcceptNextSheet([] { g_EditLayer.m_Material.m_Bulk.m_strName = "gaas"; });
    Run(ID_COLUMN_NEW);
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(Seg(0).GetColumnCount(), 1);
    EXPECT_TRUE(Seg(0).m_strComments[COMMENT_BEFORE_BEGIN_LAYER].empty()) << "nothing of the deleted z-segment";
    EXPECT_EQ(sheets.sheetsRun.at(0).caption, "New Column");
}
