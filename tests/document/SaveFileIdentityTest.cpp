// A save knows its files by what they are. The files it may replace unasked are those the deck at
// its target names on disk; a Save As under another name gives the new deck files of its own, so
// the deck the document came from stays whole whatever the new one does; Undo and Redo never
// change where the document saves; one deck reached through a linked folder is that deck; a file
// that only matches a name ignoring case is no file of the save's; a symbolic link is followed to
// the file it leads to, which the question names, and no file is made where a link leads nowhere
// or out of the folder saved into.

#include "CommandIds.h"
#include "DeckFolder.h"
#include "SaveFilesFixture.h"
#include "platform/Path.h"
#include "platform/UserPrompts.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kFlareExampleFiles[] = {"flare.sol",   "flare1.layer", "flare2.layer", "flare3.layer",
                                     "flare1.gain", "flare2.gain",  "flare3.gain"};

class SaveFileIdentity : public SaveFilesFixture {
protected:
    // The example's own files in folder, with their bytes.
    SavedTree ExampleFiles(const std::string& folder)
    {
        SavedTree files;
        for (const char* name : kFlareExampleFiles)
            files[folder + "/" + name] = work.Read(folder + "/" + name);
        return files;
    }

    void CutLayer(int zseg, int column, int row)
    {
        g_nCurZSeg = zseg + 1;
        doc().SetSelection(zseg, column, row);
        doc().OnCommand(ID_LAYER_CUT);
    }

    // Save As under path is refused with that message before any question, and nothing on disk
    // changes.
    void ExpectSaveAsRefused(const std::string& path, const std::string& message)
    {
        const SavedTree before = TreeBytes(work.Path());
        prompts.AllowUnscripted(false);
        prompts.ChooseFileNext(path);
        prompts.AnswerNext(IDOK);
        EXPECT_FALSE(doc().OnFileSaveAs());
        EXPECT_EQ(OnlyText(), message);
        EXPECT_EQ(TreeBytes(work.Path()), before);
    }

    // Save As under path, where no question is expected.
    bool SaveAsUnasked(const std::string& path)
    {
        prompts.ChooseFileNext(path);
        return doc().OnFileSaveAs();
    }

    bool Save()
    {
        doc().SetModifiedFlag();
        return doc().OnFileSave();
    }

    void Link(const std::string& target, const std::string& link)
    {
        ASSERT_EQ(::symlink(target.c_str(), work.File(link).c_str()), 0) << link;
    }
};

}  // namespace

// ------------------------------------------------------------------------------------------------
// Save As beside the deck under a name that continues its numbering, or differs from its own only
// in case (on this system another file)

