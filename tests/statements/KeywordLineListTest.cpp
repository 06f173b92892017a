/*
 * Tests the statement list: reading statements from physical lines with "&&" continuations, flat
 * and numbered loads, storing, include expansion, lookups, insertion, removal and copying. Each
 * helper loads through a CArchive. ReadStatements and FlatList read from memory, and LoadNumbered
 * reads a file through Serialize with a CLoadContext. The context carries the line counter and the
 * include map from one load to the next, so a caller can number several loads as one. The include
 * tests write files into a TempFolder and compare the numbering, the source ids and the error text
 * of a failed load. ScriptedPrompts answers the one prompt that such a failed load shows.
 */
#include "platform/Archive.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "statements/KeywordLineList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// Fixture files sit under the TESSARON_FIXTURES folder and are read whole with ExistingFileBytes.
const std::string kFixtures = std::string(TESSARON_FIXTURES) + "/statements/";

// A statement as ReadNextStatement gives it: the logical text has its continuations joined, and
// the raw text keeps the physical lines as read.
struct Statement {
    std::string logical, raw;
    bool operator==(const Statement& o) const { return logical == o.logical && raw == o.raw; }
};

// Prints both texts quoted, so CR, LF and trailing blanks show in a failure message.
std::ostream& operator<<(std::ostream& out, const Statement& s)
{
    return out << "{" << ::testing::PrintToString(s.logical) << ", " << ::testing::PrintToString(s.raw) << "}";
}

// The name matters: the cases below show that a name ending in ".mac" continues a "$" line ending
// in "&&", while ".layer" ends it. The loop stops at the first false; s is reused, and each
// push_back stores its own copy.
std::vector<Statement> ReadStatements(const std::string& bytes, const std::string& name)
{
    CArchive ar;
    ar.OpenLoadFromMemory(bytes, name);
    std::vector<Statement> statements;
    Statement s;
    while (CKeywordLineList::ReadNextStatement(ar, s.logical, s.raw))
        statements.push_back(s);
    return statements;
}

// Loads with the fixed name "mem.sol" through SerializeFlat, which keeps an include as a statement
// instead of expanding it.
CKeywordLineList FlatList(const std::string& bytes)
{
    CArchive ar;
    ar.OpenLoadFromMemory(bytes, "mem.sol");
    CKeywordLineList list;
    list.SerializeFlat(ar);
    return list;
}

// Numbered load of a file with the given load context; the list and the result.
bool LoadNumbered(const std::string& path, CKeywordLineList& list, CLoadContext& context)
{
    CArchive ar;
    // A file over kMaxLayerFileBytes or one that can't be opened fails here, before the list is
    // touched.
    if (!ar.OpenLoad(path, kMaxLayerFileBytes))
        return false;
    return list.Serialize(ar, context, 0, 0);
}

// The same as the first file of a load: numbers from 1, no includes known.
bool LoadNumbered(const std::string& path, CKeywordLineList& list)
{
    CLoadContext fresh;
    return LoadNumbered(path, list, fresh);
}

// The numbering of one statement: source is 0 for the loaded file and 501 or higher for a
// statement taken from an include.
struct Numbered {
    std::string keyword;
    int line, source;
    bool operator==(const Numbered& o) const { return keyword == o.keyword && line == o.line && source == o.source; }
};

std::ostream& operator<<(std::ostream& out, const Numbered& n)
{
    return out << "{" << n.keyword << ", " << n.line << ", " << n.source << "}";
}

std::vector<Numbered> NumberingOf(const CKeywordLineList& list)
{
    std::vector<Numbered> result;
    for (const CKeywordLine& line : list.m_lines)
        result.push_back({line.m_strKeyword, line.m_nLine, line.m_nSource});
    return result;
}

}  // namespace

