// Reading ".sol" decks into the records: the fixture decks of both simulators and both z-extent
// forms, and the decks the reader refuses.

#include "platform/FileSystem.h"
#include "platform/NumberText.h"
#include "support/FakeAppServices.h"
#include "support/FatalExitTrap.h"
#include "support/FileBytes.h"
#include "support/RecordingClock.h"
#include "support/ScriptedPrompts.h"
#include "textfiles/SolDeckHarness.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Drives SolDeckHarness through whole deck reads. Stage copies a fixture deck and its companion
// files into a temporary folder, doc.productCode picks the target simulator, and ReadSolFile
// returns 1 when the deck is taken and 0 when it is refused. A taken deck is checked through
// doc.settings, the z-segment slots of layers (their extents, taper vertices, columns, sections
// and material lines), the material sets of the .layer files and the calls FakeAppServices
// recorded. Each message box a test expects is answered ahead with IDOK through ScriptedPrompts,
// whose recorded texts are then compared in order. Refused decks form one parameterized table, and
// the last tests cover a deck that cannot be opened at all and one that vanishes partway through a
// read.
const char kBadSection[] = "The section length is not correct!";
// The deck's own data error names the deck, and the line and statement it cannot use; "{deck}"
// and "{folder}" stand for the deck's path and folder in the expected texts.
const std::string kDeckDataError = "File data error!\n{deck}";
// Closes the parenthesis that a refusal opens with the bad number: "(zseg_num=41" followed by this
// gives "(zseg_num=41 names no z-segment: they are numbered from 1 to 40)".
const std::string kNoZSegment = " names no z-segment: they are numbered from 1 to 40)";
// A section that fits nowhere is named with the extents it was measured against.
const std::string kRidgeExtents =
    "\n{deck}, line 2: z_structure zseg_num=1 uniform_zseg_from=0 uniform_zseg_to=10 (it runs from 0 to 10, the gap "
    "after it to 12)\n{deck}, line 3: z_structure zseg_num=2 uniform_zseg_from=12 uniform_zseg_to=20 (it runs from 12 "
    "to 20)";

// One expected section of a z-segment. In the cases below, kind 0 is a section inside the
// z-segment's extent and kind 1 is the one filling the gap after it. Ratio is the section's length
// over that part: 4e-6 in the extent 0 to 10 gives 0.4, and a 2e-6 section filling the gap 10 to
// 12 gives 1.0. A slot that no section reaches keeps CSectionRecord::kDefaultText.
struct SectionExpectation {
    int kind;
    float ratio;
    std::string text;
};

// Compares every section in order. The size is asserted first, so a short list stops the check
// before indexing past it, and each failure names the case and the section index.
void ExpectSections(const CZSegment& segment, const std::vector<SectionExpectation>& expected, const char* what)
{
    ASSERT_EQ(segment.m_Sections.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(segment.m_Sections[i].m_nKind, expected[i].kind) << what << " " << i;
        EXPECT_FLOAT_EQ(segment.m_Sections[i].m_fRatio, expected[i].ratio) << what << " " << i;
        EXPECT_EQ(segment.m_Sections[i].GetText(), expected[i].text) << what << " " << i;
    }
}

// Collects each statement's keyword in order; remark lines come out whole, as the "$ ..." entry
// below shows, so a list can check which statements a block kept.
std::vector<std::string> Keywords(const CKeywordLineList& lines)
{
    std::vector<std::string> keywords;
    for (const CKeywordLine& line : lines.m_lines)
        keywords.push_back(line.m_strKeyword);
    return keywords;
}

// Each test gets fresh recorders and a fresh harness; members are constructed in declaration
// order, so the prompts and app services exist before the harness and outlive it.
class SolFileRead : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    FakeAppServices app;
    SolDeckHarness deck;
};

}  // namespace

