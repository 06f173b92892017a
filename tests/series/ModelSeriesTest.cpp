// The model-based series on the document: the width series through the series table and the
// composition series, each writing one saved structure file per value beside copies of the root
// folder's files, and giving the document back exactly as it was.

#include "CommandIds.h"
#include "FakeModelSeriesWindows.h"
#include "platform/FileSystem.h"
#include "series/ModelSeriesCommands.h"
#include "SeriesDeviceFixture.h"
#include "SeriesFileFaults.h"
#include "sheets/LayerSize.h"
#include "support/DocFixture.h"
#include "support/FakeSheetRunner.h"
#include "support/FileBytes.h"
#include "platform/FileIO.h"
#include "support/GoldenFile.h"
#include "support/KilledRun.h"
#include "support/OversizedFiles.h"
#include "support/TempFolder.h"
#include "textfiles/MacroLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string SeriesFixture(const std::string& name) { return std::string(TESSARON_FIXTURES) + "/series/" + name; }
std::string SolFixture(const std::string& name) { return std::string(TESSARON_FIXTURES) + "/sol/" + name; }

class ModelSeries : public DocFixture {
protected:
    ModelSeries()
    {
        app.mode3d = false;
        doc().SetMacroList(&macros);
        doc().SetModelSeriesHandler(&commands);
    }

    // dev.layer (from the fixture of that name) with a file of its own beside it, opened, and the
    // layer of column 1, row 2 selected.
    void OpenDevice(const std::string& fixture = "dev.layer")
    {
        root = work.Write("dev.layer", FileBytes(SeriesFixture(fixture)));
        work.Write("notes.txt", "beside the device\n");
        // The macros the file defines, as the application derives them when it opens the file.
        CMacroLibrary derived;
        derived.LoadFromLayerFile(root);
        macros = derived.GetMacroList();
        ASSERT_TRUE(doc().OnOpenDocument(root));
        doc().SetPathName(root, false);
        doc().SetSelection(0, 0, fixture == "dev.layer" ? 1 : 0);
        ASSERT_TRUE(doc().HasSelectedLayer());
    }

    // The width series of the selected layer from `from` to `to` in the series table.
    CModelSeriesTable& WidthSeries(double from, double to, const std::string& name, int points)
    {
        windows.itemAnswer = {{from, to}};
        doc().OnCommand(ID_SERI_COLUMN_WIDTH);
        EXPECT_TRUE(windows.table);
        windows.table->m_strSeriesName = name;
        windows.table->m_nValueCount = points;
        return *windows.table;
    }

    // The document as a save writes it, with its flag and undo history.
    struct State {
        std::string bytes;
        bool modified;
        int snapshots;
        int cursor;
        int selectedColumn, selectedRow;
    };
    State Capture(const std::string& name)
    {
        const std::string path = scratch.File(name);
        EXPECT_TRUE(doc().SaveCurrentZsegmentLayerFile(path));
        const CZSegment& segment = doc().m_ZSegments.at(static_cast<std::size_t>(g_nCurZSeg - 1));
        return {scratch.Read(name), doc().IsModified(), doc().UndoHistory().GetSnapshotCount(),
                doc().UndoHistory().GetCursor(), segment.m_nSelectedColumn, segment.m_nSelectedRow};
    }
    void ExpectSameState(const State& before, const State& after)
    {
        EXPECT_EQ(after.bytes, before.bytes);
        EXPECT_EQ(after.modified, before.modified);
        EXPECT_EQ(after.snapshots, before.snapshots);
        EXPECT_EQ(after.cursor, before.cursor);
        EXPECT_EQ(after.selectedColumn, before.selectedColumn);
        EXPECT_EQ(after.selectedRow, before.selectedRow);
    }

    // The width of a layer of a saved file, read by a document of its own (without touching the
    // process-wide state of the document under test).
    float WidthIn(const std::string& path, int column, int row)
    {
        // A document's construction resets the process-wide z-segment numbers: they are put back.
        const int zsegCount = g_nZSegCount;
        const int current = g_nCurZSeg;
        float width = -1.0f;
        {
            CTessaronDoc reader;
            reader.SetMacroList(&macros);
            EXPECT_EQ(reader.ReadLayerFileRecords(path).m_status, CLayerFileRead::read) << path;
            width = reader.m_ZSegments.at(0).GetColumn(column).GetLayer(row).m_fUpperWidth;
        }
        g_nZSegCount = zsegCount;
        g_nCurZSeg = current;
        return width;
    }

