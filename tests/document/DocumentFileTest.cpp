/*
 * Tests that drive the document's open and save entry points against fixture files copied into a
 * temporary folder, then check the z-segment globals, the document's records, the messages shown
 * and the bytes written, often against golden files byte for byte. DocumentFile stages fixtures
 * and wraps each device open, which must show exactly one foreign-statement message. CarefulFile
 * builds on it to open the device already marked modified, for the tests of refused and failing
 * saves. The globals g_nZSegCount, g_nCurZSeg and g_CurLayerParams are shared by every document,
 * so tests set them before a call and read them after it. Each message box needs an answer queued
 * with AnswerNext before the call that shows it, unless AllowUnscripted lets it pass.
 */
#include "platform/FileIO.h"
#include "platform/FileSystem.h"
#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/FatalExitTrap.h"
#include "support/ForeignStatement.h"
#include "support/FaultyFileCalls.h"
#include "support/RecordingClock.h"
#include "support/TempFolder.h"
#include "textfiles/LayerFileHarness.h"
#include "textfiles/LayerParamFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The trailing slash lets fixture names such as "layer/ridge_two_columns.layer" be appended
// directly.
const std::string kFixtures = TESSARON_FIXTURES "/";
// These texts are compared exactly with what the prompts record, so they must match the program's
// messages character for character.
const char kNoData[] = "No data! Can't save.";
const char kUnsupported[] = "Now it do not support this foramt!";
const char kTwoD[] = "It will open 2d sol file!";

class DocumentFile : public DocFixture {
protected:
    // Set in the constructor so that every open in every test reads macros from the same harness
    // list.
    DocumentFile() { doc().SetMacroList(&harness.macros); }
    // Copies fixture files into the temporary folder; returns the path of the first.
    std::string Stage(std::initializer_list<std::string> names)
    {
        // Each fixture is written at the folder's top under the part of its name after the first
        // '/': "layer/one_row.inc" becomes "one_row.inc", so a main file and the files it includes
        // lie side by side.
        std::string first;
        for (const std::string& name : names) {
            const std::string path = folder.Write(name.substr(name.find('/') + 1), FileBytes(kFixtures + name));
            // Only the first name's path is kept; an empty list of names returns an empty string.
            if (first.empty())
                first = path;
        }
        return first;
    }

    // Opens a copy of the updater's device into the document. Its foreign statement (kept by every
    // save) is told at each open: that one message is checked and answered, and the prompts start
    // empty after it.
    bool OpenDevice(const std::string& path, CTessaronDoc* document = nullptr)
    {
        // Cleared first so that earlier messages cannot spoil the count of one; the single OK
        // answers the foreign-statement message.
        prompts.Clear();
        prompts.AnswerNext(IDOK);
        // With no document given, the fixture's own document is opened.
        const bool opened = (document ? *document : doc()).OnOpenDocument(path);
        const std::vector<std::string> texts = prompts.Texts();
        // A non-fatal check: the caller still gets the open's result when the message is wrong,
        // and the printed texts show what was said instead.
        EXPECT_TRUE(texts.size() == 1 && IsForeignStatementMessage(texts.front(), path))
            << ::testing::PrintToString(texts);
        // Cleared again so that a caller's later check of the prompts sees only its own messages.
        prompts.Clear();
        return opened;
    }

    // Owns the macro list that the documents point to, so it must live as long as any document
    // using it.
    LayerFileHarness harness;
    TempFolder folder;
};

}  // namespace

TEST_F(DocumentFile, OpeningALayerFileMakesItZSegmentOne)
{
    const std::string path = Stage({"layer/ridge_two_columns.layer"});
    doc().CheckPoint();
    views.prompts.clear();
    ASSERT_TRUE(doc().OnOpenDocument(path));
    // The z-segment vector holds 40 slots whatever is read; only g_nZSegCount tells that one of
    // them is in use.
    EXPECT_EQ(doc().m_ZSegments.size(), 40u);
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(g_nCurZSeg, 1);
    EXPECT_EQ(Seg(0).GetColumnCount(), 2);
    EXPECT_EQ(Seg(0).m_strLayerFile, path);
    EXPECT_EQ(Seg(0).m_Params.m_dZTo, 0.0);
    EXPECT_EQ(doc().m_MaterialSets.size(), 1u);
    // Every line loaded is kept as a layer line: the two lists have equal counts.
    EXPECT_EQ(doc().m_LoadedLines->GetCount(), doc().m_LayerLines->GetCount());
    ASSERT_EQ(doc().m_SegInfoList.GetCount(), 1);
    EXPECT_EQ(doc().m_SegInfoList.GetAt(0)->m_strName, "ridge_two_columns");
    // CheckPoint ran before the open, yet no snapshot remains: the open starts the undo history
    // afresh.
    EXPECT_EQ(doc().UndoHistory().GetSnapshotCount(), 0);
    EXPECT_EQ(doc().m_bHasSelection, 0);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().GetPathName(), path);
    // The file is read with the views set aside: they see only the opened document.
    EXPECT_EQ(views.prompts, (std::vector<int>{5}));
    EXPECT_EQ(app.calls.back(), "LoadLayerMacros " + path);
    EXPECT_EQ(app.recentFiles.back(), path);
    // The colour usage counts the layers read, and the sweep index knows the file.
    int counted = 0;
    // Every cell of the usage table is summed; the fixture's layers over its two columns add up to
    // 8.
    for (auto& row : g_ColourUsage)
        for (int cell : row)
            counted += cell;
    EXPECT_EQ(counted, 8);
    // The index is still stale after the open; GetLayerFileIndex builds it on demand, so this
    // check must come before that call.
    EXPECT_TRUE(Seg(0).m_SweepIndex.m_bStale);
    EXPECT_EQ(doc().GetLayerFileIndex(0).m_strPath, path);
    EXPECT_FALSE(Seg(0).m_SweepIndex.m_Items.empty());
    EXPECT_FALSE(Seg(0).m_SweepIndex.m_bStale);
    EXPECT_TRUE(prompts.Texts().empty());
}

