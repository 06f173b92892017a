/*
 * Tests the edit-box series: sweeping a box of the layer sheet opens a step dialog, each accepted
 * step adds an item to the series dialog's list, and OnGenerate writes one folder per combination
 * of group values under Projects/<name>/ of the device folder. The SeriesDevice fixture supplies
 * the scripted windows, prompts, sheets and folder, and every test starts with OpenDevice. Each
 * prompt answer and step answer is queued before the call that shows it. The fault tests compare
 * the whole device tree before and after, so a failed, refused or killed run must leave no file
 * behind.
 */
#include "series/SeriesDeviceFixture.h"

#include "CommandIds.h"
#include "series/SeriesGenerator.h"
#include "series/SeriesInfoFile.h"
#include "SeriesFileFaults.h"
#include "support/FileBytes.h"
#include "platform/FileIO.h"
#include "support/GoldenFile.h"
#include "support/KilledRun.h"
#include "support/OversizedFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Passed both as the box argument of SweepInModifySheet and SweepValue, and checked against an
// item's m_nParamId.
constexpr int kThickness = 0;  // the size page's thickness box
constexpr int kDoping = 40;    // the doping page's concentration box
// Compared as the full prompt text, embedded line break included, so it must match the document's
// message byte for byte.
const char* const kNotInFile = "Can't find this item in file, \nPerhaps you should save file first!";

// TESSARON_FIXTURES is a build-time path prefix; ExpectGoldenFile compares a generated file with
// the file this returns.
std::string Golden(const std::string& name) { return TESSARON_FIXTURES "/series/golden/" + name; }

// The physical lines of a text, each with its line end.
std::vector<std::string> LinesOf(const std::string& bytes)
{
    // Line ends are kept so that a changed line ending counts as a difference. Example: "a\nb"
    // gives {"a\n", "b"}; an empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        // A last line without '\n' runs to the end of the text; otherwise the line takes its '\n'
        // and the next search starts after it.
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

class EditBoxSeries : public SeriesDevice {
protected:
    // Thickness of row 0 from 2 to 3 in 3 steps (group 1), doping of row 1 (in the included file)
    // from 3e23 to 5e23 in 2 steps (group 2).
    void AddTwoGroups()
    {
        // AnswerStep takes the initial value, final value, step count and group id the step dialog
        // returns. Two groups combine, so 3 thickness values times 2 doping values give 6 points.
        windows.AnswerStep(2, 3, 3, 1);
        SweepInModifySheet(0, 0, kThickness);
        windows.AnswerStep(3e23, 5e23, 2, 2);
        SweepInModifySheet(0, 1, kDoping);
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_EQ(Dialog()->List().Table().GetCount(), 2);
    }
    // Point(n, "") names point n's folder itself, which the tests use to check that a point exists
    // or not.
    std::string Point(int n, const std::string& file) const
    {
        return DeviceFolder() + "Projects/Run/" + std::to_string(n) + "/" + file;
    }
};

}  // namespace

TEST_F(EditBoxSeries, TheSeriesCommandIsOfferedOnceTheSeriesIsInstalled)
{
    EXPECT_TRUE(doc().QueryCommand(ID_EDIT_BOX_SERIES).enabled);
    // Removing the host disables the command, so the command's state follows the host and not the
    // open document.
    SetEditBoxSeriesHost(nullptr);
    EXPECT_FALSE(doc().QueryCommand(ID_EDIT_BOX_SERIES).enabled);
}

