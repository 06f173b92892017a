// The sections of a 3-D deck, opened through the document's File Open in the device editor and
// saved with no edit through File Save. The reader gives every z extent, and every gap between two
// z-segments, that the deck's sections leave without one a section of its own, and the save writes
// it: the open names the last section, with what the save adds. Sections that reach the end of the
// z-segments open silently and are saved as written.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace deck_sections_named {

// The section block after the example deck's last line, each section in the form a save writes
// it; the save writes its sections with CR LF, as the deck's other statements it writes.
std::string Sections(const std::vector<std::string>& lines, const char* end)
{
    std::string text = "begin_zsol\n";
    for (const std::string& line : lines)
        text += line + end;
    return text + "end_zsol\n";
}

struct SectionCase {
    const char* what;
    std::vector<std::string> sections;  // the deck's
    std::vector<std::string> saved;     // what the save writes
    std::string message;                // the open's, after the deck's path and ", "; "" none
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.what; }

// The example's z-segments span 0 to 10, 14 to 20 and 24 to 34, in micrometres; sections are
// given in metres.
const SectionCase kCases[] = {
    {"sections up to the second z-segment's end",
     {"section  length=1.e-5  sec_num=1  mesh_points=5", "section  length=4.e-6  sec_num=2  mesh_points=2",
      "section  length=6.e-6  sec_num=3  mesh_points=3"},
     {"section  length=1.e-5  sec_num=1  mesh_points=5", "section  length=4.e-6  sec_num=2  mesh_points=2",
      "section  length=6.e-6  sec_num=3  mesh_points=3", "section  length=4.e-6  sec_num=4  mesh_points=7",
      "section  length=1.e-5  sec_num=5  mesh_points=7"},
     "line 32: section (the sections end before the z-segments do: a save adds a section for the gap after "
     "z-segment 2 and the z extent of z-segment 3)"},
    {"sections up to the first gap's end",
     {"section  length=5.e-6  sec_num=1  mesh_points=5", "section  length=5.e-6  sec_num=2  mesh_points=2",
      "section  length=4.e-6  sec_num=3  mesh_points=3"},
     {"section  length=5.e-6  sec_num=1  mesh_points=5", "section  length=5.e-6  sec_num=2  mesh_points=2",
      "section  length=4.e-6  sec_num=3  mesh_points=3", "section  length=6.e-6  sec_num=4  mesh_points=7",
      "section  length=4.e-6  sec_num=5  mesh_points=7", "section  length=1.e-5  sec_num=6  mesh_points=7"},
     "line 32: section (the sections end before the z-segments do: a save adds a section for the z extent of "
     "z-segment 2, the gap after z-segment 2 and the z extent of z-segment 3)"},
    {"sections through every z-segment and gap",
     {"section  length=1.e-5  sec_num=1  mesh_points=5", "section  length=4.e-6  sec_num=2  mesh_points=2",
      "section  length=6.e-6  sec_num=3  mesh_points=3", "section  length=4.e-6  sec_num=4  mesh_points=2",
      "section  length=1.e-5  sec_num=5  mesh_points=5"},
     {"section  length=1.e-5  sec_num=1  mesh_points=5", "section  length=4.e-6  sec_num=2  mesh_points=2",
      "section  length=6.e-6  sec_num=3  mesh_points=3", "section  length=4.e-6  sec_num=4  mesh_points=2",
      "section  length=1.e-5  sec_num=5  mesh_points=5"},
     ""},
};

class DeckSectionsNamed : public SaveFilesFixture, public ::testing::WithParamInterface<SectionCase> {
protected:
    DeckSectionsNamed()
    {
        prompts.AllowUnscripted();
        app.mode3d = true;
    }
};

}  // namespace deck_sections_named

using deck_sections_named::DeckSectionsNamed;

TEST_P(DeckSectionsNamed, AreNamedAtOpenWhereTheSaveAddsOnes)
{
    const deck_sections_named::SectionCase& c = GetParam();
    const std::string deck = StageExample();
    const std::string example = ExistingFileBytes(deck);
    const std::string text = example + deck_sections_named::Sections(c.sections, "\n");
    work.Write("flare/flare.sol", text);
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    const std::vector<std::string> expected =
        c.message.empty() ? std::vector<std::string>{}
                          : std::vector<std::string>{"Some statements are not read as they are written:\n" + deck +
                                                     ", " + c.message};
    EXPECT_EQ(prompts.Texts(), expected);
    doc().SetModifiedFlag();
    prompts.Clear();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
    EXPECT_EQ(ExistingFileBytes(deck), example + deck_sections_named::Sections(c.saved, "\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Decks, DeckSectionsNamed, ::testing::ValuesIn(deck_sections_named::kCases));