// Each fixture's expected size-page flags; the two rows set opposite values, so every flag is seen
// to change.
TEST_F(DocumentFile, AFileThatGivesALayerItsOwnUpperWidthMarksBothEdgeWidthsEdited)
{
    struct Case {
        const char* fixture;
        unsigned char lower, upper, width;  // the size page's flags after the open
    } cases[] = {{"layer/ridge_two_columns.layer", 1, 1, 0}, {"updater/device.layer", 0, 0, 1}};
    for (const Case& c : cases) {
        // The flags are preset to the opposite of what at least one fixture expects, so a passing
        // check shows the open set them.
        g_CurLayerParams.m_bLowerWidthChanged = 0;
        g_CurLayerParams.m_bUpperWidthChanged = 0;
        g_CurLayerParams.m_bWidthChanged = 1;
        const std::string path = Stage({c.fixture});
        // The device fixture shows a foreign-statement message, so it goes through OpenDevice; the
        // other opens with no message.
        const bool device = std::string(c.fixture) == "updater/device.layer";
        ASSERT_TRUE(device ? OpenDevice(path) : doc().OnOpenDocument(path)) << c.fixture;
        EXPECT_EQ(g_CurLayerParams.m_bLowerWidthChanged, c.lower) << c.fixture;
        EXPECT_EQ(g_CurLayerParams.m_bUpperWidthChanged, c.upper) << c.fixture;
        EXPECT_EQ(g_CurLayerParams.m_bWidthChanged, c.width) << c.fixture;
    }
}

TEST_F(DocumentFile, SavingAnOpenedFileMergesIntoItsOwnText)
{
    // In 3-D mode a layer save shows a notice to be answered; 2-D mode keeps the save silent.
    app.mode3d = false;
    const std::string path = Stage({"updater/device.layer"});
    ASSERT_TRUE(OpenDevice(path));
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    // The save rewrites the file as the merge writes it, so the result equals the golden file, not
    // the staged input.
    EXPECT_EQ(FileBytes(path), FileBytes(kFixtures + "updater/golden/device_unchanged.layer"));
    EXPECT_FALSE(doc().IsModified());
    EXPECT_TRUE(prompts.Texts().empty());
}

// Open, edit through the records, save: the same bytes as the merge of the same edit gives.
TEST_F(DocumentFile, SavesOfEditedFixturesGiveTheMergedFiles)
{
    // Must run before the opens so that the saves see the flags in the state the program gives
    // them.
    FillLayerParamFlags();  // as the program does at start-up
    app.mode3d = false;
    struct Edit {
        const char* name;
        void (*apply)(CZSegment&);
    };
    // Each edit works on z-segment 0 after the open; its name picks the golden file, for example
    // "ridge_two_columns_thickness.layer".
    const Edit edits[] = {
        {"unchanged", [](CZSegment&) {}},
        {"thickness",
         [](CZSegment& z) {
             // Columns without a row 1 are skipped, so the edit only touches rows that exist.
             for (int c = 0; c < z.GetColumnCount(); ++c)
                 if (z.Column(c).HasRow(1))
                     z.Column(c).Layer(1).m_fHeight = 1.25f;
         }},
        {"label",
         [](CZSegment& z) {
             for (int c = 0; c < z.GetColumnCount(); ++c)
                 if (z.Column(c).HasRow(0))
                     for (CLabelRec& label : z.Column(c).Layer(0).m_Labels)
                         label.m_strText = "base";
         }},
        {"contact", [](CZSegment& z) { z.Column(0).m_Contacts.Bottom(0).m_fTo = 2.0f; }},
    };
    // Unlike the bare merge, a document save first raises layer mesh counts below 3 to 3 (none of
    // these fixtures has one).
    struct Fixture {
        std::vector<std::string> files;
        std::string golden;
        // Both fixtures leave these empty, so the golden file is used unchanged; when set, only
        // the first occurrence of mergedText is replaced.
        std::string mergedText, savedText;  // what the raise changes in the merged file
    };
    const Fixture fixtures[] = {
        {{"layer/ridge_two_columns.layer"}, "ridge_two_columns", "", ""},
        {{"layer/three_columns_include.layer", "layer/one_row.inc"}, "three_columns_include", "", ""},
    };
    for (const Fixture& fixture : fixtures) {
        for (const Edit& edit : edits) {
            const std::string golden = kFixtures + "updater/golden/" + fixture.golden + "_" + edit.name + ".layer";
            SCOPED_TRACE(golden);
            // A fresh folder for each pair, so one edit's saved file never becomes the input of
            // the next.
            TempFolder out;
            std::string path;
            for (const std::string& name : fixture.files) {
                const std::string staged = out.Write(name.substr(name.find('/') + 1), FileBytes(kFixtures + name));
                if (path.empty())
                    path = staged;
            }
            prompts.Clear();
            // Lets messages with no queued answer pass, so these remarks do not fail the test.
            prompts.AllowUnscripted();  // the writer's remarks on macros the fixtures leave incomplete
            ASSERT_TRUE(doc().OnOpenDocument(path));
            edit.apply(Seg(0));
            doc().SetModifiedFlag();
            ASSERT_TRUE(doc().OnFileSave());
            std::string expected = FileBytes(golden);
            // A golden file that could not be read would come back empty and could match an empty
            // save; this stops that.
            ASSERT_FALSE(expected.empty());
            if (!fixture.mergedText.empty()) {
                const auto at = expected.find(fixture.mergedText);
                ASSERT_NE(at, std::string::npos);
                expected.replace(at, fixture.mergedText.size(), fixture.savedText);
            }
            EXPECT_EQ(FileBytes(path), expected);
            EXPECT_FALSE(doc().IsModified());
        }
    }
    // The device is checked after the loop through OpenDevice, since its open shows the
    // foreign-statement message.
    const std::string device = Stage({"updater/device.layer"});
    ASSERT_TRUE(OpenDevice(device));
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_EQ(FileBytes(device), FileBytes(kFixtures + "updater/golden/device_unchanged.layer"));
}