TEST_F(EditBoxSeries, TheStepDialogOpensOnTheSavedValueAndTheFirstItemNamesTheSeries)
{
    OpenDevice();
    windows.AnswerStep(2, 3, 3, 1);
    SweepInModifySheet(0, 0, kThickness);
    ASSERT_EQ(windows.stepsOffered.size(), 1u);
    // Before the scripted answer is applied, the dialog is offered the saved value 2 as both ends,
    // 5 steps and group 1.
    EXPECT_EQ(windows.stepsOffered[0].m_dInitial, 2.0);
    EXPECT_EQ(windows.stepsOffered[0].m_dFinal, 2.0);
    EXPECT_EQ(windows.stepsOffered[0].m_nStepNumber, 5);
    EXPECT_EQ(windows.stepsOffered[0].m_nGroupId, 1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->GetSourceFolder(), DeviceFolder());
    const CSeriesItem& item = Dialog()->List().Table().GetItem(0);
    EXPECT_EQ(item.m_strFile, DevicePath());
    EXPECT_EQ(item.m_nLine, 9);
    EXPECT_EQ(item.m_nStart, 8);
    EXPECT_EQ(item.m_nEnd, 9);
    EXPECT_EQ(item.m_strVariable, "d");
    // rfind at position 0 returning 0 is a prefix test: the name starts with the first item's
    // variable and range.
    EXPECT_EQ(Dialog()->m_strSeriesName.rfind("d_2_3_", 0), 0u) << Dialog()->m_strSeriesName;
    EXPECT_EQ(windows.shown, 1);

    // The same value again is refused; a typed name stays when more items come.
    Dialog()->m_strSeriesName = "mine";
    // Different end values on the same box and row are still refused, so duplicates are judged by
    // where the value lies, not by the range.
    windows.AnswerStep(2, 4, 3, 1);
    prompts.AnswerNext(IDOK);
    SweepInModifySheet(0, 0, kThickness);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"You have added this parameter already!"});
    windows.AnswerStep(3e23, 5e23, 2, 2);
    SweepInModifySheet(0, 1, kDoping);
    EXPECT_EQ(Dialog()->List().Table().GetCount(), 2);
    EXPECT_EQ(Dialog()->m_strSeriesName, "mine");

    // A cancelled step dialog adds nothing.
    windows.CancelStep();
    // A cancelled step dialog leaves the list at two items, and no prompt was queued for it.
    SweepInModifySheet(1, 0, kThickness);
    EXPECT_EQ(Dialog()->List().Table().GetCount(), 2);
}

