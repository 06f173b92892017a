// A save without an edit writes each statement where it stood, opened and saved through the
// document: a column or contact number written as "1.0" or "01" still names its statement, so the
// file's head (its comments, begin_layer, rotation) stays at the top; a misspelled first column
// statement leaves the head where it was; a statement the reader takes elsewhere than it stands
// is either written where it stood or named at the open with what the save does; a statement
// between those of another kind, and a comment between a row and its side contact or label, stay
// where they stood; an include stays an include.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TextEdits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace save_keeps_places {

std::string RepositoryFile(const std::string& name) { return ExistingFileBytes(ShippedDataFolder() + "../" + name); }

struct PlaceCase {
    const char* what;
    const char* main;                                     // the file opened, below the repository
    std::vector<std::string> beside;                      // files copied beside it, below the repository
    std::string slippedFile;                              // the file (of main and beside) edited
    std::vector<std::pair<std::string, std::string>> edits;
    std::vector<std::string> shown;  // at the open; "{file}" is the slipped file's path
    std::vector<std::pair<std::string, std::string>> saved;  // the slipped text with these edits; {} none
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

const char kRidge[] = "examples/ridge.layer";
const char kContacts[] = "tests/fixtures/layer/contacts_full.layer";
const char kMoved[] = " (moved: a save writes it in another place)";
const std::string kSaid = "Some statements are not read as they are written:\n{file}, ";

std::vector<PlaceCase> Cases()
{
    return {
        {"the first column numbered 1.0", kRidge, {}, kRidge,
         {{"column column_num=1 w=3", "column column_num=1.0 w=3"}}, {}, {}},
        {"the first column numbered 01", kRidge, {}, kRidge,
         {{"column column_num=1 w=3", "column column_num=01 w=3"}}, {}, {}},
        {"a material statement's column numbered 2.0", kRidge, {}, kRidge,
         {{"layer_mater macro_name=inp column_num=2", "layer_mater macro_name=inp column_num=2.0"}}, {},
         // The same number in the writer's form; the row's doping stays with it.
         {{"column_num=2.0 n_doping=1.e+24", "column_num=2. n_doping=1.e+24"}}},
        {"a contact's column and contact numbered 03 and 1.", kRidge, {}, kRidge,
         {{"bottom_contact column_num=3 from=0 to=3 contact_num=1",
           "bottom_contact column_num=03 from=0 to=3 contact_num=1."}},
         {},
         {}},
        // The reader takes a material statement's column 0 for the first column: the save keeps
        // the user's number, in the main file and in an included one (which then stays included).
        {"the first column's material numbered 0", kRidge, {}, kRidge,
         {{"layer_mater macro_name=sio2 column_num=1", "layer_mater macro_name=sio2 column_num=0"}}, {}, {}},
        {"the first column's material numbered 0 in an included file", "tests/fixtures/roundtrip/with_include.layer",
         {"tests/fixtures/roundtrip/cladding.inc"}, "tests/fixtures/roundtrip/cladding.inc",
         {{"column_num=1", "column_num=0"}}, {}, {}},
        // Where it carries its doping too, the save writes that doping into it as before and
        // keeps the number and the doping's text as the user wrote them.
        {"the first column's material numbered 0, with its doping", kRidge, {}, kRidge,
         {{"layer_mater macro_name=inp column_num=1 n_doping=1.e+24", "layer_mater macro_name=inp column_num=0 n_doping=1.e+24"}},
         {},
         {}},
        {"a deck member's first column's material numbered 0, with its doping written otherwise", "examples/flare1.layer",
         {}, "examples/flare1.layer",
         {{"layer_mater macro_name=inp column_num=1 p_doping=1e24", "layer_mater macro_name=inp column_num=0 p_doping=1e24"}},
         {},
         {}},
        {"a deck member's first column numbered 1.0", "examples/flare2.layer", {"examples/flare1.layer"},
         "examples/flare2.layer", {{"column column_num=1 w=4", "column column_num=1.0 w=4"}}, {}, {}},
        // Statements of other kinds between them stay where they stand: the device is the same.
        {"a bottom contact between the columns", "examples/flare2.layer", {"examples/flare1.layer"}, "examples/flare2.layer",
         {{"column column_num=2 w=4 mesh_num=6 r=1\r\nbottom_contact column_num=1 from=0 to=4 contact_num=1 contact_type=ohmic\r\n",
           "bottom_contact column_num=1 from=0 to=4 contact_num=1 contact_type=ohmic\r\ncolumn column_num=2 w=4 mesh_num=6 r=1\r\n"}},
         {},
         {}},
        // A row's side contact or label keeps the comments that stood between it and its row.
        {"a comment between a row and its side contact", kContacts, {}, kContacts,
         {{"layer d=0.5 n=4 r=1\r\n", "layer d=0.5 n=4 r=1\r\n$ the contact on the left face\r\n"}},
         {},
         {}},
        {"a comment between a side contact and the next of its row", kContacts, {}, kContacts,
         {{"contact_num=21  contact_type=ohmic\r\n", "contact_num=21  contact_type=ohmic\r\n$ and on the right\r\n"}},
         {},
         {}},
        {"a comment between a row and its label", kRidge, {}, kRidge,
         {{"layer d=0.3 n=10 r=1\r\n", "layer d=0.3 n=10 r=1\r\n$ the label of the active region\r\n"}},
         {},
         {}},
        // A side contact among the material statements of the next row is read for the row above
        // it: the open names it, and the save writes it after that row.
        {"a side contact among the material statements of the next row", kContacts, {}, kContacts,
         {{"left_contact  from=0  to=0.5  contact_num=20  contact_type=ohmic\r\n", ""},
          {"layer_mater macro_name=algaas column_num=2 var1=0.1\r\n",
           "left_contact  from=0  to=0.5  contact_num=20  contact_type=ohmic\r\n"
           "layer_mater macro_name=algaas column_num=2 var1=0.1\r\n"}},
         {kSaid + "line 25: left_contact" + kMoved},
         {{"left_contact  from=0  to=0.5  contact_num=20  contact_type=ohmic\r\n", ""},
          {"layer d=1 n=4 r=1\r\n", "layer d=1 n=4 r=1\r\nleft_contact  from=0  to=0.5  contact_num=20  contact_type=ohmic\r\n"}}},
    };
}

class SaveKeepsPlaces : public SaveFilesFixture, public ::testing::WithParamInterface<PlaceCase> {
protected:
    SaveKeepsPlaces() { prompts.AllowUnscripted(); }
};

}  // namespace save_keeps_places