TEST_F(SaveFileIdentity, SaveAsUnderANameThatContinuesTheNumberingOrDiffersInCaseSharesNoFileWithTheFirstDeck)
{
    for (const char* name : {"flare1", "flare2", "flare3", "FLARE"}) {
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(std::string(name) + (edited ? " edited" : ""));
            fs::remove_all(work.Path());
            fs::create_directories(work.Path());
            prompts.Clear();
            OpenExample();
            const SavedTree first = ExampleFiles("flare");
            if (edited)
                CutLayer(1, 0, 2);
            prompts.AllowUnscripted(false);
            ASSERT_TRUE(SaveAsUnasked(work.File("flare/" + std::string(name) + ".sol")));
            prompts.Clear();
            // A Layer Cut and a Save in the new deck change its own files only.
            CutLayer(0, 0, 1);
            ASSERT_TRUE(Save());
            EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
            EXPECT_EQ(ExampleFiles("flare"), first);
            const std::string deck = work.Read("flare/" + std::string(name) + ".sol");
            for (const char* named : {"=flare1.msh", "=flare2.msh", "=flare3.msh", "=flare1.gain", "=flare2.gain",
                                      "=flare3.gain"})
                EXPECT_EQ(deck.find(named), std::string::npos) << named << "\n" << deck;
            ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/" + std::string(name) + ".sol")));
            EXPECT_EQ(g_nZSegCount, 3);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Undo and Redo after a Save As

TEST_F(SaveFileIdentity, UndoAndRedoAfterASaveAsLeaveTheDocumentSavingIntoTheNewDecksFiles)
{
    OpenExample();
    const SavedTree first = ExampleFiles("flare");
    CutLayer(1, 0, 2);
    CutLayer(1, 0, 1);
    prompts.AllowUnscripted(false);
    ASSERT_TRUE(SaveAsUnasked(work.File("flare/new.sol")));
    prompts.Clear();
    const SavedTree saved = TreeBytes(work.Path());
    for (const int command : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_UNDO}) {
        SCOPED_TRACE(command == ID_EDIT_UNDO ? "undo" : "redo");
        if (command == ID_EDIT_UNDO)
            doc().OnEditUndo();
        else
            doc().OnEditRedo();
        EXPECT_EQ(Seg(1).m_strLayerFile, work.File("flare/new2.layer"));
        const std::string device = DeviceOutline(doc());
        ASSERT_TRUE(Save());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(ExampleFiles("flare"), first);
        // The new deck names none of the first deck's files.
        const std::string deck = work.Read("flare/new.sol");
        for (const char* named : {"=flare1.", "=flare2.", "=flare3."})
            EXPECT_EQ(deck.find(named), std::string::npos) << named << "\n" << deck;
        // The new deck's files and no others.
        std::vector<std::string> names;
        for (const auto& [name, bytes] : TreeBytes(work.Path()))
            names.push_back(name);
        std::vector<std::string> expected;
        for (const auto& [name, bytes] : saved)
            expected.push_back(name);
        EXPECT_EQ(names, expected);
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/new.sol")));
        EXPECT_EQ(DeviceOutline(doc()), device);
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/new.sol")));
    }
}

// ------------------------------------------------------------------------------------------------
// One deck, two spellings

TEST_F(SaveFileIdentity, SaveAsOntoTheDeckThroughALinkedFolderSavesInPlace)
{
    StageExample("src");
    Link("src", "link");
    for (const auto& [opened, chosen] : {std::pair<const char*, const char*>{"src/flare.sol", "link/flare.sol"},
                                         {"link/flare.sol", "src/flare.sol"},
                                         {"src/flare.sol", "link/../src/./flare.sol"}}) {
        SCOPED_TRACE(std::string(opened) + " saved as " + chosen);
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(work.File(opened)));
        const SavedTree before = TreeBytes(work.Path());
        CutLayer(1, 0, 2);
        prompts.AllowUnscripted(false);
        ASSERT_TRUE(SaveAsUnasked(work.File(chosen)));
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(ChangedFiles(before, TreeBytes(work.Path())), (std::vector<std::string>{"src/flare2.layer"}));
        EXPECT_EQ(PathFileName(Seg(0).m_strLayerFile), "flare1.layer");
        // Put back for the next case.
        for (const auto& [name, bytes] : before)
            if (name == "src/flare2.layer")
                work.Write(name, bytes);
    }
}

// ------------------------------------------------------------------------------------------------
// Names that differ in case only; a folder where the deck is to go

TEST_F(SaveFileIdentity, AFileThatMatchesOnlyIgnoringCaseIsNotAskedAbout)
{
    OpenExample();
    const SavedTree first = ExampleFiles("flare");
    prompts.AllowUnscripted(false);
    ASSERT_TRUE(SaveAsUnasked(work.File("flare/FLARE.sol")));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExampleFiles("flare"), first);
    for (const char* made : {"flare/FLARE.sol", "flare/FLARE.layer", "flare/FLARE2.layer", "flare/FLARE3.layer"})
        EXPECT_TRUE(fs::exists(work.File(made))) << made;
}

TEST_F(SaveFileIdentity, ALinkWhoseNameMatchesOnlyIgnoringCaseIsNotTheDeckSavedInto)
{
    OpenExample();
    fs::create_directories(work.File("dst/inner"));
    Link("../../flare/flare.sol", "dst/inner/FLARE.sol");
    const SavedTree first = ExampleFiles("flare");
    prompts.AllowUnscripted(false);
    ASSERT_TRUE(SaveAsUnasked(work.File("dst/inner/flare.sol")));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work.File("dst/inner/flare.sol"))));
    EXPECT_EQ(ExampleFiles("flare"), first);
    // Later saves go into the new deck, never through the link into the first one.
    CutLayer(0, 0, 1);
    ASSERT_TRUE(Save());
    EXPECT_EQ(ExampleFiles("flare"), first);
}