TEST_F(EditBoxSeries, TwoGroupsWriteSixPointFoldersThatReopenWithTheirValues)
{
    OpenDevice();
    AddTwoGroups();
    Dialog()->m_strSeriesName = "Run";
    ASSERT_TRUE(Dialog()->OnGenerate());
    EXPECT_TRUE(prompts.Texts().empty());
    // The info file is written after a successful run and holds the marker text checked here.
    EXPECT_EQ(FileBytes(SeriesInfoFile::PathIn(DeviceFolder())), "Delected");
    // Three thickness values times two doping values make exactly six points, so no seventh folder
    // exists.
    EXPECT_FALSE(std::filesystem::exists(Point(7, "")));

    const std::string source = FileBytes(DevicePath());
    const std::string sourceInclude = FileBytes(DeviceFolder() + "Rows/middle.inc");
    ExpectGoldenFile(FileBytes(Point(1, "Sweep.layer")), Golden("point1_Sweep.layer"));
    ExpectGoldenFile(FileBytes(Point(1, "Rows/middle.inc")), Golden("point1_middle.inc"));
    ExpectGoldenFile(FileBytes(Point(6, "Sweep.layer")), Golden("point6_Sweep.layer"));
    ExpectGoldenFile(FileBytes(Point(6, "Rows/middle.inc")), Golden("point6_middle.inc"));
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        // Only the swept line differs from the saved file, byte for byte.
        const std::vector<std::string> lines = LinesOf(FileBytes(Point(p, "Sweep.layer")));
        const std::vector<std::string> saved = LinesOf(source);
        ASSERT_EQ(lines.size(), saved.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Index 9 is the swept thickness line; every other line must equal the saved file.
            if (i != 9) {
                EXPECT_EQ(lines[i], saved[i]);
            }
        }
        // The included file carries the doping line, which changes, so only its line count is
        // compared here.
        EXPECT_EQ(LinesOf(FileBytes(Point(p, "Rows/middle.inc"))).size(), LinesOf(sourceInclude).size());
        EXPECT_EQ(FileBytes(Point(p, "Notes.txt")), "run notes\n");
        // The Projects folder lies inside the device folder but is not copied into each point.
        EXPECT_FALSE(std::filesystem::exists(Point(p, "Projects")));

        ASSERT_TRUE(doc().OnOpenDocument(Point(p, "Sweep.layer")));
        // Thickness varies slowest and doping fastest. For p = 4: (4 - 1) / 2 = 1 gives 2.5, and
        // (4 - 1) % 2 = 1 gives 5e23.
        EXPECT_FLOAT_EQ(LayerAt(0, 0, 0).m_fHeight, 2.0f + 0.5f * ((p - 1) / 2));
        EXPECT_FLOAT_EQ(LayerAt(0, 0, 1).m_Doping.m_fValue, 3e23f + 2e23f * ((p - 1) % 2));
    }
    // Opening another device closed the series.
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(EditBoxSeries, UnsavedChangesAndNewLayerSheetsAreRefusedAndAddNothing)
{
    OpenDevice();
    // A new layer's sheet: the selection names the layer below the new one.
    sheets.OnNextSheet([this](LayerSheetRequest&) {
        doc().SweepValue(kThickness, CSeriesTarget());
        return false;
    });
    doc().SetSelection(0, 0, 0);
    prompts.AnswerNext(IDOK);
    doc().OnNewLayer();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kNotInFile});
    prompts.Clear();

    // An accepted edit that is not saved yet.
    doc().SetSelection(0, 0, 0);
    // The accepted sheet writes the new height through g_EditLayer; the document is then modified
    // but not saved.
    sheets.AcceptNextSheet([] { g_EditLayer.m_fHeight = 4.0f; });
    doc().OnLayerModify();
    ASSERT_TRUE(doc().IsModified());
    prompts.Clear();
    prompts.AnswerNext(IDOK);
    SweepInModifySheet(0, 0, kThickness);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kNotInFile});
    EXPECT_TRUE(windows.stepsOffered.empty());
    EXPECT_EQ(Dialog(), nullptr);

    // Saved, the new value is found.
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnFileSave());
    windows.AnswerStep(4, 5, 2, 1);
    SweepInModifySheet(0, 0, kThickness);
    ASSERT_EQ(windows.stepsOffered.size(), 1u);
    EXPECT_EQ(windows.stepsOffered[0].m_dInitial, 4.0);
}

TEST_F(EditBoxSeries, WithoutASelectedLayerOnlyValuesOfAnyLayerAreFound)
{
    OpenDevice();
    // Indexes of -1 mean no layer is selected, so the layer value has nowhere to be looked up.
    doc().SetSelection(-1, -1, -1);
    prompts.AnswerNext(IDOK);
    doc().SweepValue(kThickness, CSeriesTarget());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kNotInFile});
    EXPECT_TRUE(windows.stepsOffered.empty());
}

TEST_F(EditBoxSeries, AChangedSourceFileStopsTheGenerationBeforeAnythingIsWritten)
{
    OpenDevice();
    AddTwoGroups();
    std::string bytes = FileBytes(DevicePath());
    // The replacement has the same length, so the recorded line and positions stay valid while the
    // value itself differs.
    bytes.replace(bytes.find("d=2 "), 4, "d=7 ");
    folder.Write("Runs/Device/Sweep.layer", bytes);
    Dialog()->m_strSeriesName = "Run";
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(Dialog()->OnGenerate());
    ASSERT_EQ(prompts.Texts().size(), 1u);
    // The check runs before any write: neither Projects nor the info file appears.
    EXPECT_NE(prompts.Texts()[0].find("line 10: the value of d (2) is no longer where it was found"), std::string::npos)
        << prompts.Texts()[0];
    EXPECT_FALSE(std::filesystem::exists(DeviceFolder() + "Projects"));
    EXPECT_FALSE(std::filesystem::exists(SeriesInfoFile::PathIn(DeviceFolder())));
}

