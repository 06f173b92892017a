// The passes of a deck conversion, one behaviour each: the z-segment statements, the material
// blocks and the small statement passes, on decks written here line by line.

#include "platform/Archive.h"
#include "platform/NumberText.h"
#include "support/FakeAppServices.h"
#include "support/FileBytes.h"
#include "support/RecordBuilders.h"
#include "support/ScriptedPrompts.h"
#include "textfiles/SolDeckHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace {

// Joins the lines with CR LF and reads them through an in-memory archive named deck.sol, so the
// list is built as it would be from a read file, each line parsed into a keyword and a line
// number.
CKeywordLineList Deck(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    CArchive archive;
    archive.OpenLoadFromMemory(bytes, "deck.sol");
    CKeywordLineList list;
    list.SerializeFlat(archive);
    return list;
}

// The statements the store writes, each as keyword and parameters (blank lines as "").
std::vector<std::string> Written(const CKeywordLineList& list)
{
    std::vector<std::string> texts;
    // A negative m_nLine marks a line that a pass has dropped while leaving it in the list; such
    // lines are skipped here.
    for (const CKeywordLine& line : list.m_lines)
        if (line.m_nLine >= 0)
            texts.push_back(line.FormatParams());
    return texts;
}

class SolFilePasses : public ::testing::Test {
protected:
    // z-segments 1..count with ".layer" files seg<k>.layer in the temporary folder.
    void UseZSegments(int count)
    {
        // Same extents as the other suite: z-segment k runs from 10(k-1) to 10(k-1)+8.
        deck.doc.settings.zsegCount = count;
        for (int i = 0; i < count; ++i) {
            deck.Seg(i).m_Params.m_dZFrom = 10.0 * i;
            deck.Seg(i).m_Params.m_dZTo = 10.0 * i + 8.0;
            deck.Seg(i).m_strLayerFile = deck.folder.File(StrFormat("seg%d.layer", i + 1));
        }
    }

    // Gives z-segment index's block the include statements (their files its own companion files).
    void IncludeInBlock(int index, const std::vector<std::string>& files)
    {
        // Fills the z-segment's own block record rather than a deck; CompleteZmaterBlocks later
        // matches the read deck's includes against these.
        for (const std::string& file : files) {
            CKeywordLine include;
            include.Parse("include file=" + file);
            deck.Seg(index).AddZmaterLine(include);
        }
    }

    ScriptedPrompts prompts;
    FakeAppServices app;
    SolDeckHarness deck;
};

}  // namespace

// ------------------------------------------------------------------------------------------------
// Material blocks

TEST_F(SolFilePasses, MergingReplacesEachBlockByTheDefaultDecksAndDropsBlocksItHasNot)
{
    // Blocks 1 and 2 of the read deck take the default deck's contents. Block 3, which the
    // defaults lack, is dropped, and the blank line between the default blocks is not carried
    // over.
    CKeywordLineList list = Deck({"begin", "begin_zmater zseg_num=1", "include file=a.gain", "end_zmater",
                                  "begin_zmater zseg_num=2", "include file=b.gain", "end_zmater",
                                  "begin_zmater zseg_num=3", "include file=c.gain", "end_zmater", "end"});
    const CKeywordLineList defaults = Deck({"begin_zmater zseg_num=1", "include file=x1.doping", "end_zmater", "",
                                            "begin_zmater zseg_num=2", "include file=x2.doping", "end_zmater"});
    CSolFile::MergeZmaterBlocks(list, defaults);
    EXPECT_EQ(Written(list), (std::vector<std::string>{"begin", "begin_zmater zseg_num=1", "include file=x1.doping",
                                                       "end_zmater", "begin_zmater zseg_num=2",
                                                       "include file=x2.doping", "end_zmater", "end"}));
}

// A deck whose blocks are odd, with what merging should leave of it.
struct EndlessBlocks {
    const char* what;
    std::vector<std::string> deck;
    std::vector<std::string> merged;
};

