// A saved deck names only files that exist once it is saved, and holds what the user had in them.
// A new device's block includes two companion files, written empty; once the user has put
// statements in them, a save keeps their bytes, and a save under a new name carries them along.
// A deck read from a file keeps every include that is not one of a z-segment's own companion files
// as the user wrote it and leaves its file alone; a file it names that is missing is told at open
// and never written empty; and a save writes no file the deck does not name.

#include "CommandIds.h"
#include "DeckFolder.h"
#include "document/BuildCommandsFixture.h"
#include "platform/FileIO.h"
#include "support/DeckIncludes.h"
#include "support/FileBytes.h"
#include "support/OversizedFiles.h"
#include "support/TempFolder.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct NewDeckCase {
    const char* what;
    int productCode;
    std::vector<std::string> includes;  // of the deck saved as "dev3.sol"
};

void PrintTo(const NewDeckCase& c, std::ostream* os) { *os << c.what; }

const NewDeckCase kNewDecks[] = {
    {"corvex", 1, {"dev3.mater", "dev3.doping"}},
    {"lumivo", 2, {"dev3.gain", "dev3.doping"}},
};

std::string WithBareLf(std::string text)
{
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

class DeckCompanionFiles : public BuildCommandsFixture, public ::testing::WithParamInterface<NewDeckCase> {
protected:
    DeckCompanionFiles() : programMacros(LoadShippedMacroLibraries())
    {
        app.mode3d = false;
        doc().SetMacroList(&programMacros);
    }

    // A new device of one column, mesh counts set.
    void BuildNewDevice()
    {
        ASSERT_TRUE(doc().OnNewDocument());
        doc().m_nProductCode = GetParam().productCode;
        sheets.AcceptNextSheet([] {
            g_EditLayer.m_Material.m_Bulk.m_strName = "gaas";
            g_EditLayer.m_fHeight = 1.0f;
            g_EditLayer.m_fWidth = g_EditLayer.m_fUpperWidth = g_EditLayer.m_fLowerWidth = 3.0f;
            g_EditLayer.m_Mesh.m_nMeshNum = 4;
            g_EditColumn.m_Mesh.m_nMeshNum = 4;
        });
        Run(ID_COLUMN_NEW);
    }

    void SaveAs(const std::string& path)
    {
        prompts.ChooseFileNext(path);
        ASSERT_TRUE(doc().OnFileSaveAs());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    }

    CMacroList programMacros;
};

}  // namespace

TEST_P(DeckCompanionFiles, ANewDeviceSavedAsADeckIncludesOnlyFilesItWrites)
{
    BuildNewDevice();
    SaveAs(folder.File("dev3.sol"));
    EXPECT_EQ(IncludedFiles(folder.File("dev3.sol")), GetParam().includes);
    EXPECT_EQ(MissingIncludedFiles(folder.File("dev3.sol")), std::vector<std::string>{});
    // The z-segment has no statements for them.
    for (const std::string& name : GetParam().includes)
        EXPECT_EQ(FileBytes(folder.File(name)), "") << name;
}