TEST_F(SolFileRead, ACorvexDeckInPositionsGivesEachZSegmentItsExtentTaperFileAndMaterials)
{
    const std::string path = deck.Stage("corvex_pos", "ridge.sol");
    // Target 1 agrees with this deck, so no mismatch warning is shown and the prompt list stays
    // empty.
    deck.doc.productCode = 1;
    ASSERT_EQ(deck.sol.ReadSolFile(path), 1);
    EXPECT_TRUE(prompts.Texts().empty());

    EXPECT_EQ(deck.doc.settings.zsegCount, 2);
    EXPECT_EQ(deck.doc.settings.isolatedMethod, "no");
    EXPECT_EQ(deck.doc.settings.lengthForm, 0);
    EXPECT_EQ(deck.doc.settings.cylinder, 0);
    // All 40 z-segment slots exist whatever zsegCount says; the unused ones stay empty, as Seg(2)
    // shows below.
    EXPECT_EQ(deck.layers.zsegs.size(), 40u);

    const CZSegment& first = deck.Seg(0);
    EXPECT_EQ(first.m_strLayerFile, deck.folder.File("ridge1.layer"));
    EXPECT_EQ(first.m_Params.m_dZFrom, 5.0);
    EXPECT_EQ(first.m_Params.m_dZTo, 15.0);
    EXPECT_EQ(first.m_Params.m_nZPlanes, 1);
    EXPECT_EQ(first.m_Params.m_strTaperLink, "no");
    // Asserting the count first means the point array is only read where a vertex exists.
    ASSERT_EQ(first.m_Params.m_nTaperPointCount, 1);
    EXPECT_EQ(first.m_Params.m_fTaperPoints[0][0], 2.5f);
    EXPECT_EQ(first.m_Params.m_fTaperPoints[0][1], 2.5f);
    ASSERT_EQ(first.GetColumnCount(), 2);
    // The first column's right edge (2.5 at the bottom and at the top) is the taper vertex.
    EXPECT_EQ(first.GetColumn(0).m_nTaperLine, 1);
    EXPECT_EQ(first.GetColumn(1).m_nTaperLine, 0);
    ExpectSections(first, {{0, 1.0f, CSectionRecord::kDefaultText}, {1, 1.0f, CSectionRecord::kDefaultText}}, "first");

    const CZSegment& second = deck.Seg(1);
    EXPECT_EQ(second.m_strLayerFile, deck.folder.File("ridge2.layer"));
    EXPECT_EQ(second.m_Params.m_dZFrom, 17.0);
    EXPECT_EQ(second.m_Params.m_dZTo, 25.0);
    EXPECT_EQ(second.m_Params.m_strTaperLink, "yes");
    ASSERT_EQ(second.m_Params.m_nTaperPointCount, 1);
    EXPECT_EQ(second.m_Params.m_fTaperPoints[0][0], 6.5f);
    EXPECT_EQ(second.m_Params.m_fTaperPoints[0][1], 6.5f);
    ASSERT_EQ(second.GetColumnCount(), 1);
    // Its one column's right edge is its taper vertex.
    EXPECT_EQ(second.GetColumn(0).m_nTaperLine, 1);
    EXPECT_EQ(second.GetColumn(0).GetLayersInUse(), 3);
    // The third slot lies past zsegCount and holds no columns.
    EXPECT_EQ(deck.Seg(2).GetColumnCount(), 0);

    // Material blocks: the block's statements, and the companion files of its includes.
    EXPECT_EQ(Keywords(first.m_MaterialLines),
              (std::vector<std::string>{"$ the materials of the entry facet", "include", "include"}));
    // The includes' companion files fill the gain and doping groups, so these counts are the
    // statement counts of those files.
    EXPECT_EQ(first.m_GainLines.GetCount(), 2);
    EXPECT_EQ(first.m_DopingLines.GetCount(), 1);
    EXPECT_EQ(first.m_MaterLines.GetCount(), 0);  // no ridge1.mater
    EXPECT_EQ(Keywords(second.m_MaterialLines), (std::vector<std::string>{"include", "include"}));
    EXPECT_EQ(second.m_GainLines[0].GetParam("model"), "quantum_well");
    // The second include (extra.doping) is the z-segment's doping file. "ridge2.mater" lies beside
    // the deck, but no include names it: it is not read.
    EXPECT_EQ(second.m_DopingLines[0].GetParam("kind"), "step");
    EXPECT_EQ(second.m_MaterLines.GetCount(), 0);

    // One material set per ".layer" file; each file numbered on its own from 1.
    ASSERT_EQ(deck.materialSets.size(), 2u);
    for (const CMaterialSet& set : deck.materialSets) {
        const CKeywordLineList& lines = *set.m_Lines;
        ASSERT_FALSE(lines.IsEmpty());
        EXPECT_EQ(lines[0].m_nLine, 1);
        EXPECT_EQ(lines[lines.GetCount() - 1].m_nLine, lines.GetCount());
        // The include folder is the deck's folder with a trailing slash.
        EXPECT_EQ(set.m_strIncludeFolder, deck.folder.Path() + "/");
    }
    // The statement list holds the deck again.
    EXPECT_EQ(deck.layers.lines.CountKeyword("z_structure"), 2);
    // Column statements belong to the .layer files and are not merged into the deck's statement
    // list.
    EXPECT_EQ(deck.layers.lines.CountKeyword("column"), 0);
    // LoadLayerMacros runs once per .layer file, in z-segment order, and nothing else is called on
    // the app services.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"LoadLayerMacros " + deck.folder.File("ridge1.layer"),
                                                   "LoadLayerMacros " + deck.folder.File("ridge2.layer")}));
}