void PrintTo(const EndlessBlocks& c, std::ostream* os) { *os << c.what; }

class MergeEnds : public ::testing::TestWithParam<EndlessBlocks> {};

TEST_P(MergeEnds, EvenWhenBlocksShareANumberOrAreNeverClosed)
{
    CKeywordLineList list = Deck(GetParam().deck);
    // The defaults hold only block 1, so any other block is not replaced.
    const CKeywordLineList defaults = Deck({"begin_zmater zseg_num=1", "include file=x1.doping", "end_zmater"});
    CSolFile::MergeZmaterBlocks(list, defaults);
    EXPECT_EQ(Written(list), GetParam().merged);
}

// Two blocks sharing number 1 collapse into one block holding the default contents. A block 2 that
// is never closed is left untouched up to the end of the list.
INSTANTIATE_TEST_SUITE_P(
    SolFilePasses, MergeEnds,
    ::testing::Values(
        // The default deck's block holds what both blocks held when the deck was read.
        EndlessBlocks{"two blocks of one number",
                      {"begin_zmater zseg_num=1", "include file=a.gain", "end_zmater", "begin_zmater zseg_num=1",
                       "include file=b.gain", "end_zmater", "end"},
                      {"begin_zmater zseg_num=1", "include file=x1.doping", "end_zmater", "end"}},
        EndlessBlocks{"a block never closed",
                      {"begin_zmater zseg_num=1", "include file=a.gain", "end_zmater", "begin_zmater zseg_num=2",
                       "include file=b.gain"},
                      {"begin_zmater zseg_num=1", "include file=x1.doping", "end_zmater", "begin_zmater zseg_num=2",
                       "include file=b.gain"}}));

TEST_F(SolFilePasses, ARepeatedIncludeGoesOnlyWithinItsOwnBlock)
{
    // Within block 1, the second a.gain goes, while a.doping, a different file, stays. Block 2's
    // own a.gain and the a.gain after the blocks are both kept.
    CKeywordLineList list = Deck({"begin_zmater zseg_num=1", "include file=a.gain", "include file=a.gain",
                                  "include file=a.doping", "end_zmater", "begin_zmater zseg_num=2",
                                  "include file=a.gain", "end_zmater", "include file=a.gain"});
    CSolFile::RemoveDuplicateIncludes(list);
    EXPECT_EQ(Written(list), (std::vector<std::string>{"begin_zmater zseg_num=1", "include file=a.gain",
                                                       "include file=a.doping", "end_zmater",
                                                       "begin_zmater zseg_num=2", "include file=a.gain",
                                                       "end_zmater", "include file=a.gain"}));
}

TEST_F(SolFilePasses, MaterialIncludesOutsideBlocksGo)
{
    // Outside blocks, .gain and .doping includes are removed and .inc stays. The .mater include
    // inside the block stays.
    CKeywordLineList list = Deck({"include file=a.gain", "include file=a.inc", "begin_zmater zseg_num=1",
                                  "include file=b.mater", "end_zmater", "include file=c.doping"});
    CSolFile::RemoveLooseMaterialIncludes(list);
    EXPECT_EQ(Written(list), (std::vector<std::string>{"include file=a.inc", "begin_zmater zseg_num=1",
                                                       "include file=b.mater", "end_zmater"}));
}

// ------------------------------------------------------------------------------------------------
// The z-segment statements

TEST_F(SolFilePasses, ABlockOfAZSegmentTheDefaultDeckHasNotIsNotWrittenAndOthersAreRenumbered)
{
    CKeywordLineList read = Deck({"begin", "begin_zmater zseg_num=3", "include file=a.gain", "end_zmater",
                                  "begin_zmater zseg_num=5", "include file=b.gain", "end_zmater", "end"});
    // The defaults number their z-segments 1 and 5. Block 3 has no match and is not written. Block
    // 5 is the second default z-segment, so it becomes zseg_num=2.
    CKeywordLineList defaults = Deck({"z_structure zseg_num=1", "z_structure zseg_num=5"});
    deck.sol.UpdateZmaterBlocks(read, defaults);
    EXPECT_EQ(Written(read), (std::vector<std::string>{"begin", "begin_zmater zseg_num=2", "include file=b.gain",
                                                       "end_zmater", "end"}));
}

