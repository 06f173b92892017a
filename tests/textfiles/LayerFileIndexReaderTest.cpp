/*
 * Checks the layer file index. A ".layer" file written into a temporary folder is loaded for one
 * z-segment number. Values are then looked up through FindItem by parameter id, z-segment, layer,
 * column and VCSEL key, or through FindContactItem by a series target. Each found item must carry
 * its value text, the file that holds it and its zero-based line and character span. A failed
 * lookup shows a message, so ScriptedPrompts is given an IDOK answer before each expected failure
 * and its recorded texts are checked.
 */
#include "textfiles/LayerFileIndexReader.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Two columns, two rows, a VCSEL section, a grating and contacts; blank lines, a continuation line
// and a parameter written with blanks around its "=".
const char kDevice[] =
    "\r\n"
    "\r\n"
    "begin_layer\r\n"
    "column column_num=1 w=2.5 mesh_num=10 r=1.1\r\n"
    "column column_num=2 w = 3.5\r\n"
    "bottom_contact column_num=1 from=0 to=1.5 contact_num=1\r\n"
    "bottom_contact column_num=1 from=1.5 to=2.5 contact_num=2\r\n"
    "top_contact column_num=2 from=0 to=3\r\n"
    "vcsel_section vcsel_type=V1 mesh_points=5 layer1=0.1\r\n"
    "layer d=0.5 n=4 n_doping1=1e18 &&\r\n"
    "  p_doping2=2e17 w1=2.5\r\n"
    "layer_mater macro_name=gaas var1=0.1 grade_var=1 grade_from=0 grade_to=0.3\r\n"
    "layer_mater macro_name=inp var1=0.2\r\n"
    "grating_compos column_num=2 d_high=0.2 hi_var1=0.4\r\n"
    "layer d=1.5\r\n"
    "layer_mater macro_name=gaas var2=7\r\n"
    "layer_mater macro_name=gaas\r\n"
    "end_layer\r\n";

// One FindItem case: the parameter id, z-segment, layer and column to look for, the VCSEL key
// (empty elsewhere), the expected value text, and its zero-based line with start and exclusive end
// character offsets.
struct Expect {
    int id, z, layer, column;
    const char* key;
    const char* value;
    int line, start, end;
};

}  // namespace