    CMacroList macros;
    FakeModelSeriesWindows windows;
    CModelSeriesCommands commands{windows};
    TempFolder work;
    TempFolder scratch;
    std::string root;
};

}  // namespace

TEST_F(ModelSeries, AWidthSeriesSavesOneFilePerPointAndGivesTheDocumentBack)
{
    OpenDevice();
    doc().CheckPoint();  // an undo entry of an earlier edit, which the series must keep
    const State before = Capture("before.layer");

    windows.itemAnswer = {{2.0, 3.0}};
    EXPECT_TRUE(doc().OnCommand(ID_SERI_COLUMN_WIDTH));
    ASSERT_EQ(windows.itemRequests.size(), 1u);
    EXPECT_EQ(windows.itemRequests[0].caption, "width");
    EXPECT_EQ(windows.itemRequests[0].initial, 2.0);  // the layer's width, as current and final too
    EXPECT_EQ(windows.itemRequests[0].current, 2.0);
    ASSERT_TRUE(windows.table);
    CModelSeriesTable& table = *windows.table;
    ASSERT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetItemText(0, 0), "width");
    EXPECT_EQ(table.GetItemText(0, 1), "2");
    EXPECT_EQ(table.GetItemText(0, 2), "3");
    EXPECT_EQ(table.GetItemText(0, 3), "Col:0, Layer:1");
    EXPECT_EQ(table.m_strSeriesName.compare(0, 10, "width_2_3_"), 0) << table.m_strSeriesName;

    table.m_strSeriesName = "widths";
    table.m_nValueCount = 3;
    EXPECT_TRUE(table.OnOK(doc()));
    EXPECT_TRUE(prompts.Texts().empty());

    const std::string series = "projects/widths/";
    const float widths[] = {2.0f, 2.5f, 3.0f};
    for (int i = 0; i < 3; ++i) {
        const std::string folder = series + std::to_string(i + 1) + "/";
        ExpectGoldenFile(work.Read(folder + "dev.layer"), SeriesFixture("golden/width_" + std::to_string(i + 1) + ".layer"));
        EXPECT_EQ(work.Read(folder + "notes.txt"), "beside the device\n");
        EXPECT_FLOAT_EQ(WidthIn(work.File(folder + "dev.layer"), 0, 1), widths[i]);
    }
    EXPECT_TRUE(FileExists(work.File("series_infos.info")));
    ExpectSameState(before, Capture("after.layer"));
}

TEST_F(ModelSeries, TheTableAdmitsOneVariablePerLayerAndRefusesWhileTheDocumentIsModified)
{
    OpenDevice();
    windows.itemAnswer = {{2.0, 3.0}};
    doc().OnCommand(ID_SERI_COLUMN_WIDTH);
    doc().OnCommand(ID_SERI_COLUMN_WIDTH);  // the same layer again: dropped without a question
    EXPECT_EQ(windows.itemRequests.size(), 1u);
    doc().SetSelection(0, 0, 0);
    doc().OnCommand(ID_SERI_COLUMN_WIDTH);  // another row of the same column
    EXPECT_EQ(windows.table->GetRowCount(), 2);
    windows.itemAnswer.reset();
    doc().SetSelection(0, 1, 0);
    doc().OnCommand(ID_SERI_COLUMN_WIDTH);  // cancelled in the item dialog
    EXPECT_EQ(windows.table->GetRowCount(), 2);

    windows.table->DeleteRow(0);
    ASSERT_EQ(windows.table->GetRowCount(), 1);
    EXPECT_EQ(windows.table->GetItemText(0, 3), "Col:0, Layer:0");

    doc().SetModifiedFlag(true);
    prompts.AnswerNext(IDOK);
    doc().OnCommand(ID_SERI_COLUMN_WIDTH);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please save your modify first!"});

    // A value count below 1 keeps the table open with its message.
    prompts.Clear();
    prompts.AnswerNext(IDOK);
    windows.table->m_nValueCount = 0;
    EXPECT_FALSE(windows.table->OnOK(doc()));
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"You must input a integer value greater than 1 in value count box. "});
}