TEST_F(SaveFileIdentity, AFolderWhereTheDeckIsToGoIsRefusedBeforeAnyQuestion)
{
    OpenExample();
    fs::create_directories(work.File("dst/laser.sol"));
    work.Write("dst/laser.layer", "$ the user's own laser\r\n");
    ExpectSaveAsRefused(work.File("dst/laser.sol"),
                        "Can't create file!\n" + work.File("dst/laser.sol") + ": It is not a regular file.");
}

// ------------------------------------------------------------------------------------------------
// Symbolic links in the folder saved into

TEST_F(SaveFileIdentity, ALinkUnderAFileNameTheSaveGivesIsNumberedOnAndNothingIsWrittenWhereItLeads)
{
    // laser2.layer, the second z-segment's file of dst/laser.sol, is a link to a file elsewhere or
    // to none: the save gives the z-segment another name, asks nothing, and leaves the link and
    // where it leads as they were.
    const struct {
        const char* folder;
        const char* leadsTo;
    } cases[] = {
        {"dst", "../precious/p.layer"},
        {"dangling", "../outside/none.layer"},
        {"inner", "missing.layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::remove_all(work.Path());
        prompts.Clear();
        OpenExample();
        work.Write("precious/p.layer", "$ a precious layer file of the user's\r\n");
        fs::create_directories(work.File("outside"));
        fs::create_directories(work.File(c.folder));
        const std::string link = std::string(c.folder) + "/laser2.layer";
        Link(c.leadsTo, link);
        const SavedTree before = TreeBytes(work.Path());
        prompts.AllowUnscripted(false);
        ASSERT_TRUE(SaveAsUnasked(work.File(std::string(c.folder) + "/laser.sol")));
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_NE(PathFileName(Seg(1).m_strLayerFile), "laser2.layer");
        for (const std::string& name : ChangedFiles(before, TreeBytes(work.Path())))
            EXPECT_EQ(name.rfind(std::string(c.folder) + "/", 0), 0u) << name;
        EXPECT_TRUE(fs::is_symlink(work.File(link)));
        EXPECT_EQ(TreeBytes(work.Path()).at(link), before.at(link));
        ASSERT_TRUE(doc().OnOpenDocument(work.File(std::string(c.folder) + "/laser.sol")));
    }
}

TEST_F(SaveFileIdentity, ADeckChosenAsALinkThatLeadsNowhereIsRefused)
{
    OpenExample();
    fs::create_directories(work.File("outside"));
    fs::create_directories(work.File("dst"));
    Link("../outside/none.layer", "dst/laser.sol");
    const SavedTree before = TreeBytes(work.Path());
    prompts.AllowUnscripted(false);
    prompts.ChooseFileNext(work.File("dst/laser.sol"));
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnFileSaveAs());
    const std::string text = OnlyText();
    EXPECT_EQ(text.rfind("Can't create file!\n" + work.File("dst/laser.sol") + ": it is a symbolic link to ", 0), 0u)
        << text;
    EXPECT_EQ(TreeBytes(work.Path()), before);
}