TEST_F(DocumentFile, AnEditedDeviceSurvivesSaveAndReopen)
{
    app.mode3d = false;
    const std::string path = Stage({"layer/ridge_two_columns.layer"});
    ASSERT_TRUE(doc().OnOpenDocument(path));
    // Rows are aligned across the columns: a row's thickness is every column's.
    LayerAt(0, 0, 1).m_fHeight = LayerAt(0, 1, 1).m_fHeight = 0.75f;
    LayerAt(0, 1, 0).m_Material.m_Bulk.m_strName = "inp";
    // A label record is added to column 0, so the reopened copy must carry a label the file did
    // not have.
    Seg(0).Column(0).m_Labels.push_back(CLabelRec{"mid", 1, -9999.0});
    doc().SetModifiedFlag();
    const std::string saved = folder.File("saved.layer");
    // The next file dialog returns this path, as if the user had chosen it.
    prompts.ChooseFileNext(saved);
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_EQ(doc().GetPathName(), saved);
    EXPECT_EQ(Seg(0).m_strLayerFile, saved);
    // Copied after the save-as, so the comparison includes what the save-as changed, such as the
    // layer file's path.
    const CZSegment edited = Seg(0);

    // A second document with the same macro list reads the saved file, so the comparison rests on
    // the file and not on the first document's records.
    CTessaronDoc reopened;
    reopened.SetMacroList(&harness.macros);
    ASSERT_TRUE(reopened.OnOpenDocument(saved));
    ExpectSameZSegment(edited, reopened.m_ZSegments[0]);
}

TEST_F(DocumentFile, SavingAgainWritesTheSameBytes)
{
    app.mode3d = false;
    const std::string path = Stage({"updater/device.layer"});
    // Two rounds with new documents: the second opens the first round's output, so the golden text
    // must be unchanged by a further open and save.
    for (int round = 0; round < 2; ++round) {
        CTessaronDoc again;
        again.SetMacroList(&harness.macros);
        ASSERT_TRUE(OpenDevice(path, &again));
        again.SetModifiedFlag();
        ASSERT_TRUE(again.OnFileSave());
        EXPECT_EQ(FileBytes(path), FileBytes(kFixtures + "updater/golden/device_unchanged.layer")) << round;
    }
}

TEST_F(DocumentFile, AFileThatCannotBeOpenedLeavesTheDocumentAsItWas)
{
    const std::string missing = folder.File("missing.layer");
    // Two z-segments and a current one of 2 are set so that unchanged values show the failed open
    // reset nothing.
    UseZSegments(2);
    g_nCurZSeg = 2;
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnOpenDocument(missing));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't open file " + missing});
    // The failed open does not create the missing file.
    EXPECT_FALSE(FileExists(missing));
    EXPECT_EQ(g_nZSegCount, 2);
    EXPECT_EQ(g_nCurZSeg, 2);
    EXPECT_EQ(doc().GetDocFileName(), "");
}

TEST_F(DocumentFile, FormatsThatAreNotReadAndUntranslatableFilesFail)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> messages;
    };
    // A name holding ".sol" is a deck, whatever follows: a deck without z-segments is read as a 2-D
    // deck whose ".layer" file is named after it.
    const Case cases[] = {
        {"dev.SOL", "title\r\n",
         {kTwoD, "Can't find correct layer file!\n" + folder.File("dev.layer") + "\n" + folder.File("dev.SOL") +
                     ", line 1: title (a keyword the program does not know, not read)"}},
        {"dev.zdim", "x\r\n", {kUnsupported}},
        {"dev.sol.layer", "begin_layer\r\nend_layer\r\n", {kTwoD, "File data error!\n" + folder.File("dev.sol.layer") + ": it has no column statement."}},
        {"flat.layer", "begin_layer\r\nlayer d=1\r\nend_layer\r\n", {"File data error!\n" + folder.File("flat.layer") + ": it has no column statement."}},
    };
    for (const Case& c : cases) {
        prompts.Clear();
        // One OK is queued for each expected message, so every message box shown is answered.
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnOpenDocument(folder.Write(c.name, c.text))) << c.name;
        EXPECT_EQ(prompts.Texts(), c.messages) << c.name;
        // The fixture starts with no z-segments, and a failed open adds none.
        EXPECT_EQ(g_nZSegCount, 0) << c.name;
        EXPECT_EQ(doc().GetDocFileName(), "") << c.name;
    }
    // A file with no known extension holds no device: it is refused and not named.
    const std::string other = folder.Write("notes.txt", "anything\r\n");
    prompts.Clear();
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnOpenDocument(other));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"File data error!\n" + other +
                                                        ": it holds no device; a device is read from a "
                                                        "\".layer\" file or a \".sol\" deck."});
    EXPECT_EQ(doc().GetDocFileName(), "");
}