TEST_F(ModelSeries, AVariableOfTheSecondZsegmentReachesThatZsegmentsFile)
{
    app.mode3d = true;
    // The saved deck with every file it names.
    for (const auto& entry : std::filesystem::directory_iterator(SolFixture("saved/new_corvex")))
        work.Write(entry.path().filename().string(), FileBytes(entry.path().string()));
    root = work.File("dev.sol");
    ASSERT_TRUE(doc().OnOpenDocument(root));
    doc().SetPathName(root, false);
    doc().SelectZsegment(1);
    doc().SetSelection(1, 0, 1);
    ASSERT_TRUE(doc().HasSelectedLayer());
    const State before = Capture("before.layer");

    windows.itemAnswer = {{5.0, 6.0}};
    doc().OnCommand(ID_SERI_COLUMN_WIDTH);
    ASSERT_TRUE(windows.table);
    windows.table->m_strSeriesName = "exit";
    windows.table->m_nValueCount = 2;
    EXPECT_TRUE(windows.table->OnOK(doc()));

    for (int i = 1; i <= 2; ++i) {
        const std::string folder = "projects/exit/" + std::to_string(i) + "/";
        EXPECT_FLOAT_EQ(WidthIn(work.File(folder + "dev2.layer"), 0, 1), 4.0f + i);
        ExpectGoldenFile(work.Read(folder + "dev2.layer"), SeriesFixture("golden/deck_" + std::to_string(i) + ".layer"));
        // The first z-segment's file is the unchanged copy of the root folder's.
        EXPECT_EQ(work.Read(folder + "dev.layer"), work.Read("dev.layer"));
        EXPECT_EQ(work.Read(folder + "dev.sol"), work.Read("dev.sol"));
    }
    ExpectSameState(before, Capture("after.layer"));
}

TEST_F(ModelSeries, BulkAndActiveCompositionSeriesChangeTheMacroVariable)
{
    OpenDevice();
    const State before = Capture("before.layer");

    windows.composAnswer = FakeModelSeriesWindows::Compos{1, 0.1, 0.3, 0.1};
    EXPECT_TRUE(doc().OnCommand(ID_SERI_BULK_COMPOS));
    ASSERT_EQ(windows.composRequests.size(), 1u);
    EXPECT_EQ(windows.composRequests[0].macroName, "myalloy");
    EXPECT_EQ(windows.composRequests[0].values[0], 0.3);
    const char* bulkFolders[] = {"0.1", "0.2", "0.3"};
    for (const char* value : bulkFolders) {
        const std::string file = std::string("projects/dev-Bulk-var2-/") + value + "/dev.layer";
        ExpectGoldenFile(work.Read(file), SeriesFixture(std::string("golden/bulk_var2_") + value + ".layer"));
        EXPECT_EQ(work.Read(std::string("projects/dev-Bulk-var2-/") + value + "/notes.txt"), "beside the device\n");
    }

    windows.composAnswer = FakeModelSeriesWindows::Compos{0, 8, 10, 2};
    EXPECT_TRUE(doc().OnCommand(ID_SERI_ACTIVE_COMPOS));
    EXPECT_EQ(windows.composRequests.back().macroName, "mywell");
    ExpectGoldenFile(work.Read("projects/dev-Active-var1-/10/dev.layer"), SeriesFixture("golden/active_var1_10.layer"));
    EXPECT_EQ(work.Read("projects/dev-Active-var1-/8/dev.layer").empty(), false);
    EXPECT_TRUE(prompts.Texts().empty());
    ExpectSameState(before, Capture("after.layer"));

    // Cancelled: nothing is made.
    windows.composAnswer.reset();
    doc().SetSelection(0, 1, 1);
    doc().OnCommand(ID_SERI_BULK_COMPOS);
    EXPECT_FALSE(FolderExists(work.File("projects/dev-Bulk-var1-")));
}

TEST_F(ModelSeries, CompositionSeriesRefusals)
{
    OpenDevice();
    doc().SetSelection(0, 0, 0);  // gaas: a macro without parameters
    prompts.AnswerNext(IDOK);
    doc().OnCommand(ID_SERI_BULK_COMPOS);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"No Parameter"});
    EXPECT_TRUE(windows.composRequests.empty());

    // A device without a file of its own: nothing is written anywhere.
    prompts.Clear();
    doc().SetPathName("", false);
    doc().SetSelection(0, 0, 1);
    windows.composAnswer = FakeModelSeriesWindows::Compos{0, 0.1, 0.2, 0.1};
    prompts.AnswerNext(IDOK);
    doc().OnCommand(ID_SERI_BULK_COMPOS);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Please save your device first!"});
    EXPECT_FALSE(FolderExists(work.File("projects")));

    // Nothing selected: the commands are disabled and do nothing.
    doc().SetSelection(-1, -1, -1);
    EXPECT_FALSE(doc().QueryCommand(ID_SERI_BULK_COMPOS).enabled);
    EXPECT_FALSE(doc().QueryCommand(ID_SERI_COLUMN_WIDTH).enabled);
}