TEST_F(EditBoxSeries, AnExistingSeriesFolderIsReplacedOnlyWhenTheUserSaysSo)
{
    OpenDevice();
    AddTwoGroups();
    // A file of the earlier series with the same name makes the run ask first.
    folder.Write("Runs/Device/Projects/Run/9/old.txt", "earlier series");
    Dialog()->m_strSeriesName = "Run";
    prompts.AnswerNext(IDNO);
    EXPECT_FALSE(Dialog()->OnGenerate());
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find("exists already"), std::string::npos);
    EXPECT_EQ(folder.Read("Runs/Device/Projects/Run/9/old.txt"), "earlier series");
    EXPECT_FALSE(std::filesystem::exists(Point(1, "")));

    prompts.Clear();
    prompts.AnswerNext(IDYES);
    EXPECT_TRUE(Dialog()->OnGenerate());
    // With Yes, the whole earlier folder is replaced, so its point 9 disappears rather than being
    // merged.
    EXPECT_FALSE(std::filesystem::exists(Point(9, "")));
    EXPECT_TRUE(std::filesystem::exists(Point(6, "Sweep.layer")));
}

TEST_F(EditBoxSeries, AnIncludeOutsideTheDeviceFolderIsRefused)
{
    OpenDevice();
    folder.Write("Runs/Shared/middle.inc", FileBytes(DeviceFolder() + "Rows/middle.inc"));
    std::string bytes = FileBytes(DevicePath());
    // 15 is the length of "Rows\middle.inc", so exactly the include path is swapped for one that
    // leaves the device folder.
    bytes.replace(bytes.find("Rows\\middle.inc"), 15, "..\\Shared\\middle.inc");
    folder.Write("Runs/Device/Sweep.layer", bytes);
    ASSERT_TRUE(doc().OnOpenDocument(DevicePath()));
    windows.AnswerStep(2, 3, 3, 1);
    SweepInModifySheet(0, 0, kThickness);
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->m_strSeriesName = "Run";
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(Dialog()->OnGenerate());
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find("lies outside the folder of the series"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(DeviceFolder() + "Projects"));
}

TEST_F(EditBoxSeries, AValueOfAnotherFolderAsksBeforeTheOpenSeriesCloses)
{
    OpenDevice();
    windows.AnswerStep(2, 3, 3, 1);
    SweepInModifySheet(0, 0, kThickness);
    prompts.AllowUnscripted();
    // A save goes into a folder that is there (its included file's folder below it is made).
    std::filesystem::create_directory(folder.File("Other"));
    // The save needs an existing folder. Afterwards the open document's folder differs from the
    // series' source folder.
    ASSERT_TRUE(doc().OnSaveDocument(folder.File("Other/Copy.layer")));
    prompts.Clear();
    prompts.AllowUnscripted(false);

    windows.AnswerStep(2, 4, 2, 1);
    // With No, the open series keeps its folder and its single item, and the new value is not
    // added.
    prompts.AnswerNext(IDNO);
    SweepInModifySheet(0, 0, kThickness);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find("Close it with its items"), std::string::npos);
    EXPECT_EQ(Dialog()->GetSourceFolder(), DeviceFolder());
    EXPECT_EQ(Dialog()->List().Table().GetCount(), 1);

    windows.AnswerStep(2, 4, 2, 1);
    prompts.AnswerNext(IDYES);
    SweepInModifySheet(0, 0, kThickness);
    // With Yes, the old dialog window is destroyed and a new series starts from the other folder
    // with the new item only.
    EXPECT_EQ(windows.destroyed, 1);
    EXPECT_EQ(Dialog()->GetSourceFolder(), folder.File("Other/"));
    ASSERT_EQ(Dialog()->List().Table().GetCount(), 1);
    EXPECT_EQ(Dialog()->List().Table().GetItem(0).m_dFinal, 4.0);
}

