// The deck routines: which simulator and which z-extent form a deck was written for, the warning
// when it does not match the target, the cylinder flag, and the material blocks of 3-D and 2-D decks.

#include "platform/FileSystem.h"
#include "support/ScriptedPrompts.h"
#include "textfiles/SolDeckHarness.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Exercises the single routines that a deck read is built from, mostly on statements that LoadDeck
// places straight into the harness rather than reads from a file. DetectDeckSimulator works from a
// path alone and gives 1, 2 or -1, and ReadUniformZStructure gives the z-extent form, 0 or 1, from
// a statement list. CheckSimulatorMatch and ReadCylindrical act on the loaded statements and the
// doc settings. ReadZmaterBlocks and Read2DMaterials take the deck's path, whose folder locates
// the included companion files, and fill the z-segment slots' material lines and their gain,
// doping and mater groups. ReadDeckFile is checked only for a deck that cannot be opened.
struct DetectCase {
    const char* name;
    const char* text;  // nullptr: no such file
    int expected;
};

// Names the case in googletest output by its file name.
void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

// Each case gets its own temporary folder, so the files of one case never meet another's.
class DetectDeckSimulator : public ::testing::TestWithParam<DetectCase> {
protected:
    TempFolder folder;
};

}  // namespace

TEST_P(DetectDeckSimulator, TellsTheSimulatorFromTheStatements)
{
    const DetectCase& c = GetParam();
    // A null text leaves the file unwritten, which gives the path of a file that does not exist.
    const std::string path = c.text ? folder.Write(c.name, c.text) : folder.File(c.name);
    EXPECT_EQ(CSolFile::DetectDeckSimulator(path), c.expected);
}

// A .txt name is not read even with begin_zsol in it. Remarks only, or no file, give -1. A
// zseg_num on a statement gives 1. A begin_zsol block gives 2, also under an upper-case .SOL name
// with no closing end. A name ending in .layer is read and gives 1.
INSTANTIATE_TEST_SUITE_P(
    SolFileRoutines, DetectDeckSimulator,
    ::testing::Values(DetectCase{"deck.txt", "begin\r\nbegin_zsol\r\nend\r\n", -1},  // not read at all
                      DetectCase{"comments.sol", "$ a deck\r\nbegin\r\n$ nothing\r\nend\r\n", -1},
                      DetectCase{"gone.sol", nullptr, -1},
                      DetectCase{"corvex.sol", "$ x\r\nbegin\r\nequilibrium zseg_num=1\r\nend\r\n", 1},
                      DetectCase{"lumivo.sol", "begin\r\nequilibrium\r\nend\r\nbegin_zsol\r\nend_zsol\r\n", 2},
                      DetectCase{"UPPER.SOL", "begin\r\nbegin_zsol\r\n", 2},
                      DetectCase{"dev.sol.layer", "begin_layer\r\nend_layer\r\n", 1}));

namespace {

class SolFileRoutines : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    SolDeckHarness deck;
};

}  // namespace

