// A VCSEL section in a z-segment's ".layer" file of a deck: the deck reads every z-segment's file,
// and a save writes each of them with the sections of its own rows, where the user put them. The
// example deck is opened with the section in its second z-segment's file and saved through the
// document's File Open and Save; the open names only a value the file leaves out and a section
// the row does not read, and what it names is what the save writes.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace deck_vcsel_sections {

const char kRow[] = "layer  d=1.5  n=8  r=1\r\n";
const char kTypedRow[] = "layer  d=1.5  n=8  r=1 vcsel_type=dbr\r\n";
const char kMaterials[] = "layer_mater macro_name=inp column_num=1 n_doping=1e24\r\n";

struct SectionCase {
    const char* what;
    const char* section;  // the statement put in
    const char* before;   // the text it goes in before
    const char* shown;    // the open's message, "{file}" for the file's path ("" for none)
    const char* saved;    // the section as the save writes it
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.what; }

const SectionCase kCases[] = {
    {"after the row's material statements",
     "vcsel_section vcsel_type=dbr grating_model=2layers active=no layer1=1.e-06 index1=3.5 layer2=2.e-06 index2=3.2\r\n",
     kTypedRow, "",
     "vcsel_section  vcsel_type=dbr  grating_model=2layers  active=no  layer1=1.e-6 &&\r\n"
     "    index1=3.5  layer2=2.e-6  index2=3.2\r\n"},
    {"before the row's material statements",
     "vcsel_section vcsel_type=dbr grating_model=2layers active=no layer1=1.e-06 index1=3.5 layer2=2.e-06 index2=3.2\r\n",
     kMaterials, "",
     "vcsel_section  vcsel_type=dbr  grating_model=2layers  active=no  layer1=1.e-6 &&\r\n"
     "    index1=3.5  layer2=2.e-6  index2=3.2\r\n"},
    {"with its layer1 left out",
     "vcsel_section vcsel_type=dbr grating_model=2layers active=no index1=3.5 layer2=2.e-06 index2=3.2\r\n", kTypedRow,
     "Some values cannot be used as numbers:\n{file}, line 13: layer1 missing (read as 0)",
     "vcsel_section  vcsel_type=dbr  grating_model=2layers  active=no  layer1=0 &&\r\n"
     "    index1=3.5  layer2=2.e-6  index2=3.2\r\n"},
    {"after another section of its type",
     "vcsel_section vcsel_type=dbr grating_model=1layer active=no section_index=3.3\r\n"
     "vcsel_section vcsel_type=dbr grating_model=2layers active=no layer1=1.e-06 index1=3.5 layer2=2.e-06 index2=3.2\r\n",
     kTypedRow, "Some statements are not read as they are written:\n{file}, line 13: vcsel_section (not read; a save leaves it out)",
     "vcsel_section  vcsel_type=dbr  grating_model=2layers  active=no  layer1=1.e-6 &&\r\n"
     "    index1=3.5  layer2=2.e-6  index2=3.2\r\n"},
};

class DeckVcselSections : public SaveFilesFixture, public ::testing::WithParamInterface<SectionCase> {
protected:
    DeckVcselSections() { prompts.AllowUnscripted(); }
};

}  // namespace deck_vcsel_sections

using deck_vcsel_sections::DeckVcselSections;

TEST_P(DeckVcselSections, TheSaveWritesTheSectionWhereItStood)
{
    using namespace deck_vcsel_sections;
    const SectionCase& c = GetParam();
    const std::string deck = StageExample("deck");
    const std::string file = work.File("deck/flare2.layer");
    std::string text = ExistingFileBytes(file);
    ASSERT_NE(text.find(kRow), std::string::npos);
    text.replace(text.find(kRow), std::string(kRow).size(), kTypedRow);
    text.insert(text.find(c.before), c.section);
    work.Write("deck/flare2.layer", text);

    ASSERT_TRUE(doc().OnOpenDocument(deck));
    std::vector<std::string> shown;
    if (*c.shown) {
        std::string said = c.shown;
        said.replace(said.find("{file}"), 6, file);
        shown.push_back(said);
    }
    EXPECT_EQ(prompts.Texts(), shown);

    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    std::string expected = text;
    expected.replace(expected.find(c.section), std::string(c.section).size(), c.saved);
    expected.replace(expected.find(kTypedRow), std::string(kTypedRow).size(), "layer  d=1.5  n=8  r=1  vcsel_type=dbr\r\n");
    EXPECT_EQ(ExistingFileBytes(file), expected);

    // Saved again, the deck keeps every byte.
    const SavedTree saved = TreeBytes(work.File("deck"));
    ASSERT_TRUE(doc().OnNewDocument());
    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(TreeBytes(work.File("deck")), saved);
}

INSTANTIATE_TEST_SUITE_P(Decks, DeckVcselSections, ::testing::ValuesIn(deck_vcsel_sections::kCases));