TEST_F(SolFileRead, ALumivoDeckInLengthsGivesRunningExtentsSectionsAndTheFlowMethod)
{
    // This is the length-form fixture; its second z-segment's includes are split into two blocks
    // before the read, so the rule for an unnumbered block is covered.
    const std::string path = deck.Stage("lumivo_len", "taper.sol");
    // The second z-segment's last include in a block of its own without a number.
    const std::string inOneBlock = "include file=taper2.gain\r\ninclude file=taper2.mater\r\n";
    // FileBytes keeps the CRLF line ends, so the searched text carries them too; the ASSERT stops
    // replace from running with npos if the fixture changes.
    std::string text = FileBytes(path);
    ASSERT_NE(text.find(inOneBlock), std::string::npos);
    text.replace(text.find(inOneBlock), inOneBlock.size(),
                 "include file=taper2.gain\r\nend_zmater\r\nbegin_zmater\r\ninclude file=taper2.mater\r\n");
    // Overwrites the staged copy, so ReadSolFile reads the edited deck.
    deck.folder.Write("taper.sol", text);
    ASSERT_EQ(deck.sol.ReadSolFile(path), 1);
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(deck.doc.settings.zsegCount, 3);
    // The flow method, the length form and the cylinder flag are all on for this deck, against all
    // off for the position-form deck above.
    EXPECT_EQ(deck.doc.settings.isolatedMethod, "yes");
    EXPECT_EQ(deck.doc.settings.lengthForm, 1);
    EXPECT_EQ(deck.doc.settings.cylinder, 1);

    // 10 long with a gap of 2, then 5 with a gap of 3, then 4.
    const double extents[3][2] = {{0, 10}, {12, 17}, {20, 24}};
    const int planes[3] = {3, 2, 1};
    const char* links[3] = {"yes", "no", "yes"};
    for (int i = 0; i < 3; ++i) {
        // Extents run on from the one before: 0 plus 10 gives 10, the gap of 2 gives 12, plus 5
        // gives 17, the gap of 3 gives 20, and plus 4 gives 24.
        EXPECT_EQ(deck.Seg(i).m_Params.m_dZFrom, extents[i][0]) << i;
        EXPECT_EQ(deck.Seg(i).m_Params.m_dZTo, extents[i][1]) << i;
        EXPECT_EQ(deck.Seg(i).m_Params.m_nZPlanes, planes[i]) << i;
        EXPECT_EQ(deck.Seg(i).m_Params.m_strTaperLink, links[i]) << i;
    }
    // Every z-segment has the same taper vertices.
    for (int i = 0; i < 3; ++i) {
        const CZSegmentParams& tapered = deck.Seg(i).m_Params;
        ASSERT_EQ(tapered.m_nTaperPointCount, 2) << i;
        EXPECT_EQ(tapered.m_fTaperPoints[0][0], 1.5f) << i;
        EXPECT_EQ(tapered.m_fTaperPoints[1][0], 3.5f) << i;
        EXPECT_EQ(tapered.m_fTaperPoints[1][1], 3.0f) << i;
    }
    // Only (1.5 1.5) is a column edge: the second column ends at 3.5 at the top as well.
    EXPECT_EQ(deck.Seg(0).GetColumn(0).m_nTaperLine, 1);
    EXPECT_EQ(deck.Seg(0).GetColumn(1).m_nTaperLine, 0);

    // The ratios follow the extents: 4e-6 and 6e-6 split the 10-long first extent into 0.4 and
    // 0.6, and the 2e-6 section fills the gap 10 to 12 as kind 1. The sec_num values run on across
    // z-segments from 1 to 6.
    ExpectSections(deck.Seg(0),
                   {{0, 0.4f, "section length=4e-6 sec_num=1 mesh_points=5"},
                    {0, 0.6f, "section length=6e-6 sec_num=2 mesh_points=7"},
                    {1, 1.0f, "section length=2e-6 sec_num=3 mesh_points=3"}},
                   "first");
    ExpectSections(deck.Seg(1),
                   {{0, 1.0f, "section length=5e-6 sec_num=4 mesh_points=6"},
                    {1, 1.0f, "section length=3e-6 sec_num=5 mesh_points=3"}},
                   "second");
    // The last z-segment has no gap after it, so its kind 1 slot keeps the default text.
    ExpectSections(deck.Seg(2),
                   {{0, 1.0f, "section length=4e-6 sec_num=6 mesh_points=5"}, {1, 1.0f, CSectionRecord::kDefaultText}},
                   "third");

    // A "begin_zmater" without "zseg_num" goes on with the z-segment of the block before it.
    const CZSegment& second = deck.Seg(1);
    // Both blocks' statements are joined: taper2.gain comes from the numbered block and
    // taper2.mater from the unnumbered one, and its companion file fills the mater group.
    EXPECT_EQ(second.m_MaterialLines.GetCount(), 2);
    EXPECT_EQ(second.m_MaterialLines[1].GetParam("file"), "taper2.mater");
    EXPECT_EQ(second.m_GainLines.GetCount(), 2);
    EXPECT_EQ(second.m_MaterLines.GetCount(), 1);
    EXPECT_EQ(second.m_DopingLines.GetCount(), 0);
    EXPECT_TRUE(deck.Seg(2).m_MaterialLines.IsEmpty());
}