// The trap makes the program's exit throw CFatalExitCalled, so the test sees the exit code instead
// of ending.
TEST_F(DocumentFile, AnUnreadableLayerFileIsRetriedTenTimesThenEndsTheProgram)
{
    RecordingClock clock;
    FatalExitTrap trap;
    prompts.AnswerNext(IDOK);
    try {
        doc().ReadLayerFile(folder.File("gone.layer"));
        ADD_FAILURE() << "the program went on";
    } catch (const CFatalExitCalled& exit) {
        EXPECT_EQ(exit.code, -1);
    }
    // Ten waits of 500 ms each, recorded by the clock, before the single message and the exit with
    // -1.
    EXPECT_EQ(clock.sleeps, std::vector<unsigned>(10, 500u));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"cannt read layer file!"});
}

namespace {

// A clock that puts the file in place during the n-th wait.
class AppearingFileClock : public RecordingClock {
public:
    // at is the count of waits after which the file is written: with 3, the third wait writes it.
    AppearingFileClock(std::string path, std::string bytes, std::size_t at)
        : m_path(std::move(path)), m_bytes(std::move(bytes)), m_at(at) {}
    void Sleep(unsigned milliseconds) override
    {
        RecordingClock::Sleep(milliseconds);
        // sleeps holds the wait just recorded, so its size is the 1-based number of that wait.
        if (sleeps.size() == m_at)
            WriteFileAtomic(m_path, m_bytes);
    }

private:
    std::string m_path, m_bytes;
    std::size_t m_at;
};

}  // namespace

TEST_F(DocumentFile, ALayerFileThatBecomesReadableIsRead)
{
    const std::string path = folder.File("late.layer");
    AppearingFileClock clock(path, FileBytes(kFixtures + "updater/device.layer"), 3);
    EXPECT_TRUE(doc().ReadLayerFile(path));
    // The file appears during the third wait, and the read that follows succeeds, so no fourth
    // wait is made.
    EXPECT_EQ(clock.sleeps.size(), 3u);
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(Seg(0).GetColumnCount(), 2);
}

TEST_F(DocumentFile, SaveWarnsWithoutDataAndDoesNothingWhenUnmodified)
{
    // A save of an unmodified document succeeds without showing anything.
    EXPECT_TRUE(doc().OnFileSave());  // not modified: nothing at all
    doc().SetModifiedFlag();
    prompts.AnswerNext(IDOK);
    // Modified but holding no data, the save warns and fails; the queued OK answers the warning.
    EXPECT_FALSE(doc().OnFileSave());
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnFileSaveAs());
    // Save and Save As give one warning each, both with the same text, caption and box type.
    ASSERT_EQ(prompts.Shown_().size(), 2u);
    for (const auto& shown : prompts.Shown_()) {
        EXPECT_EQ(shown.text, kNoData);
        EXPECT_EQ(shown.caption, "Warning");
        EXPECT_EQ(shown.type, unsigned(MB_OK | MB_ICONEXCLAMATION));
    }
    EXPECT_TRUE(doc().IsModified());
    // Save As warns before it offers a dialog, so no file dialog is recorded.
    EXPECT_TRUE(prompts.FileDialogs().empty());
}

TEST_F(DocumentFile, SaveAsOffersTheModesFiltersAndKeepsTheNamingFlag)
{
    for (bool threeD : {true, false}) {
        app.mode3d = threeD;
        const std::string path = Stage({"updater/device.layer"});
        ASSERT_TRUE(OpenDevice(path));
        // A naming value of 1 is set before the saves to show that Save As keeps it.
        doc().m_SegInfoList.m_nNaming = 1;
        prompts.Clear();
        // An empty choice cancels the dialog; it still counts as the first of the two file dialogs
        // checked below.
        prompts.ChooseFileNext("");
        EXPECT_FALSE(doc().OnFileSaveAs());  // cancelled
        const std::string target = folder.File(threeD ? "as3d.layer" : "as2d.layer");
        prompts.ChooseFileNext(target);
        // In 3-D mode the notice about saving as a layer needs an OK.
        if (threeD)
            prompts.AnswerNext(IDOK);
        ASSERT_TRUE(doc().OnFileSaveAs());
        ASSERT_EQ(prompts.FileDialogs().size(), 2u);
        // Only the first, cancelled dialog's request is checked: a save dialog with the mode's
        // extension, filter and the document's folder.
        const FileDialogRequest& request = prompts.FileDialogs()[0];
        EXPECT_FALSE(request.open);
        EXPECT_EQ(request.defaultExt, threeD ? "sol" : "layer");
        EXPECT_EQ(request.initialPath, folder.Path() + "/");  // the document's folder
        EXPECT_EQ(request.filter, threeD ? "3d Sol Files (*.sol)|*.sol|Layer Files (*.layer)|*.layer||"
                                         : "Layer Files (*.layer)|*.layer||");
        EXPECT_EQ(prompts.Texts(),
                  threeD ? std::vector<std::string>{" Now your save type is layer. \n"
                                                    "You can use save as menu to save as sol type!"}
                         : std::vector<std::string>{});
        EXPECT_EQ(FileBytes(target), FileBytes(kFixtures + "updater/golden/device_unchanged.layer"));
        EXPECT_EQ(doc().m_SegInfoList.m_nNaming, 1);
    }
}