TEST_P(DeckCompanionFiles, TheDeckReopenedSavesToTheSameFilesAndUnderANewNameToFilesThatExist)
{
    BuildNewDevice();
    SaveAs(folder.File("dev3.sol"));
    // The user fills the companion files: one with CR LF line ends, one with LF.
    const std::vector<std::string>& includes = GetParam().includes;
    folder.Write(includes[0], "$ the user's table\r\nmater_table name=gaas\r\nmater_table name=algaas x=0.3\r\n");
    folder.Write(includes[1], "doping_profile kind=gauss peak=1e24 depth=0.3\ndoping_profile kind=uniform level=2e23\n");
    const auto saved = FolderBytes(folder.Path());

    ASSERT_TRUE(doc().OnOpenDocument(folder.File("dev3.sol")));
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    const auto again = FolderBytes(folder.Path());
    for (const auto& [name, bytes] : saved) {
        // The deck store writes a statement no pass changed with a bare LF.
        if (name == "dev3.sol")
            EXPECT_EQ(WithBareLf(again.at(name)), WithBareLf(bytes));
        else
            EXPECT_EQ(again.count(name) ? again.at(name) : "(missing)", bytes) << name;
    }
    EXPECT_EQ(again.size(), saved.size());

    // The block now holds the includes the deck was read with; under a new name it includes the
    // files of that name, which hold what the user wrote.
    std::filesystem::create_directory(folder.File("copy"));
    SaveAs(folder.File("copy/dev4.sol"));
    EXPECT_EQ(MissingIncludedFiles(folder.File("copy/dev4.sol")), std::vector<std::string>{});
    std::vector<std::string> renamed;
    for (const std::string& name : includes)
        renamed.push_back("dev4" + name.substr(name.find('.')));
    EXPECT_EQ(IncludedFiles(folder.File("copy/dev4.sol")), renamed);
    for (std::size_t i = 0; i < includes.size(); ++i)
        EXPECT_EQ(FileBytes(folder.File("copy/" + renamed[i])), saved.at(includes[i])) << renamed[i];
    EXPECT_EQ(FileBytes(folder.File(includes[0])), saved.at(includes[0])) << "the files it came from stay";

    // Opened there and saved again, the files keep their bytes.
    ASSERT_TRUE(doc().OnOpenDocument(folder.File("copy/dev4.sol")));
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    const auto copied = FolderBytes(folder.File("copy"));
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    for (const std::string& name : renamed)
        EXPECT_EQ(FolderBytes(folder.File("copy")).at(name), copied.at(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Simulators, DeckCompanionFiles, ::testing::ValuesIn(kNewDecks));

// ------------------------------------------------------------------------------------------------
// A deck read from its file: tests/fixtures/sol/includes. Its first block includes the z-segment's
// own ".gain" (CR LF, including a gain table of its own) and ".doping" (LF), a file of another
// kind ("common.inc"), a doping file in a sub-folder ("mats/extra.doping") and a material table
// both blocks include ("shared.mater"); the second block its own ".gain" and the shared table.

namespace {

const std::string kIncludesFixture = TESSARON_FIXTURES "/sol/includes";

// Every file below a folder by its path from there ("mats/extra.doping").
std::map<std::string, std::string> TreeBytes(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).generic_string()] = FileBytes(entry.path().string());
    return files;
}

std::vector<std::string> Names(const std::map<std::string, std::string>& files)
{
    std::vector<std::string> names;
    for (const auto& entry : files)
        names.push_back(entry.first);
    return names;
}

class DeckIncludes : public DocFixture {
protected:
    DeckIncludes() : programMacros(LoadShippedMacroLibraries())
    {
        doc().SetMacroList(&programMacros);
        std::filesystem::copy(kIncludesFixture, folder.Path(), std::filesystem::copy_options::recursive);
    }

    std::string Work(const std::string& name) const { return folder.File(name); }
    std::string Fixture(const std::string& name) const { return ExistingFileBytes(kIncludesFixture + "/" + name); }

    void Open(const std::string& name)
    {
        ASSERT_TRUE(doc().OnOpenDocument(Work(name)));
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    }
    void Save()
    {
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    }
    void SaveAs(const std::string& name)
    {
        prompts.ChooseFileNext(Work(name));
        ASSERT_TRUE(doc().OnFileSaveAs());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    }

    // What a save changes anyway: the deck and its z-segments' ".layer" files.
    static bool IsDeckOrLayer(const std::string& name)
    {
        const std::string extension = std::filesystem::path(name).extension().string();
        return extension == ".sol" || extension == ".layer";
    }

    TempFolder folder;
    CMacroList programMacros;
};

const std::vector<std::string> kFixtureIncludes = {"dev1.gain", "dev1.doping", "common.inc", "mats/extra.doping",
                                                   "shared.mater", "dev2.gain", "shared.mater"};

}  // namespace