TEST_F(ModelSeries, EachPointOfAWidthSeriesIsWhatModifyWithThatWidthSaves)
{
    // Column 1 is 3 wide with a contact on each side reaching its right edge.
    OpenDevice("contacts.layer");
    EXPECT_TRUE(WidthSeries(1.0, 3.0, "narrow", 3).OnOK(doc()));
    EXPECT_TRUE(prompts.Texts().empty());

    FakeSheetRunner sheets;
    const float widths[] = {1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(widths[i]);
        // Modify Layer on the device as saved: the Size page takes the point's width.
        ASSERT_TRUE(doc().OnOpenDocument(root));
        doc().SetSelection(0, 0, 0);
        sheets.AcceptNextSheet([w = widths[i]] {
            CLayerSize page;
            page.m_fWidth = w;
            page.CollectInto(g_EditLayer);
        });
        doc().OnLayerModify();
        ASSERT_TRUE(doc().SaveCurrentZsegmentLayerFile(scratch.File("modified.layer")));
        EXPECT_EQ(work.Read("projects/narrow/" + std::to_string(i + 1) + "/dev.layer"), scratch.Read("modified.layer"));
    }
    // The contacts lie inside the narrowed column, and a later, wider point is not narrowed by it.
    const std::string narrowest = work.Read("projects/narrow/1/dev.layer");
    EXPECT_NE(narrowest.find("bottom_contact column_num=1 from=0 to=1. "), std::string::npos) << narrowest;
    EXPECT_NE(narrowest.find("top_contact column_num=1 from=1 to=1. "), std::string::npos) << narrowest;
    const std::string middle = work.Read("projects/narrow/2/dev.layer");
    EXPECT_NE(middle.find("bottom_contact column_num=1 from=0 to=2. "), std::string::npos) << middle;
    const std::string widest = work.Read("projects/narrow/3/dev.layer");
    EXPECT_NE(widest.find("bottom_contact column_num=1 from=0 to=3 "), std::string::npos) << widest;
    EXPECT_NE(widest.find("top_contact column_num=1 from=1 to=3 "), std::string::npos) << widest;
}

TEST_F(ModelSeries, AFullDiskPartWayKeepsTheEarlierSeriesAndWritesNoMarker)
{
    OpenDevice();
    work.Write("projects/widths/1/dev.layer", "earlier series\n");
    work.Write("series_infos.info", "");
    const std::map<std::string, std::string> before = TreeOf(work.Path());
    const State state = Capture("before.layer");

    CModelSeriesTable& table = WidthSeries(2.0, 3.0, "widths", 3);
    prompts.AnswerNext(IDYES);  // replace the earlier series
    prompts.AnswerNext(IDOK);
    {
        SeriesFileFaults faults;
        // Each value folder gets the copy of dev.layer, then the changed dev.layer: the fourth
        // dev.layer is value 2's own.
        faults.FillDiskAt("dev.layer", 4);
        EXPECT_TRUE(table.OnOK(doc()));  // the table closes; the series is not written
    }
    ASSERT_EQ(prompts.Texts().size(), 2u);
    EXPECT_NE(prompts.Texts()[1].find("value folder 2, file dev.layer: No space left on device"), std::string::npos)
        << prompts.Texts()[1];
    EXPECT_EQ(TreeOf(work.Path()), before);
    ExpectSameState(state, Capture("after.layer"));

    // A copy of the root folder's files that fails stops the composition series the same way.
    prompts.Clear();
    windows.composAnswer = FakeModelSeriesWindows::Compos{1, 0.1, 0.3, 0.1};
    prompts.AnswerNext(IDOK);
    {
        SeriesFileFaults faults;
        faults.FillDiskAt("notes.txt", 3);
        doc().OnCommand(ID_SERI_BULK_COMPOS);
    }
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find("value folder 0.3, file notes.txt: No space left on device"), std::string::npos)
        << prompts.Texts()[0];
    EXPECT_EQ(TreeOf(work.Path()), before);
}

namespace {

std::map<std::string, std::string> SeriesPart(const std::map<std::string, std::string>& tree)
{
    return EntriesBelow(tree, "projects/");
}

}  // namespace