TEST_F(DocumentFile, AFailedWriteReportsKeepsTheFlagAndTheOldFile)
{
    app.mode3d = false;
    const std::string path = Stage({"updater/device.layer"});
    ASSERT_TRUE(OpenDevice(path));
    doc().SetModifiedFlag();
    struct Case {
        std::string target;
        bool existsBefore;
        std::string reason;
    };
    // A folder stands where the second target would go, so creating the file there fails.
    std::filesystem::create_directory(folder.File("taken.layer"));
    const Case cases[] = {
        {folder.File("no_such_folder/dev.layer"), false, "No such file or directory"},
        // a folder stands where the file would go
        {folder.File("taken.layer"), true, "It is not a regular file."},
    };
    for (const Case& c : cases) {
        prompts.Clear();
        prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnSaveDocument(c.target)) << c.target;
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't create file!\n" + c.target + ": " + c.reason});
        EXPECT_TRUE(doc().IsModified());
        EXPECT_EQ(doc().GetPathName(), path);
        EXPECT_EQ(Seg(0).m_strLayerFile, path);
        // The first target still does not exist, and the second is still a folder: a failed save
        // leaves each as it was.
        EXPECT_EQ(std::filesystem::is_directory(c.target), c.existsBefore);
    }
    // The document's own file keeps its staged bytes after both failures.
    EXPECT_EQ(FileBytes(path), FileBytes(kFixtures + "updater/device.layer"));
    // A name of no known type would write nothing: it fails without touching the flag.
    for (const char* name : {"dev.txt", "dev"}) {
        prompts.Clear();
        prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnSaveDocument(folder.File(name))) << name;
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kUnsupported}) << name;
        EXPECT_FALSE(FileExists(folder.File(name))) << name;
        EXPECT_TRUE(doc().IsModified()) << name;
        EXPECT_EQ(doc().GetPathName(), path) << name;
    }
}

TEST_F(DocumentFile, DecliningTheMeshQuestionWritesNothing)
{
    app.mode3d = false;
    const std::string path = Stage({"updater/device.layer"});
    ASSERT_TRUE(OpenDevice(path));
    // Clearing the mesh count of this layer makes the save ask the question that names facet 1
    // layer 1.
    LayerAt(0, 1, 0).m_Mesh.m_nMeshNum = 0;
    doc().SetModifiedFlag();
    const std::string question = "Mesh for facet 1 layer 1 has not been set, Do you still wish to save?";
    prompts.AnswerNext(IDNO);
    EXPECT_FALSE(doc().OnFileSave());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{question});
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(FileBytes(path), FileBytes(kFixtures + "updater/device.layer"));

    // Closing: "Yes, save", then No to the mesh question: the close does not go on.
    prompts.Clear();
    // The first answer says Yes to saving changes and the second No to the mesh question, so the
    // close is stopped.
    prompts.AnswerNext(IDYES);
    prompts.AnswerNext(IDNO);
    EXPECT_FALSE(doc().SaveModified());
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Save changes to " + path + "?", question}));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(FileBytes(path), FileBytes(kFixtures + "updater/device.layer"));
}

TEST_F(DocumentFile, AFailedOpenAfterAnOpenDocumentKeepsIt)
{
    app.mode3d = false;
    struct Case {
        const char* name;
        const char* text;  // nullptr: the file does not exist
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"dev.sol", "title\r\n",
         {kTwoD, "Can't find correct layer file!\n" + folder.File("dev.layer") + "\n" + folder.File("dev.sol") +
                     ", line 1: title (a keyword the program does not know, not read)"}},
        {"old.sol", "begin\r\ntaper3d zseg_num=1\r\nend\r\n", {"It is the old sol file!"}},
        {"dev.zdim", "x\r\n", {kUnsupported}},
        {"flat.layer", "begin_layer\r\nlayer d=1\r\nend_layer\r\n", {"File data error!\n" + folder.File("flat.layer") + ": it has no column statement."}},
        {"gone.layer", nullptr, {"Can't open file " + folder.File("gone.layer")}},
        {"noinc.layer", "begin_layer\r\ninclude file=gone.inc\r\nend_layer\r\n",
         {"Can't open file " + folder.File("gone.inc") + "\n" + folder.File("noinc.layer") + ", line 2: include file=gone.inc"}},
    };
    for (const Case& c : cases) {
        const std::string good = Stage({"updater/device.layer"});
        ASSERT_TRUE(OpenDevice(good)) << c.name;
        // A change made after the open, with its undo entry: the failed open keeps both.
        doc().CheckPoint();
        LayerAt(0, 0, 0).m_fHeight = 7.5f;
        doc().SetModifiedFlag();
        const CZSegment before = Seg(0);
        // These counts are taken before the failed open, so the checks below show it added nothing
        // to the recent files or the views.
        const std::size_t recent = app.recentFiles.size();
        const std::size_t shownPrompts = views.prompts.size();
        // A case with no text names a file that is never written.
        const std::string path = c.text ? folder.Write(c.name, c.text) : folder.File(c.name);
        prompts.Clear();
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnOpenDocument(path)) << c.name;
        EXPECT_EQ(prompts.Texts(), c.messages) << c.name;
        EXPECT_EQ(g_nZSegCount, 1) << c.name;
        EXPECT_EQ(g_nCurZSeg, 1) << c.name;
        EXPECT_EQ(doc().GetDocFileName(), good) << c.name;
        EXPECT_EQ(doc().GetTitle(), "device.layer") << c.name;
        // The 40 slots of z-segments stay, with the edited height of 7.5 in place.
        ASSERT_EQ(doc().m_ZSegments.size(), 40u) << c.name;
        EXPECT_EQ(Seg(0).GetColumnCount(), before.GetColumnCount()) << c.name;
        EXPECT_EQ(LayerAt(0, 0, 0).m_fHeight, 7.5f) << c.name;
        EXPECT_EQ(doc().m_MaterialSets.size(), 1u) << c.name;
        EXPECT_EQ(doc().m_SegInfoList.GetCount(), 1) << c.name;
        EXPECT_TRUE(doc().IsModified()) << c.name;
        EXPECT_TRUE(doc().UndoHistory().CanUndo()) << c.name;
        // Nothing of it reached the recent files or the views, and the file's macros are back.
        EXPECT_EQ(app.recentFiles.size(), recent) << c.name;
        EXPECT_EQ(views.prompts.size(), shownPrompts) << c.name;
        // The last macro load is again the kept file's, so the failed open's macros do not stay
        // loaded.
        EXPECT_EQ(app.calls.back(), "LoadLayerMacros " + good) << c.name;
        // The kept document saves as it stands.
        ASSERT_TRUE(doc().OnFileSave()) << c.name;
        CTessaronDoc reopened;
        reopened.SetMacroList(&harness.macros);
        ASSERT_TRUE(OpenDevice(good, &reopened)) << c.name;
        EXPECT_EQ(reopened.m_ZSegments[0].GetColumn(0).GetLayer(0).m_fHeight, 7.5f) << c.name;
        // The main document also opens the saved file, with its one foreign-statement message.
        ASSERT_TRUE(OpenDevice(good)) << c.name;
    }
}

