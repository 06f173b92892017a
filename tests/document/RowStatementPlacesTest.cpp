// A save without an edit writes a row's labels and side contacts, a column's label with the
// comment above it, and the rotation where the user put them, however far from their row or column
// they stand: after the top contacts, just before end_layer, after the bottom contacts, among the
// rows (the last column's label), or between a row and its label. A VCSEL section stays where it
// stands among its row's material statements. Opened and saved through the document, the file comes back byte for byte.
// A grating composition read for no layer is named at the open, and a save keeps it where it stood.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace row_statement_places {

// Two columns, two rows; every statement in the place and the form the program writes it.
const char kDevice[] =
    "$ two rows\r\n"
    "begin_layer\r\n"
    "rotation angle=0.00\r\n"
    "column column_num=1 w=2 mesh_num=4 r=1\r\n"
    "column_position  label=left  location=middle\r\n"
    "column column_num=2 w=3 mesh_num=4 r=1\r\n"
    "bottom_contact column_num=1 from=0 to=2 contact_num=1 contact_type=ohmic\r\n"
    "bottom_contact column_num=2 from=0 to=3 contact_num=1 contact_type=ohmic\r\n"
    "layer_mater macro_name=inp column_num=1\r\n"
    "layer_mater macro_name=inp column_num=2\r\n"
    "layer d=1 n=4 r=1\r\n"
    "layer_position  label=sub  location=bottom\r\n"
    "left_contact  from=0  to=1.  contact_num=2  contact_type=ohmic\r\n"
    "layer_mater macro_name=inp column_num=1\r\n"
    "layer_mater macro_name=inp column_num=2\r\n"
    "layer d=0.5 n=4 r=1\r\n"
    "layer_position  label=cap  location=middle\r\n"
    "right_contact  from=0  to=0.5  contact_num=3  contact_type=ohmic\r\n"
    "top_contact column_num=1 from=0 to=2 contact_num=4 contact_type=ohmic\r\n"
    "top_contact column_num=2 from=0 to=3 contact_num=4 contact_type=ohmic\r\n"
    "end_layer\r\n";

struct PlaceCase {
    const char* what;
    // Statements taken out of the device and put back before the given text, in order; one the device
    // lacks is added there.
    std::vector<std::pair<std::string, std::string>> moves;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

const std::string kCapLabel = "layer_position  label=cap  location=middle\r\n";
const std::string kRight = "right_contact  from=0  to=0.5  contact_num=3  contact_type=ohmic\r\n";
const std::string kSubLabel = "layer_position  label=sub  location=bottom\r\n";
const std::string kLeft = "left_contact  from=0  to=1.  contact_num=2  contact_type=ohmic\r\n";
const std::string kColumnLabel = "column_position  label=left  location=middle\r\n";
const std::string kRotation = "rotation angle=0.00\r\n";
const std::string kEnd = "end_layer\r\n";
const std::string kTop2 = "top_contact column_num=2";
const std::string kTop1 = "top_contact column_num=1";
const std::string kRow1 = "layer_mater macro_name=inp column_num=1";
const std::string kRow2 = "layer_mater macro_name=inp column_num=1\r\nlayer_mater macro_name=inp column_num=2\r\nlayer d=0.5";

std::vector<PlaceCase> Cases()
{
    return {
        {"the last row's label after the top contacts", {{kCapLabel, kEnd}}},
        {"the last row's side contact after the top contacts", {{kRight, kEnd}}},
        {"the last row's label and side contact after the top contacts", {{kCapLabel, kEnd}, {kRight, kEnd}}},
        {"the last row's side contact and label after the top contacts", {{kRight, kEnd}, {kCapLabel, kEnd}}},
        {"the last row's label between the top contacts", {{kCapLabel, kTop2}}},
        {"the last row's side contact after the first top contact", {{kRight, kTop2}}},
        {"a label after its side contact", {{kSubLabel, kRow2}}},
        {"a side contact before its row's label", {{kLeft, kSubLabel}}},
        {"a side contact before its row's label, both after the top contacts", {{kLeft, kSubLabel}, {kCapLabel, kEnd}, {kRight, kEnd}}},
        {"a comment before a column's label", {{"$ the left column\r\n", kColumnLabel}}},
        {"a comment before a column's label after the bottom contacts", {{kColumnLabel, kRow1}, {"$ the left column\r\n", kColumnLabel}}},
        {"a column's label after the bottom contacts", {{kColumnLabel, kRow1}}},
        {"a column's label between the bottom contacts", {{kColumnLabel, "bottom_contact column_num=2"}}},
        {"the rotation between a row and its label", {{kRotation, kSubLabel}}},
        {"the rotation between the last row and its label", {{kRotation, kCapLabel}}},
        {"a column's label after a row", {{kColumnLabel, kSubLabel}}},
        {"a column's label between a row's material statements",
         {{kColumnLabel, "layer_mater macro_name=inp column_num=2\r\nlayer d=1 "}}},
        {"a column's label after the last row's side contact", {{kColumnLabel, kTop1}}},
        {"a column's label and a comment above it after a row", {{kColumnLabel, kSubLabel}, {"$ the left column\r\n", kColumnLabel}}},
    };
}

std::string Moved(std::string text, const std::vector<std::pair<std::string, std::string>>& moves)
{
    for (const auto& [statement, before] : moves) {
        const std::size_t at = text.find(statement);
        if (at != std::string::npos)
            text.erase(at, statement.size());
        const std::size_t to = text.find(before);
        EXPECT_NE(to, std::string::npos) << before;
        text.insert(to, statement);
    }
    return text;
}

class RowStatementPlaces : public SaveFilesFixture, public ::testing::WithParamInterface<PlaceCase> {
protected:
    RowStatementPlaces() { prompts.AllowUnscripted(); }
};

}  // namespace row_statement_places