TEST(LayerFileIndex, ItemsKnowTheirFileLineAndSpan)
{
    TempFolder folder;
    const std::string path = folder.Write("dev.layer", kDevice);
    ScriptedPrompts prompts;
    CLayerFileIndex index;
    CLayerFileIndexReader reader(index);
    ASSERT_TRUE(reader.Load(path, 3));
    EXPECT_EQ(index.m_strPath, path);

    const Expect cases[] = {
        {1, 3, 0, 0, "", "2.5", 3, 22, 25},         // a column's "w" first, for any layer
        {1, 3, 0, 1, "", "3.5", 4, 24, 27},         // written "w = 3.5"
        {50, 3, 5, 0, "", "10", 3, 35, 37},
        {0, 3, 0, 1, "", "0.5", 9, 8, 11},          // a layer's own values from any column
        {40, 3, 0, 0, "", "1e18", 9, 26, 30},
        {40, 3, 0, 1, "", "2e17", 10, 12, 16},      // on the continuation line
        {10, 3, 0, 0, "", "0.1", 11, 33, 36},
        {10, 3, 0, 1, "", "0.2", 12, 32, 35},
        {30, 3, 0, 0, "", "0", 11, 60, 61},         // grade_var 1: ids 30 and 31
        {31, 3, 0, 0, "", "0.3", 11, 71, 74},
        {11, 3, 1, 0, "", "7", 15, 33, 34},
        {0, 3, 1, 0, "", "1.5", 14, 8, 11},
        {101, 3, 7, 7, "V1", "5", 8, 40, 41},
        {103, 3, 0, 0, "V1", "0.1", 8, 49, 52},
        {70, 3, 1, 1, "", "0.2", 13, 35, 38},       // the grating belongs to the layer after it
        {75, 3, 1, 1, "", "0.4", 13, 47, 50},
        {1, 3, 1, 0, "", "2.5", 3, 22, 25},
    };
    for (const Expect& e : cases) {
        CLayerFileItem item;
        // ASSERT inside the loop ends the test at the first missing item, with its id and value in
        // the message.
        ASSERT_TRUE(index.FindItem(e.id, e.z, e.layer, e.column, e.key, item)) << e.id << " " << e.value;
        EXPECT_EQ(item.m_strValue, e.value) << e.id;
        EXPECT_EQ(item.m_strFile, path);
        EXPECT_EQ(item.m_nLine, e.line) << e.id << " " << e.value;
        EXPECT_EQ(item.m_nStart, e.start) << e.id << " " << e.value;
        EXPECT_EQ(item.m_nEnd, e.end) << e.id << " " << e.value;
    }

    // Contacts: column from column_num, the index among earlier ones of the same column.
    const auto contact = [&index](const std::string& keyword, int column, int k, int id) -> std::string {
        for (const CLayerFileItem& item : index.m_Items) {
            if (item.m_strKey == keyword && item.m_nFirst == column && item.m_nSecond == k && item.m_nParamId == id)
                return item.m_strValue;
        }
        return "missing";
    };
    // Id 0 is a range's from and id 1 its to. The second bottom range of column 1 starts at 1.5,
    // the first range ends there, and column 2's top range ends at 3.
    EXPECT_EQ(contact("bottom_contact", 0, 1, 0), "1.5");
    EXPECT_EQ(contact("bottom_contact", 0, 0, 1), "1.5");
    EXPECT_EQ(contact("top_contact", 1, 0, 1), "3");

    // The answer is queued before the lookup because a failed FindItem shows a message that must
    // be answered.
    prompts.AnswerNext(IDOK);
    CLayerFileItem item;
    EXPECT_FALSE(index.FindItem(28, 3, 0, 0, "", item));  // grade_var 1 has no id 28
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Can't find this item in file, \nPerhaps you should save file first!"});
}

TEST(LayerFileIndex, AContactLayersBarrierAndWorkFunctionAreFoundByTheContactDialogsIds)
{
    TempFolder folder;
    const std::string path = folder.Write(
        "contact.layer",
        "begin_layer\r\n"
        "column column_num=1 w=2\r\n"
        "column column_num=2 w=2\r\n"
        "layer_mater macro_name=gaas column_num=1 var1=0.1\r\n"
        "layer_mater macro_name=gaas column_num=2 var1=0.1\r\n"
        "layer d=1\r\n"
        "layer_mater macro_name=contact column_num=1 contact_num=1 contact_type=schottky barrier=0.8 grade_var=0 "
        "grade_from=0.1 grade_to=0.2\r\n"
        "layer_mater macro_name=contact column_num=2 contact_num=2 contact_type=schottky work_function=4.5\r\n"
        "layer d=0.2\r\n"
        "end_layer\r\n");
    ScriptedPrompts prompts;
    CLayerFileIndex index;
    CLayerFileIndexReader reader(index);
    ASSERT_TRUE(reader.Load(path, 0));

    const Expect cases[] = {
        {28, 0, 1, 0, "", "0.8", 6, 88, 91},   // the barrier before a grading of variable 0
        {29, 0, 1, 0, "", "0.2", 6, 128, 131}, // no work function: the grading's id 29 stays
        {29, 0, 1, 1, "", "4.5", 7, 94, 97},
    };
    for (const Expect& e : cases) {
        CLayerFileItem item;
        ASSERT_TRUE(index.FindItem(e.id, e.z, e.layer, e.column, e.key, item)) << e.id << " " << e.value;
        EXPECT_EQ(item.m_strValue, e.value) << e.id;
        EXPECT_EQ(item.m_strParam, e.id == 28 ? "barrier" : (e.column == 0 ? "grade_to" : "work_function"));
        EXPECT_EQ(item.m_nLine, e.line) << e.id << " " << e.value;
        EXPECT_EQ(item.m_nStart, e.start) << e.id << " " << e.value;
        EXPECT_EQ(item.m_nEnd, e.end) << e.id << " " << e.value;
    }
    // Two lookups follow that must fail, each showing one message, so two answers are queued and
    // two texts are expected.
    prompts.AnswerNext(IDOK);
    prompts.AnswerNext(IDOK);
    CLayerFileItem item;
    EXPECT_FALSE(index.FindItem(28, 0, 1, 1, "", item)) << "a work function only";
    EXPECT_FALSE(index.FindItem(28, 0, 0, 0, "", item)) << "no contact layer";
    EXPECT_EQ(prompts.Texts().size(), 2u);
}