TEST_F(SolFileRoutines, TheFirstZStructureWithAnExtentTellsTheForm)
{
    struct Case {
        std::vector<std::string> lines;
        int form;
    };
    // The first z_structure with an extent decides: uniform_zseg_from gives 0, even beside
    // uniform_length, and uniform_length alone gives 1. In the third case z-segment 1 has only
    // zplanes, so z-segment 2's uniform_length decides before z-segment 3 is seen. An extent on
    // another statement is ignored, and no statements give 0.
    const Case cases[] = {
        {{"z_structure zseg_num=1 uniform_zseg_from=0 uniform_zseg_to=5"}, 0},
        {{"z_structure zseg_num=1 uniform_length=5"}, 1},
        {{"z_structure zseg_num=1 zplanes=2", "z_structure zseg_num=2 uniform_length=5",
          "z_structure zseg_num=3 uniform_zseg_from=9"},
         1},
        {{"z_structure zseg_num=1 uniform_zseg_from=0 uniform_length=5"}, 0},
        {{"z_structure zseg_num=1", "load_mesh uniform_length=3"}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        deck.LoadDeck(c.lines);
        EXPECT_EQ(CSolFile::ReadUniformZStructure(deck.layers.lines), c.form) << ::testing::PrintToString(c.lines);
    }
}

TEST_F(SolFileRoutines, AMismatchOfDeckAndTargetIsWarnedWithItsText)
{
    const std::string corvexWarning = "Your open the corvex3d example, but you select lumivo option,\n"
                                      "Please use menu item options->Corvex3d to select corvex3d!";
    const std::string lumivoWarning = "Your open the lumivo3d example, but you select corvex3d option,\n"
                                      "Please use menu item options->Lumivo to select lumivo!";
    struct Case {
        bool sections;
        int target;
        std::string warning;
    };
    // A deck with a begin_zsol block warns unless the target is 2. A deck without one warns only
    // for target 2. Target 3 matches neither and gives no warning.
    const Case cases[] = {{false, 2, corvexWarning}, {true, 1, lumivoWarning}, {true, 0, lumivoWarning},
                          {false, 1, ""},            {true, 2, ""},           {false, 3, ""}};
    for (const Case& c : cases) {
        // The fixture's prompts persist across the loop, so each case clears them first.
        prompts.Clear();
        deck.LoadDeck(c.sections ? std::vector<std::string>{"begin", "end", "begin_zsol", "end_zsol"}
                                 : std::vector<std::string>{"begin", "end"});
        deck.doc.productCode = c.target;
        // An answer is queued only for a case that shows a warning.
        if (!c.warning.empty())
            prompts.AnswerNext(IDOK);
        deck.sol.CheckSimulatorMatch();
        if (c.warning.empty()) {
            EXPECT_TRUE(prompts.Texts().empty()) << c.target;
            continue;
        }
        ASSERT_EQ(prompts.Shown_().size(), 1u);
        EXPECT_EQ(prompts.Shown_()[0].text, c.warning);
        // This box uses the exclamation icon, against the information icon of the 2-D box in the
        // read tests.
        EXPECT_EQ(prompts.Shown_()[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
    }
}

TEST_F(SolFileRoutines, TheCylinderFlagFollowsACylindricalStatement)
{
    deck.LoadDeck({"begin", "cylindrical", "end"});
    deck.sol.ReadCylindrical();
    EXPECT_EQ(deck.doc.settings.cylinder, 1);
    // A remark naming the word does not count. The flag goes back to 0, so the routine clears it
    // as well as sets it.
    deck.LoadDeck({"begin", "$ cylindrical", "end"});
    deck.sol.ReadCylindrical();
    EXPECT_EQ(deck.doc.settings.cylinder, 0);
}

TEST_F(SolFileRoutines, MaterialBlocksFillTheirZSegmentsWithTheCompanionFiles)
{
    deck.folder.Write("seg2.gain", "gain_model model=bulk\r\n");
    deck.folder.Write("seg2.doping", "doping_profile a=1\r\ndoping_profile b=2\r\n");
    deck.folder.Write("seg3.mater", "mater_table name=inp\r\n");
    // The include before any block belongs to no z-segment, and zseg_num=2 fills slot 1. The
    // unnumbered block goes on with z-segment 3, and its remark is kept as a material line.
    deck.LoadDeck({"begin", "include file=loose.gain", "begin_zmater zseg_num=2", "include file=seg2.gain",
                   "include file=seg2.doping", "end_zmater", "begin_zmater zseg_num=3", "include file=seg3.mater",
                   "end_zmater", "begin_zmater", "$ still z-segment 3", "end_zmater", "end"});
    const int before = deck.layers.lines.GetCount();
    // The deck's path gives the folder in which the included companion files are looked up; the
    // deck file itself is never written here.
    deck.sol.ReadZmaterBlocks(deck.folder.File("dev.sol"));

    EXPECT_EQ(deck.layers.lines.GetCount(), before) << "the deck's statements stay";
    EXPECT_TRUE(deck.Seg(0).m_MaterialLines.IsEmpty()) << "an include outside a block is no z-segment's";
    const CZSegment& second = deck.Seg(1);
    EXPECT_EQ(second.m_MaterialLines.GetCount(), 2);
    EXPECT_EQ(second.m_GainLines.GetCount(), 1);
    EXPECT_EQ(second.m_DopingLines.GetCount(), 2);
    EXPECT_EQ(second.m_MaterLines.GetCount(), 0);
    const CZSegment& third = deck.Seg(2);
    EXPECT_EQ(third.m_MaterialLines.GetCount(), 2);
    EXPECT_EQ(third.m_MaterialLines[1].m_strKeyword, "$ still z-segment 3");
    EXPECT_EQ(third.m_MaterLines.GetCount(), 1);
}

TEST_F(SolFileRoutines, ALaterIncludeWithoutCompanionFilesKeepsWhatAnEarlierOneLoaded)
{
    deck.folder.Write("a.gain", "gain_model model=a\r\n");
    deck.folder.Write("a.doping", "doping_profile from=a\r\n");
    deck.folder.Write("b.doping", "doping_profile from=b\r\n");
    // a.gain fills the gain group and b.doping the doping group. c.mater does not exist, so it
    // leaves the mater group empty without clearing the others.
    deck.LoadDeck({"begin_zmater zseg_num=1", "include file=a.gain", "include file=b.doping", "include file=c.mater",
                   "end_zmater"});
    deck.sol.ReadZmaterBlocks(deck.folder.File("dev.sol"));
    const CZSegment& first = deck.Seg(0);
    EXPECT_EQ(first.m_MaterialLines.GetCount(), 3);
    EXPECT_EQ(first.m_GainLines[0].GetParam("model"), "a");
    EXPECT_EQ(first.m_DopingLines[0].GetParam("from"), "b") << "a later file of its own replaces the group";
    EXPECT_TRUE(first.m_MaterLines.IsEmpty());
}

TEST_F(SolFileRoutines, OnlyTheZSegmentsOwnCompanionFilesFillItsGroupsAndMissingFilesAreNoted)
{
    deck.folder.Write("dev1.gain", "gain_model model=a\r\n");
    deck.folder.Write("dev1.doping", "doping_profile from=dev1\r\n");
    deck.folder.Write("dev1.mater", "mater_table name=unnamed\r\n");  // beside it, but not included
    deck.folder.Write("mats/x.doping", "doping_profile from=mats\r\n");
    deck.folder.Write("both.gain", "gain_model model=both\r\n");
    deck.folder.Write("common.inc", "material_defaults t=300\r\n");
    // Z-segment 1 includes its own files, a second doping file in another folder, a shared .inc
    // and a missing .mater. Z-segments 2 and 3 both include both.gain, and lost.inc does not
    // exist.
    deck.LoadDeck({"begin_zmater zseg_num=1", "include file=dev1.gain", "include file=dev1.doping",
                   "include file=mats/x.doping", "include file=common.inc", "include file=gone.mater", "end_zmater",
                   "begin_zmater zseg_num=2", "include file=both.gain", "include file=lost.inc", "end_zmater",
                   "begin_zmater zseg_num=3", "include file=both.gain", "end_zmater"});
    deck.doc.settings.zsegCount = 3;
    deck.sol.ReadZmaterBlocks(deck.folder.File("dev.sol"));
    const CZSegment& first = deck.Seg(0);
    EXPECT_EQ(first.m_MaterialLines.GetCount(), 5);
    EXPECT_EQ(first.m_GainLines[0].GetParam("model"), "a");
    ASSERT_EQ(first.m_DopingLines.GetCount(), 1);
    EXPECT_EQ(first.m_DopingLines[0].GetParam("from"), "dev1") << "the second doping file is not the z-segment's";
    EXPECT_TRUE(first.m_MaterLines.IsEmpty()) << "dev1.mater is not included";
    EXPECT_TRUE(deck.Seg(1).m_GainLines.IsEmpty()) << "a file two z-segments include is neither's own";
    // The material folder is the deck's folder with a trailing slash, even when no group was
    // filled.
    EXPECT_EQ(deck.Seg(1).m_strMaterialFolder, deck.folder.Path() + "/");
    // Missing includes are kept as full paths in the order met, whatever their extension.
    EXPECT_EQ(deck.sol.GetMissingIncludes(),
              (std::vector<std::string>{deck.folder.File("gone.mater"), deck.folder.File("lost.inc")}));
}

TEST_F(SolFileRoutines, ABlockWithoutItsEndTakesTheRestOfTheDeck)
{
    // With no end_zmater the block runs to the end of the list and takes the closing end with it:
    // include, newton_par and end make 3. zseg_num=4 is slot 3.
    deck.LoadDeck({"begin_zmater zseg_num=4", "include file=x.gain", "newton_par a=1", "end"});
    deck.sol.ReadZmaterBlocks(deck.folder.File("dev.sol"));
    EXPECT_EQ(deck.Seg(3).m_MaterialLines.GetCount(), 3);
}

TEST_F(SolFileRoutines, ATwoDimensionalDeckKeepsItsNonCompanionIncludesInTheDeck)
{
    deck.folder.Write("dev.gain", "gain_model model=bulk\r\n");
    deck.LoadDeck({"begin", "include file=dev.gain", "include file=dev.layer", "end"});
    // A zsegCount of 0 becomes 1, since a 2-D deck is one z-segment.
    deck.doc.settings.zsegCount = 0;
    deck.sol.Read2DMaterials(deck.folder.File("dev.sol"));

    EXPECT_EQ(deck.doc.settings.zsegCount, 1);
    const CZSegment& only = deck.Seg(0);
    EXPECT_EQ(only.m_strLayerFile, deck.folder.File("dev.layer"));
    ASSERT_EQ(only.m_MaterialLines.GetCount(), 2);
    EXPECT_EQ(only.m_MaterialLines[0].GetParam("file"), "dev.gain");
    EXPECT_EQ(only.m_MaterialLines[1].GetParam("file"), "dev.layer");
    EXPECT_EQ(only.m_GainLines.GetCount(), 1);
    // Three of the four statements stay: the .gain include leaves the deck for the material lines,
    // while the .layer include, which names the layer file, stays in both.
    ASSERT_EQ(deck.layers.lines.GetCount(), 3);
    EXPECT_EQ(deck.layers.lines[1].GetParam("file"), "dev.layer");
}

TEST_F(SolFileRoutines, ADeckThatCannotBeOpenedGivesAnEmptyList)
{
    CKeywordLineList list;
    // The list starts with one entry, so the test can see that a failed open empties it, and that
    // no message is shown.
    list.Append(CKeywordLine());
    EXPECT_FALSE(CSolFile::ReadDeckFile(deck.folder.File("gone.sol"), list));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(prompts.Texts().empty());
}
