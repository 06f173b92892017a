// A save writes only the document's own files, files it creates new and files the user agreed to
// replace, all together: the ".layer" files of a deck's z-segments and its companion files take
// names of their own past a file of the user's; the included files a saved ".layer" file needs
// beside it are asked about, in one question, when they would replace a file of the user's, and No
// leaves every such file as it was (a deck's copies then go under names of their own). A deck is
// not saved under a name its statements cannot carry, and Save As onto the document's own file
// saves it in place.

#include "CommandIds.h"
#include "DeckFolder.h"
#include "SaveFilesFixture.h"
#include "platform/UserPrompts.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(TESSARON_FIXTURES) + "/saves/";

// The include statement of the builder's dev.layer, and the rows of its active layer.
const std::string kCladdingInclude = "include file=cladding.inc";
const std::string kActiveRows = "layer_mater macro_name=ingaas column_num=1 var_symbol1=x var1=0.53\r\n"
                                "layer_mater macro_name=ingaas column_num=2 var_symbol1=x var1=0.53\r\n"
                                "layer d=0.3 n=6 r=1\r\n";

class SaveOwnFiles : public SaveFilesFixture {
protected:
    // The builder's dev.layer with `from`, which it holds, replaced by `to`.
    static std::string DevLayerWith(const std::string& from, const std::string& to)
    {
        std::string text = ExistingFileBytes(kFixtures + "dev.layer");
        text.replace(text.find(from), from.size(), to);
        return text;
    }

    // src/dev.layer whose active rows lie in src/under.inc, which its src/cladding.inc includes in
    // turn; the path of src/dev.layer.
    std::string WriteActiveRowsUnderCladding()
    {
        const std::string dev = work.Write("src/dev.layer", DevLayerWith(kActiveRows, ""));
        work.Write("src/cladding.inc", ExistingFileBytes(kFixtures + "cladding.inc") + "include file=under.inc\r\n");
        work.Write("src/under.inc", kActiveRows);
        return dev;
    }

    // A Save As to target (from the work folder) that the document refuses without changing a file;
    // `answer`, unless 0, answers a question first. The one message shown.
    std::string RefusedSaveAs(const std::string& target, int answer = 0)
    {
        const SavedTree before = TreeBytes(work.Path());
        prompts.AllowUnscripted();
        if (answer != 0)
            prompts.AnswerNext(answer);
        prompts.ChooseFileNext(work.File(target));
        EXPECT_FALSE(doc().OnFileSaveAs());
        EXPECT_EQ(TreeBytes(work.Path()), before);
        return OnlyText();
    }

    // A Save As to target (from the work folder) that asks nothing and changes no file that was
    // there; the saved file's text.
    std::string SavedAsNewFiles(const std::string& target)
    {
        const SavedTree before = TreeBytes(work.Path());
        prompts.AllowUnscripted(false);
        prompts.ChooseFileNext(work.File(target));
        EXPECT_TRUE(doc().OnFileSaveAs());
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        const SavedTree after = TreeBytes(work.Path());
        for (const auto& [entry, bytes] : before)
            EXPECT_TRUE(after.count(entry) > 0 && after.at(entry) == bytes) << entry << " changed";
        return work.Read(target);
    }
};

}  // namespace

// ------------------------------------------------------------------------------------------------
// A deck's ".layer" and companion files