TEST_F(DeckIncludes, ASaveWithNoEditKeepsEveryIncludeAndLeavesEveryFileItNamesAlone)
{
    Open("dev.sol");
    const auto before = TreeBytes(folder.Path());
    Save();
    EXPECT_EQ(IncludedFiles(Work("dev.sol")), kFixtureIncludes);
    EXPECT_EQ(MissingIncludedFiles(Work("dev.sol")), std::vector<std::string>{});
    const auto after = TreeBytes(folder.Path());
    EXPECT_EQ(Names(after), Names(before)) << "no file is added";
    for (const auto& [name, bytes] : before)
        if (!IsDeckOrLayer(name)) {
            EXPECT_EQ(after.at(name), bytes) << name;
        }

    // Opened again, the deck says the same, and a save changes none of its files.
    Open("dev.sol");
    Save();
    EXPECT_EQ(TreeBytes(folder.Path()), after);
}

TEST_F(DeckIncludes, SaveAsBesideCopiesTheOwnFilesUnderTheNewNamesAndKeepsTheRest)
{
    Open("dev.sol");
    const auto before = TreeBytes(folder.Path());
    SaveAs("ms.sol");
    EXPECT_EQ(IncludedFiles(Work("ms.sol")), (std::vector<std::string>{"ms.gain", "ms.doping", "common.inc",
                                                                        "mats/extra.doping", "shared.mater",
                                                                        "ms2.gain", "shared.mater"}));
    EXPECT_EQ(MissingIncludedFiles(Work("ms.sol")), std::vector<std::string>{});
    // Copies of what the user had: the gain file with its own include, the LF doping file as it is.
    const auto after = TreeBytes(folder.Path());
    EXPECT_EQ(after.at("ms.gain"), Fixture("dev1.gain"));
    EXPECT_EQ(after.at("ms.doping"), Fixture("dev1.doping"));
    EXPECT_EQ(after.at("ms2.gain"), Fixture("dev2.gain"));
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(after.at(name), bytes) << name << ": the deck it came from keeps its files";
    std::vector<std::string> expected = Names(before);
    for (const char* added : {"ms.doping", "ms.gain", "ms.layer", "ms.sol", "ms2.gain", "ms2.layer"})
        expected.push_back(added);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(after), expected) << "nothing the deck does not name";

    Open("ms.sol");
    Save();
    for (const auto& [name, bytes] : after)
        if (!IsDeckOrLayer(name)) {
            EXPECT_EQ(TreeBytes(folder.Path()).at(name), bytes) << name;
        }
}

TEST_F(DeckIncludes, SaveAsIntoAnotherFolderNamesTheFilesItLeavesWhereTheyAreFromThere)
{
    Open("dev.sol");
    const auto before = TreeBytes(folder.Path());
    std::filesystem::create_directory(Work("dst"));
    SaveAs("dst/ms.sol");
    EXPECT_EQ(IncludedFiles(Work("dst/ms.sol")),
              (std::vector<std::string>{"ms.gain", "ms.doping", "../common.inc", "../mats/extra.doping",
                                        "../shared.mater", "ms2.gain", "../shared.mater"}));
    EXPECT_EQ(MissingIncludedFiles(Work("dst/ms.sol")), std::vector<std::string>{});
    // The gain file's own include names its table from the new folder: the file is rewritten, with
    // the CR LF line ends it had; the doping file is copied as it is.
    EXPECT_EQ(FileBytes(Work("dst/ms.gain")), "$ gain of the entry facet, with the common gain table\r\n"
                                              "gain_model model=quantum_well temperature=300 wells=2\r\n"
                                              "include  file=../gaintable.inc\r\n");
    EXPECT_EQ(FileBytes(Work("dst/ms.doping")), Fixture("dev1.doping"));
    EXPECT_EQ(FileBytes(Work("dst/ms2.gain")), Fixture("dev2.gain"));
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(FileBytes(Work(name)), bytes) << name;

    // Opened from there, nothing is missing, and a save keeps every byte.
    Open("dst/ms.sol");
    const auto saved = TreeBytes(folder.Path());
    Save();
    for (const auto& [name, bytes] : saved)
        if (!IsDeckOrLayer(name)) {
            EXPECT_EQ(FileBytes(Work(name)), bytes) << name;
        }
    EXPECT_EQ(IncludedFiles(Work("dst/ms.sol")).at(2), "../common.inc");
}