// Example from the first case: "layer d=1 &&" loses its "&&" but keeps the blank before it, and "
// n=2" keeps its three blanks, giving "layer d=1" plus four blanks plus "n=2". The raw text keeps
// the two leading blank lines and joins the lines with CR LF, but drops the final line end.
TEST(KeywordLineList, ReadsStatementsFromPhysicalLines)
{
    struct Case {
        std::string bytes;
        std::string name;
        std::vector<Statement> statements;
    };
    // Case 2 against case 4: in a ".layer" file a "$" in the first column ends at its own line
    // even after "&&", while an indented "$" is continued. Trailing blank lines and blanks at the
    // end of a line are dropped; empty input gives no statements.
    const Case cases[] = {
        {"\r\n\r\nlayer d=1 &&\r\n   n=2\r\n", "a.layer",
         {{"layer d=1    n=2", "\r\n\r\nlayer d=1 &&\r\n   n=2"}}},
        {"$ comment &&\nx=1\n", "a.layer", {{"$ comment &&", "$ comment &&"}, {"x=1", "x=1"}}},
        {"$ comment &&\nx=1\n", "lib.mac", {{"$ comment x=1", "$ comment &&\r\nx=1"}}},
        {"  $ note &&\nx=1", "a.layer", {{"  $ note x=1", "  $ note &&\r\nx=1"}}},
        {"end\r\n\r\n \t\r\n\r\n", "a.layer", {{"end", "end"}}},
        {"a b=1 &&", "a.layer", {{"a b=1 ", "a b=1 &&"}}},
        {"a b=1 &&\r\n  c=2 &&\r\nd=3  \r\ne", "a.layer",
         {{"a b=1   c=2 d=3", "a b=1 &&\r\n  c=2 &&\r\nd=3  "}, {"e", "e"}}},
        {"k x=1 \t\r\n", "a.layer", {{"k x=1", "k x=1 \t"}}},
        {"", "a.layer", {}},
        {"\r\n\r\n", "a.layer", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadStatements(c.bytes, c.name), c.statements) << ::testing::PrintToString(c.bytes);

    CKeywordLineList list = FlatList("  $ note &&\nx=1");
    ASSERT_EQ(list.GetCount(), 1);
    // The keyword of a comment is its whole logical line, trimmed of its leading blanks.
    EXPECT_EQ(list.GetKeyword(0), "$ note x=1");
    CKeywordLineList continued = FlatList("\r\n\r\nlayer d=1 &&\r\n   n=2\r\n");
    ASSERT_EQ(continued.GetCount(), 1);
    // m_strText holds the raw text with its blank lines and CR LF, while the parameters come from
    // the logical text.
    EXPECT_EQ(continued[0].m_strText, "\r\n\r\nlayer d=1 &&\r\n   n=2");
    EXPECT_EQ(continued.GetLineParam(0, "d") + "," + continued.GetLineParam(0, "n"), "1,2");
}

// Unlike ReadNextStatement, ReadLogicalLine returns a blank physical line as "" instead of
// skipping it. It trims trailing blanks ("b  " becomes "b") and ends "c&&" at the end of the file
// as "c", so four physical lines give three logical lines.
TEST(KeywordLineList, ReadsLogicalLines)
{
    CArchive ar;
    ar.OpenLoadFromMemory("$ a &&\r\nb  \r\n\r\nc&&", "x.layer");
    std::vector<std::string> lines;
    std::string line;
    while (CKeywordLineList::ReadLogicalLine(ar, line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"$ a b", "", "c"}));
}

TEST(KeywordLineList, RawStoreShrinksRunsOfBareDollarLines)
{
    // A run of bare "$" lines, the indented "  $ " included, is stored as one "$". Repeated "$ y"
    // lines and a lone "$" after text stay. Trailing blank lines are dropped and every line ends
    // in CR LF.
    CKeywordLineList list = FlatList("$\n$\n  $ \nx=1\n$ y\n$ y\n$\nend\n\n\n");
    CArchive out;
    out.OpenStoreToMemory();
    EXPECT_TRUE(list.Serialize(out));
    EXPECT_EQ(out.StoredBytes(), "$\r\nx=1\r\n$ y\r\n$ y\r\n$\r\nend\r\n");
}