TEST_F(DocumentFile, ALayerSaveWithoutACurrentZSegmentWritesNothing)
{
    app.mode3d = false;
    const std::string path = Stage({"updater/device.layer"});
    ASSERT_TRUE(OpenDevice(path));
    // With no current z-segment a layer save has nothing to write: it warns with the no-data
    // message and creates no file.
    g_nCurZSeg = 0;
    doc().SetModifiedFlag();
    const std::string target = folder.File("other.layer");
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnSaveDocument(target));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kNoData});
    EXPECT_FALSE(FileExists(target));
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(DocumentFile, SweepIndexesAreReloadedAndAnUnreadableIncludeIsReported)
{
    UseZSegments(2);
    // In "column w=1.5" the value starts after the 9 characters of "column w=", which the item's
    // start and end check below.
    Seg(0).m_strLayerFile = folder.Write("a.layer", "column w=1.5\r\nlayer d=2\r\n");
    // This file's include names a missing file, so building its index shows one message.
    Seg(1).m_strLayerFile = folder.Write("b.layer", "column w=1\r\ninclude file=gone.inc\r\n");
    prompts.AnswerNext(IDOK);
    doc().RefreshLayerFileIndexes();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't open file " + folder.File("gone.inc")});
    ASSERT_FALSE(Seg(0).m_SweepIndex.m_Items.empty());
    const CLayerFileItem& width = Seg(0).m_SweepIndex.m_Items[0];
    EXPECT_EQ(width.m_strFile, Seg(0).m_strLayerFile);
    EXPECT_EQ(width.m_nLine, 0);
    EXPECT_EQ(width.m_nStart, 9);
    EXPECT_EQ(width.m_nEnd, 12);
    EXPECT_EQ(width.m_nZSeg, 0);
    // The failed include leaves the second index with no items, though it still records the file's
    // path.
    EXPECT_TRUE(Seg(1).m_SweepIndex.m_Items.empty());
    EXPECT_EQ(Seg(1).m_SweepIndex.m_strPath, Seg(1).m_strLayerFile);
}

TEST_F(DocumentFile, ASweepIndexMarkedStaleIsReloadedWhenFirstAskedFor)
{
    UseZSegments(2);
    Seg(0).m_strLayerFile = folder.Write("a.layer", "column w=1.5\r\nlayer d=2\r\n");
    Seg(1).m_strLayerFile = folder.Write("b.layer", "column w=1\r\ninclude file=gone.inc\r\n");
    // Marking stale reads nothing and shows nothing; the items are only emptied.
    doc().MarkLayerFileIndexesStale();
    EXPECT_TRUE(Seg(0).m_SweepIndex.m_Items.empty());
    EXPECT_TRUE(prompts.Texts().empty());

    const CLayerFileIndex& first = doc().GetLayerFileIndex(0);
    ASSERT_FALSE(first.m_Items.empty());
    EXPECT_EQ(first.m_Items[0].m_strValue, "1.5");
    EXPECT_TRUE(prompts.Texts().empty());
    // Built once: a file changed since is not read again until the index is marked stale.
    folder.Write("a.layer", "column w=2.25\r\nlayer d=2\r\n");
    EXPECT_EQ(doc().GetLayerFileIndex(0).m_Items[0].m_strValue, "1.5");
    doc().MarkLayerFileIndexesStale();
    EXPECT_EQ(doc().GetLayerFileIndex(0).m_Items[0].m_strValue, "2.25");

    // The missing include is reported only when index 1 is first asked for, and the OK answers
    // that message.
    prompts.AnswerNext(IDOK);
    EXPECT_TRUE(doc().GetLayerFileIndex(1).m_Items.empty());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't open file " + folder.File("gone.inc")});
}