TEST_F(EditBoxSeries, AContactValueOfTheGridIsFoundByItsSeriesTarget)
{
    OpenDevice();
    CSeriesTarget cell;
    cell.m_nZSeg = 0;
    cell.m_nOwner = 0;
    cell.m_nContact = 0;
    // A value kind of 1 selects the "to" keyword of the contact, as the item's variable shows.
    cell.m_nValueKind = 1;  // "to"
    cell.m_strKeyword = "bottom_contact";
    windows.AnswerStep(3, 4, 2, 1);
    // Box 200 with a target addresses a grid cell of a contact rather than a layer box.
    doc().SweepValue(200, cell);
    ASSERT_NE(Dialog(), nullptr);
    const CSeriesItem& item = Dialog()->List().Table().GetItem(0);
    EXPECT_EQ(item.m_strVariable, "to");
    EXPECT_EQ(item.m_nLine, 5);
    EXPECT_EQ(item.m_strValueText, "3");

    // Asking for a second bottom contact of a column with only one gives the contact error
    // message.
    cell.m_nContact = 1;  // the column has one bottom contact only
    prompts.AnswerNext(IDOK);
    doc().SweepValue(200, cell);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Error when series contact, \nPlease save file first!"});
}

TEST_F(EditBoxSeries, AFullDiskPartWayKeepsTheEarlierSeriesAndWritesNoMarker)
{
    OpenDevice();
    AddTwoGroups();
    // Without an earlier series, and over one (which the user lets the new one replace).
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier series" : "first series");
        if (earlier) {
            folder.Write("Runs/Device/Projects/Run/9/old.txt", "earlier series");
            folder.Write("Runs/Device/series_infos.info", "Delected");
        }
        const std::map<std::string, std::string> before = TreeOf(DeviceFolder());
        Dialog()->m_strSeriesName = "Run";
        prompts.Clear();
        // Only the run over an earlier series asks to replace it; the OK that follows dismisses
        // the error message.
        if (earlier)
            prompts.AnswerNext(IDYES);
        prompts.AnswerNext(IDOK);
        {
            SeriesFileFaults faults;
            // The third write of Sweep.layer fails for lack of space, after points 1 and 2 were
            // written.
            faults.FillDiskAt("Sweep.layer", 3);  // point 3's device file
            EXPECT_FALSE(Dialog()->OnGenerate());
            EXPECT_TRUE(faults.DiskFull());
        }
        ASSERT_FALSE(prompts.Texts().empty());
        // The error names the point and the file, and ends with the system's text for a full disk.
        EXPECT_NE(prompts.Texts().back().find("Point 3, file Sweep.layer: No space left on device"), std::string::npos)
            << prompts.Texts().back();
        // Nothing of the run is left: no point, no temporary folder, no marker; the items stay.
        EXPECT_EQ(TreeOf(DeviceFolder()), before);
        // The list is kept, so the same items can be generated again at once.
        EXPECT_EQ(Dialog()->List().Table().GetCount(), 2);
    }

    // With room on the disk the same series replaces the earlier one, and only then.
    prompts.Clear();
    // Only a successful run replaces point 9's folder and writes the marker.
    prompts.AnswerNext(IDYES);
    EXPECT_TRUE(Dialog()->OnGenerate());
    EXPECT_FALSE(std::filesystem::exists(Point(9, "")));
    EXPECT_EQ(FileBytes(Point(6, "Notes.txt")), "run notes\n");
    EXPECT_EQ(FileBytes(SeriesInfoFile::PathIn(DeviceFolder())), "Delected");
}

TEST_F(EditBoxSeries, ASeriesThatCannotBePutInPlaceLeavesTheEarlierOneAsItWas)
{
    OpenDevice();
    AddTwoGroups();
    folder.Write("Runs/Device/Projects/Run/9/old.txt", "earlier series");
    const std::map<std::string, std::string> before = TreeOf(DeviceFolder());
    Dialog()->m_strSeriesName = "Run";
    prompts.AnswerNext(IDYES);
    prompts.AnswerNext(IDOK);
    {
        // The earlier series is moved aside, then the new one can't take its place.
        SeriesFileFaults faults;
        // Renames to names starting ".Run.staging-" fail, so the finished temporary folder can't
        // become Projects/Run after the earlier one has been moved aside.
        faults.FailRenamesOf(".Run.staging-");
        EXPECT_FALSE(Dialog()->OnGenerate());
    }
    // Two prompts: the replace question answered Yes and the rename error answered OK.
    ASSERT_EQ(prompts.Texts().size(), 2u);
    EXPECT_NE(prompts.Texts()[1].find("Can't rename"), std::string::npos) << prompts.Texts()[1];
    // The earlier series was moved back, so the tree equals its state before the run.
    EXPECT_EQ(TreeOf(DeviceFolder()), before);
}