TEST(LayerFileIndex, AContactValueOfTheGridIsFoundByItsSeriesTarget)
{
    TempFolder folder;
    const std::string path = folder.Write("dev.layer", kDevice);
    ScriptedPrompts prompts;
    CLayerFileIndex index;
    CLayerFileIndexReader reader(index);
    ASSERT_TRUE(reader.Load(path, 2));
    struct Case {
        CSeriesTarget target;
        const char* value;  // nullptr: not found
    };
    // Builds a target. As the cases show, owner is the column index, contact is the range's place
    // among that column's ranges of the keyword, and value kind 0, 1 or 2 picks from, to or
    // barrier.
    const auto target = [](int z, int owner, int contact, int kind, const char* keyword) {
        CSeriesTarget t;
        t.m_nZSeg = z;
        t.m_nOwner = owner;
        t.m_nContact = contact;
        t.m_nValueKind = kind;
        t.m_dValue = 1.0;
        t.m_strKeyword = keyword;
        return t;
    };
    const Case cases[] = {
        {target(2, 0, 0, 0, "bottom_contact"), "0"},
        {target(2, 0, 1, 0, "bottom_contact"), "1.5"},  // the second range of column 1
        {target(2, 0, 1, 1, "bottom_contact"), "2.5"},
        {target(2, 1, 0, 1, "top_contact"), "3"},
        {target(2, 1, 0, 1, "bottom_contact"), nullptr},  // column 2 has no bottom range
        {target(2, 0, 2, 0, "bottom_contact"), nullptr},
        {target(1, 0, 0, 0, "bottom_contact"), nullptr},  // another z-segment
        {target(2, 0, 0, 2, "bottom_contact"), nullptr},  // no barrier written
        {target(2, -1, 0, 0, "bottom_contact"), nullptr},  // the owner is compared, not a wildcard
    };
    // Prompts are cleared for each case, and an answer is queued only where the lookup must fail.
    // A success must show no message; a failure must show exactly the series-contact one.
    for (const Case& c : cases) {
        prompts.Clear();
        if (!c.value)
            prompts.AnswerNext(IDOK);
        CLayerFileItem item;
        EXPECT_EQ(index.FindContactItem(c.target, item), c.value != nullptr) << c.target.m_strKeyword;
        if (c.value) {
            EXPECT_EQ(item.m_strValue, c.value);
            EXPECT_EQ(item.m_strFile, path);
            EXPECT_TRUE(prompts.Texts().empty());
        } else {
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Error when series contact, \nPlease save file first!"});
        }
    }
}

TEST(LayerFileIndex, IncludedStatementsPointAtTheFileThatHoldsThem)
{
    TempFolder folder;
    // Two includes of the same depth and index from different files share a source id; a nested
    // include lies in a sub-folder of its including file.
    const std::string path = folder.Write("dev.layer",
                                          "begin_layer\r\n"
                                          "column column_num=1 w=1\r\n"
                                          "include file=sub/rows.inc\r\n"
                                          "end_layer\r\n");
    folder.Write("sub/rows.inc",
                 "layer d=0.25\r\n"
                 "include file=more.inc\r\n");
    folder.Write("sub/more.inc",
                 "$ comment\r\n"
                 "layer_mater macro_name=gaas var1=0.5\r\n");
    CLayerFileIndex index;
    CLayerFileIndexReader reader(index);
    ASSERT_TRUE(reader.Load(path, 0));
    // The include table is keyed by source id and keeps each include's file name as it is written,
    // relative to its including file.
    EXPECT_EQ(index.m_Includes.at(501), "sub/rows.inc");
    EXPECT_EQ(index.m_Includes.at(1001), "more.inc");
    ScriptedPrompts prompts;
    CLayerFileItem item;
    ASSERT_TRUE(index.FindItem(0, 0, 0, 0, "", item));
    EXPECT_EQ(item.m_strFile, folder.Path() + "/sub/rows.inc");
    EXPECT_EQ(item.m_nLine, 0);
    ASSERT_TRUE(index.FindItem(10, 0, 0, 0, "", item));
    EXPECT_EQ(item.m_strFile, folder.Path() + "/sub/more.inc");
    EXPECT_EQ(item.m_nLine, 1);
    EXPECT_EQ(item.m_nStart, 33);
}