TEST_F(SaveFileIdentity, TheBuildersSaveAsOntoALinkThatLeadsNowhereIsRefused)
{
    app.mode3d = false;
    const std::string dev = work.Write("src/dev.layer", ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/dev.layer"));
    work.Write("src/cladding.inc", ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/cladding.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    fs::create_directories(work.File("outside"));
    fs::create_directories(work.File("dst"));
    Link("../outside/none.layer", "dst/laser.layer");
    const SavedTree before = TreeBytes(work.Path());
    prompts.AllowUnscripted(false);
    prompts.ChooseFileNext(work.File("dst/laser.layer"));
    prompts.AnswerNext(IDOK);
    EXPECT_FALSE(doc().OnFileSaveAs());
    const std::string text = OnlyText();
    EXPECT_EQ(text.rfind("Can't create file!\n" + work.File("dst/laser.layer") + ": it is a symbolic link to ", 0), 0u)
        << text;
    EXPECT_EQ(TreeBytes(work.Path()), before);
}

TEST_F(SaveFileIdentity, NoFolderOrFileIsMadeThroughALinkedFolderThatLeadsOut)
{
    // The builder's file keeps its cladding in inc/sub/cladding.inc; the folder saved into has an
    // "inc" that is a link to a folder elsewhere. The copy goes into a folder of its own there,
    // numbered on, and the saved file names it so.
    app.mode3d = false;
    std::string main = ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/dev.layer");
    const std::string include = "include file=cladding.inc";
    main.replace(main.find(include), include.size(), "include file=inc/sub/cladding.inc");
    const std::string dev = work.Write("src/dev.layer", main);
    work.Write("src/inc/sub/cladding.inc", ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/cladding.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    fs::create_directories(work.File("outside"));
    fs::create_directories(work.File("dst"));
    Link("../outside", "dst/inc");
    const SavedTree before = TreeBytes(work.Path());
    prompts.AllowUnscripted(false);
    prompts.ChooseFileNext(work.File("dst/dev.layer"));
    EXPECT_TRUE(doc().OnFileSaveAs());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    std::vector<std::string> made{"dst/dev.layer", "dst/inc_1/", "dst/inc_1/sub/", "dst/inc_1/sub/cladding.inc"};
    EXPECT_EQ(ChangedFiles(before, TreeBytes(work.Path())), made);
    EXPECT_NE(work.Read("dst/dev.layer").find("include file=inc_1/sub/cladding.inc\r\n"), std::string::npos);
}

// ------------------------------------------------------------------------------------------------
// What decides

TEST_F(SaveFileIdentity, AUsersFileOfTheStagedLengthButOtherBytesIsAskedAbout)
{
    // z-segment 1 includes inc/cladding.inc, a name the user chose: where the folder saved into
    // holds a file of that name with as many bytes as the copy, but not the same, it is asked about.
    const std::string saves = std::string(TESSARON_FIXTURES) + "/saves/";
    StageExample();
    std::string first = ExistingFileBytes(saves + "dev.layer");
    first.replace(first.find("include file=cladding.inc"), 25, "include file=inc/cladding.inc");
    work.Write("flare/flare1.layer", first);
    const std::string cladding = ExistingFileBytes(saves + "cladding.inc");
    work.Write("flare/inc/cladding.inc", cladding);
    std::string users = cladding;
    users[users.size() / 2] = users[users.size() / 2] == 'x' ? 'y' : 'x';
    work.Write("dst/inc/cladding.inc", users);
    ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
    const SavedTree before = TreeBytes(work.Path());
    prompts.Clear();
    prompts.AllowUnscripted(false);
    ASSERT_TRUE(SaveAs(work.File("dst/laser.sol"), IDNO));
    EXPECT_EQ(ListedFiles(OnlyText()), std::vector<std::string>{work.File("dst/inc/cladding.inc")});
    // No: the user's file stays, and the deck's copy takes a name of its own.
    EXPECT_EQ(work.Read("dst/inc/cladding.inc"), users);
    EXPECT_EQ(work.Read("dst/inc/cladding_1.inc"), cladding);
    for (const std::string& name : ChangedFiles(before, TreeBytes(work.Path())))
        EXPECT_EQ(before.count(name), 0u) << name << " was rewritten";
}

TEST_F(SaveFileIdentity, FoldersForNestedSubfoldersAreMadeOutermostFirst)
{
    app.mode3d = false;
    std::string main = ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/dev.layer");
    const std::string include = "include file=cladding.inc";
    main.replace(main.find(include), include.size(), "include file=inc/sub/deep/cladding.inc");
    const std::string cladding = ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/cladding.inc");
    const std::string dev = work.Write("src/dev.layer", main);
    work.Write("src/inc/sub/deep/cladding.inc", cladding);
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    fs::create_directories(work.File("dst"));
    prompts.AllowUnscripted(false);
    ASSERT_TRUE(SaveAsUnasked(work.File("dst/dev.layer")));
    EXPECT_EQ(work.Read("dst/inc/sub/deep/cladding.inc"), cladding);
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/dev.layer")));
}

// ------------------------------------------------------------------------------------------------
// Two files of one save under one name: one text would take the other's place

TEST_F(SaveFileIdentity, ADeckChosenAsALinkToAFileOfTheDeckItCameFromIsRefused)
{
    OpenExample();
    Link("flare3.layer", "flare/laser.sol");
    ExpectSaveAsRefused(work.File("flare/laser.sol"),
                        "Can't create file!\n" + work.File("flare/laser.sol") + ": it leads to " +
                            fs::canonical(work.File("flare/flare3.layer")).string() + ", a file of the deck " +
                            work.File("flare/flare.sol") + ". Save the deck under another name.");
}

TEST_F(SaveFileIdentity, ADeckChosenAsALinkToAFileNamedAsItsFirstZsegmentsFileIsAskedAboutAsThatFile)
{
    // The deck "foo" would name its first z-segment's file "foo.layer", the user's file the link
    // leads to: the z-segment's file takes a name of its own, and the deck written over the user's
    // file is asked about, naming it; No changes nothing.
    OpenExample();
    fs::create_directories(work.File("dst"));
    work.Write("dst/foo.layer", "$ a file of the user's\r\n");
    Link("foo.layer", "dst/laser.sol");
    const SavedTree before = TreeBytes(work.Path());
    prompts.AllowUnscripted(false);
    EXPECT_FALSE(SaveAs(work.File("dst/laser.sol"), IDNO));
    EXPECT_EQ(OnlyText(), "The save would replace this file, which is not one of the deck's files:\n" +
                              fs::canonical(work.File("dst/foo.layer")).string() + "\nReplace it?");
    EXPECT_EQ(TreeBytes(work.Path()), before);
}

TEST_F(SaveFileIdentity, AFileSavedUnderTheNameOfAFileItIncludesGivesTheCopyANameOfItsOwn)
{
    // The builder's file includes "clad.layer", which goes beside it when it is saved elsewhere:
    // saved as "clad.layer", the copy is numbered on, and the saved file names it so.
    app.mode3d = false;
    std::string text = ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/dev.layer");
    text.replace(text.find("cladding.inc"), std::strlen("cladding.inc"), "clad.layer");
    const std::string dev = work.Write("src/dev.layer", text);
    const std::string cladding = ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/saves/cladding.inc");
    work.Write("src/clad.layer", cladding);
    ASSERT_TRUE(doc().OnOpenDocument(dev));
    fs::create_directories(work.File("dst"));
    prompts.AllowUnscripted(false);
    EXPECT_TRUE(SaveAsUnasked(work.File("dst/clad.layer")));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_NE(work.Read("dst/clad.layer").find("include file=clad_1.layer\r\n"), std::string::npos);
    EXPECT_EQ(work.Read("dst/clad_1.layer"), cladding);
}

TEST_F(SaveFileIdentity, ADeckWhoseZsegmentIncludesAFileNamedAsALaterZsegmentsFileGivesTheCopyANameOfItsOwn)
{
    // The first z-segment's file includes "laser2.layer": saved as "laser.sol" elsewhere, that is
    // also the name of the second z-segment's file. The copy is numbered on past the names of
    // every z-segment's file ("laser3.layer" is the third's).
    OpenExample();
    const std::string cap = "$ a cap of the user's, kept in a file of its own\r\nlayer_mater macro_name=inp column_num=1\r\n"
                            "layer_mater macro_name=inp column_num=2\r\nlayer d=0.5 n=4 r=1\r\n";
    work.Write("flare/laser2.layer", cap);
    std::string first = work.Read("flare/flare1.layer");
    first.replace(first.find("end_layer"), std::strlen("end_layer"), "include file=laser2.layer\r\nend_layer");
    work.Write("flare/flare1.layer", first);
    ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
    fs::create_directories(work.File("dst"));
    prompts.Clear();
    prompts.AllowUnscripted(false);
    EXPECT_TRUE(SaveAsUnasked(work.File("dst/laser.sol")));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_NE(work.Read("dst/laser.layer").find("include file=laser4.layer\r\n"), std::string::npos);
    EXPECT_EQ(work.Read("dst/laser4.layer"), cap);
    EXPECT_NE(work.Read("dst/laser2.layer"), cap);
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/laser.sol")));
    EXPECT_EQ(g_nZSegCount, 3);
}

TEST_F(SaveFileIdentity, ADeckThatMatchesTheTargetOnlyIgnoringCaseGivesTheSaveNoFileOfItsOwn)
{
    // The document is "new.sol" now; "FLARE.sol" does not exist, "flare.sol" does. The first
    // z-segment's file of "FLARE.sol", "FLARE.layer", is a link to "flare2.layer", a file of
    // "flare.sol": the z-segment gets a file of its own, and nothing of "flare.sol" changes.
    OpenExample();
    const SavedTree first = ExampleFiles("flare");
    ASSERT_TRUE(SaveAsUnasked(work.File("flare/new.sol")));
    Link("flare2.layer", "flare/FLARE.layer");
    prompts.Clear();
    prompts.AllowUnscripted(false);
    ASSERT_TRUE(SaveAsUnasked(work.File("flare/FLARE.sol")));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExampleFiles("flare"), first);
    EXPECT_TRUE(fs::is_symlink(work.File("flare/FLARE.layer")));
    EXPECT_NE(PathFileName(Seg(0).m_strLayerFile), "FLARE.layer");
    const std::string deck = work.Read("flare/FLARE.sol");
    EXPECT_EQ(deck.find("mesh_inf=FLARE.msh"), std::string::npos) << deck;
    ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/FLARE.sol")));
    EXPECT_EQ(g_nZSegCount, 3);
}

// The deck of the fixture "includes" in src/, its first z-segment with a doping file of its own; the
// first z-segment's file gets `layerInclude` as an include of a first row, when given, with that
// file beside it.
void CopyDeckWithDopingFile(TempFolder& work, const std::string& layerInclude = std::string())
{
    const std::string from = std::string(TESSARON_FIXTURES) + "/sol/includes/";
    for (const char* name : {"dev.sol", "dev1.layer", "dev2.layer", "dev1.gain", "dev2.gain", "dev1.doping",
                             "common.inc", "gaintable.inc", "shared.mater", "mats/extra.doping"})
        work.Write(std::string("src/") + name, ExistingFileBytes(from + name));
    if (layerInclude.empty())
        return;
    std::string layer = ExistingFileBytes(from + "dev1.layer");
    layer.insert(layer.find("layer_mater"), "include file=" + layerInclude + "\r\n");
    work.Write("src/dev1.layer", layer);
    work.Write("src/" + layerInclude, "layer_mater macro_name=gaas column_num=1\r\nlayer_mater macro_name=gaas "
                                      "column_num=2\r\nlayer d=0.2 n=4 r=1\r\n");
}

TEST_F(SaveFileIdentity, ADeckChosenAsALinkToAFileNamedAsItsFirstZsegmentsCompanionFileIsAskedAboutAsThatFile)
{
    // The deck "foo" would name its first z-segment's doping file "foo.doping" and its gain file
    // "foo.gain", the user's file the link leads to: the z-segment's files take a title of their
    // own, and the deck written over the user's file is asked about, naming it; No changes nothing.
    for (const std::string companion : {"foo.doping", "foo.gain"}) {
        SCOPED_TRACE(companion);
        fs::remove_all(work.Path());
        prompts.Clear();
        CopyDeckWithDopingFile(work);
        ASSERT_TRUE(doc().OnOpenDocument(work.File("src/dev.sol")));
        fs::create_directories(work.File("dst"));
        work.Write("dst/" + companion, "$ a file of the user's\r\n");
        Link(companion, "dst/laser.sol");
        const SavedTree before = TreeBytes(work.Path());
        prompts.AllowUnscripted(false);
        EXPECT_FALSE(SaveAs(work.File("dst/laser.sol"), IDNO));
        EXPECT_EQ(OnlyText(), "The save would replace this file, which is not one of the deck's files:\n" +
                                  fs::canonical(work.File("dst/" + companion)).string() + "\nReplace it?");
        EXPECT_EQ(TreeBytes(work.Path()), before);
    }
}

TEST_F(SaveFileIdentity, ADeckWhoseZsegmentIncludesAFileNamedAsItsDopingFileGivesTheCopyANameOfItsOwn)
{
    // Saved as "foo", the first z-segment's include "foo.doping" is copied beside it, where its doping
    // file goes too: the copy is numbered on, and the z-segment's file names it so.
    CopyDeckWithDopingFile(work, "foo.doping");
    const std::string included = work.Read("src/foo.doping");
    ASSERT_TRUE(doc().OnOpenDocument(work.File("src/dev.sol")));
    const std::string device = DeviceOutline(doc());
    fs::create_directories(work.File("dst"));
    prompts.AllowUnscripted(false);
    EXPECT_TRUE(SaveAsUnasked(work.File("dst/foo.sol")));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_NE(work.Read("dst/foo.layer").find("include file=foo_1.doping\r\n"), std::string::npos);
    EXPECT_EQ(work.Read("dst/foo_1.doping"), included);
    EXPECT_NE(work.Read("dst/foo.doping"), included);
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/foo.sol")));
    EXPECT_EQ(DeviceOutline(doc()), device);
}

TEST_F(SaveFileIdentity, AFileOfTheDeckNamedAsAFileAZsegmentIncludesIsNamedApart)
{
    struct Case {
        const char* include;  // a file holding the first row of a z-segment's file, which includes it
        const char* into;
        const char* deck;   // saved as
        const char* copy;   // the include's copy, named apart from the new deck's file; none: it stays
    };
    const Case cases[] = {
        // The second z-segment's gain file, saved in the include's own folder, where it stays: the
        // file the first deck includes is its own, and the second z-segment is named apart.
        {"FLARE2.gain", "flare1.layer", "flare/FLARE.sol", nullptr},
        // The first z-segment's file, where the second one's include goes along: the copy is
        // numbered on.
        {"FLARE.layer", "flare2.layer", "dst/FLARE.sol", "dst/FLARE_1.layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.include);
        fs::remove_all(work.Path());
        StageExample();
        std::string layer = FileBytes(work.File(std::string("flare/") + c.into));
        const std::size_t first = layer.find("layer_mater");
        const std::size_t rowEnd = layer.find("\r\n", layer.find("\nlayer ", first) + 1) + 2;
        work.Write(std::string("flare/") + c.include, layer.substr(first, rowEnd - first));
        layer.replace(first, rowEnd - first, std::string("include file=") + c.include + "\r\n");
        work.Write(std::string("flare/") + c.into, layer);
        ASSERT_TRUE(doc().OnOpenDocument(work.File("flare/flare.sol")));
        fs::create_directories(work.File("dst"));
        prompts.Clear();
        const SavedTree before = ExampleFiles("flare");
        const std::string included = work.Read(std::string("flare/") + c.include);
        const std::string device = DeviceOutline(doc());
        prompts.AllowUnscripted(false);
        ASSERT_TRUE(SaveAsUnasked(work.File(c.deck)));
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(ExampleFiles("flare"), before);
        EXPECT_EQ(work.Read(std::string("flare/") + c.include), included);
        if (c.copy)
            EXPECT_EQ(work.Read(c.copy), included);
        ASSERT_TRUE(doc().OnOpenDocument(work.File(c.deck)));
        EXPECT_EQ(DeviceOutline(doc()), device);
    }
}

TEST_F(SaveFileIdentity, AZsegmentWhoseGainFileWouldBeALinkToAFileOfTheFirstDeckIsNamedApart)
{
    // Saved as "flare2", the first z-segment's gain file would be "flare2.gain": a link to the
    // first deck's "flare1.gain".
    OpenExample();
    const SavedTree first = ExampleFiles("flare");
    fs::create_directories(work.File("dst"));
    Link("../flare/flare1.gain", "dst/flare2.gain");
    prompts.AllowUnscripted(false);
    ASSERT_TRUE(SaveAsUnasked(work.File("dst/flare2.sol")));
    EXPECT_EQ(ExampleFiles("flare"), first);
    EXPECT_TRUE(fs::is_symlink(work.File("dst/flare2.gain")));
    const std::string deck = work.Read("dst/flare2.sol");
    EXPECT_EQ(deck.find("=flare2.gain"), std::string::npos) << deck;
    ASSERT_TRUE(doc().OnOpenDocument(work.File("dst/flare2.sol")));
    EXPECT_EQ(g_nZSegCount, 3);
    for (int zseg = 0; zseg < 3; ++zseg)
        EXPECT_NE(fs::weakly_canonical(PathStripExtension(Seg(zseg).m_strLayerFile) + ".gain"),
                  fs::weakly_canonical(work.File("flare/flare1.gain")));
}