TEST_F(DocumentFile, TheFileNameNotItsFolderTellsTheType)
{
    app.mode3d = false;
    const std::string bytes = FileBytes(kFixtures + "updater/device.layer");
    // Folder names holding ".sol" or ".zdim" do not make the file a deck or another format: each
    // opens as a layer file.
    for (const char* file : {"runs.sol/dev.layer", "old.zdim/dev.layer"}) {
        const std::string path = folder.Write(file, bytes);
        EXPECT_TRUE(OpenDevice(path)) << file;
        EXPECT_EQ(g_nZSegCount, 1) << file;
        EXPECT_EQ(doc().GetPathName(), path) << file;
    }
    // A name of no kind the program reads is refused, whatever its folder says; the device stays.
    const std::string readme = folder.Write("dev.layer.d/readme.txt", bytes);
    prompts.Clear();
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnOpenDocument(readme));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"File data error!\n" + readme +
                                                        ": it holds no device; a device is read from a "
                                                        "\".layer\" file or a \".sol\" deck."});
    EXPECT_EQ(g_nZSegCount, 1);
    // The refused open keeps the last device opened, the one in the ".zdim" folder.
    EXPECT_EQ(doc().GetPathName(), folder.File("old.zdim/dev.layer"));
    prompts.Clear();
    ASSERT_TRUE(OpenDevice(folder.File("runs.sol/dev.layer")));
    doc().SetModifiedFlag();
    const std::string saved = folder.File("runs.sol/saved.layer");
    // Saving inside a folder named with ".sol" still writes a layer file, byte for byte the golden
    // text.
    ASSERT_TRUE(doc().OnSaveDocument(saved));
    EXPECT_EQ(FileBytes(saved), FileBytes(kFixtures + "updater/golden/device_unchanged.layer"));
    EXPECT_TRUE(prompts.Texts().empty());
}

// ---------------------------------------------------------------------------------------------
// Saving and opening as a careful program does

namespace {

const std::string kUnchanged = kFixtures + "updater/golden/device_unchanged.layer";

class CarefulFile : public DocumentFile {
protected:
    // Every test of this fixture saves in 2-D mode, so no layer-save notice is shown.
    CarefulFile() { app.mode3d = false; }
    // Opens the device fixture from the temporary folder and marks it changed.
    std::string OpenChanged(const std::string& name = "device.layer")
    {
        // Written under the given name so that tests can choose names such as one holding a
        // backslash.
        const std::string path = folder.Write(name, FileBytes(kFixtures + "updater/device.layer"));
        EXPECT_TRUE(OpenDevice(path));
        doc().SetModifiedFlag();
        return path;
    }
    // The text of a failed save: the path, then the reason after a colon.
    std::string CantCreate(const std::string& path, const std::string& reason) const
    {
        return "Can't create file!\n" + path + ": " + reason;
    }
};

}  // namespace

TEST_F(CarefulFile, SaveAsOntoANameThatDiffersOnlyInCaseWritesThatName)
{
    const std::string path = OpenChanged();
    prompts.ChooseFileNext(folder.File("DEVICE.layer"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    // The new name is written as typed, and the old file keeps its staged bytes beside it.
    EXPECT_EQ(FileBytes(folder.File("DEVICE.layer")), FileBytes(kUnchanged));
    EXPECT_EQ(FileBytes(path), FileBytes(kFixtures + "updater/device.layer"));
    EXPECT_EQ(folder.List(), "DEVICE.layer device.layer");
    EXPECT_EQ(doc().GetPathName(), folder.File("DEVICE.layer"));
}

TEST_F(CarefulFile, ASaveOverAReadOnlyFileIsRefusedAndChangesNothing)
{
    const std::string path = OpenChanged();
    // The file is made read-only, so the save must fail before replacing it.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnFileSave());
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{CantCreate(path, "Permission denied (the file is read-only)")});
    EXPECT_EQ(FileBytes(path), FileBytes(kFixtures + "updater/device.layer"));
    EXPECT_TRUE(doc().IsModified());
    // A refused save leaves no other file in the folder.
    EXPECT_EQ(folder.List(), "device.layer");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The permission bits are still 0444 after the refused save.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(CarefulFile, ASaveThroughALinkWritesTheFileItLeadsTo)
{
    folder.Write("real/device.layer", FileBytes(kFixtures + "updater/device.layer"));
    const std::string link = folder.File("link.layer");
    // A relative link, read from the link's folder, so it leads to real/device.layer.
    ASSERT_EQ(::symlink("real/device.layer", link.c_str()), 0);
    ASSERT_TRUE(OpenDevice(link));
    doc().SetModifiedFlag();
    // The file lies in another folder than the link: the save is refused, naming where the link
    // leads, and writes nothing.
    prompts.Clear();
    prompts.AllowUnscripted();
    EXPECT_FALSE(doc().OnFileSave());
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find(link + ": it is a symbolic link to " + folder.File("real/device.layer")),
              std::string::npos)
        << prompts.Texts()[0];
    EXPECT_TRUE(doc().IsModified());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FileBytes(folder.File("real/device.layer")), FileBytes(kFixtures + "updater/device.layer"));
    EXPECT_EQ(doc().GetPathName(), link);
    // The folder still holds just the link and the real folder, so the refused save left nothing
    // behind.
    EXPECT_EQ(folder.List(), "link.layer real");
}