TEST_F(ModelSeries, ARunKilledAtAnyStepIsSettledByTheSeriesCommandAndTheNextRun)
{
    OpenDevice();
    const auto earlierSeries = [this] {
        std::filesystem::remove_all(work.File("projects"));
        std::filesystem::remove(work.File("series_infos.info"));
        work.Write("projects/widths/1/dev.layer", "earlier series\n");
    };
    earlierSeries();
    const std::map<std::string, std::string> before = TreeOf(work.Path());
    CModelSeriesTable& table = WidthSeries(2.0, 3.0, "widths", 2);
    // The run replaces the earlier series (the user says Yes).
    const auto generate = [&] {
        prompts.AllowUnscripted();
        table.OnOK(doc());
    };
    const int calls = CountFileCalls(generate);
    ASSERT_GT(calls, 0);
    earlierSeries();
    prompts.AnswerNext(IDYES);
    ASSERT_TRUE(table.OnOK(doc()));
    ASSERT_TRUE(prompts.Texts().size() == 1) << ::testing::PrintToString(prompts.Texts());
    const std::map<std::string, std::string> after = TreeOf(work.Path());
    ASSERT_NE(SeriesPart(after), SeriesPart(before));

    int earlierKept = 0, newKept = 0;
    for (int kill = 1; kill <= calls; ++kill) {
        SCOPED_TRACE("killed after file call " + std::to_string(kill) + " of " + std::to_string(calls));
        earlierSeries();
        ASSERT_EQ(TreeOf(work.Path()), before);
        ASSERT_TRUE(RunKilledAfter(kill, generate));
        // The width series command starts again: what the run left is settled, the earlier series
        // back in place or the new one whole, nothing else.
        prompts.Clear();
        EXPECT_TRUE(doc().OnCommand(ID_SERI_COLUMN_WIDTH));
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        const std::map<std::string, std::string> settled = SeriesPart(TreeOf(work.Path()));
        EXPECT_TRUE(settled == SeriesPart(before) || settled == SeriesPart(after)) << ::testing::PrintToString(settled);
        earlierKept += settled == SeriesPart(before);
        newKept += settled == SeriesPart(after);
        // The next run writes the series whole.
        prompts.AnswerNext(IDYES);
        EXPECT_TRUE(table.OnOK(doc()));
        EXPECT_EQ(TreeOf(work.Path()), after);
    }
    EXPECT_GT(earlierKept, 0);
    EXPECT_GT(newKept, 0);
}

TEST_F(ModelSeries, ACompositionSeriesSettlesWhatAKilledRunLeftBeforeItWrites)
{
    OpenDevice();
    // A run of the series cut off between the renames of its commit, and an older one's leftover.
    const std::string name = CModelSeriesCommands::CompositionSeriesName(root, 2, 1);
    work.Write("projects/." + name + ".old-Ab12Cd/" + name + "/0.1/dev.layer", "earlier series\n");
    work.Write("projects/." + name + ".staging-Ab12Ce/0.1/dev.layer", "new series\n");
    work.Write("projects/.other.staging-Zz99Zz/1/dev.layer", "cut off\n");
    windows.composAnswer = FakeModelSeriesWindows::Compos{1, 0.1, 0.3, 0.1};
    prompts.AnswerNext(IDCANCEL);  // the earlier series is back: the user keeps it
    doc().OnCommand(ID_SERI_BULK_COMPOS);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0].rfind("The series folder\n" + work.File("projects/" + name) + "\nexists already.", 0),
              0u)
        << prompts.Texts()[0];
    EXPECT_EQ(SeriesPart(TreeOf(work.Path())),
              (std::map<std::string, std::string>{{"projects/", ""},
                                                  {"projects/" + name + "/", ""},
                                                  {"projects/" + name + "/0.1/", ""},
                                                  {"projects/" + name + "/0.1/dev.layer", "earlier series\n"}}));
}

