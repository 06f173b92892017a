// The pairing of a file's statements with those a save writes in their place: each statement the
// save writes with another meaning is read as what the save writes, one the save leaves out is not
// read, one written elsewhere is moved; layout, number spelling and added statements are no change.

#include "support/ParsedStatement.h"
#include "textfiles/ChangedStatements.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One pairing: a file's statements as loaded, the statements a save writes in their place, and the
// reports Find must give, in that order.
struct ChangedStatementsCase {
    const char* what;
    CKeywordLineList loaded;
    CKeywordLineList saved;
    std::vector<std::pair<int, std::string>> changed;  // index in loaded, reason
};

// Lets Google Test name a failing case by its description instead of printing its bytes.
void PrintTo(const ChangedStatementsCase& c, std::ostream* os) { *os << c.what; }

// The two reasons that hold no statement text; every other reason in the table is "read as " and
// the statement as the save writes it.
const char kLeftOut[] = "not read; a save leaves it out";
const char kMoved[] = "moved: a save writes it in another place";

// Among the cases, "2." against "2" and added rotation or top_contact statements report nothing,
// while "d=1,5" saved as "d=1." reports index 1. A comment whose text changes is reported as left
// out. Swapped columns inside the block report both as moved, but a column moved above the block,
// or two statements swapped within one row, report nothing. A contact_num of 1e300 saved as
// 2147483647 passes, while 2.9 saved as 2 is reported.
const ChangedStatementsCase kChangedStatementsCases[] = {
    {"the same statements, numbers spelled otherwise",
     ParsedStatements({"begin_layer", "column column_num=1 w=2 mesh_num=4 r=1", "layer d=1.0 n=4 r=1", "end_layer"}),
     ParsedStatements({"begin_layer", "column  column_num=1  w=2.  mesh_num=4  r=1", "layer d=1 n=4 r=1.000",
                       "end_layer"}),
     {}},
    {"statements the save adds",
     ParsedStatements({"begin_layer", "layer d=1 n=4 r=1", "end_layer"}),
     ParsedStatements({"begin_layer", "rotation angle=0.00", "layer d=1 n=4 r=1", "top_contact column_num=1",
                       "end_layer"}),
     {}},
    {"a number read as its leading digits",
     ParsedStatements({"begin_layer", "layer d=1,5 n=4 r=1", "layer d=2 n=4 r=1", "end_layer"}),
     ParsedStatements({"begin_layer", "layer d=1. n=4 r=1", "layer d=2 n=4 r=1", "end_layer"}),
     {{1, "read as layer d=1. n=4 r=1"}}},
    {"a statement the save leaves out",
     ParsedStatements({"begin_layer", "layer d=1 n=4 r=1", "layer_position label=a location=top",
                       "layer d=2 n=4 r=1", "end_layer"}),
     ParsedStatements({"begin_layer", "layer d=1 n=4 r=1", "layer d=2 n=4 r=1", "end_layer"}),
     {{2, kLeftOut}}},
    // The reader counts the columns in the order of their statements, wherever the block begins.
    {"columns the save writes in another order",
     ParsedStatements({"begin_layer", "column column_num=2 w=3", "column column_num=1 w=2", "layer d=1",
                       "end_layer"}),
     ParsedStatements({"begin_layer", "column column_num=1 w=2", "column column_num=2 w=3", "layer d=1",
                       "end_layer"}),
     {{1, kMoved}, {2, kMoved}}},
    {"a column the save writes above the block, still the first",
     ParsedStatements({"begin_layer", "column column_num=2 w=3", "column column_num=1 w=2", "layer d=1",
                       "end_layer"}),
     ParsedStatements({"column column_num=2 w=3", "begin_layer", "column column_num=1 w=2", "layer d=1",
                       "end_layer"}),
     {}},
    {"the column statements as the reader counts them, a mesh count the save fills",
     ParsedStatements({"begin_layer", "column w=2 mesh_num=0 r=1", "layer_mater macro_name=gaas column_num=0",
                       "layer d=1 n=4 r=1", "end_layer"}),
     ParsedStatements({"begin_layer", "column column_num=1 w=2 mesh_num=5 r=1.2",
                       "layer_mater macro_name=gaas column_num=1", "layer d=1 n=4 r=1", "end_layer"}),
     {}},
    {"a contact number beyond int, as the reader holds it",
     ParsedStatements({"top_contact column_num=1 from=0 to=1 contact_num=1e300 contact_type=ohmic",
                       "top_contact column_num=1 from=1 to=2 contact_num=2.9 contact_type=ohmic",
                       "top_contact column_num=1 from=2 to=3 contact_num=4 contact_type=ohmic"}),
     ParsedStatements({"top_contact column_num=1 from=0 to=1 contact_num=2147483647 contact_type=ohmic",
                       "top_contact column_num=1 from=1 to=2 contact_num=2 contact_type=ohmic",
                       "top_contact column_num=1 from=2 to=3 contact_num=5 contact_type=ohmic"}),
     {{1, "read as top_contact column_num=1 from=1 to=2 contact_num=2 contact_type=ohmic"},
      {2, "read as top_contact column_num=1 from=2 to=3 contact_num=5 contact_type=ohmic"}}},
    {"a comment the save changes, and the last statement left out",
     ParsedStatements({"$ one", "begin_layer", "layer d=1", "end_layer", "label text=x"}),
     ParsedStatements({"$ two", "begin_layer", "layer d=1", "end_layer"}),
     {{0, kLeftOut}, {4, kLeftOut}}},
    {"a statement the save writes elsewhere in its own row",
     ParsedStatements({"begin_layer", "layer d=1", "left_contact from=0 to=1", "layer_position label=a location=top",
                       "layer d=2", "end_layer"}),
     ParsedStatements({"begin_layer", "layer d=1", "layer_position label=a location=top", "left_contact from=0 to=1",
                       "layer d=2", "end_layer"}),
     {}},
    {"a statement the save writes in another row",
     ParsedStatements({"begin_layer", "left_contact from=0 to=1", "layer d=1", "layer d=2", "end_layer"}),
     ParsedStatements({"begin_layer", "layer d=1", "left_contact from=0 to=1", "layer d=2", "end_layer"}),
     {{1, kMoved}}},
    {"the old-style doping of a row, written into its materials",
     ParsedStatements({"layer_mater macro_name=gaas column_num=1 solve_wave=yes",
                       "layer_mater macro_name=sio2 column_num=2", "layer d=1 r=1 n_doping1=1e24 p_doping2=2e23"}),
     ParsedStatements({"layer_mater macro_name=gaas column_num=1 n_doping=1.e+24",
                       "layer_mater macro_name=sio2 column_num=2 insulator_macro=yes p_doping=2.e+23",
                       "layer d=1 n=7 r=1"}),
     {}},
    {"a row's doping the save leaves on the row beside its material's, no column before it doped",
     ParsedStatements({"layer_mater macro_name=gaas column_num=1", "layer_mater macro_name=gaas column_num=2 n_doping=1e24",
                       "layer d=1.5 n=10 r=1"}),
     ParsedStatements({"layer_mater macro_name=gaas column_num=1",
                       "layer_mater macro_name=gaas column_num=2 n_doping=1.e+24", "layer d=1.5 n=10 r=1 n_doping2=1.e+24"}),
     {}},
    {"a row's doping the save writes beside another value in its material",
     ParsedStatements({"layer_mater macro_name=gaas column_num=1", "layer_mater macro_name=gaas column_num=2 n_doping=1e24",
                       "layer d=1.5 n=10 r=1"}),
     ParsedStatements({"layer_mater macro_name=gaas column_num=1",
                       "layer_mater macro_name=gaas column_num=2 n_doping=2.e+24", "layer d=1.5 n=10 r=1 n_doping2=2.e+24"}),
     {{1, "read as layer_mater macro_name=gaas column_num=2 n_doping=2.e+24"}}},
};