TEST_F(CarefulFile, EveryFailingStepOfASaveKeepsTheOldFileAndTheDocumentModified)
{
    const std::string path = OpenChanged();
    FaultyFileCalls calls;
    // With at most 256 bytes per write, the device's text takes several writes.
    calls.maxWrite = 256;  // the device's text in several writes
    // Call 0 fails nothing: this first save only records the order of the calls a save makes.
    calls.FailCall(0);
    ASSERT_TRUE(doc().SaveZsegmentLayerFile(0, folder.File("probe.layer")));
    const std::vector<std::string> steps = calls.steps;
    // At least three writes, so failures in the first, middle and last write are all tried below.
    ASSERT_GE(std::count(steps.begin(), steps.end(), "write"), 3);
    // the record, create, sync, close, rename, the record's removal
    ASSERT_EQ(steps.size(), std::size_t(std::count(steps.begin(), steps.end(), "write")) + 6);
    ASSERT_EQ(steps.back(), "remove");

    // Every step up to the rename; a record that cannot be removed after it is the next save's.
    for (std::size_t k = 1; k < steps.size(); ++k) {
        // Call k is the k-th recorded step, printed as steps[k - 1]; it fails with no space left.
        calls.FailCall(static_cast<int>(k), ENOSPC);
        prompts.Clear();
        prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnFileSave()) << steps[k - 1] << " " << k;
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{CantCreate(path, "No space left on device")})
            << steps[k - 1] << " " << k;
        EXPECT_EQ(FileBytes(path), FileBytes(kFixtures + "updater/device.layer")) << steps[k - 1] << " " << k;
        // Only the two saved files remain after a failure: a failed step leaves no temporary file
        // or record.
        EXPECT_EQ(folder.List(), "device.layer probe.layer") << steps[k - 1] << " " << k;
        EXPECT_TRUE(doc().IsModified()) << steps[k - 1] << " " << k;
    }
    calls.FailCall(0);
    prompts.Clear();
    ASSERT_TRUE(doc().OnFileSave());
    // The save that succeeds makes the same calls as the recorded one.
    EXPECT_EQ(calls.steps, steps);
    EXPECT_EQ(FileBytes(path), FileBytes(kUnchanged));
    EXPECT_FALSE(doc().IsModified());
    EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(CarefulFile, TheNextSaveRemovesTheLeftoversOfASaveKilledPartWay)
{
    const std::string path = OpenChanged();
    // What a save killed while it wrote leaves: its record, still empty, and its temporary file,
    // which carries the record's characters.
    folder.Write(".device.layer.commit-k1LLed", "");
    folder.Write(".device.layer.saving-k1LLed", "half a file");
    ASSERT_TRUE(doc().OnFileSave());
    // The next save removes both leftovers as well as writing the file.
    EXPECT_EQ(folder.List(), "device.layer");
    EXPECT_EQ(FileBytes(path), FileBytes(kUnchanged));
}

TEST_F(CarefulFile, OnlyRegularFilesOfASaneSizeAreOpened)
{
    ASSERT_EQ(::mkfifo(folder.File("pipe.layer").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", folder.File("zero.layer").c_str()), 0);
    std::filesystem::create_directory(folder.File("folder.layer"));
    const std::string huge = folder.File("huge.layer");
    // The sparse file is one byte over kMaxLayerFileBytes without holding its bytes on disk; its
    // refusal names a limit of 256 MB.
    std::filesystem::resize_file(folder.Write("huge.layer", ""), kMaxLayerFileBytes + 1);  // sparse
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {folder.File("pipe.layer"), "It is not a regular file."},
        {folder.File("zero.layer"), "It is not a regular file."},
        {folder.File("folder.layer"), "It is not a regular file."},
        {huge, "It is larger than 256 MB."},
    };
    for (const Case& c : cases) {
        // Each case starts from a freshly opened, modified device, so each refusal is shown to
        // keep that document.
        OpenChanged();
        prompts.Clear();
        prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnOpenDocument(c.path)) << c.path;
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't open file " + c.path + "\n" + c.reason});
        // The refused file leaves the open document as it was.
        EXPECT_EQ(g_nZSegCount, 1) << c.path;
        EXPECT_EQ(doc().GetDocFileName(), folder.File("device.layer")) << c.path;
        EXPECT_TRUE(doc().IsModified()) << c.path;
    }
}

TEST_F(CarefulFile, ANameWithABackslashOpensAndSavesAsItStands)
{
    // The backslash is an ordinary character of the name here: one file is written, not a folder.
    const std::string path = OpenChanged("back\\slash.layer");
    EXPECT_EQ(g_nZSegCount, 1);
    EXPECT_EQ(Seg(0).GetColumnCount(), 2);
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_EQ(FileBytes(path), FileBytes(kUnchanged));
    EXPECT_EQ(folder.List(), "back\\slash.layer");
}

TEST_F(CarefulFile, ABareNameTypedInTheBuildersSaveAsIsALayerFile)
{
    OpenChanged();
    // A name typed without an extension is saved with ".layer" added.
    prompts.ChooseFileNext(folder.File("bare"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_EQ(FileBytes(folder.File("bare.layer")), FileBytes(kUnchanged));
    EXPECT_EQ(doc().GetPathName(), folder.File("bare.layer"));
    EXPECT_TRUE(prompts.Texts().empty());
    // A document never saved (the two blanks of a new one) has no folder to start in.
    doc().SetPathName("  ", false);
    prompts.ChooseFileNext("");
    EXPECT_FALSE(doc().OnFileSaveAs());
    EXPECT_EQ(prompts.FileDialogs().back().initialPath, "");
}