TEST(KeywordLineList, FlatStoreOfUnmodifiedAndModifiedStatements)
{
    // An unmodified statement is stored flat as its text followed by a single LF.
    CKeywordLineList list = FlatList("end");
    EXPECT_EQ(list.StoreFlatText(), "end\n");

    CKeywordLineList deck = FlatList("a x=1.50\nb y=2\nc z=3\n");
    // The changed statement is rebuilt in canonical form with two blanks before each parameter and
    // "2.000" written as "2.", then ends in CR LF. It is not written with a single LF like the
    // unmodified third statement.
    deck[0].SetParam("x", "2.000", true);
    // A line number of -1 marks a statement that a flat store leaves out.
    deck[1].m_nLine = -1;
    CArchive out;
    out.OpenStoreToMemory();
    EXPECT_TRUE(deck.SerializeFlat(out));
    EXPECT_EQ(out.StoredBytes(), "a  x=2.\r\nc z=3\n");
}

TEST(KeywordLineList, NumberedLoadReplacesIncludesByTheirStatements)
{
    TempFolder temp;
    // The include statement comes after a blank line and names " Part.inc " with blanks and a case
    // unlike the "part.inc" written. The load still finds the file, and its two statements take
    // numbers 3 and 4 with source 501.
    temp.Write("main.layer", "$ head\r\nbegin_layer\r\n\r\ninclude file= Part.inc \r\ncolumn column_num=1\r\nend_layer\r\n");
    temp.Write("part.inc", "layer_mater macro_name=gaas\r\nlayer d=0.1\r\n");
    CKeywordLineList list;
    CLoadContext context;
    ASSERT_TRUE(LoadNumbered(temp.File("main.layer"), list, context));
    EXPECT_EQ(NumberingOf(list), (std::vector<Numbered>{{"$ head", 1, 0},
                                                         {"begin_layer", 2, 0},
                                                         {"layer_mater", 3, 501},
                                                         {"layer", 4, 501},
                                                         {"column", 5, 0},
                                                         {"end_layer", 6, 0}}));
    // The include map keys the raw text of each include statement, its leading blank line
    // included, by its source id. The include statement itself takes no line number, so the
    // counter ends at 6, not 7.
    EXPECT_EQ(context.m_Includes, (std::map<int, std::string>{{501, "\r\ninclude file= Part.inc "}}));
    EXPECT_EQ(context.m_strIncludeFolder, temp.Path() + "/");
    EXPECT_EQ(context.m_nLineCounter, 6);
}

TEST(KeywordLineList, NestedIncludesAreLookedForBesideTheirIncludingFile)
{
    TempFolder temp;
    // "sub\\one.inc" uses a backslash, and its own "deep.inc" is found in sub/. The first-level
    // includes get 501 and 502 in file order, and the include nested one level deeper gets 1001.
    temp.Write("main.layer", "a\r\ninclude file=sub\\one.inc\r\ninclude file=two.inc\r\nz\r\n");
    temp.Write("sub/one.inc", "b\r\ninclude file=deep.inc\r\nc\r\n");
    temp.Write("sub/deep.inc", "d\r\n");
    temp.Write("two.inc", "e\r\n");
    CKeywordLineList list;
    CLoadContext context;
    ASSERT_TRUE(LoadNumbered(temp.File("main.layer"), list, context));
    EXPECT_EQ(NumberingOf(list), (std::vector<Numbered>{{"a", 1, 0},
                                                         {"b", 2, 501},
                                                         {"d", 3, 1001},
                                                         {"c", 4, 501},
                                                         {"e", 5, 502},
                                                         {"z", 6, 0}}));
    EXPECT_EQ(context.m_Includes, (std::map<int, std::string>{{501, "include file=sub\\one.inc"},
                                                          {502, "include file=two.inc"},
                                                          {1001, "include file=deep.inc"}}));
    EXPECT_EQ(context.m_strIncludeFolder, temp.Path() + "/");  // the folder of the last file with an include
}