TEST(LayerFileIndex, AVisitIsHandedTheStatementsFilesAndLinesTheLinesLoadKeeps)
{
    // The visit reuses one statement for every parse: statements of the same layout one after the
    // other, one with fewer parameters after one with more, a comment, blank lines, a continuation
    // and nested includes must each come out as a load of their own gives them.
    TempFolder folder;
    const std::string path = folder.Write("dev.layer",
                                          "\r\n"
                                          "begin_layer\r\n"
                                          "column column_num=1 w=1 mesh_num=4 r=1\r\n"
                                          "column column_num=2 w=2\r\n"
                                          "include file=sub/rows.inc\r\n"
                                          "layer d=0.5 n=4 n_doping1=1e18 &&\r\n"
                                          "  p_doping2=2e17\r\n"
                                          "layer d=0.5 n=4\r\n"
                                          "$ a note\r\n"
                                          "\r\n"
                                          "end_layer\r\n");
    folder.Write("sub/rows.inc",
                 "layer d=0.25\r\n"
                 "layer d=0.25\r\n"
                 "include file=more.inc\r\n"
                 "layer_mater macro_name=gaas var1=0.5 var2=1\r\n");
    folder.Write("sub/more.inc", "layer_mater macro_name=gaas\r\n");

    CLayerFileIndex kept;
    CLayerFileIndexReader loader(kept);
    // LoadLines fills kept's line list together with m_LineFiles and m_LineStarts, indexed alike,
    // which the visit is checked against.
    ASSERT_TRUE(loader.LoadLines(path));
    ASSERT_EQ(kept.m_Lines.GetCount(), 13);

    CLayerFileIndex untouched;
    CLayerFileIndexReader visitor(untouched);
    int k = 0;
    // ASSERT_LT stops a visit that hands over more lines than the load kept. Parameter counts are
    // asserted, so a reused statement that keeps stale parameters fails before they are indexed.
    ASSERT_TRUE(visitor.VisitLines(path, [&](const CKeywordLine& line, const std::string& file, int start) {
        ASSERT_LT(k, kept.m_Lines.GetCount());
        const CKeywordLine& own = kept.m_Lines[k];
        const std::size_t at = static_cast<std::size_t>(k);
        EXPECT_EQ(line.m_strKeyword, own.m_strKeyword) << k;
        EXPECT_EQ(line.GetText(), own.GetText()) << k;
        EXPECT_EQ(line.m_nSource, own.m_nSource) << k;
        EXPECT_EQ(line.m_nLine, own.m_nLine) << k;
        ASSERT_EQ(line.m_params.size(), own.m_params.size()) << k;
        for (std::size_t p = 0; p < own.m_params.size(); ++p) {
            EXPECT_EQ(line.m_params[p].m_strName, own.m_params[p].m_strName) << k;
            EXPECT_EQ(line.m_params[p].m_strValue, own.m_params[p].m_strValue) << k;
            EXPECT_EQ(line.m_params[p].m_strSourcePrefix, own.m_params[p].m_strSourcePrefix) << k;
            EXPECT_EQ(line.m_params[p].m_strSourceValue, own.m_params[p].m_strSourceValue) << k;
        }
        EXPECT_EQ(file, kept.m_LineFiles[at]) << k;
        EXPECT_EQ(start, kept.m_LineStarts[at]) << k;
        ++k;
    }));
    // The visit must cover every kept line and must leave empty the index its reader was built on.
    EXPECT_EQ(k, kept.m_Lines.GetCount());
    EXPECT_EQ(untouched.m_Lines.GetCount(), 0);
    EXPECT_TRUE(untouched.m_LineFiles.empty());

    // A read that stops stops the visit there, with the load's reason.
    const std::string broken = folder.Write("broken.layer", "column w=1\r\ninclude file=gone.inc\r\nlayer d=1\r\n");
    int visited = 0;
    // Only the column and include lines are handed over; the layer after the include that cannot
    // be opened is never reached.
    EXPECT_FALSE(visitor.VisitLines(broken, [&](const CKeywordLine&, const std::string&, int) { ++visited; }));
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(visitor.GetLoadError(), "Can't open file " + folder.File("gone.inc"));
}