using row_statement_places::RowStatementPlaces;

TEST_P(RowStatementPlaces, ANoEditSaveWritesTheFileAsItWas)
{
    using namespace row_statement_places;
    const std::string text = Moved(kDevice, GetParam().moves);
    const std::string path = work.Write("device.layer", text);
    ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExistingFileBytes(path), text);
}

INSTANTIATE_TEST_SUITE_P(Placements, RowStatementPlaces, ::testing::ValuesIn(row_statement_places::Cases()));

namespace row_statement_places {

// A composition read for no layer: the open names it at its line, with what a save does with it.
struct UnreadGratingCase {
    const char* what;
    std::string before;  // the grating statement goes in before this text
    const char* columnNum;
    std::vector<std::string> shown;  // "{line}" is "<file>, line <n>"
};

void PrintTo(const UnreadGratingCase& c, std::ostream* os) { *os << c.what; }

const char kSaid[] = "Some statements are not read as they are written:\n{line}: grating_compos ";
const char kKept[] = "; a save keeps it as it stands)";

std::vector<UnreadGratingCase> UnreadGratingCases()
{
    return {
        {"a column the file lacks", kRow2, "column_num=3",
         {kSaid + std::string("column_num=3 (the file has no column 3, not read") + kKept}},
        {"no column", kRow2, "",
         {kSaid + std::string("(no column_num, not read") + kKept}},
        {"after the last row", kEnd, "column_num=1",
         {"Grating_compos is not correct!",
          kSaid + std::string("column_num=1 (after the last layer row, not read") + kKept}},
    };
}

class UnreadGratingNamed : public SaveFilesFixture, public ::testing::WithParamInterface<UnreadGratingCase> {
protected:
    UnreadGratingNamed() { prompts.AllowUnscripted(); }
};

}  // namespace row_statement_places

using row_statement_places::UnreadGratingNamed;

TEST_P(UnreadGratingNamed, TheOpenNamesItAndASaveKeepsIt)
{
    using namespace row_statement_places;
    const UnreadGratingCase& c = GetParam();
    const std::string grating =
        std::string("grating_compos d_high=0.2 d_low=0.2 hi_macro_name=inp hi_active_macro=none lo_macro_name=inp "
                    "lo_active_macro=none") +
        (*c.columnNum ? std::string(" ") + c.columnNum : std::string()) + "\r\n";
    const std::string text = Moved(kDevice, {{grating, c.before}});
    const std::string path = work.Write("device.layer", text);
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(text.find("grating_compos")), '\n'));
    std::vector<std::string> shown;
    for (std::string said : c.shown) {
        if (const std::size_t at = said.find("{line}"); at != std::string::npos)
            said.replace(at, 6, path + ", line " + std::to_string(line));
        shown.push_back(said);
    }

    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_EQ(prompts.Texts(), shown);
    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExistingFileBytes(path), text);
}

INSTANTIATE_TEST_SUITE_P(Placements, UnreadGratingNamed, ::testing::ValuesIn(row_statement_places::UnreadGratingCases()));

namespace row_statement_places {

// A VCSEL section among the statements of the row that names its type: the reader takes the last
// section above the row's "layer" statement, wherever it stands there.
struct SectionCase {
    const char* what;
    std::string before;   // the section goes in before this text
    std::string comment;  // a comment put in before that text first
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.what; }

std::vector<SectionCase> SectionCases()
{
    return {
        {"before the row's material statements", kRow2, ""},
        {"between the row's material statements", "layer_mater macro_name=inp column_num=2\r\nlayer d=0.5", ""},
        {"after the row's material statements", "layer d=0.5", ""},
        {"after the row's material statements, below a comment", "layer d=0.5", "$ above the row\r\n"},
    };
}

class SectionPlaces : public SaveFilesFixture, public ::testing::WithParamInterface<SectionCase> {
protected:
    SectionPlaces() { prompts.AllowUnscripted(); }
};

}  // namespace row_statement_places

using row_statement_places::SectionPlaces;

TEST_P(SectionPlaces, ANoEditSaveWritesTheSectionWhereItStood)
{
    using namespace row_statement_places;
    // The section in the form a save writes it: the device with it, saved once.
    std::string device = kDevice;
    device.replace(device.find("layer d=0.5 n=4 r=1"), 19, "layer d=0.5 n=4 r=1 vcsel_type=dbr");
    device.replace(device.find(kRow2), 0,
                   "vcsel_section vcsel_type=dbr grating_model=2layers active=no layer1=1e-06 index1=3.5 "
                   "layer2=2e-06 index2=3.2\r\n");
    const std::string path = work.Write("device.layer", device);
    ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    const std::string sound = ExistingFileBytes(path);
    const std::size_t first = sound.find("vcsel_section");
    ASSERT_NE(first, std::string::npos) << sound;
    const std::string section = sound.substr(first, sound.find("layer_mater", first) - first);

    std::string text = sound;
    text.erase(first, section.size());
    text.insert(text.find(GetParam().before), GetParam().comment);
    text.insert(text.find(GetParam().before), section);
    work.Write("device.layer", text);
    ASSERT_TRUE(doc().OnNewDocument());
    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExistingFileBytes(path), text);
}

INSTANTIATE_TEST_SUITE_P(Placements, SectionPlaces, ::testing::ValuesIn(row_statement_places::SectionCases()));