TEST(KeywordLineList, EachLoadNumbersOnFromItsOwnContext)
{
    TempFolder temp;
    temp.Write("a.layer", "a\r\nb\r\n");
    CLoadContext first;
    CLoadContext second;
    second.m_nLineCounter = 40;  // goes on from an earlier load
    CKeywordLineList one, two;
    ASSERT_TRUE(LoadNumbered(temp.File("a.layer"), one, first));
    ASSERT_TRUE(LoadNumbered(temp.File("a.layer"), two, second));
    EXPECT_EQ(NumberingOf(one), (std::vector<Numbered>{{"a", 1, 0}, {"b", 2, 0}}));
    // The second load numbers on from its context's counter of 40, so the same file gets 41 and
    // 42.
    EXPECT_EQ(NumberingOf(two), (std::vector<Numbered>{{"a", 41, 0}, {"b", 42, 0}}));
    EXPECT_EQ(first.m_nLineCounter, 2);
    EXPECT_EQ(second.m_nLineCounter, 42);
}

TEST(KeywordLineList, AFailedIncludeFailsTheWholeLoad)
{
    TempFolder temp;
    temp.Write("missing.layer", "a\r\ninclude file=gone.inc\r\nb\r\n");
    temp.Write("self.layer", "a\r\ninclude file=SELF.layer\r\n");
    temp.Write("ping.inc", "include file=pong.inc\r\n");
    temp.Write("pong.inc", "x\r\ninclude file=ping.inc\r\n");
    temp.Write("cycle.layer", "include file=ping.inc\r\n");
    temp.Write("nofile.layer", "include\r\n");
    temp.Write("noequals.layer", "$ a device\r\nbegin_layer &&\r\n\r\n\r\ninclude file x.inc\r\nend_layer\r\n");
    // A chain d0, d1, … in which each file includes the next, deeper than kMaxIncludeDepth. The
    // message names the file at that depth.
    for (int i = 0; i < kMaxIncludeDepth + 2; ++i)
        temp.Write("d" + std::to_string(i) + ".inc", "s\r\ninclude file=d" + std::to_string(i + 1) + ".inc\r\n");
    temp.Write("d" + std::to_string(kMaxIncludeDepth + 2) + ".inc", "end\r\n");
    temp.Write("deep.layer", "include file=d0.inc\r\n");

    const std::string folder = temp.Path() + "/";
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"missing.layer", "Can't open file " + folder + "gone.inc\n" + folder + "missing.layer, line 2: include file=gone.inc"},
        // Read as it stands, it would include the folder itself.
        {"nofile.layer", "File data error!\n" + folder + "nofile.layer, line 1: include (it names no file)"},
        {"noequals.layer", "File data error!\n" + folder +
                               "noequals.layer, line 5: include (it names no file: \"file x.inc\" has no \"=\")"},
        {"self.layer", "Include file " + folder + "SELF.layer includes itself"},
        {"cycle.layer", "Include file " + folder + "ping.inc includes itself"},
        {"deep.layer", "Include files are nested too deeply at " + folder + "d" +
                           std::to_string(kMaxIncludeDepth) + ".inc"},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        // The failed load shows its message once; the scripted IDOK answers it, and Texts()
        // records it.
        prompts.AnswerNext(IDOK);
        CKeywordLineList list;
        list.m_lines.resize(2);  // whatever the list held before is gone too
        EXPECT_FALSE(LoadNumbered(temp.File(c.file), list)) << c.file;
        // A failed load leaves the list empty, including the two statements it held before.
        EXPECT_TRUE(list.IsEmpty()) << c.file;
        EXPECT_EQ(list.GetLoadError(), c.message);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message});
    }
}