TEST(LayerFileIndex, UnreadableFilesLeaveTheIndexEmptyOrReportTheInclude)
{
    TempFolder folder;
    CLayerFileIndex index;
    CLayerFileIndexReader reader(index);
    // Items are pre-filled so the checks below show that a missing file clears them; Load still
    // returns true for it and leaves the path empty.
    index.m_Items.resize(2);
    EXPECT_TRUE(reader.Load(folder.File("missing.layer"), 0));
    EXPECT_TRUE(index.m_Items.empty());
    EXPECT_EQ(index.m_strPath, "");

    const std::string path = folder.Write("dev.layer", "column w=1\r\ninclude file=gone.inc\r\nlayer d=1\r\n");
    // The include that cannot be opened fails the load, with its path in the error. The two lines
    // before it stay in m_Lines, but no items are made.
    EXPECT_FALSE(reader.Load(path, 0));
    EXPECT_EQ(reader.GetLoadError(), "Can't open file " + folder.File("gone.inc"));
    EXPECT_EQ(index.m_Lines.GetCount(), 2);
    EXPECT_TRUE(index.m_Items.empty());

    // A file that includes itself is refused instead of recursing without end.
    const std::string loop = folder.Write("loop.layer", "column w=1\r\ninclude file=loop.layer\r\n");
    EXPECT_FALSE(reader.Load(loop, 0));
    // rfind at position 0 checks only that the error starts with this text; the rest of the
    // message is not checked.
    EXPECT_EQ(reader.GetLoadError().rfind("Include files are nested too deeply at ", 0), 0u);

    // No "column" statement: no items at all.
    EXPECT_TRUE(reader.Load(folder.Write("flat.layer", "layer d=1\r\n"), 0));
    EXPECT_TRUE(index.m_Items.empty());
}