TEST_F(DeckIncludes, AMissingFileIsToldAtOpenAndNeitherWrittenEmptyNorDropped)
{
    ASSERT_TRUE(std::filesystem::remove(Work("dev2.gain")));
    ASSERT_TRUE(std::filesystem::remove(Work("mats/extra.doping")));
    const std::string told = "The deck includes files that are missing or cannot be read:\n" +
                             Work("mats/extra.doping") + "\n" + Work("dev2.gain") +
                             "\nThe deck is opened without them. A save keeps their includes and writes no file "
                             "in their place.";
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnOpenDocument(Work("dev.sol")));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{told});
    EXPECT_EQ(g_nZSegCount, 2) << "the deck opens all the same";
    prompts.Clear();

    Save();
    EXPECT_EQ(IncludedFiles(Work("dev.sol")), kFixtureIncludes);
    SaveAs("ms.sol");
    EXPECT_EQ(IncludedFiles(Work("ms.sol")), (std::vector<std::string>{"ms.gain", "ms.doping", "common.inc",
                                                                        "mats/extra.doping", "shared.mater",
                                                                        "dev2.gain", "shared.mater"}));
    for (const char* name : {"dev2.gain", "ms2.gain", "mats/extra.doping"})
        EXPECT_FALSE(std::filesystem::exists(Work(name))) << name;

    // The saved deck still names them: opening it tells them again.
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnOpenDocument(Work("ms.sol")));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{told});
}

namespace {

struct UnreadableCompanion {
    std::string leadsTo;  // what dev2.gain is made a link to ("": the case cannot be made here)
    std::string reason;
};

class UnreadableCompanions : public DeckIncludes, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(UnreadableCompanions, AreToldAtOpenWithTheReasonAndSaveAsNamesThemWhereTheyAre)
{
    TempFolder elsewhere;
    UnreadableCompanion file;
    for (const OversizedFile& big : OversizedFiles(elsewhere.Path(), kMaxLayerFileBytes, kLargerThanALayerFile))
        if (big.name == GetParam())
            file = {big.path, big.refusal};
    if (file.leadsTo.empty())
        GTEST_SKIP() << GetParam() << " cannot be made here";
    // z-segment 2's own gain file, past what a structure file may hold.
    ASSERT_TRUE(std::filesystem::remove(Work("dev2.gain")));
    std::filesystem::create_symlink(file.leadsTo, Work("dev2.gain"));
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnOpenDocument(Work("dev.sol")));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"The deck includes a file that is missing or cannot be read:\n" +
                                                        Work("dev2.gain") + ": " + file.reason +
                                                        "\nThe deck is opened without it. A save keeps the include "
                                                        "and writes no file in its place."});
    prompts.Clear();

    // Beside the deck and into another folder, z-segment 2's block names that file where it is: a
    // file of the new deck's name is neither written nor named.
    std::filesystem::create_directory(Work("dst"));
    for (const auto& [deck, unwritten] : {std::pair<std::string, std::string>{"ms.sol", "ms2.gain"},
                                          {"dst/far.sol", "dst/far2.gain"}}) {
        SCOPED_TRACE(deck);
        SaveAs(deck);
        const std::vector<std::string> included = IncludedFiles(Work(deck));
        ASSERT_EQ(included.size(), kFixtureIncludes.size()) << ::testing::PrintToString(included);
        const std::string named = std::filesystem::path(Work(deck)).parent_path().string() + "/" + included[5];
        EXPECT_TRUE(std::filesystem::equivalent(named, Work("dev2.gain"))) << included[5];
        EXPECT_EQ(MissingIncludedFiles(Work(deck)), std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(Work(unwritten)));
    }
}

INSTANTIATE_TEST_SUITE_P(DeckIncludes, UnreadableCompanions, ::testing::Values("sparse", "pagemap"));