namespace {

std::map<std::string, std::string> SeriesPart(const std::map<std::string, std::string>& tree)
{
    // Only entries below Projects/ are compared, so files the run leaves elsewhere do not count.
    return EntriesBelow(tree, "Projects/");
}

}  // namespace

TEST_F(EditBoxSeries, ARunKilledAtAnyStepIsSettledByTheSeriesCommandAndTheNextRun)
{
    OpenDevice();
    // Two points keep the number of file calls, and so the number of kill positions, small.
    windows.AnswerStep(2, 3, 2, 1);  // two points: a short run
    SweepInModifySheet(0, 0, kThickness);
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->m_strSeriesName = "Run";
    // An earlier series of the name, and the marker its generation left.
    const auto earlierSeries = [this] {
        std::filesystem::remove_all(DeviceFolder() + "Projects");
        folder.Write("Runs/Device/Projects/Run/9/old.txt", "earlier series");
        folder.Write("Runs/Device/series_infos.info", "Delected");
    };
    earlierSeries();
    const std::map<std::string, std::string> before = TreeOf(DeviceFolder());
    // The run replaces the earlier series (the user says Yes).
    const auto generate = [this] {
        prompts.AllowUnscripted();
        // The result is ignored because a killed run stops part way.
        Dialog()->OnGenerate();
    };
    // The counting run performs a whole generation, so it also replaced the earlier series, which
    // is written again next.
    const int calls = CountFileCalls(generate);
    ASSERT_GT(calls, 0);
    earlierSeries();
    prompts.AnswerNext(IDYES);
    // This full run gives the tree every settled state must reach.
    ASSERT_TRUE(Dialog()->OnGenerate());
    const std::map<std::string, std::string> after = TreeOf(DeviceFolder());
    ASSERT_NE(SeriesPart(after), SeriesPart(before));

    int earlierKept = 0, newKept = 0;
    // The run is killed after every one of its file calls in turn, from the first to the last.
    for (int kill = 1; kill <= calls; ++kill) {
        SCOPED_TRACE("killed after file call " + std::to_string(kill) + " of " + std::to_string(calls));
        earlierSeries();
        // Each round starts from the same earlier series and marker.
        ASSERT_EQ(TreeOf(DeviceFolder()), before);
        ASSERT_TRUE(RunKilledAfter(kill, generate));
        // The series command starts again (a new series dialog of the folder): what the run left
        // is settled, the earlier series back in place or the new one whole, nothing else.
        series.CloseSeries();
        windows.AnswerStep(2, 3, 2, 1);
        SweepInModifySheet(0, 0, kThickness);
        ASSERT_NE(Dialog(), nullptr);
        Dialog()->m_strSeriesName = "Run";
        const std::map<std::string, std::string> settled = SeriesPart(TreeOf(DeviceFolder()));
        // Whatever the kill point, the series part holds one whole series, never a mixture or a
        // temporary folder.
        EXPECT_TRUE(settled == SeriesPart(before) || settled == SeriesPart(after)) << ::testing::PrintToString(settled);
        earlierKept += settled == SeriesPart(before);
        newKept += settled == SeriesPart(after);
        // The next run writes the series whole.
        prompts.Clear();
        prompts.AnswerNext(IDYES);
        EXPECT_TRUE(Dialog()->OnGenerate());
        EXPECT_EQ(TreeOf(DeviceFolder()), after);
    }
    // Both outcomes occur, so some kill points fall before the commit and some after it.
    EXPECT_GT(earlierKept, 0);
    EXPECT_GT(newKept, 0);
}