TEST(LayerFileIndex, EdgeCasesOfValuesCommentsAndGratings)
{
    TempFolder folder;
    ScriptedPrompts prompts;
    struct Case {
        const char* name;
        const char* text;
        int id, layer, column;
        const char* value;  // nullptr: no such item
        int line;
        const char* message;  // shown while loading, nullptr for none
    };
    const Case cases[] = {
        // A bracketed value gives its first word; of a parameter written twice the first counts.
        {"bracket.layer", "column column_num=1 w=[1 2] w=3\r\n", 1, 0, 0, "[1", 0, nullptr},
        {"twice.layer", "column column_num=1 w=4 w=5\r\n", 1, 0, 0, "4", 0, nullptr},
        // An empty value has nothing to vary: the parameter after it is not its value.
        {"empty.layer", "column column_num=1 w= mesh_num=4\r\n", 1, 0, 0, nullptr, 0, nullptr},
        // A TAB after the keyword separates as a blank does.
        {"tab.layer", "column\tcolumn_num=1 w=4\r\nlayer\td=2\r\n", 0, 0, 0, "2", 1, nullptr},
        {"tab_column.layer", "column\tw=4\r\nlayer d=2\r\n", 1, 0, 0, "4", 0, nullptr},
        // A "$" line ending in "&&" continues only in a macro file.
        {"note.layer", "column w=1\r\n$ note &&\r\nlayer d=2\r\n", 0, 0, 0, "2", 2, nullptr},
        {"note.mac", "column w=1\r\n$ note &&\r\nlayer d=2\r\n", 0, 0, 0, nullptr, 0, nullptr},
        // A grating after the last layer belongs to no layer: reported, not indexed.
        {"grating.layer", "column column_num=1 w=1\r\nlayer d=1\r\ngrating_compos column_num=1 d_high=0.2\r\n", 70,
         1, 0, nullptr, 0, "Grating_compos is not correct!"},
    };
    for (const Case& c : cases) {
        prompts.Clear();
        if (c.message)
            prompts.AnswerNext(IDOK);
        CLayerFileIndex index;
        CLayerFileIndexReader reader(index);
        // Every case must load successfully, the grating report included, and the recorded
        // messages must be exactly the expected one or none.
        ASSERT_TRUE(reader.Load(folder.Write(c.name, c.text), 0)) << c.name;
        EXPECT_EQ(prompts.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.name;
        // An item matches by id when its m_nFirst and m_nSecond equal the case's layer and column,
        // or are -1, which this search treats as any.
        const auto found = std::find_if(index.m_Items.begin(), index.m_Items.end(), [&c](const CLayerFileItem& item) {
            return item.m_nParamId == c.id && (item.m_nFirst == -1 || item.m_nFirst == c.layer) &&
                   (item.m_nSecond == -1 || item.m_nSecond == c.column);
        });
        // Where no value is expected, no item may match at all. In note.mac the layer line is
        // joined to the comment, and in empty.layer w has no value.
        if (!c.value) {
            EXPECT_EQ(found, index.m_Items.end()) << c.name;
            continue;
        }
        ASSERT_NE(found, index.m_Items.end()) << c.name;
        EXPECT_EQ(found->m_strValue, c.value) << c.name;
        EXPECT_EQ(found->m_nLine, c.line) << c.name;
    }
}

TEST(LayerFileIndex, ASideContactIsFoundByItsLayerRowAndItsPlaceAmongTheRowsContactsOfItsSide)
{
    TempFolder folder;
    const std::string path = folder.Write("dev.layer",
                                          "begin_layer\r\n"
                                          "column column_num=1 w=2\r\n"
                                          "layer d=1\r\n"
                                          "left_contact from=0.1 to=0.2 contact_num=1\r\n"
                                          "layer d=2\r\n"
                                          "right_contact from=0.3 to=0.4 contact_num=2\r\n"
                                          "left_contact from=0.5 to=0.6 contact_num=3\r\n"
                                          "right_contact from=0.7 to=0.8 contact_num=4 barrier=0.9\r\n"
                                          "end_layer\r\n");
    ScriptedPrompts prompts;
    CLayerFileIndex index;
    CLayerFileIndexReader reader(index);
    ASSERT_TRUE(reader.Load(path, 0));
    // row counts the file's layers from 0, place is the contact's position among that row's
    // contacts of the same side, and kind 0, 1 and 2 pick from, to and barrier.
    const struct {
        int row, place, kind;
        const char* keyword;
        const char* value;  // nullptr: not found
        int line;
    } cases[] = {
        {0, 0, 0, "left_contact", "0.1", 3},
        {1, 0, 1, "left_contact", "0.6", 6},     // the first left contact of the second row
        {1, 1, 0, "right_contact", "0.7", 7},    // its second right contact
        {1, 1, 2, "right_contact", "0.9", 7},
        {1, 1, 0, "left_contact", nullptr, 0},   // the row has one left contact
        {-1, 0, 0, "left_contact", nullptr, 0},  // numbered by row, not across the file
    };
    for (const auto& c : cases) {
        CSeriesTarget target;
        target.m_nZSeg = 0;
        target.m_nOwner = c.row;
        target.m_nContact = c.place;
        target.m_nValueKind = c.kind;
        target.m_strKeyword = c.keyword;
        prompts.Clear();
        if (!c.value)
            prompts.AnswerNext(IDOK);
        CLayerFileItem item;
        ASSERT_EQ(index.FindContactItem(target, item), c.value != nullptr)
            << c.keyword << " " << c.row << " " << c.place;
        if (c.value) {
            EXPECT_EQ(item.m_strValue, c.value);
            EXPECT_EQ(item.m_nLine, c.line);
        }
    }
}
