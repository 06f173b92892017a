/*
 * Tests the binary series settings file (.sif). It checks its exact byte layout, its reload into
 * an equal table, its refusal of damaged or oversized files and its warnings about the files that
 * items name. Files are built through CSeriesConditionDlg, and ScriptedPrompts captures the
 * message boxes. The expected bytes are put together from the raw in-memory forms of integers and
 * doubles.
 */
#include "platform/Archive.h"
#include "platform/FileIO.h"
#include "series/SeriesConditionDlg.h"
#include "support/FileBytes.h"
#include "support/OversizedFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// A series of one item d, group 1 of 5 steps from 0.1 to 0.5, at line, columns start to end of file.
CSeriesConditionDlg SeriesOfOneItem(const std::string& folder, const std::string& file, int line, int start, int end)
{
    // The 5 passed to AddItem is group 1's step number.
    CSeriesConditionDlg dialog(folder);
    CSeriesItem item;
    item.m_strVariable = "d";
    item.m_nGroupId = 1;
    item.m_dInitial = 0.1;
    item.m_dFinal = 0.5;
    item.m_nLine = line;
    item.m_nStart = start;
    item.m_nEnd = end;
    item.m_strFile = file;
    dialog.List().AddItem(item, 5);
    return dialog;
}

// The example of the settings file's layout: line 12, columns 8 to 11, in c:\dev\a.layer (a file
// that does not exist here).
CSeriesConditionDlg ExampleSeries() { return SeriesOfOneItem("c:\\dev\\", "c:\\dev\\a.layer", 12, 8, 11); }

// These give the raw native-order bytes of the value, which is the form the settings file is
// expected to store.
std::string Int32(std::int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string Double(double v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

}  // namespace

TEST(SeriesSettingsFile, TheExampleIsWrittenFieldForFieldAndReloadsToTheSameTable)
{
    ScriptedPrompts prompts;
    TempFolder folder;
    const std::string path = folder.File("example.sif");
    ASSERT_TRUE(ExampleSeries().SaveSetting(path));
    const std::string bytes = FileBytes(path);
    // Field order: three 32-bit integers, the step number 5, final then initial, group, line, then
    // the variable and the file path, each after a one-byte length (1 for "d", 14 for the path),
    // and end then start between them.
    const std::string expected = Int32(1) + Int32(1) + Int32(1) + Int32(1) + Int32(5) + Double(0.5) + Double(0.1) +
                                 Int32(1) + Int32(12) + "\x01" "d" + Int32(11) + Int32(8) + "\x0e" "c:\\dev\\a.layer";
    // After the path comes a 4-byte time stamp of the named file.
    ASSERT_EQ(bytes.size(), expected.size() + 4);
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);
    // A missing file is stamped with the time of writing.
    std::int32_t stamp = 0;
    std::memcpy(&stamp, bytes.data() + expected.size(), 4);
    // The file does not exist, so the stamp must be within 60 seconds of the current time.
    EXPECT_NEAR(stamp, static_cast<double>(std::time(nullptr)), 60.0);

    prompts.AllowUnscripted();
    CSeriesConditionDlg loaded("c:\\dev\\");
    // The load still succeeds after warning about the missing file.
    ASSERT_TRUE(loaded.LoadSetting(path));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"c:\\dev\\a.layer does not exist!\n"});
    const CSeriesTable& table = loaded.List().Table();
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetGroupSteps(), (std::map<int, int>{{1, 5}}));
    const CSeriesItem& item = table.GetItem(0);
    EXPECT_EQ(item.m_strVariable, "d");
    EXPECT_EQ(item.m_dInitial, 0.1);
    EXPECT_EQ(item.m_dFinal, 0.5);
    EXPECT_EQ(item.m_nLine, 12);
    EXPECT_EQ(item.m_nStart, 8);
    EXPECT_EQ(item.m_nEnd, 11);
    EXPECT_EQ(item.m_strFile, "c:\\dev\\a.layer");
}

TEST(SeriesSettingsFile, AnEmptySeriesWritesItsThreeCounts)
{
    TempFolder folder;
    CSeriesConditionDlg dialog("x/");
    ASSERT_TRUE(dialog.SaveSetting(folder.File("empty.sif")));
    // With no items, only the version 1 and two zero counts are written.
    EXPECT_EQ(FileBytes(folder.File("empty.sif")), Int32(1) + Int32(0) + Int32(0));
}

TEST(SeriesSettingsFile, DamagedFilesAreRefusedAndLoadNothing)
{
    TempFolder folder;
    ASSERT_TRUE(ExampleSeries().SaveSetting(folder.File("good.sif")));
    const std::string good = FileBytes(folder.File("good.sif"));
    std::string badStep = good;
    // Bytes 16–19 hold the step number 5. A value of 1 would give a spacing of (final −
    // initial)/0.
    badStep.replace(16, 4, Int32(1));  // a step number of 1 would divide by zero
    std::string hugeCount = good;
    // Bytes 4–7 are the first count after the version. This case sets it far beyond what the file
    // holds.
    hugeCount.replace(4, 4, Int32(0x7fffffff));
    // "c:\dev\a.layer" stands just before the 4-byte file time; "d" after its length byte at 44.
    std::string nulInFile = good;
    // The 14-byte path ends right before the 4-byte stamp, so this places a NUL at the path's
    // eighth character.
    nulInFile[good.size() - 4 - 7] = '\0';
    std::string nulInVariable = good;
    // Byte 44 is the variable's length byte: 20 bytes of integers, 16 of doubles and 8 more of
    // integers. Byte 45 is "d".
    nulInVariable[45] = '\0';
    const std::string damaged = "The series settings file is damaged or incomplete:\n";
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {{"truncated", good.substr(0, good.size() - 6), damaged},
                 {"short", good.substr(0, 6), damaged},
                 {"version", Int32(2) + good.substr(4), "Incorrect file version"},
                 {"step", badStep, damaged},
                 {"count", hugeCount, damaged},
                 {"NUL in the file name", nulInFile, damaged},
                 {"NUL in the variable", nulInVariable, damaged},
                 {"trailing", good + "x", damaged}};
    // Each damaged file is loaded into a dialog that already holds the example item. A refused
    // load must show one message and leave the table untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        prompts.AllowUnscripted();
        const std::string path = folder.Write(std::string(c.name) + ".sif", c.bytes);
        CSeriesConditionDlg dialog = ExampleSeries();
        EXPECT_FALSE(dialog.LoadSetting(path));
        ASSERT_EQ(prompts.Texts().size(), 1u);
        EXPECT_EQ(prompts.Texts()[0].substr(0, c.message.size()), c.message);
        // What the dialog held stays.
        EXPECT_EQ(dialog.List().Table().GetCount(), 1);
    }
}