TEST_F(ModelSeries, AFileOfTheRootFolderLargerThanAStructureFileIsCopiedAsItIs)
{
    // A simulator's output beside the device, past the limit of a structure file: the series does
    // not edit it, so every point gets a copy of it, taken piece by piece.
    OpenDevice();
    TempFolder elsewhere;
    std::string sparse;
    for (const OversizedFile& file : OversizedFiles(elsewhere.Path(), kMaxLayerFileBytes, kLargerThanALayerFile))
        if (file.name == "sparse")
            sparse = file.path;
    ASSERT_FALSE(sparse.empty());
    ASSERT_EQ(::symlink(sparse.c_str(), work.File("big.dat").c_str()), 0);
    CModelSeriesTable& table = WidthSeries(2.0, 3.0, "widths", 2);
    prompts.Clear();
    EXPECT_TRUE(table.OnOK(doc()));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    for (const char* point : {"projects/widths/1/", "projects/widths/2/"}) {
        SCOPED_TRACE(point);
        const std::string copy = work.File(std::string(point) + "big.dat");
        EXPECT_FALSE(std::filesystem::is_symlink(copy));
        EXPECT_EQ(std::filesystem::file_size(copy), kMaxLayerFileBytes + 1);
        EXPECT_EQ(work.Read(std::string(point) + "notes.txt"), "beside the device\n");
    }
    EXPECT_FLOAT_EQ(WidthIn(work.File("projects/widths/2/dev.layer"), 0, 1), 3.0f);
}

TEST_F(ModelSeries, AFileThatGivesMoreThanItsSizeStopsTheRunNamingIt)
{
    // /proc/self/pagemap says it holds nothing and gives bytes without end: no copy of it ends.
    if (::access("/proc/self/pagemap", R_OK) != 0)
        GTEST_SKIP() << "this system lets no process read /proc/self/pagemap";
    OpenDevice();
    const std::map<std::string, std::string> before = TreeOf(work.Path());
    CModelSeriesTable& table = WidthSeries(2.0, 3.0, "widths", 2);
    const std::string link = work.File("big.dat");
    ASSERT_EQ(::symlink("/proc/self/pagemap", link.c_str()), 0);
    prompts.Clear();
    prompts.AnswerNext(IDOK);
    EXPECT_TRUE(table.OnOK(doc()));  // the table closes; the series is not written
    ASSERT_EQ(prompts.Texts().size(), 1u);
    const std::string said = "value folder 1, file big.dat: can't read " + link + ": It gives more bytes than its size says.";
    EXPECT_NE(prompts.Texts()[0].find(said), std::string::npos) << prompts.Texts()[0];
    std::filesystem::remove(link);
    EXPECT_EQ(TreeOf(work.Path()), before);
}

TEST_F(ModelSeries, AReplacedSeriesFolderThatIsALinkTakesNothingOutsideProjectsWithIt)
{
    OpenDevice();
    work.Write("elsewhere/keep.txt", "not a series\n");
    std::filesystem::create_directories(work.File("projects"));
    std::filesystem::create_directory_symlink(work.File("elsewhere"), work.File("projects/linked"));

    prompts.AnswerNext(IDYES);
    EXPECT_TRUE(WidthSeries(2.0, 3.0, "linked", 2).OnOK(doc()));
    EXPECT_EQ(work.Read("elsewhere/keep.txt"), "not a series\n");
    EXPECT_FALSE(std::filesystem::is_symlink(work.File("projects/linked")));
    EXPECT_FLOAT_EQ(WidthIn(work.File("projects/linked/2/dev.layer"), 0, 1), 3.0f);
}

namespace {

struct NameCase {
    const char* name;
    const char* message;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

const char* const kNotOneFolder = "A series name can't contain \"\\\" or \"/\" or be \".\" or \"..\"!";

class ModelSeriesNames : public ModelSeries, public ::testing::WithParamInterface<NameCase> {};

}  // namespace

TEST_P(ModelSeriesNames, ANameThatIsNoFolderOfItsOwnKeepsTheTableOpenAndTouchesNothing)
{
    OpenDevice();
    work.Write("projects/earlier/1/dev.layer", "earlier series\n");
    const std::map<std::string, std::string> before = TreeOf(work.Path());

    CModelSeriesTable& table = WidthSeries(2.0, 3.0, GetParam().name, 2);
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(table.OnOK(doc()));
    // Asked to generate under that name all the same, the series refuses it too.
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(table.GenerateSeries(doc()));
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{GetParam().message, GetParam().message}));
    EXPECT_EQ(TreeOf(work.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Names, ModelSeriesNames,
                         ::testing::Values(NameCase{"", "You must specify a series name!"},
                                           NameCase{"  ", "You must specify a series name!"},
                                           NameCase{".", kNotOneFolder}, NameCase{"..", kNotOneFolder},
                                           NameCase{"a/b", kNotOneFolder}, NameCase{"a\\b", kNotOneFolder},
                                           NameCase{"../..", kNotOneFolder}));