TEST(KeywordLineList, RoundTripOfAnUnmodifiedFile)
{
    const std::string numberedGolden = ExistingFileBytes(kFixtures + "roundtrip.numbered.golden");
    const std::string flatGolden = ExistingFileBytes(kFixtures + "roundtrip.flat.golden");

    // Numbered: the include (found as "Inc\Part.INC" beside the file) stands expanded, every other
    // statement exactly as read, trailing blank lines dropped.
    CKeywordLineList numbered;
    CLoadContext context;
    ASSERT_TRUE(LoadNumbered(kFixtures + "roundtrip.layer", numbered, context));
    // The include was found under the name "Inc\\Part.INC" as written, and its key keeps the two
    // blank lines read before it.
    EXPECT_EQ(context.m_Includes, (std::map<int, std::string>{{501, "\r\n\r\ninclude file=Inc\\Part.INC"}}));
    EXPECT_EQ(numbered.StoreRawText(), numberedGolden);
    // A file without include and without trailing blank lines comes back byte for byte.
    CKeywordLineList again;
    ASSERT_TRUE(LoadNumbered(kFixtures + "roundtrip.numbered.golden", again));
    EXPECT_EQ(again.StoreRawText(), numberedGolden);

    // Flat: the include stays a statement; unmodified statements end with a single LF.
    CKeywordLineList flat;
    CArchive in;
    ASSERT_TRUE(in.OpenLoad(kFixtures + "roundtrip.layer", kMaxLayerFileBytes));
    ASSERT_TRUE(flat.SerializeFlat(in));
    EXPECT_EQ(flat.StoreFlatText(), flatGolden);
    // Loading the flat golden file and storing it again gives the same bytes, so the flat form
    // reads back unchanged.
    EXPECT_EQ(FlatList(flatGolden).StoreFlatText(), flatGolden);

    // Edited: a statement marked not written is left out, a changed one is rebuilt with CR LF.
    flat[3].m_nLine = -1;
    // The count is 1-based and the result is a 0-based index (the second "layer" of the lookup
    // test below is at 11).
    int layer = flat.FindNthLine("layer", 1);
    flat[layer].SetParam("d", "0.250", true);
    TempFolder temp;
    CArchive out;
    ASSERT_TRUE(out.OpenStore(temp.File("edited.layer")));
    flat.SerializeFlat(out);
    // The file is read back only after Close reports that the store succeeded.
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(temp.Read("edited.layer"), ExistingFileBytes(kFixtures + "roundtrip.flat-edited.golden"));
}