TEST_F(EditBoxSeries, ARunSettlesWhatAKilledRunLeftBeforeItAsksForItsFolder)
{
    OpenDevice();
    AddTwoGroups();
    // Killed between the renames of its commit: no Projects/Run, the earlier series only aside, and
    // the finished new one under its temporary name.
    folder.Write("Runs/Device/Projects/.Run.old-Ab12Cd/Run/9/old.txt", "earlier series");
    // Leftovers of a killed commit: the earlier series under a ".Run.old-" name and the new one
    // under a ".Run.staging-" name, with no Projects/Run between them.
    folder.Write("Runs/Device/Projects/.Run.staging-Ab12Ce/1/Sweep.layer", "new series");
    Dialog()->m_strSeriesName = "Run";
    // The leftovers are settled first, so the replace question sees the restored earlier series.
    prompts.AnswerNext(IDNO);  // the earlier series is back, and the user keeps it
    EXPECT_FALSE(Dialog()->OnGenerate());
    ASSERT_EQ(prompts.Texts().size(), 1u);
    const std::string question = "The series folder\n" + DeviceFolder() + "Projects/Run/\nexists already.";
    EXPECT_EQ(prompts.Texts()[0].rfind(question, 0), 0u) << prompts.Texts()[0];
    // The earlier series is back in place and the staging folder is gone.
    EXPECT_EQ(SeriesPart(TreeOf(DeviceFolder())),
              (std::map<std::string, std::string>{{"Projects/", ""},
                                                  {"Projects/Run/", ""},
                                                  {"Projects/Run/9/", ""},
                                                  {"Projects/Run/9/old.txt", "earlier series"}}));
}

TEST_F(EditBoxSeries, AFileOfTheDeviceFolderLargerThanAStructureFileIsCopiedAsItIs)
{
    // A simulator's output beside the device, past the limit of a structure file: the series does
    // not edit it, so every point gets a copy of it, taken piece by piece, as the model series does.
    OpenDevice();
    windows.AnswerStep(2, 3, 2, 1);
    SweepInModifySheet(0, 0, kThickness);
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->m_strSeriesName = "Run";
    TempFolder elsewhere;
    std::string sparse;
    // OversizedFiles makes several too-large files; only the one named "sparse" is used, through a
    // symbolic link in the device folder.
    for (const OversizedFile& file : OversizedFiles(elsewhere.Path(), kMaxLayerFileBytes, kLargerThanALayerFile))
        if (file.name == "sparse")
            sparse = file.path;
    ASSERT_FALSE(sparse.empty());
    ASSERT_EQ(::symlink(sparse.c_str(), (DeviceFolder() + "big.dat").c_str()), 0);
    prompts.Clear();
    EXPECT_TRUE(Dialog()->OnGenerate());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    for (const int point : {1, 2}) {
        SCOPED_TRACE(point);
        // Each point gets a regular file of the link target's size, one byte above the structure
        // file limit, and not a copy of the link.
        EXPECT_FALSE(std::filesystem::is_symlink(Point(point, "big.dat")));
        EXPECT_EQ(std::filesystem::file_size(Point(point, "big.dat")), kMaxLayerFileBytes + 1);
    }
}

TEST_F(EditBoxSeries, AFileThatGivesMoreThanItsSizeStopsTheRunNamingIt)
{
    // /proc/self/pagemap says it holds nothing and gives bytes without end: no copy of it ends.
    if (::access("/proc/self/pagemap", R_OK) != 0)
        GTEST_SKIP() << "this system lets no process read /proc/self/pagemap";
    OpenDevice();
    AddTwoGroups();
    Dialog()->m_strSeriesName = "Run";
    const std::map<std::string, std::string> before = TreeOf(DeviceFolder());
    const std::string link = DeviceFolder() + "big.dat";
    ASSERT_EQ(::symlink("/proc/self/pagemap", link.c_str()), 0);
    prompts.Clear();
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(Dialog()->OnGenerate());
    ASSERT_EQ(prompts.Texts().size(), 1u);
    // The message names the first point, the file and the link path, and gives the reason the read
    // stopped.
    const std::string said = "Point 1, file big.dat: can't read " + link + ": It gives more bytes than its size says.";
    EXPECT_NE(prompts.Texts()[0].find(said), std::string::npos) << prompts.Texts()[0];
    // The link is removed first because the before tree was taken without it.
    std::filesystem::remove(link);
    EXPECT_EQ(TreeOf(DeviceFolder()), before);
}