TEST_F(SolFileRead, ATwoDimensionalDeckIsOneZSegmentNamedAfterTheDeck)
{
    const std::string path = deck.Stage("flat2d", "flat.sol");
    deck.doc.productCode = 1;
    // The reader shows one information box for a 2-D deck; it is answered ahead.
    prompts.AnswerNext(IDOK);
    ASSERT_EQ(deck.sol.ReadSolFile(path), 1);
    ASSERT_EQ(prompts.Shown_().size(), 1u);
    EXPECT_EQ(prompts.Shown_()[0].text, "It will open 2d sol file!");
    EXPECT_EQ(prompts.Shown_()[0].type, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(deck.doc.settings.zsegCount, 1);
    const CZSegment& only = deck.Seg(0);
    // The layer file takes the deck's name, so flat.sol gives flat.layer, and the extent stays 0
    // to 0.
    EXPECT_EQ(only.m_strLayerFile, deck.folder.File("flat.layer"));
    EXPECT_EQ(only.GetColumnCount(), 1);
    EXPECT_EQ(only.m_Params.m_dZFrom, 0.0);
    EXPECT_EQ(only.m_Params.m_dZTo, 0.0);
    EXPECT_EQ(Keywords(only.m_MaterialLines), (std::vector<std::string>{"include", "include"}));
    EXPECT_EQ(only.m_GainLines.GetCount(), 1);
    ExpectSections(only, {{0, 1.0f, CSectionRecord::kDefaultText}, {1, 1.0f, CSectionRecord::kDefaultText}}, "2-D");
}

TEST_F(SolFileRead, ADeckWithSectionsButNoZStructureIsOneZSegmentAsLongAsTheSections)
{
    // Staging the 2-D fixture puts flat.layer beside the deck written next; no 2-D box is shown
    // for this deck, so the prompt list stays empty.
    deck.Stage("flat2d", "flat.sol");
    const std::string path = deck.WriteDeck("cut.sol", {"begin", "load_mesh mesh_inf=flat.msh", "end", "begin_zsol",
                                                        "section length=3e-6 mesh_points=4",
                                                        "section length=1e-6 mesh_points=2", "end_zsol"});
    ASSERT_EQ(deck.sol.ReadSolFile(path), 1);
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(deck.doc.settings.zsegCount, 1);
    EXPECT_EQ(deck.Seg(0).m_strLayerFile, deck.folder.File("flat.layer"));  // "load_mesh" without a number
    EXPECT_EQ(deck.Seg(0).m_Params.m_dZFrom, 0.0);
    // The extent is the sum of the sections, 3e-6 + 1e-6 read as 3 + 1 = 4, and it is compared at
    // float precision.
    EXPECT_FLOAT_EQ(float(deck.Seg(0).m_Params.m_dZTo), 4.0f);
    // Each ratio is the section over the whole extent: 3/4 = 0.75 and 1/4 = 0.25. No gap follows,
    // so the kind 1 slot keeps the default text.
    ExpectSections(deck.Seg(0),
                   {{0, 0.75f, "section length=3e-6 mesh_points=4"},
                    {0, 0.25f, "section length=1e-6 mesh_points=2"},
                    {1, 1.0f, CSectionRecord::kDefaultText}},
                   "sections only");
}

namespace {

struct RefusedDeck {
    const char* what;
    std::vector<std::string> deck;        // the deck's lines (ridge1.layer and ridge2.layer lie beside it)
    std::vector<std::string> messages;    // what the reader says, in order
};

// Lets googletest print the case label, instead of the struct's bytes, when a parameterized case
// fails.
void PrintTo(const RefusedDeck& c, std::ostream* os) { *os << c.what; }

std::vector<std::string> RidgeDeck(const std::string& firstZStructure)
{
    return {"begin",
            firstZStructure,
            "z_structure zseg_num=2 uniform_zseg_from=12 uniform_zseg_to=20",
            "load_mesh mesh_inf=ridge1.msh zseg_num=1",
            "load_mesh mesh_inf=ridge2.msh zseg_num=2",
            "end"};
}

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end() - 1, more.begin(), more.end());
    return lines;
}