TEST_F(DeckIncludes, AKeptIncludeThatIsALinkIsNamedByTheLinkFromAnotherFolder)
{
    // The user's table lies elsewhere, reached through a link of the deck's folder; z-segment 2's
    // own gain file is a link to a file no save can read whole.
    TempFolder elsewhere;
    const std::string table = elsewhere.Write("tables/common.inc", Fixture("common.inc"));
    ASSERT_TRUE(std::filesystem::remove(Work("common.inc")));
    std::filesystem::create_symlink(table, Work("common.inc"));
    bool pagemap = false;
    for (const OversizedFile& big : OversizedFiles(elsewhere.Path(), kMaxLayerFileBytes, kLargerThanALayerFile))
        pagemap = pagemap || big.name == "pagemap";
    if (pagemap) {
        ASSERT_TRUE(std::filesystem::remove(Work("dev2.gain")));
        std::filesystem::create_symlink("/proc/self/pagemap", Work("dev2.gain"));
        prompts.AnswerNext(IDOK);
    }
    ASSERT_TRUE(doc().OnOpenDocument(Work("dev.sol")));
    prompts.Clear();
    // The deck's own files, not what its links lead to.
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file() && !entry.is_symlink())
            before[entry.path().string()] = FileBytes(entry.path().string());

    std::filesystem::create_directory(Work("dst"));
    SaveAs("dst/ms.sol");
    const std::vector<std::string> included = IncludedFiles(Work("dst/ms.sol"));
    ASSERT_EQ(included.size(), kFixtureIncludes.size()) << ::testing::PrintToString(included);
    EXPECT_EQ(included[2], "../common.inc");
    if (pagemap)
        EXPECT_EQ(included[5], "../dev2.gain");
    EXPECT_EQ(MissingIncludedFiles(Work("dst/ms.sol")), std::vector<std::string>{});
    // Nothing is written through the links, nor beside the deck in their place.
    EXPECT_EQ(FileBytes(table), Fixture("common.inc"));
    EXPECT_TRUE(std::filesystem::is_symlink(Work("common.inc")));
    for (const char* name : {"dst/common.inc", "dst/ms2.gain", "dst/dev2.gain"})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Work(name)))) << name;
    for (const auto& [path, bytes] : before)
        EXPECT_EQ(FileBytes(path), bytes) << path;
}

TEST_F(DeckIncludes, AMissingFileKeptOnSaveAsIntoAnotherFolderIsNamedFromThere)
{
    ASSERT_TRUE(std::filesystem::remove(Work("dev2.gain")));
    ASSERT_TRUE(std::filesystem::remove(Work("mats/extra.doping")));
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnOpenDocument(Work("dev.sol")));
    prompts.Clear();
    // A file of the same name in the folder saved into is not the missing one.
    folder.Write("dst/dev2.gain", "$ another device's gain\r\n");

    prompts.ChooseFileNext(Work("dst/ms.sol"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(IncludedFiles(Work("dst/ms.sol")),
              (std::vector<std::string>{"ms.gain", "ms.doping", "../common.inc", "../mats/extra.doping",
                                        "../shared.mater", "../dev2.gain", "../shared.mater"}));
    for (const char* name : {"dev2.gain", "mats/extra.doping", "dst/ms2.gain", "dst/mats/extra.doping"})
        EXPECT_FALSE(std::filesystem::exists(Work(name))) << name;
    EXPECT_EQ(FileBytes(Work("dst/dev2.gain")), "$ another device's gain\r\n");

    // Opened from there, the deck tells the same two files as missing.
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnOpenDocument(Work("dst/ms.sol")));
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find("\n" + Work("dst/../mats/extra.doping") + "\n" + Work("dst/../dev2.gain") + "\n"),
              std::string::npos)
        << prompts.Texts()[0];
}

TEST_F(DeckIncludes, TheMessageListsTenMissingFilesByNameAndCountsTheRest)
{
    const std::string deck = Fixture("dev.sol");
    const std::string block = "begin_zmater zseg_num=1\r\n";
    ASSERT_NE(deck.find(block), std::string::npos);
    for (int count : {9, 10, 11, 12}) {
        SCOPED_TRACE(std::to_string(count) + " missing files");
        std::string includes;
        std::string listed;
        for (int i = 1; i <= count; ++i) {
            includes += "include file=gone" + std::to_string(i) + ".inc\r\n";
            if (i <= 10)
                listed += "\n" + Work("gone" + std::to_string(i) + ".inc");
        }
        std::string text = deck;
        text.insert(text.find(block) + block.size(), includes);
        folder.Write("many.sol", text);
        prompts.Clear();
        prompts.AnswerNext(IDOK);
        ASSERT_TRUE(doc().OnOpenDocument(Work("many.sol")));
        const std::string more = count > 10 ? "\n... and " + std::to_string(count - 10) + " more" : "";
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"The deck includes files that are missing or cannot be read:" +
                                                            listed + more +
                                                            "\nThe deck is opened without them. A save keeps their "
                                                            "includes and writes no file in their place."});
    }
}