TEST_F(EditBoxSeries, ANameThatIsNoFolderOfItsOwnWritesNothing)
{
    OpenDevice();
    AddTwoGroups();
    folder.Write("Runs/Device/Projects/Earlier/1/Sweep.layer", "earlier series");
    // The tree of Runs, above the device folder, is compared so that a name climbing out with ".."
    // is caught too.
    const std::map<std::string, std::string> before = TreeOf(folder.File("Runs"));
    for (const char* name : {"", " ", ".", "..", "a/b", "a\\b", "../Device"}) {
        SCOPED_TRACE(name);
        prompts.Clear();
        prompts.AnswerNext(IDOK);
        Dialog()->m_strSeriesName = name;
        EXPECT_FALSE(Dialog()->OnGenerate());
        // Each refused name shows exactly one message and writes nothing.
        EXPECT_EQ(prompts.Texts().size(), 1u);
        EXPECT_EQ(TreeOf(folder.File("Runs")), before);
    }
}

namespace {

// A value typed into the step dialog of a box: the box's own range refuses it with its message.
struct StepRangeCase {
    const char* name;
    int row;
    int box;
    const char* initial;
    const char* final;
    // nullptr means the values are accepted and an item is added.
    const char* message;  // nullptr: accepted
};

void PrintTo(const StepRangeCase& c, std::ostream* os) { *os << c.name; }

// The texts are compared whole, exponent digits included.
const char* const kSizeRange = "Please enter a number between 1e-005 and 1000.";
const char* const kDopingRange = "Please enter a number between 0 and 1e+038.";

// Combines the series fixture with a parameter so each case gets a fresh device.
class StepRange : public EditBoxSeries, public ::testing::WithParamInterface<StepRangeCase> {};

}  // namespace

TEST_P(StepRange, TheStepDialogTakesOnlyWhatItsBoxTakes)
{
    const StepRangeCase& c = GetParam();
    OpenDevice();
    windows.TypeStep(c.initial, c.final, 3, 1);
    // After a refused value the message is dismissed with OK, then the still open dialog is
    // cancelled, so two answers are queued.
    if (c.message) {
        prompts.AnswerNext(IDOK);
        windows.CancelStep();  // the dialog stays open after the message; the user gives up
    }
    SweepInModifySheet(0, c.row, c.box);
    if (!c.message) {
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_EQ(Dialog()->List().Table().GetCount(), 1);
        // The item keeps its box, whose range bounds it when it is edited in the list.
        EXPECT_EQ(Dialog()->List().Table().GetItem(0).m_nParamId, c.box);
        EXPECT_TRUE(prompts.Texts().empty());
        return;
    }
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message});
    // A refused range adds nothing, so no series dialog is created.
    EXPECT_EQ(Dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, StepRange,
    ::testing::Values(StepRangeCase{"thickness down to -1", 0, kThickness, "0.5", "-1", kSizeRange},
                      StepRangeCase{"thickness up from 0", 0, kThickness, "0", "2", kSizeRange},
                      StepRangeCase{"thickness up to 1001", 0, kThickness, "2", "1001", kSizeRange},
                      StepRangeCase{"thickness at both ends of its range", 0, kThickness, "1e-5", "1000", nullptr},
                      StepRangeCase{"doping below 0", 1, kDoping, "3e23", "-1e22", kDopingRange},
                      StepRangeCase{"doping from 0", 1, kDoping, "0", "5e23", nullptr}));

// Whatever the test's name says, the cases accept decimals, exponents, negative values and
// surrounding spaces, and refuse trailing text, empty text, "-0" and a leading bracket.
TEST(SeriesNumberText, OnlyWholeNumbersCanBeSwept)
{
    const struct {
        const char* text;
        bool number;
    } cases[] = {{"2.5", true},  {" 1e-3 ", true}, {"0", true},       {"-4", true},
                 {"1.5abc", false}, {"-0", false},  {"", false},        {"[1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CTessaronDoc::IsSeriesNumberText(c.text), c.number) << '"' << c.text << '"';
}