// A deck of count statements made from format, numbered 1 to 40 and round again.
std::vector<std::string> Repeated(const std::string& format, int count)
{
    std::vector<std::string> lines{"begin"};
    for (int i = 0; i < count; ++i)
        lines.push_back(StrFormat(format.c_str(), i % CZSegment::kMaxZSegments + 1));
    lines.push_back("end");
    return lines;
}

// Z-segment 1 runs from 0 to 10 in the position form, which leaves the gap 10 to 12 before
// RidgeDeck's second z-segment.
const std::string kFirst = "z_structure zseg_num=1 uniform_zseg_from=0 uniform_zseg_to=10";

class RefusedDecks : public ::testing::TestWithParam<RefusedDeck> {
protected:
    ScriptedPrompts prompts;
    FakeAppServices app;
    SolDeckHarness deck;
};

}  // namespace

TEST_P(RefusedDecks, AreRefusedWithTheirMessage)
{
    // Every case writes its deck beside the staged ridge files and two extra .layer files: one has
    // no column statement, and one has an include that names a file which does not exist.
    const RefusedDeck& c = GetParam();
    deck.Stage("corvex_pos", "ridge.sol");
    deck.folder.Write("empty.layer", "begin_layer\r\nlayer d=1 n=2\r\nend_layer\r\n");
    deck.folder.Write("noinc.layer", "begin_layer\r\ninclude file=gone.inc\r\nend_layer\r\n");
    deck.doc.productCode = 1;
    // One IDOK is queued per expected message, so each box is answered.
    for (std::size_t i = 0; i < c.messages.size(); ++i)
        prompts.AnswerNext(IDOK);
    const std::string path = deck.WriteDeck("refused.sol", c.deck);
    // A refusal returns 0, and the shown texts must match the expected ones in order.
    EXPECT_EQ(deck.sol.ReadSolFile(path), 0);
    std::vector<std::string> expected = c.messages;
    for (std::string& text : expected) {
        // This message holds paths known only at run time, so the table holds a short key and the
        // full text is built here: the missing file's path, then the .layer file and line that
        // named it.
        if (text == "Can't open file gone.inc")
            text = "Can't open file " + deck.folder.File("gone.inc") + "\n" + deck.folder.File("noinc.layer") +
                   ", line 2: include file=gone.inc";
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{deck}", path},
                                          std::pair<std::string, std::string>{"{folder}", deck.folder.File("")}}) {
            // The search resumes after the inserted value, so a path that contains a mark is not
            // expanded again.
            for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
                text.replace(at, mark.size(), value);
        }
    }
    EXPECT_EQ(prompts.Texts(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    SolFileRead, RefusedDecks,
    ::testing::Values(
        RefusedDeck{"old form", With(RidgeDeck(kFirst), {"taper3d zseg_num=1"}), {"It is the old sol file!"}},
        // Sections 0-4, 4-10, the gap 10-12, then 12-21, past the end of z-segment 2.
        RefusedDeck{"section past the last z-segment",
                    With(RidgeDeck(kFirst), {"section length=4e-6", "section length=6e-6", "section length=2e-6",
                                             "section length=9e-6"}),
                    {kBadSection + std::string("\n{deck}, line 9: section length=9e-6 (it runs from 12 to 21 along z, "
                                               "which no z-segment and no gap after one holds: the z-segments end at 20)") +
                     kRidgeExtents}},
        RefusedDeck{"section across a z-segment's end", With(RidgeDeck(kFirst), {"section length=11e-6"}),
                    {kBadSection + std::string("\n{deck}, line 6: section length=11e-6 (it runs from 0 to 11 along z, "
                                               "which no z-segment and no gap after one holds: the z-segments end at 20)") +
                     kRidgeExtents}},
        RefusedDeck{"z_structure without zseg_num", RidgeDeck("z_structure uniform_zseg_from=0 uniform_zseg_to=10"),
                    {kDeckDataError + ", line 2: z_structure uniform_zseg_from=0 uniform_zseg_to=10 (no zseg_num: a "
                                      "z_structure names its z-segment by number)"}},
        RefusedDeck{"z_structure zseg_num 41", RidgeDeck("z_structure zseg_num=41 uniform_zseg_from=0"),
                    {kDeckDataError + ", line 2: z_structure zseg_num=41 uniform_zseg_from=0 (zseg_num=41" + kNoZSegment}},
        RefusedDeck{"z_structure zseg_num 0", RidgeDeck("z_structure zseg_num=0 uniform_zseg_from=0"),
                    {kDeckDataError + ", line 2: z_structure zseg_num=0 uniform_zseg_from=0 (zseg_num=0" + kNoZSegment}},
        RefusedDeck{"load_mesh zseg_num 41", With(RidgeDeck(kFirst), {"load_mesh mesh_inf=x.msh zseg_num=41"}),
                    {kDeckDataError + ", line 6: load_mesh mesh_inf=x.msh zseg_num=41 (zseg_num=41" + kNoZSegment}},
        RefusedDeck{"begin_zmater zseg_num 0", With(RidgeDeck(kFirst), {"begin_zmater zseg_num=0", "end_zmater"}),
                    {kDeckDataError + ", line 6: begin_zmater zseg_num=0 (zseg_num=0" + kNoZSegment}},
        // The line counts the blank and remark lines before the statement and the continued lines
        // of those before it; the statement is shown as the reader joins it. The deck's other
        // statements that are not read follow.
        RefusedDeck{"a continued statement after blank lines and a remark",
                    {"begin", "", kFirst + " &&", "   taper_length=0", "$ the mesh", "", "load_mesh mesh_inf=x.msh &&",
                     "  zseg_num=41", "end"},
                    {kDeckDataError + ", line 7: load_mesh mesh_inf=x.msh zseg_num=41 (zseg_num=41" + kNoZSegment +
                     "\n{deck}, line 3: z_structure (taper_length not read: the deck gives its z extents by "
                     "uniform_zseg_from and uniform_zseg_to)"}},
        RefusedDeck{"41 z_structure statements",
                    Repeated("z_structure zseg_num=%d uniform_zseg_from=0 uniform_zseg_to=0", 41),
                    {kDeckDataError + ", line 42: z_structure zseg_num=1 uniform_zseg_from=0 uniform_zseg_to=0 "
                                      "(z_structure 41: a device has at most 40 z-segments)"}},
        RefusedDeck{"201 sections", Repeated("section length=1e-6 sec_num=%d", 201),
                    {kDeckDataError + ", line 202: section length=1e-6 sec_num=1 (section 201: at most 200 sections "
                                      "are read)"}},
        RefusedDeck{"z-segment without load_mesh", {"begin", kFirst, "end"},
                    {"Can't find correct layer file!\nz-segment 1 names no file (no load_mesh statement)"}},
        // The z-segment number's name misspelled: the statement is read as z-segment 1's, and is
        // named as the likely cause.
        RefusedDeck{"load_mesh with zseg_num misspelled",
                    {"begin", kFirst, "z_structure zseg_num=2 uniform_zseg_from=12 uniform_zseg_to=20",
                     "load_mesh mesh_inf=ridge1.msh zseg_num=1", "load_mesh mesh_inf=ridge2.msh zseg_nm=2", "end"},
                    {"Can't find correct layer file!\nz-segment 2 names no file (no load_mesh statement)\n{deck}, "
                     "line 5: load_mesh mesh_inf=ridge2.msh zseg_nm=2 (read as z-segment 1's; zseg_nm resembles "
                     "zseg_num: not read)"}},
        RefusedDeck{"missing layer file",
                    {"begin", kFirst, "load_mesh mesh_inf=gone.msh zseg_num=1", "end"},
                    {"Can't find correct layer file!\n{folder}gone.layer\n{deck}, line 3: load_mesh mesh_inf=gone.msh "
                     "zseg_num=1 (its mesh_inf names gone.layer)"}},
        RefusedDeck{"layer file without columns",
                    {"begin", kFirst, "load_mesh mesh_inf=empty.msh zseg_num=1", "end"},
                    {"File data error!\n{folder}empty.layer: it has no column statement."}},
        RefusedDeck{"layer file with a missing include",
                    {"begin", kFirst, "load_mesh mesh_inf=noinc.msh zseg_num=1", "end"},
                    {"Can't open file gone.inc"}},
        // Checked statement by statement, the extents are 0-10 and 12-20; read in the form of
        // the first, the second has no length and so no extent: the last section has no place.
        // The extent the reader passes over is named.
        RefusedDeck{"sections of a deck that mixes the forms",
                    {"begin", "z_structure zseg_num=1 uniform_length=10 taper_length=2",
                     "z_structure zseg_num=2 uniform_zseg_from=12 uniform_zseg_to=20",
                     "load_mesh mesh_inf=ridge1.msh zseg_num=1", "load_mesh mesh_inf=ridge2.msh zseg_num=2", "end",
                     "section length=10e-6", "section length=2e-6", "section length=8e-6"},
                    {kBadSection + std::string("\n{deck}, line 3: z_structure (uniform_zseg_from not read: the deck "
                                               "gives its z extents by uniform_length; uniform_zseg_to not read: the "
                                               "deck gives its z extents by uniform_length)")}}));

TEST_F(SolFileRead, ADeckThatStaysUnreadableEndsTheProgramAfterElevenTries)
{
    // A missing deck is tried eleven times. The trap turns the program's fatal exit into a
    // CFatalExitCalled exception, and the clock records each pause.
    RecordingClock clock;
    FatalExitTrap trap;
    prompts.AnswerNext(IDOK);
    try {
        deck.sol.ReadSolFile(deck.folder.File("gone.sol"));
        // This line is reached only if ReadSolFile returns instead of ending the program.
        ADD_FAILURE() << "the program went on";
    } catch (const CFatalExitCalled& exit) {
        EXPECT_EQ(exit.code, -1);
    }
    // Ten pauses of 500 fall between the eleven tries, followed by one message and exit code -1.
    EXPECT_EQ(clock.sleeps, std::vector<unsigned>(10, 500u));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"cannt read 3d sol file!"});
}

namespace {

// Removes the deck once the first z-segment's ".layer" file has been read.
class DeckRemovingApp : public FakeAppServices {
public:
    // Calls the base first so the load is still recorded, then deletes the deck, so the reader
    // finds the deck gone after its first .layer file.
    void LoadLayerMacrosOf(const std::string& path, const CKeywordLineList& statements) override
    {
        FakeAppServices::LoadLayerMacrosOf(path, statements);
        DeleteFilePath(deck);
    }
    // Path of the deck to delete; the test sets it before the read.
    std::string deck;
};

}  // namespace

TEST_F(SolFileRead, ADeckThatCannotBeOpenedAgainAfterItsLayerFilesIsAFailedRead)
{
    DeckRemovingApp remover;
    remover.deck = deck.Stage("corvex_pos", "ridge.sol");
    deck.doc.productCode = 1;
    prompts.AnswerNext(IDOK);
    // A deck that vanishes partway through is a failed read: the read returns 0 and shows the same
    // single message as a deck that cannot be opened.
    EXPECT_EQ(deck.sol.ReadSolFile(remover.deck), 0);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"cannt read 3d sol file!"});
}