TEST_F(SolFilePasses, MissingBlocksAreAppendedAfterTheLastBlockWithTheirZSegmentsFiles)
{
    UseZSegments(4);
    IncludeInBlock(0, {"old.gain"});
    IncludeInBlock(1, {"old.doping"});
    // Blocks 3 and 4 are missing. They go right after block 2, before newton_par, each naming its
    // z-segment's seg<k>.gain and seg<k>.doping. The existing includes old.gain and old.doping are
    // renamed to seg1.gain and seg2.doping.
    CKeywordLineList read = Deck({"begin", "output sol_outf=a.out zseg_num=1", "begin_zmater zseg_num=1",
                                  "include file=old.gain", "end_zmater", "begin_zmater zseg_num=2",
                                  "include file=old.doping", "end_zmater", "newton_par", "end"});
    deck.sol.CompleteZmaterBlocks(read);
    EXPECT_EQ(Written(read),
              (std::vector<std::string>{"begin", "output sol_outf=a.out zseg_num=1", "begin_zmater zseg_num=1",
                                        "include file=seg1.gain", "end_zmater", "begin_zmater zseg_num=2",
                                        "include file=seg2.doping", "end_zmater", "begin_zmater zseg_num=3",
                                        "include file=seg3.gain", "include file=seg3.doping", "end_zmater",
                                        "begin_zmater zseg_num=4", "include file=seg4.gain",
                                        "include file=seg4.doping", "end_zmater", "newton_par", "end"}));
}

TEST_F(SolFilePasses, IncludesThatAreNotAZSegmentsOwnCompanionFilesKeepTheirNames)
{
    UseZSegments(2);
    // Another kind, another folder, a second file of one kind, a file both blocks name.
    IncludeInBlock(0, {"old.gain", "common.inc", "mats/extra.doping", "old.doping", "both.mater"});
    IncludeInBlock(1, {"both.mater"});
    CKeywordLineList read = Deck({"begin_zmater zseg_num=1", "include file=old.gain", "include file=common.inc",
                                  "include file=mats/extra.doping", "include file=old.doping",
                                  "include file=both.mater", "end_zmater", "begin_zmater zseg_num=2",
                                  "include file=both.mater", "end_zmater"});
    deck.sol.CompleteZmaterBlocks(read);
    EXPECT_EQ(Written(read), (std::vector<std::string>{"begin_zmater zseg_num=1", "include file=seg1.gain",
                                                       "include file=common.inc", "include file=mats/extra.doping",
                                                       "include file=old.doping", "include file=both.mater",
                                                       "end_zmater", "begin_zmater zseg_num=2",
                                                       "include file=both.mater", "end_zmater"}));

    // Inside the z-segment's own gain file too; a file in which nothing changes keeps its bytes.
    deck.folder.Write("seg1.gain", "include file=common.inc\ninclude file=old.gain\n");
    deck.folder.Write("seg2.gain", "include file=both.mater\n");
    deck.sol.RenameCompanionIncludes(".gain");
    EXPECT_EQ(deck.folder.Read("seg1.gain"), "include file=common.inc\r\ninclude  file=seg1.gain\r\n");
    EXPECT_EQ(deck.folder.Read("seg2.gain"), "include file=both.mater\n");
}