using save_keeps_places::SaveKeepsPlaces;

TEST_P(SaveKeepsPlaces, ANoEditSaveWritesEachStatementWhereItStood)
{
    using namespace save_keeps_places;
    const PlaceCase& c = GetParam();
    const auto base = [](const std::string& name) { return name.substr(name.rfind('/') + 1); };
    const std::string path = work.Write(base(c.main), RepositoryFile(c.main));
    for (const std::string& name : c.beside)
        work.Write(base(name), RepositoryFile(name));
    const std::string slippedPath = work.File(base(c.slippedFile));
    const std::string slipped = WithEdits(RepositoryFile(c.slippedFile), c.edits);
    work.Write(base(c.slippedFile), slipped);

    ASSERT_TRUE(doc().OnOpenDocument(path)) << ::testing::PrintToString(prompts.Texts());
    std::vector<std::string> shown;
    for (std::string text : c.shown) {
        for (std::size_t at; (at = text.find("{file}")) != std::string::npos;)
            text.replace(at, 6, slippedPath);
        shown.push_back(text);
    }
    EXPECT_EQ(prompts.Texts(), shown);
    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExistingFileBytes(slippedPath), c.saved.empty() ? slipped : WithEdits(slipped, c.saved));
    // An include stays an include: every other file keeps its include statements.
    std::vector<std::string> others = c.beside;
    others.push_back(c.main);
    for (const std::string& name : others) {
        if (name == c.slippedFile)
            continue;
        const std::string saved = ExistingFileBytes(work.File(base(name)));
        const std::string original = RepositoryFile(name);
        for (std::size_t at = original.find("include file="); at != std::string::npos;
             at = original.find("include file=", at + 1))
            EXPECT_NE(saved.find(original.substr(at, original.find('\n', at) - at)), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Slips, SaveKeepsPlaces, ::testing::ValuesIn(save_keeps_places::Cases()));