// Parameterised over the case table, so each element becomes its own test.
class ChangedStatementsCases : public ::testing::TestWithParam<ChangedStatementsCase> {};

}  // namespace

// Collects what Find reports for the case as index and reason pairs.
TEST_P(ChangedStatementsCases, NameEveryStatementWhoseMeaningTheSaveChanges)
{
    const ChangedStatementsCase& c = GetParam();
    std::vector<std::pair<int, std::string>> found;
    // Only index and reason are kept, so the other fields of each result are not checked here.
    for (const CChangedStatement& s : CChangedStatements::Find(c.loaded, c.saved, nullptr))
        found.push_back({s.m_nIndex, s.m_strReason});
    // Whole-vector equality: the reports must come in the order of the expected ones, which list
    // indexes in ascending order.
    EXPECT_EQ(found, c.changed);
}

// Tests appear under the Pairing prefix, one for each element, numbered by position.
INSTANTIATE_TEST_SUITE_P(Pairing, ChangedStatementsCases, ::testing::ValuesIn(kChangedStatementsCases));

// A statement the save writes as a text of many kilobytes is quoted cut, so that the message fits
// the screen.
TEST(ChangedStatementsQuote, CutsALongStatementTheSaveWrites)
{
    // Far over the 80 characters the quote keeps, so the cut shows.
    const std::string value(20000, 'x');
    // The loaded and saved lists differ only in the layer statement's n value.
    const CKeywordLineList loaded = ParsedStatements({"begin_layer", "layer d=1 n=4", "end_layer"});
    CKeywordLineList saved = ParsedStatements({"begin_layer", "end_layer"});
    // Inserted at index 1, between begin_layer and end_layer, so it takes the place of the loaded
    // "layer d=1 n=4".
    saved.m_lines.insert(saved.m_lines.begin() + 1, Parsed("layer d=1 n=" + value));
    const std::vector<CChangedStatement> found = CChangedStatements::Find(loaded, saved, nullptr);
    // Exactly one report, since only the layer statement differs.
    ASSERT_EQ(found.size(), 1u);
    // Only the parameter the save writes otherwise is quoted, itself cut.
    EXPECT_EQ(found[0].m_strReason, "read as layer n=" + value.substr(0, 80) + "\xE2\x80\xA6");
}