TEST_F(SolFilePasses, TheIncludesOfABlockNumberedForNoZSegmentStayAsTheyAre)
{
    UseZSegments(1);
    IncludeInBlock(0, {"old.gain"});
    // Block 45 belongs to no z-segment, so its include is left alone, while block 1's is renamed.
    CKeywordLineList read = Deck({"begin_zmater zseg_num=1", "include file=old.gain", "end_zmater",
                                  "begin_zmater zseg_num=45", "include file=far.gain", "end_zmater"});
    deck.sol.CompleteZmaterBlocks(read);
    EXPECT_EQ(Written(read), (std::vector<std::string>{"begin_zmater zseg_num=1", "include file=seg1.gain",
                                                       "end_zmater", "begin_zmater zseg_num=45",
                                                       "include file=far.gain", "end_zmater"}));
}

TEST_F(SolFilePasses, TheSolutionMethodIsSetOrInsertedAfterTheLastBegin)
{
    deck.doc.settings.isolatedMethod = "yes";
    // The statement goes right after "begin", ahead of newton_par. Where one already exists, only
    // its 3d_flow value is replaced.
    CKeywordLineList without = Deck({"$ c", "begin", "newton_par", "end"});
    deck.sol.WriteSolutionMethod(without);
    EXPECT_EQ(Written(without), (std::vector<std::string>{"$ c", "begin", "3d_solution_method 3d_flow=yes",
                                                          "newton_par", "end"}));
    CKeywordLineList with = Deck({"begin", "3d_solution_method 3d_flow=no", "end"});
    deck.sol.WriteSolutionMethod(with);
    EXPECT_EQ(Written(with), (std::vector<std::string>{"begin", "3d_solution_method 3d_flow=yes", "end"}));
}

TEST_F(SolFilePasses, TaperCountsThatDifferBecomeZeroAfterOneMessage)
{
    UseZSegments(3);
    // Columns 0 and 1 have one taper line in every z-segment, and column 2 has one only in
    // z-segment 3. That gives counts of 2, 2 and 3.
    for (int z = 0; z < 3; ++z) {
        for (int c = 0; c < 3; ++c) {
            deck.Seg(z).AppendColumn(MakeColumn({MakeLayer("gaas")}));
            deck.Seg(z).Column(c).m_nTaperLine = c < 2 || z == 2 ? 1 : 0;
        }
        deck.Seg(z).LayoutColumns(false, 0.0f, 0.0, 0.0);
    }
    prompts.AnswerNext(IDOK);
    // One message names the differing z-segment against z-segment 1. Then every z-segment's taper
    // point count is set to 0.
    deck.sol.CheckTaperLineCounts();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"The taper_line num in each face are not equ!\n"
                                                        "It will set the all taper_line as zero!\n"
                                                        "z-segment 3 has 3 taper lines, z-segment 1 has 2"});
    for (int z = 0; z < 3; ++z)
        EXPECT_EQ(deck.Seg(z).m_Params.m_nTaperPointCount, 0) << z;
}

TEST_F(SolFilePasses, ScansOfZSegmentOneAreRepeatedForEveryZSegmentAfterTheLastOfTheirVar)
{
    UseZSegments(3);
    CKeywordLineList list = Deck({"begin", "equilibrium zseg_num=1", "equilibrium zseg_num=2",
                                  "equilibrium zseg_num=3", "scan var=voltage_1 zseg_num=1",
                                  "scan var=current_1 zseg_num=1", "end"});
    // One rtgain_phase per z-segment goes after the last equilibrium. Each scan of z-segment 1 is
    // repeated for z-segments 2 and 3 right after itself.
    deck.sol.AddSegmentStatementsIsolated(list);
    EXPECT_EQ(Written(list),
              (std::vector<std::string>{"begin", "equilibrium zseg_num=1", "equilibrium zseg_num=2",
                                        "equilibrium zseg_num=3", "rtgain_phase zseg_num=1",
                                        "rtgain_phase zseg_num=2", "rtgain_phase zseg_num=3",
                                        "scan var=voltage_1 zseg_num=1", "scan var=voltage_1 zseg_num=2",
                                        "scan var=voltage_1 zseg_num=3", "scan var=current_1 zseg_num=1",
                                        "scan var=current_1 zseg_num=2", "scan var=current_1 zseg_num=3", "end"}));
}