TEST_F(DeckIncludes, ADeckWhoseBlocksLeaveOutAZSegmentGetsNoFilesForIt)
{
    // Three z-segments; the middle one has no material block.
    std::filesystem::copy_file(Work("dev1.layer"), Work("dev3.layer"));
    folder.Write("three.sol",
                 "begin\r\n3d_solution_method 3d_flow=no\r\n"
                 "z_structure zseg_num=1 uniform_zseg_from=0 uniform_zseg_to=10\r\n"
                 "z_structure zseg_num=2 uniform_zseg_from=12 uniform_zseg_to=20\r\n"
                 "z_structure zseg_num=3 uniform_zseg_from=22 uniform_zseg_to=30\r\n"
                 "load_mesh mesh_inf=dev1.msh zseg_num=1\r\nload_mesh mesh_inf=dev2.msh zseg_num=2\r\n"
                 "load_mesh mesh_inf=dev3.msh zseg_num=3\r\n"
                 "begin_zmater zseg_num=1\r\ninclude file=dev1.gain\r\nend_zmater\r\n"
                 "begin_zmater zseg_num=3\r\ninclude file=dev2.gain\r\nend_zmater\r\nend\r\n");
    Open("three.sol");
    const auto before = TreeBytes(folder.Path());
    // Saved in place, z-segment 3's block keeps naming "dev2.gain", a file under another name than
    // its own, as written.
    Save();
    EXPECT_EQ(IncludedFiles(Work("three.sol")), (std::vector<std::string>{"dev1.gain", "dev2.gain"}));
    EXPECT_EQ(MissingIncludedFiles(Work("three.sol")), std::vector<std::string>{});
    EXPECT_EQ(FileBytes(Work("dev2.gain")), Fixture("dev2.gain"));
    EXPECT_EQ(Names(TreeBytes(folder.Path())), Names(before)) << "no file for the z-segment without a block";
}

namespace {

struct LayerToDeckCase {
    const char* what;
    int productCode;
    std::vector<std::string> includes;  // of "new.sol"
    bool gainCarried;                   // "ridge.gain" beside the ".layer" file goes along
};

void PrintTo(const LayerToDeckCase& c, std::ostream* os) { *os << c.what; }

class LayerToDeck : public DeckIncludes, public ::testing::WithParamInterface<LayerToDeckCase> {};

const LayerToDeckCase kLayerToDecks[] = {
    {"corvex", 1, {"new.mater", "new.doping"}, false},
    {"lumivo", 2, {"new.gain", "new.doping"}, true},
};

}  // namespace

TEST_P(LayerToDeck, TheGainFileBesideTheLayerFileGoesAlongOnlyWhenTheNewDeckIncludesIt)
{
    std::filesystem::copy_file(Work("dev1.layer"), Work("ridge.layer"));
    folder.Write("ridge.gain", "gain_model model=bulk wells=1\r\n");
    Open("ridge.layer");
    doc().m_nProductCode = GetParam().productCode;
    SaveAs("new.sol");
    EXPECT_EQ(IncludedFiles(Work("new.sol")), GetParam().includes);
    EXPECT_EQ(MissingIncludedFiles(Work("new.sol")), std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::exists(Work("new.gain")), GetParam().gainCarried);
    if (GetParam().gainCarried) {
        EXPECT_EQ(FileBytes(Work("new.gain")), "gain_model model=bulk wells=1\r\n");
    }
    EXPECT_EQ(FileBytes(Work("new.doping")), "") << "a new block's default file is written empty";
}

INSTANTIATE_TEST_SUITE_P(Simulators, LayerToDeck, ::testing::ValuesIn(kLayerToDecks));