// The chosen name has no extension, so the file is expected to be written as chosen.sif. The
// second save aims at folders that do not exist, and IDOK answers its message box.
TEST(SeriesSettingsFile, SaveSettingAsksForTheFileAndSaysWhenItCannotBeCreated)
{
    ScriptedPrompts prompts;
    TempFolder folder;
    CSeriesConditionDlg dialog = ExampleSeries();
    prompts.ChooseFileNext(folder.File("chosen"));
    EXPECT_TRUE(dialog.OnSaveSetting());
    ASSERT_EQ(prompts.FileDialogs().size(), 1u);
    EXPECT_EQ(prompts.FileDialogs()[0].filter, "Series info file(*.sif)|*.sif||");
    EXPECT_EQ(prompts.FileDialogs()[0].defaultExt, "sif");
    EXPECT_FALSE(FileBytes(folder.File("chosen.sif")).empty());

    prompts.ChooseFileNext(folder.File("no/such/folder/x.sif"));
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(dialog.OnSaveSetting());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't create file!"});
}

// The item names a link in the device folder pointing to each oversized file elsewhere. Loading
// still succeeds but warns with the refusal, and generating stops before any Projects folder is
// made. The link is removed each round so that symlink can create it again.
TEST(SeriesSettingsFile, AFileItNamesThatIsNoStructureFileIsReadNoFurtherThanTheLimit)
{
    TempFolder folder;
    TempFolder elsewhere;
    const std::string device = folder.File("dev/");
    const std::string link = device + "big.layer";
    for (const OversizedFile& file : OversizedFiles(elsewhere.Path(), kMaxLayerFileBytes, kLargerThanALayerFile)) {
        SCOPED_TRACE(file.name);
        ScriptedPrompts prompts;
        prompts.AllowUnscripted();
        // A series of a value in dev/big.layer, a link to the file.
        folder.Write("dev/notes.txt", "notes");
        ASSERT_EQ(::symlink(file.path.c_str(), link.c_str()), 0);
        ASSERT_TRUE(SeriesOfOneItem(device, link, 0, 0, 1).SaveSetting(folder.File("series.sif")));

        CSeriesConditionDlg loaded(device);
        ASSERT_TRUE(loaded.LoadSetting(folder.File("series.sif")));
        ASSERT_FALSE(prompts.Texts().empty());
        EXPECT_NE(prompts.Texts().back().find(link + " can't be read: " + file.refusal + "\n"), std::string::npos)
            << prompts.Texts().back();
        prompts.Clear();
        loaded.m_strSeriesName = "Run";
        EXPECT_FALSE(loaded.OnGenerate());
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't read " + link + "\n" + file.refusal +
                                                            "\nNothing was generated."});
        EXPECT_FALSE(std::filesystem::exists(device + "Projects"));
        ::unlink(link.c_str());
    }
    // The settings file itself is read no further than its own limit.
    for (const OversizedFile& file :
         OversizedFiles(elsewhere.Path(), CSeriesListCtrl::kMaxFileBytes, "It is larger than 64 MB.", "settings")) {
        SCOPED_TRACE(file.name);
        ScriptedPrompts prompts;
        prompts.AnswerNext(IDOK);
        CSeriesConditionDlg dialog = ExampleSeries();
        EXPECT_FALSE(dialog.LoadSetting(file.path));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't open file " + file.path + "\n" + file.refusal});
        EXPECT_EQ(dialog.List().Table().GetCount(), 1);
    }
}

// The item names a folder. Zeroing the stamp makes the folder newer than the stamp, yet only the
// "not a regular file" warning is expected, with no separate warning about a change.
TEST(SeriesSettingsFile, AnItemNamingAFolderGetsOneWarning)
{
    TempFolder folder;
    const std::string named = folder.File("dev");
    std::filesystem::create_directory(named);
    ASSERT_TRUE(SeriesOfOneItem(folder.Path() + "/", named, 0, 0, 1).SaveSetting(folder.File("series.sif")));
    // Stamped long ago, so the folder also counts as modified since.
    std::string bytes = FileBytes(folder.File("series.sif"));
    bytes.replace(bytes.size() - 4, 4, Int32(0));
    const std::string path = folder.Write("old.sif", bytes);

    ScriptedPrompts prompts;
    prompts.AllowUnscripted();
    CSeriesConditionDlg loaded(folder.Path() + "/");
    ASSERT_TRUE(loaded.LoadSetting(path));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{named + " can't be read: It is not a regular file.\n"});
}