// ------------------------------------------------------------------------------------------------
// Statement passes

TEST_F(SolFilePasses, TheCylindricalStatementFollowsTheSetting)
{
    deck.doc.settings.cylinder = 1;
    CKeywordLineList on = Deck({"$ comment", "begin", "z_structure zseg_num=1", "end"});
    // With the setting on, "cylindrical" goes right after "begin"; with it off, the same call
    // removes it.
    deck.sol.UpdateCylindrical(on);
    EXPECT_EQ(Written(on), (std::vector<std::string>{"$ comment", "begin", "cylindrical", "z_structure zseg_num=1",
                                                     "end"}));
    deck.doc.settings.cylinder = 0;
    deck.sol.UpdateCylindrical(on);
    EXPECT_EQ(Written(on), (std::vector<std::string>{"$ comment", "begin", "z_structure zseg_num=1", "end"}));
}

TEST_F(SolFilePasses, OutputsFollowTheSolutionMethod)
{
    deck.doc.settings.isolatedMethod = "yes";
    CKeywordLineList flow = Deck({"output sol_outf=a.out zseg_num=1", "output sol_outf=b.out zseg_num=2",
                                  "output sol_outf=c.out zseg_num=3"});
    // In the flow method only the first output remains, without zseg_num. In the isolated method,
    // an output lacking zseg_num gets zseg_num=1.
    deck.sol.UpdateOutputZsegNum(flow);
    EXPECT_EQ(Written(flow), std::vector<std::string>{"output sol_outf=a.out"});
    deck.doc.settings.isolatedMethod = "no";
    CKeywordLineList isolated = Deck({"output sol_outf=a.out"});
    deck.sol.UpdateOutputZsegNum(isolated);
    EXPECT_EQ(Written(isolated), std::vector<std::string>{"output sol_outf=a.out zseg_num=1"});
}

TEST_F(SolFilePasses, AZeroTaperLengthGoesAndOthersStay)
{
    CKeywordLineList list = Deck({"z_structure zseg_num=1 uniform_length=10 taper_length=0.0",
                                  "z_structure zseg_num=2 uniform_length=5 taper_length=2.5"});
    // taper_length=0.0 counts as zero and is removed; 2.5 stays.
    deck.sol.UpdateTaperLength(list);
    EXPECT_EQ(Written(list), (std::vector<std::string>{"z_structure zseg_num=1 uniform_length=10",
                                                       "z_structure zseg_num=2 uniform_length=5 taper_length=2.5"}));
}

TEST_F(SolFilePasses, SectionsAreNumberedInOrderLeavingOutThoseNotWritten)
{
    CKeywordLineList list = Deck({"section length=1e-6 sec_num=4", "section length=1e-6 sec_num=9",
                                  "section length=1e-6 sec_num=7", "section length=1e-6 sec_num=2"});
    // The third section is marked not written, so it takes no number. The rest are numbered 1, 2,
    // 3 in list order, whatever their old numbers.
    list[2].m_nLine = -1;
    CSolFile::RenumberSections(list);
    EXPECT_EQ(Written(list), (std::vector<std::string>{"section length=1e-6 sec_num=1",
                                                       "section length=1e-6 sec_num=2",
                                                       "section length=1e-6 sec_num=3"}));
}

TEST_F(SolFilePasses, TheZsolBlockGoesForTheCorvexSimulatorOnly)
{
    const std::vector<std::string> lines{"end", "begin_zsol", "section length=1e-6", "end_zsol"};
    // For target 2 all four lines stay; for target 1 the begin_zsol block goes and only "end"
    // remains.
    for (int target : {1, 2}) {
        deck.doc.productCode = target;
        CKeywordLineList list = Deck(lines);
        deck.sol.RemoveZsolBlock(list);
        EXPECT_EQ(Written(list).size(), target == 2 ? 4u : 1u) << target;
    }
}