// The quick comparison of an open: the writer's statements for the device as read against the
// file's. The lines a deck's save writes into a z-segment's file itself (the chaining to the
// previous file, the lateral extent) are kept by every save and leave the file read as written;
// any other statement the writer leaves out sends the open to the whole save's text.
TEST(ChangedStatementsQuick, ReadAsWrittenPassesOverOnlyTheDeckLinks)
{
    // One loaded text for the quick check and the answer expected for it.
    struct QuickCase {
        const char* what;
        std::vector<std::string> loaded;
        bool readAsWritten;
    };
    // The writer's statements for the device, and also the core of every loaded text.
    const std::vector<std::string> device = {"begin_layer", "column column_num=1 w=2 mesh_num=4 r=1",
                                             "layer_mater macro_name=gaas column_num=1", "layer d=1 n=4 r=1",
                                             "end_layer"};
    // Wraps the device statements in lines before and after them, e.g. a chaining line first and
    // the range comments last.
    auto around = [&device](std::vector<std::string> before, std::vector<std::string> after) {
        before.insert(before.end(), device.begin(), device.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    // The deck case differs from the misspelled one only in its keyword, so only the exact
    // previous_layer keyword is passed over. The two spaces before file= and the $xrange and
    // $yrange lines must not count as a change.
    const QuickCase cases[] = {
        {"the device alone", device, true},
        {"a later z-segment's file of a deck",
         around({"previous_layer  file=dev.layer"}, {"$xrange 0.000000 2.000000", "$yrange 0.000000 1.000000"}),
         true},
        {"a label position the writer places itself", around({}, {"layer_position label=a location=top"}), false},
        {"a comment the writer does not hold", around({}, {"$ note"}), false},
        {"a misspelled chaining", around({"previous_layr  file=dev.layer"}, {}), false},
    };
    for (const QuickCase& c : cases) {
        // Parsed anew for each case, so each comparison starts from the same device list.
        CKeywordLineList fresh = ParsedStatements(device);
        // The case's description goes into the failure message, since all the cases share one
        // test.
        EXPECT_EQ(CChangedStatements::ReadAsWritten(ParsedStatements(c.loaded), fresh, nullptr), c.readAsWritten)
            << c.what;
    }
}