TEST_F(SaveOwnFiles, SaveAsIntoAFolderOfTheUsersNumbersOnPastEveryFileThere)
{
    // The names the save derives for the z-segments' files are the user's files there: the save
    // gives the files names of their own instead, asks nothing and leaves every file there.
    OpenExample();
    work.Write("dst/laser.layer", "$ the user's own laser\r\n");
    work.Write("dst/laser2.layer", "$ the user's second laser\r\n");
    work.Write("dst/laser2.gain", "$ the user's gain\r\n");
    work.Write("dst/notes.txt", "kept whatever the answer\r\n");
    const SavedTree before = TreeBytes(work.Path());

    prompts.ChooseFileNext(work.File("dst/laser.sol"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    const SavedTree after = TreeBytes(work.Path());
    for (const std::string& name : ChangedFiles(before, after))
        EXPECT_EQ(before.count(name), 0u) << name << " was rewritten";
    EXPECT_EQ(doc().GetPathName(), work.File("dst/laser.sol"));
    // Each z-segment's file and gain file is one the save made, and the saved deck names them.
    const std::string deck = after.at("dst/laser.sol");
    for (int i = 0; i < g_nZSegCount; ++i) {
        const std::string layer = Seg(i).m_strLayerFile;
        ASSERT_EQ(fs::path(layer).parent_path(), fs::path(work.File("dst")));
        const std::string title = fs::path(layer).stem().string();
        EXPECT_EQ(before.count("dst/" + title + ".layer") + before.count("dst/" + title + ".gain"), 0u) << title;
        EXPECT_NE(deck.find("mesh_inf=" + title + ".msh "), std::string::npos) << title;
        EXPECT_NE(deck.find("file=" + title + ".gain\r\n"), std::string::npos) << title;
    }

    // The files are the deck's own now: the next save asks nothing, and the deck opens as saved.
    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(TreeBytes(work.Path()), after);
    const std::string saved = DeviceOutline(doc());
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/laser.sol")));
    EXPECT_EQ(DeviceOutline(doc()), saved);
}

TEST_F(SaveOwnFiles, AFileThatWouldKeepItsBytesIsNotAskedAbout)
{
    // The example saved as dst/laser.sol once; the same device saved there again replaces files of
    // another deck, but with the bytes they hold.
    OpenExample();
    fs::create_directory(work.File("dst"));
    prompts.ChooseFileNext(work.File("dst/laser.sol"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    const SavedTree saved = TreeBytes(work.Path());

    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
    prompts.ChooseFileNext(work.File("dst/laser.sol"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(TreeBytes(work.Path()), saved);
}

TEST_F(SaveOwnFiles, ANewZsegmentIsSavedBesideAnUnrelatedFileUnderANameOfItsOwn)
{
    // The fourth z-segment, a copy of the third, would be saved as flare4.layer, a file of the
    // user's: it is saved under the next free name instead, with no question.
    const std::string deck = OpenExample();
    work.Write("flare/flare4.layer", "$ an unrelated device of the user's\r\n");
    doc().SelectZsegment(2);
    sheets.AcceptNextPosition(34.0, 44.0);
    doc().OnCommand(ID_ZSEG_NEW);
    ASSERT_EQ(g_nZSegCount, 4);
    const SavedTree before = TreeBytes(work.Path());

    prompts.AllowUnscripted(false);
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    const SavedTree after = TreeBytes(work.Path());
    EXPECT_EQ(after.at("flare/flare4.layer"), before.at("flare/flare4.layer"));
    EXPECT_EQ(Seg(3).m_strLayerFile, work.File("flare/flare5.layer"));
    EXPECT_EQ(before.count("flare/flare5.layer"), 0u);
    EXPECT_NE(after.at("flare/flare.sol").find("mesh_inf=flare5.msh "), std::string::npos);
    EXPECT_EQ(after.at("flare/flare.sol").find("flare4"), std::string::npos);
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    EXPECT_EQ(g_nZSegCount, 4);
}

// ------------------------------------------------------------------------------------------------
// Save As onto the document's own file

TEST_F(SaveOwnFiles, SaveAsOntoTheDecksOwnPathSavesInPlaceUnderTheSameNames)
{
    const std::string deck = OpenExample();
    const SavedTree before = TreeBytes(work.Path());
    prompts.ChooseFileNext(deck);
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    // An unchanged device saved in place gives the files it was read from.
    EXPECT_EQ(TreeBytes(work.Path()), before);
    EXPECT_EQ(Seg(0).m_strLayerFile, work.File("flare/flare1.layer"));

    // Edited, it is saved into the same files.
    Seg(1).m_Params.m_dZTo = 21.0;
    prompts.ChooseFileNext(deck);
    ASSERT_TRUE(doc().OnFileSaveAs());
    const SavedTree after = TreeBytes(work.Path());
    EXPECT_EQ(ChangedFiles(before, after), (std::vector<std::string>{"flare/flare.sol"}));
}

// ------------------------------------------------------------------------------------------------
// Included files

TEST_F(SaveOwnFiles, TheBuildersSaveAsCopiesAnIncludedFileOnlyWhereItReplacesNothingUnasked)
{
    app.mode3d = false;
    const std::string dev = work.Write("src/dev.layer", ExistingFileBytes(kFixtures + "dev.layer"));
    const std::string cladding = ExistingFileBytes(kFixtures + "cladding.inc");
    work.Write("src/cladding.inc", cladding);
    const std::string users = "$ the user's own cladding\r\nlayer d=9 n=9 r=1\r\n";
    // No keeps the user's file and saves the copy under a name of its own, as a deck save does.
    const struct {
        const char* folder;
        const char* existing;  // the cladding.inc already there, or none
        int answer;            // to the question, when one is asked
        const char* copy;      // the name the copy is saved under
    } cases[] = {
        {"none", nullptr, 0, "cladding.inc"},
        // The very bytes the copy would give: the file is the user's all the same, and taken over
        // the saved file would name it and rewrite it from then on.
        {"same", "", IDNO, "cladding_1.inc"},
        {"users-no", "users", IDNO, "cladding_1.inc"},
        {"users-yes", "users", IDYES, "cladding.inc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = std::string("dst-") + c.folder + "/";
        work.Write(folder + "notes.txt", "kept\r\n");
        if (c.existing)
            work.Write(folder + "cladding.inc", *c.existing ? users : cladding);
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(dev));
        const SavedTree before = TreeBytes(work.Path());
        const bool asked = c.answer != 0;
        if (asked)
            prompts.AnswerNext(c.answer);
        prompts.ChooseFileNext(work.File(folder + "dev.layer"));
        ASSERT_TRUE(doc().OnFileSaveAs());
        if (asked)
            EXPECT_EQ(OnlyText(), "The save would replace this file, which is not one of the document's files:\n" +
                                      work.File(folder + "cladding.inc") +
                                      "\nReplace it? No saves the document's copy under a name of its own.");
        else
            EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        const SavedTree after = TreeBytes(work.Path());
        // The saved file names its included file's copy, which holds what the document's file had.
        EXPECT_NE(after.at(folder + "dev.layer").find(std::string("include file=") + c.copy + "\r\n"),
                  std::string::npos);
        EXPECT_EQ(after.at(folder + c.copy), cladding);
        if (c.answer == IDNO)
            EXPECT_EQ(after.at(folder + "cladding.inc"), before.at(folder + "cladding.inc"));
        std::vector<std::string> expected{folder + "dev.layer"};
        expected.insert(expected.begin(), folder + c.copy);
        EXPECT_EQ(ChangedFiles(before, after), expected);
    }
}

TEST_F(SaveOwnFiles, TheBuildersSaveAsNamesAnIncludedLinkItLeavesWhereItIsByTheLinkItself)
{
    // The cladding is shared from a folder beside, through a link to where it really lies.
    app.mode3d = false;
    const std::string dev =
        work.Write("src/dev.layer", DevLayerWith(kCladdingInclude, "include file=../common/cladding.inc"));
    work.Write("far/cladding.inc", ExistingFileBytes(kFixtures + "cladding.inc"));
    fs::create_directories(work.File("common"));
    fs::create_symlink("../far/cladding.inc", work.File("common/cladding.inc"));
    fs::create_directories(work.File("deep/dst"));
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    const SavedTree before = TreeBytes(work.Path());
    prompts.ChooseFileNext(work.File("deep/dst/dev.layer"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    const SavedTree after = TreeBytes(work.Path());
    EXPECT_NE(after.at("deep/dst/dev.layer").find("include file=../../common/cladding.inc\r\n"), std::string::npos)
        << after.at("deep/dst/dev.layer");
    EXPECT_EQ(ChangedFiles(before, after), std::vector<std::string>{"deep/dst/dev.layer"});
    ASSERT_TRUE(doc().OnOpenDocument(work.File("deep/dst/dev.layer")));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
}

TEST_F(SaveOwnFiles, TheBuildersSaveAsOntoAFileTheDocumentIncludesIsRefused)
{
    // The cladding row lies in a file of its own, which the ridge's file goes on including: saved
    // over that file, under its name or through a link to it, the ridge would take the place of
    // its own rows and include itself.
    app.mode3d = false;
    const std::string cladding = ExistingFileBytes(kFixtures + "cladding.inc");
    const struct {
        const char* name;
        const char* include;  // the file the ridge's file includes, and what that file holds
        const char* includeText;
        const char* link;     // a link of the user's to one of those files, or none
        const char* linkTo;
        const char* target;   // the Save As target
        const char* refused;  // the included file it names
    } cases[] = {
        {"under its name", "cladding.layer", nullptr, nullptr, nullptr, "src/cladding.layer", "src/cladding.layer"},
        {"through a link", "cladding.inc", nullptr, "src/copy.layer", "cladding.inc", "src/copy.layer",
         "src/cladding.inc"},
        {"a file included in turn, through a link in another folder", "cladding.inc", "include file=deep.inc\r\n",
         "dst/deep.layer", "../src/deep.inc", "dst/deep.layer", "src/deep.inc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work.Path());
        fs::create_directories(work.File("dst"));
        const std::string dev =
            work.Write("src/dev.layer", DevLayerWith(kCladdingInclude, std::string("include file=") + c.include));
        work.Write(std::string("src/") + c.include, c.includeText ? c.includeText : cladding);
        if (c.includeText)
            work.Write("src/deep.inc", cladding);
        if (c.link)
            fs::create_symlink(c.linkTo, work.File(c.link));
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(dev));
        const std::string device = DeviceOutline(doc());
        // A file that holds nothing but an include leaves the lines it brings to no include of the
        // ridge's file: a save writes them into it, which the open tells.
        std::vector<std::string> opened;
        if (c.includeText)
            opened.push_back("Some statements are not read as they are written:\n" + dev +
                             ", line 8: include file=cladding.inc (a save writes the lines of cladding.inc into "
                             "this file in place of its include)");
        EXPECT_EQ(prompts.Texts(), opened);
        prompts.Clear();

        EXPECT_EQ(RefusedSaveAs(c.target), "Can't create file!\n" + work.File(c.target) + ": it is " +
                                               fs::canonical(work.File(c.refused)).string() +
                                               ", which the document includes; saved there, it would include "
                                               "itself. Save it under another name.");
        EXPECT_EQ(doc().GetPathName(), dev);
        ASSERT_TRUE(doc().OnOpenDocument(dev));
        EXPECT_EQ(DeviceOutline(doc()), device);
    }
}

TEST_F(SaveOwnFiles, TheBuildersSaveAsCopiesNoIncludedFileOverAnotherFileItIncludes)
{
    // The cladding goes along beside the saved file; the top row stays in a folder beside, named
    // by a path. In the folder saved into, the user's cladding.inc is a link to that top row's
    // file: the copy would replace the top row, and the saved file would read the cladding twice.
    // No file is written through a link: the copy is numbered on past it.
    app.mode3d = false;
    const std::string top = "layer_mater macro_name=inp column_num=1 p_doping=1e24\r\n"
                            "layer_mater macro_name=void column_num=2\r\n"
                            "layer  d=1  n=4  r=1\r\n";
    const std::string dev = work.Write("src/dev.layer", DevLayerWith(top, "include file=../common/top.inc\r\n"));
    work.Write("src/cladding.inc", ExistingFileBytes(kFixtures + "cladding.inc"));
    work.Write("common/top.inc", top);
    fs::create_directories(work.File("dst"));
    fs::create_symlink("../common/top.inc", work.File("dst/cladding.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    const std::string device = DeviceOutline(doc());

    const std::string saved = SavedAsNewFiles("dst/dev.layer");
    EXPECT_NE(saved.find("include file=cladding_1.inc\r\n"), std::string::npos) << saved;
    EXPECT_EQ(work.Read("dst/cladding_1.inc"), work.Read("src/cladding.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/dev.layer")));
    EXPECT_EQ(DeviceOutline(doc()), device);
}

TEST_F(SaveOwnFiles, TheBuildersSaveAsCopiesNoIncludedFileOverAFileOfTheDocument)
{
    // The cladding's file includes the active row's file in turn. In the folder saved into, the
    // user's under.inc is a link to the cladding's file of the document: the copy of the active row
    // would take the cladding's place there, in the file the document's file goes on including and
    // the next save copies again. No file is written through a link: the copy is numbered on past
    // it, and the cladding's copy names it so.
    app.mode3d = false;
    const std::string dev = WriteActiveRowsUnderCladding();
    fs::create_directories(work.File("dst"));
    fs::create_symlink("../src/cladding.inc", work.File("dst/under.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    const std::string device = DeviceOutline(doc());

    SavedAsNewFiles("dst/dev.layer");
    EXPECT_NE(work.Read("dst/cladding.inc").find("include file=under_1.inc\r\n"), std::string::npos);
    EXPECT_EQ(work.Read("dst/under_1.inc"), work.Read("src/under.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/dev.layer")));
    EXPECT_EQ(DeviceOutline(doc()), device);
}

TEST_F(SaveOwnFiles, TheBuildersSaveAsUnderANameItsIncludeGivesIgnoringCaseIsRefused)
{
    // The file came from a system that ignores case: its include names Cladding.layer in capitals.
    // A new file cladding.layer beside it would be one the reader could find for that name, and
    // the saved file would include itself.
    app.mode3d = false;
    const std::string dev = work.Write("src/dev.layer", DevLayerWith(kCladdingInclude, "include file=CLADDING.LAYER"));
    work.Write("src/Cladding.layer", ExistingFileBytes(kFixtures + "cladding.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(dev));

    EXPECT_EQ(RefusedSaveAs("src/cladding.layer"),
              "Can't create file!\n" + fs::canonical(work.File("src")).string() +
                  "/CLADDING.LAYER: the saved file includes it, and the save writes another file there (under that "
                  "name or through a link). Save it under another name.");
    EXPECT_EQ(doc().GetPathName(), dev);
}

TEST_F(SaveOwnFiles, TheBuildersSaveAsThroughALinkToAnIncludedFileTakesTheFilesItIncludesAlong)
{
    // The cladding's file includes the active row's file in turn. In the folder saved into, the
    // user's cladding.inc is a link to the document's: a file of another folder, which the saved
    // file does not take for its own. Its copy goes under a name apart beside the saved file, and
    // the file it includes along with it; the link stays as it is.
    app.mode3d = false;
    const std::string dev = WriteActiveRowsUnderCladding();
    fs::create_directories(work.File("dst"));
    fs::create_symlink("../src/cladding.inc", work.File("dst/cladding.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    const std::string device = DeviceOutline(doc());
    const SavedTree before = TreeBytes(work.Path());

    prompts.ChooseFileNext(work.File("dst/dev.layer"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    const SavedTree after = TreeBytes(work.Path());
    EXPECT_EQ(ChangedFiles(before, after),
              (std::vector<std::string>{"dst/cladding_1.inc", "dst/dev.layer", "dst/under.inc"}));
    EXPECT_EQ(after.at("dst/cladding_1.inc"), before.at("src/cladding.inc"));
    EXPECT_NE(after.at("dst/dev.layer").find("include file=cladding_1.inc\r\n"), std::string::npos);
    EXPECT_EQ(after.at("dst/under.inc"), kActiveRows);
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/dev.layer"))) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(DeviceOutline(doc()), device);
}

TEST_F(SaveOwnFiles, ADeckSaveAsAnsweredNoLeavesTheUsersIncludedFileAndSavesACopyOfItsOwn)
{
    // z-segment 1 keeps its cladding in inc/cladding.inc; the folder saved into holds its own
    // inc/cladding.inc and a gain file of the user's under the new deck's name.
    const std::string deck = StageExample();
    work.Write("flare/flare1.layer", DevLayerWith(kCladdingInclude, "include file=inc/cladding.inc"));
    work.Write("flare/inc/cladding.inc", ExistingFileBytes(kFixtures + "cladding.inc"));
    work.Write("dst/inc/cladding.inc", "$ the user's own cladding\r\nlayer d=9 n=9 r=1\r\n");
    work.Write("dst/moved.gain", "$ the user's gain\r\n");
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    const SavedTree before = TreeBytes(work.Path());
    const std::string device = DeviceOutline(doc());

    // The gain file's name is the save's own choice: it numbers on. The include's name is the
    // user's: the question asks about it, and No writes the copy under a name of its own, which the
    // saved z-segment file names.
    prompts.AllowUnscripted(false);
    ASSERT_TRUE(SaveAs(work.File("dst/moved.sol"), IDNO));
    EXPECT_EQ(OnlyText(), "The save would replace this file, which is not one of the deck's files:\n" +
                              work.File("dst/inc/cladding.inc") +
                              "\nReplace it? No saves the deck's copy under a name of its own.");
    const SavedTree after = TreeBytes(work.Path());
    for (const std::string& name : ChangedFiles(before, after))
        EXPECT_EQ(before.count(name), 0u) << name << " was rewritten";
    EXPECT_EQ(after.at("dst/inc/cladding_1.inc"), ExistingFileBytes(kFixtures + "cladding.inc"));
    const std::string first = ExistingFileBytes(Seg(0).m_strLayerFile);
    EXPECT_NE(first.find("include file=inc/cladding_1.inc"), std::string::npos) << first;
    EXPECT_EQ(first.find("include file=inc/cladding.inc"), std::string::npos) << first;
    EXPECT_NE(Seg(0).m_strLayerFile, work.File("dst/moved.layer"));
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/moved.sol")));
    EXPECT_EQ(DeviceOutline(doc()), device);

    // Into a folder without "inc/", the folder is made with the file the saved deck names.
    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    prompts.ChooseFileNext(work.File("new/moved.sol"));
    fs::create_directory(work.File("new"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExistingFileBytes(work.File("new/inc/cladding.inc")), ExistingFileBytes(kFixtures + "cladding.inc"));
    EXPECT_NE(ExistingFileBytes(work.File("new/moved.layer")).find("include file=inc/cladding.inc"), std::string::npos);
    const std::string saved = DeviceOutline(doc());
    ASSERT_TRUE(doc().OnOpenDocument(work.File("new/moved.sol")));
    EXPECT_EQ(DeviceOutline(doc()), saved);
}

TEST_F(SaveOwnFiles, AFailedCommitLeavesNoFolderItMade)
{
    // The included file's folder is made only to put the file there: when the files cannot be
    // written, the folder goes again.
    app.mode3d = false;
    const std::string dev = work.Write("src/dev.layer", DevLayerWith(kCladdingInclude, "include file=inc/cladding.inc"));
    work.Write("src/inc/cladding.inc", ExistingFileBytes(kFixtures + "cladding.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    // A folder stands where the saved file is to go: the file cannot be put in place.
    fs::create_directories(work.File("dst/dev.layer"));
    EXPECT_EQ(RefusedSaveAs("dst/dev.layer").rfind("Can't create file!\n", 0), 0u);
}

// ------------------------------------------------------------------------------------------------
// Names a deck cannot carry

struct DeckName {
    const char* name;
    bool readable;  // the deck reads back the files it names
};

void PrintTo(const DeckName& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class DeckNames : public SaveOwnFiles, public ::testing::WithParamInterface<DeckName> {};

TEST_P(DeckNames, AreSavedOnlyWhenTheDeckReadsThemBack)
{
    const DeckName& c = GetParam();
    OpenExample();
    const std::string device = DeviceOutline(doc());
    fs::create_directory(work.File("dst"));
    const SavedTree before = TreeBytes(work.Path());
    const std::string path = work.File(std::string("dst/") + c.name);
    prompts.ChooseFileNext(path);
    if (!c.readable)
        prompts.AnswerNext(IDOK);
    const bool saved = doc().OnFileSaveAs();
    EXPECT_EQ(saved, c.readable);
    if (!c.readable) {
        const std::string text = OnlyText();
        EXPECT_EQ(text.rfind("Can't save " + path + ":\n", 0), 0u) << text;
        EXPECT_NE(text.find("Nothing was saved"), std::string::npos) << text;
        EXPECT_EQ(TreeBytes(work.Path()), before);
        EXPECT_EQ(doc().GetPathName(), work.File("flare/flare.sol"));
        return;
    }
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(DeviceOutline(doc()), device);
}

INSTANTIATE_TEST_SUITE_P(SaveOwnFiles, DeckNames,
                         ::testing::Values(DeckName{"my dev.sol", false}, DeckName{"my\tdev.sol", false},
                                           DeckName{"my.dev.sol", false}, DeckName{"a&b.sol", false},
                                           DeckName{"(x)dev.sol", false}, DeckName{".sol", false},
                                           DeckName{"dev-1_a.sol", true}, DeckName{"a=b.sol", true},
                                           DeckName{"x(1).sol", true}, DeckName{"[x]dev.sol", false},
                                           DeckName{"{x}dev.sol", false}, DeckName{"x[1].sol", true},
                                           DeckName{"x{1}.sol", true}));

TEST_F(SaveOwnFiles, TheRefusalOfANameSaysWhy)
{
    OpenExample();
    fs::create_directory(work.File("dst"));
    const std::string path = work.File("dst/my dev.sol");
    prompts.ChooseFileNext(path);
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnFileSaveAs());
    EXPECT_EQ(OnlyText(), "Can't save " + path +
                              ":\nthe name \"my dev\" holds a blank, where a deck statement's value ends.\n"
                              "The deck names its files by this name and could not be opened again. Nothing was "
                              "saved; choose a name without blanks, TABs, \".\" or \"&\".");
}

TEST_F(SaveOwnFiles, AfterASaveAsIntoAnotherFolderTheBuildersSavesCopyNoIncludedFileFromTheOldFolder)
{
    app.mode3d = false;
    const std::string dev = work.Write("src/dev.layer", ExistingFileBytes(kFixtures + "dev.layer"));
    const std::string cladding = ExistingFileBytes(kFixtures + "cladding.inc");
    work.Write("src/cladding.inc", cladding);
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    // An edit before the Save As, taken back after it: Undo puts back a document as it was before
    // the save, which must go on saving where the document saves now.
    doc().SetSelection(0, 0, 2);
    doc().OnCommand(ID_LAYER_CUT);
    fs::create_directories(work.File("dst"));
    prompts.ChooseFileNext(work.File("dst/dev.layer"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    ASSERT_EQ(FileBytes(work.File("dst/cladding.inc")), cladding);

    // The user goes on with the old folder's cladding; the document's own copy is not theirs to
    // lose.
    const std::string changed = "$ the old folder's cladding, changed\r\nlayer_mater macro_name=gaas column_num=1\r\n"
                                "layer_mater macro_name=gaas column_num=2\r\nlayer d=7 n=8 r=1\r\n";
    work.Write("src/cladding.inc", changed);
    doc().OnEditUndo();
    prompts.Clear();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(FileBytes(work.File("dst/cladding.inc")), cladding);
    EXPECT_EQ(FileBytes(work.File("src/cladding.inc")), changed);
    EXPECT_EQ(FileBytes(work.File("src/dev.layer")), ExistingFileBytes(kFixtures + "dev.layer"));
    const SavedTree saved = TreeBytes(work.Path());

    // A plain save changes nothing, and needs the old folder no more.
    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_EQ(TreeBytes(work.Path()), saved);
    fs::remove_all(work.File("src"));
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(FileBytes(work.File("dst/cladding.inc")), cladding);
    EXPECT_EQ(FileBytes(work.File("dst/dev.layer")), saved.at("dst/dev.layer"));
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/dev.layer")));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
}

TEST_F(SaveOwnFiles, AfterASaveAsIntoAnotherFolderADecksSavesCopyNoIncludedFileFromTheOldFolder)
{
    const std::string from = std::string(TESSARON_FIXTURES) + "/sol/rows_include/";
    for (const char* name : {"taper.sol", "taper1.layer", "taper2.layer", "active.inc", "taper1.gain", "taper2.gain"})
        work.Write(std::string("src/") + name, ExistingFileBytes(from + name));
    ASSERT_TRUE(doc().OnOpenDocument(work.File("src/taper.sol")));
    fs::create_directories(work.File("dst"));
    prompts.ChooseFileNext(work.File("dst/taper.sol"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    const std::string active = ExistingFileBytes(from + "active.inc");
    ASSERT_EQ(FileBytes(work.File("dst/active.inc")), active);
    const SavedTree saved = TreeBytes(work.Path());

    // The user goes on with the old folder's active rows; the saved deck keeps its own.
    work.Write("src/active.inc", "$ changed in the old folder\r\nlayer_mater macro_name=gaas column_num=1\r\n"
                                 "layer_mater macro_name=gaas column_num=2\r\nlayer d=7 n=8 r=1\r\n");
    const SavedTree changed = TreeBytes(work.Path());
    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(TreeBytes(work.Path()), changed);
    EXPECT_EQ(FileBytes(work.File("dst/active.inc")), active);
    EXPECT_EQ(FileBytes(work.File("dst/taper2.layer")), saved.at("dst/taper2.layer"));
}