// ------------------------------------------------------------------------------------------------
// The z-segment files

TEST_F(SolFilePasses, PreviousLayerChainsEachFileToTheOneBefore)
{
    UseZSegments(3);
    for (int k = 1; k <= 3; ++k)
        deck.folder.Write(StrFormat("seg%d.layer", k),
                          std::string("$ c\r\n") + (k == 1 ? "previous_layer file=x.layer\r\n" : "") +
                              "begin_layer\r\ncolumn column_num=1 w=1\r\nend_layer\r\n");
    // z-segment 1's previous_layer line is removed. Every later file gets a previous_layer naming
    // the file before it, placed after begin_layer.
    deck.sol.UpdatePreviousLayer();
    // The files keep the CR LF line ends of a saved ".layer" file.
    EXPECT_EQ(deck.folder.Read("seg1.layer"), "$ c\r\nbegin_layer\r\ncolumn column_num=1 w=1\r\nend_layer\r\n");
    EXPECT_EQ(deck.folder.Read("seg2.layer"),
              "$ c\r\nbegin_layer\r\nprevious_layer  file=seg1.layer\r\ncolumn column_num=1 w=1\r\nend_layer\r\n");
    EXPECT_EQ(deck.folder.Read("seg3.layer"),
              "$ c\r\nbegin_layer\r\nprevious_layer  file=seg2.layer\r\ncolumn column_num=1 w=1\r\nend_layer\r\n");
}

TEST_F(SolFilePasses, RangeLinesAreReplacedWholeAndALongLineStaysWhole)
{
    UseZSegments(1);
    deck.Seg(0).AppendColumn(MakeColumn({MakeLayer("gaas", 2.0f, 3.0f)}));
    // A comment of over 300 characters that contains "$xrange" stays one line and is replaced
    // whole, not split.
    const std::string longComment = "$ " + std::string(300, 'x') + " $xrange inside a long comment\r\n";
    deck.folder.Write("seg1.layer", "begin_layer\r\n" + longComment + "$yrange 0 1\r\nend_layer\r\n");
    // With the one layer built from 2.0 and 3.0, the x range becomes 0..3 and the y range 0..2,
    // both written with six decimals.
    deck.sol.RewriteRanges(0);
    EXPECT_EQ(deck.folder.Read("seg1.layer"),
              "begin_layer\r\n$xrange 0.000000 3.000000\r\n$yrange 0.000000 2.000000\r\nend_layer\r\n");
}