// As the cases show, a taper3d or 3dflow_segment statement gives -1, and two z_structure
// statements followed by section give 2. Two sections alone give 1, and a deck with neither gives
// 0.
TEST(KeywordLineList, ZSegmentCountOfADeck)
{
    struct Case {
        std::string deck;
        int count;
    };
    const Case cases[] = {
        {"z_structure a=1\nz_structure a=2\ntaper3d x=1\n", -1},
        {"3dflow_segment\n", -1},
        {"z_structure a=1\nz_structure a=2\nsection\n", 2},
        {"section\nsection\n", 1},
        {"begin\nend\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlatList(c.deck).GetZSegmentCount(), c.count) << c.deck;
}

TEST(KeywordLineList, FindLineWalksTheLinesOfAColumn)
{
    CKeywordLineList list = FlatList(
        "layer_mater column_num=1 macro_name=a\nlayer d=1\nlayer_mater column_num=2 macro_name=b\n"
        "layer_mater column_num=2 macro_name=c\n");
    // FindLine leaves position one past the match: the column-2 statements at indexes 2 and 3 give
    // 3 and then 4. The third call finds nothing further.
    int position = 0;
    ASSERT_TRUE(list.FindLine("layer_mater", position, 2));
    EXPECT_EQ(position, 3);
    ASSERT_TRUE(list.FindLine("layer_mater", position, 2));
    EXPECT_EQ(position, 4);
    EXPECT_FALSE(list.FindLine("layer_mater", position, 2));
    // With column 0 the call returns true for "layer" and leaves position at 17; with column -1 it
    // finds no "column" statement.
    int untouched = 17;
    EXPECT_TRUE(list.FindLine("layer", untouched, 0));
    EXPECT_EQ(untouched, 17);
    EXPECT_FALSE(list.FindLine("column", untouched, -1));
    EXPECT_EQ(list.GetColumnParam("layer_mater", 2, "macro_name", 0), "b");
    // The last argument is the position to search from, so 3 skips the first column-2 statement
    // and gives "c"; a column of 0 finds nothing.
    EXPECT_EQ(list.GetColumnParam("layer_mater", 2, "macro_name", 3), "c");
    EXPECT_EQ(list.GetColumnParam("layer_mater", 0, "macro_name", 0), "");
}

TEST(KeywordLineList, LookupsOfTheLayerReader)
{
    CKeywordLineList list = FlatList(
        "$ first\n$ second\nbegin_layer\ncolumn column_num=1 w=2\n$ remark\nlayer_mater macro_name=gaas\n"
        "new_doping_n conc=1\nlayer_mater column_num=2 macro_name=\"\" n_doping2=5\nlayer_mater column_num=1 "
        "macro_name=inp\nlayer d=1\nvcsel_section name=a\nlayer d=2\nvcsel_section name=b\nvcsel_section name=c\n"
        "layer d=3\n");
    // The comment texts are returned without their "$", keeping the blank after it.
    EXPECT_EQ(list.GetFirstComment(), " first");
    EXPECT_EQ(list.GetHeaderComment(), " second");
    EXPECT_EQ(FlatList("$ a\n$ b\n").GetHeaderComment(), "");  // needs more than two statements
    // Three layer statements and one column statement; comments and other keywords are not
    // counted.
    EXPECT_EQ(list.CountLayerLines(), 3);
    EXPECT_EQ(list.CountColumnLines(), 1);
    EXPECT_EQ(list.FindNthLine("layer", 2), 11);
    EXPECT_EQ(list.FindNthLine("layer", 4), -1);
    EXPECT_EQ(list.GetNthLineParam("layer", 3, "d"), "3");
    EXPECT_EQ(list.GetNthLineParam("layer", 4, "d"), "");
    EXPECT_EQ(list.GetLineParam(3, "w"), "2");
    // Any index outside the list gives an empty keyword or value rather than failing.
    EXPECT_EQ(list.GetKeyword(-1) + list.GetKeyword(list.GetCount()) + list.GetLineParam(99, "d"), "");
    // The second layer_mater is the column-2 one at index 7, whose n_doping2 is the only name
    // containing "doping"; a fifth layer_mater doesn't exist.
    EXPECT_EQ(list.FindNthLineParamContaining("layer_mater", 2, "doping"), "n_doping2");
    EXPECT_TRUE(list.NthLineHasParamContaining("layer_mater", 2, "doping"));
    EXPECT_FALSE(list.NthLineHasParamContaining("layer_mater", 5, "doping"));
    // "$ remark" sits right before the first layer_mater. The second one follows new_doping_n, not
    // a comment, so it gets "".
    EXPECT_EQ(list.GetCommentBeforeNth("layer_mater", 1), "$ remark");
    EXPECT_EQ(list.GetCommentBeforeNth("layer_mater", 2), "");
    EXPECT_EQ(list.CountColumnMacroLines(0), 2);  // a missing column_num counts as column 1
    // Column indexes here are 0-based: column 0 counts the layer_mater statements at indexes 5 and
    // 8, and column 1 counts the one at index 7.
    EXPECT_EQ(list.CountColumnMacroLines(1), 1);
    // The same counts for every column in one pass; columns past the asked count are left out.
    EXPECT_EQ(list.CountMacroLinesOfColumns(3), (std::vector<int>{2, 1, list.CountColumnMacroLines(2)}));
    EXPECT_EQ(list.CountMacroLinesOfColumns(1), std::vector<int>{2});
    EXPECT_TRUE(list.CountMacroLinesOfColumns(0).empty());

    CKeywordLine found;
    // The first new_doping_n statement is found as number 1; number 0 finds nothing.
    EXPECT_TRUE(list.FindNewDopingLine(1, found));
    EXPECT_EQ(found.GetParam("conc"), "1");
    EXPECT_FALSE(list.FindNewDopingLine(0, found));

    // As traced here, block n runs up to the nth "layer" statement. Block 3 holds the
    // vcsel_section statements "b" and "c", and found ends as the last one.
    list.GetLineInBlock("vcsel_section", "layer", 3, found);
    EXPECT_EQ(found.GetParam("name"), "c");  // the last one of block 3 stays
    CKeywordLine none;
    // Before the first layer there is no vcsel_section, so the statement passed in keeps its empty
    // keyword.
    list.GetLineInBlock("vcsel_section", "layer", 1, none);
    EXPECT_EQ(none.m_strKeyword, "");

    EXPECT_TRUE(list.FindLineByParam("layer", "d", "2", found));
    EXPECT_EQ(found.m_strText, "layer d=2");
    // A statement marked with line -1 is skipped by FindLineByParam, even though its text still
    // matches.
    list[list.FindNthLine("layer", 2)].m_nLine = -1;
    EXPECT_FALSE(list.FindLineByParam("layer", "d", "2", found));
}

namespace keyword_line_list_insertions {

// A statement parsed from the text given, without going through a list.
CKeywordLine NamedLine(const std::string& name)
{
    CKeywordLine line;
    line.Parse(name);
    return line;
}

// The insertions made one at a time, each before its statement of the list as it was.
CKeywordLineList InsertedOneByOne(CKeywordLineList list, std::vector<std::pair<int, CKeywordLine>> insertions)
{
    // The stable sort keeps insertions with equal positions in their given order, so the first
    // given is placed first.
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int shift = 0;
    for (const auto& insertion : insertions) {
        CKeywordLineList one;
        one.Append(insertion.second);
        // The position is clamped to [0, original count], because GetCount() minus shift is the
        // original count. Adding shift, the number of earlier insertions, places each before the
        // statement it named. Example: on a,b,c, (1,x) goes to 1, and (1,y) goes to 1+1=2, giving
        // a x y b c.
        list.InsertLines(std::min(std::max(insertion.first, 0), list.GetCount() - shift) + shift, one);
        ++shift;
    }
    return list;
}

}  // namespace keyword_line_list_insertions

TEST(KeywordLineList, InsertLinesAtPutsEachBeforeItsStatementInOnePass)
{
    using namespace keyword_line_list_insertions;
    CKeywordLineList list = FlatList("a\nb\nc\n");
    // The -4 clamps to the front and 99 to the end; x and y share position 1 and keep their order.
    list.InsertLinesAt({{1, NamedLine("x")}, {1, NamedLine("y")}, {3, NamedLine("z")}, {0, NamedLine("w")},
                        {-4, NamedLine("v")}, {99, NamedLine("u")}});
    EXPECT_EQ(list.StoreFlatText(), "v\nw\na\nx\ny\nb\nc\nz\nu\n");

    // Any positions, in any order: the same list as the insertions made one by one.
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        CKeywordLineList start;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i)
            start.Append(NamedLine("s" + std::to_string(i)));
        std::vector<std::pair<int, CKeywordLine>> insertions;
        const int inserted = static_cast<int>(random() % 8);
        for (int i = 0; i < inserted; ++i)
            insertions.emplace_back(static_cast<int>(random() % (count + 3)) - 1, NamedLine("i" + std::to_string(i)));
        CKeywordLineList atOnce = start;
        atOnce.InsertLinesAt(insertions);
        EXPECT_EQ(atOnce.StoreFlatText(), InsertedOneByOne(start, insertions).StoreFlatText()) << "trial " << trial;
    }
}

TEST(KeywordLineList, InsertRemoveAndCopy)
{
    CKeywordLineList list = FlatList("a\nd\n");
    list.InsertLines(1, FlatList("b\nc\n"));
    list.InsertLines(list.GetCount(), FlatList("e\n"));
    // Removals at -1 and at 99 fall outside the list and leave it unchanged.
    list.RemoveLine(-1);
    list.RemoveLine(99);
    EXPECT_EQ(list.StoreFlatText(), "a\nb\nc\nd\ne\n");
    list.RemoveLine(0);
    EXPECT_EQ(list.StoreFlatText(), "b\nc\nd\ne\n");

    // Copying a list onto itself keeps its four statements.
    CopyKeywordLines(list, list);
    EXPECT_EQ(list.GetCount(), 4);
    CKeywordLineList copy = FlatList("x\n");
    copy[0].m_nLine = 9;
    // A copy replaces the list's contents entirely and keeps each statement's line number.
    CopyKeywordLines(copy, list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list[0].m_nLine, 9);
    CopyKeywordLines(CKeywordLineList(), list);
    EXPECT_TRUE(list.IsEmpty());
}