TEST_F(SolFilePasses, AFileThatCannotBeReadIsNeverWrittenBackEmpty)
{
    UseZSegments(2);
    IncludeInBlock(0, {"old.gain", "old.doping"});
    deck.folder.Write("seg1.gain", "include file=old.doping\r\n");
    // seg2.gain is a folder: it cannot be read.
    std::filesystem::create_directory(deck.folder.File("seg2.gain"));
    deck.sol.RenameCompanionIncludes(".gain");
    // Renaming in the gain files also renames a doping include: old.doping becomes seg1.doping.
    EXPECT_EQ(deck.folder.Read("seg1.gain"), "include  file=seg1.doping\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(deck.folder.File("seg2.gain")));
}

// ------------------------------------------------------------------------------------------------
// Merging the default deck into the read deck

TEST_F(SolFilePasses, TheDefaultDecksStatementsLandRightAfterTheOldOnesWhichAreNotWritten)
{
    UseZSegments(1);
    CKeywordLineList read = Deck({"$ c", "begin", "z_structure zseg_num=1 uniform_zseg_from=0 uniform_zseg_to=5 mine=7",
                                  "load_mesh mesh_inf=x.msh zseg_num=1", "newton_par", "end"});
    CKeywordLineList defaults = Deck({"z_structure uniform_zseg_from=0 uniform_zseg_to=8 zseg_num=1",
                                      "load_mesh mesh_inf=seg1.msh zseg_num=1", "output sol_outf=seg1.out zseg_num=1",
                                      "section length=8e-6 sec_num=1"});
    // The order matters: lengths are stripped first, then blocks are matched to the defaults, then
    // the default statements are placed.
    deck.sol.StripZStructureLengths(read);
    deck.sol.UpdateZmaterBlocks(read, defaults);
    deck.sol.InsertDefaultStatements(read, defaults);
    // The old statement's own parameters went into the default one; its extent did not.
    EXPECT_EQ(Written(read),
              (std::vector<std::string>{"$ c", "begin", "output sol_outf=seg1.out zseg_num=1",
                                        "z_structure uniform_zseg_from=0 uniform_zseg_to=8 zseg_num=1 mine=7",
                                        "load_mesh mesh_inf=seg1.msh zseg_num=1", "newton_par", "end", "begin_zsol",
                                        "section length=8e-6 sec_num=1", "end_zsol"}));
}

TEST_F(SolFilePasses, MergingParametersKeepsTheDefaultStatementsOwnValues)
{
    CKeywordLineList defaults = Deck({"z_structure zseg_num=1 zplanes=2", "z_structure zseg_num=2"});
    CKeywordLine old;
    old.Parse("z_structure zseg_num=2 zplanes=5 mine=yes");
    // The old statement is matched to the default by zseg_num 2. Parameters the default lacks are
    // added (zplanes=5, mine=yes), and the default's own parameters are kept.
    CSolFile::MergeStatementParams(old, defaults);
    EXPECT_EQ(Written(defaults), (std::vector<std::string>{"z_structure zseg_num=1 zplanes=2",
                                                           "z_structure zseg_num=2 zplanes=5 mine=yes"}));
    // Without zseg_num the statement is taken as z-segment 1, whose zplanes=2 is kept over 9.
    old.Parse("z_structure zplanes=9");  // no number: z-segment 1
    CSolFile::MergeStatementParams(old, defaults);
    EXPECT_EQ(defaults[0].FormatParams(), "z_structure zseg_num=1 zplanes=2");
}

TEST_F(SolFilePasses, StatementsOfZSegmentsNoLongerThereAreNotWritten)
{
    UseZSegments(2);
    CKeywordLineList list = Deck({"equilibrium zseg_num=1", "equilibrium zseg_num=3", "scan var=v",
                                  "begin_zmater zseg_num=3", "end_zmater"});
    // With two z-segments, equilibrium 3 goes. A statement without zseg_num stays, and so does the
    // material block numbered 3.
    deck.sol.DropStatementsBeyondSegments(list);
    EXPECT_EQ(Written(list), (std::vector<std::string>{"equilibrium zseg_num=1", "scan var=v",
                                                       "begin_zmater zseg_num=3", "end_zmater"}));
}

TEST_F(SolFilePasses, TheMacroDefaultsGoWithoutWritingAStatementMarkedNotWritten)
{
    CKeywordLineList list = Deck({"z_structure zseg_num=1 link_taper_contact=yes",
                                  "z_structure zseg_num=2 link_taper_contact=yes", "begin"});
    list[0].m_nLine = -1;
    deck.sol.UpdateLayerMacros(list);
    EXPECT_EQ(Written(list), (std::vector<std::string>{"z_structure zseg_num=2", "begin"}));
}

TEST_F(SolFilePasses, AMissingEquilibriumLandsAfterTheLastOfASmallerNumberOrTheFirstNewtonPar)
{
    CKeywordLineList list = Deck({"begin", "newton_par a=1", "equilibrium zseg_num=1", "newton_par a=2",
                                  "equilibrium zseg_num=4", "end"});
    const CKeywordLineList defaults = Deck({"equilibrium zseg_num=1", "equilibrium zseg_num=2",
                                            "equilibrium zseg_num=5"});
    // Equilibrium 2 goes after the last one with a smaller number (1), and 5 goes after 4.
    CSolFile::InsertMissingEquilibrium(list, defaults);
    EXPECT_EQ(Written(list), (std::vector<std::string>{"begin", "newton_par a=1", "equilibrium zseg_num=1",
                                                       "equilibrium zseg_num=2", "newton_par a=2",
                                                       "equilibrium zseg_num=4", "equilibrium zseg_num=5", "end"}));
}

TEST_F(SolFilePasses, ANewLumivoFlowDeckHasGainStepsForEveryZSegmentAndTheRestForTheFirst)
{
    UseZSegments(3);
    deck.doc.productCode = 2;
    deck.doc.settings.isolatedMethod = "yes";
    const std::string path = deck.folder.File("flow.sol");
    // An empty previous deck with the new-deck flag writes a fresh deck to the path.
    ASSERT_TRUE(deck.sol.ConvertSolFile("", path, true));
    CKeywordLineList stored;
    ASSERT_TRUE(CSolFile::ReadDeckFile(path, stored));
    std::vector<std::string> steps;
    for (const CKeywordLine& line : stored.m_lines)
        if (line.m_strKeyword == "equilibrium" || line.m_strKeyword == "rtgain_phase" ||
            line.m_strKeyword == "scan" || line.m_strKeyword == "scan3d" || line.m_strKeyword == "output")
            steps.push_back(line.m_strKeyword + " " + line.GetParam("zseg_num"));
    // GetParam returns an empty text when zseg_num is absent, so the output has none. Only
    // rtgain_phase repeats for each z-segment; equilibrium and the scans belong to z-segment 1.
    EXPECT_EQ(steps, (std::vector<std::string>{"output ", "equilibrium 1", "rtgain_phase 1", "rtgain_phase 2",
                                               "rtgain_phase 3", "scan 1", "scan 1", "scan3d 1"}));
}

struct DeckSource {
    const char* previous;
    bool newDeck;
};

void PrintTo(const DeckSource& c, std::ostream* os) { *os << '"' << c.previous << '"'; }

class DeckSources : public ::testing::TestWithParam<DeckSource> {};

TEST_P(DeckSources, AreConvertedOnlyWhenTheyNameADeck)
{
    EXPECT_EQ(CSolFile::IsNewDeckSource(GetParam().previous), GetParam().newDeck);
}

// Only a path ending in ".sol" in any case, with a name before it, counts as a previous deck.
// "ab", an empty path, a .layer file and a bare ".sol" are all new decks.
INSTANTIATE_TEST_SUITE_P(SolFilePasses, DeckSources,
                         ::testing::Values(DeckSource{"a.sol", false}, DeckSource{"/d/DEV.SOL", false},
                                           DeckSource{"ab", true}, DeckSource{"", true},
                                           DeckSource{"/d/dev.layer", true}, DeckSource{".sol", true}));

TEST_F(SolFilePasses, ACompanionFileIsCopiedToTheNewNameButNeverOverAFile)
{
    deck.folder.Write("old.gain", "gain\r\n");
    deck.folder.Write("kept.gain", "mine\r\n");
    // Companion paths follow the layer paths: old.layer's .gain file is old.gain.
    deck.sol.CopyCompanionFiles(deck.folder.File("old.layer"), deck.folder.File("new.layer"), ".gain");
    deck.sol.CopyCompanionFiles(deck.folder.File("old.layer"), deck.folder.File("kept.layer"), ".gain");
    deck.sol.CopyCompanionFiles(deck.folder.File("gone.layer"), deck.folder.File("none.layer"), ".gain");
    EXPECT_EQ(deck.folder.Read("new.gain"), "gain\r\n");
    EXPECT_EQ(deck.folder.Read("kept.gain"), "mine\r\n");
    // new.gain is copied and kept.gain keeps its own bytes. gone.gain does not exist, so nothing
    // is made for none.layer.
    EXPECT_EQ(deck.folder.List(), "kept.gain new.gain old.gain");
}
