// A deck saved with no edit writes every statement where it stood, or the open names the statement
// with its line: the save writes a z-segment's load_mesh and output statements together, after the
// last of their kind, and a line that was meant to continue a z_structure but stands alone keeps
// its place among the deck's other statements while the z_structure statements move past it. A
// slipped word of a z-segment file's "previous_layer" statement is named with the name it
// resembles, as every other keyword's are. Each deck is opened and saved through the document's
// File Open and Save; what the save writes is set beside what the open said.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/StatementLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace deck_statement_places {

const char kNotRead[] = "Some statements are not read as they are written:";

struct PlaceCase {
    const char* what;
    const char* file;  // the file of the example deck the slip is made in
    std::vector<std::pair<std::string, std::string>> edits;  // each text replaced, in order
    // The open's one message: its first line, then "<file>, line N: ..." lines of the files given.
    std::vector<std::pair<std::string, std::string>> opened;
    // The save's messages, each as its lines, "{deck}" standing for the deck's path.
    std::vector<std::string> saveSays;
    // Lines of the deck as the save writes them, in order, one after the other.
    std::vector<std::string> savedRun;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

const PlaceCase kCases[] = {
    {"a z-segment's load_mesh moved after the scan",
     "flare.sol",
     {{"load_mesh  mesh_inf=flare1.msh  zseg_num=1\r\n", ""},
      {"steps=10\n", "steps=10\nload_mesh  mesh_inf=flare1.msh  zseg_num=1\n"}},
     {{"flare.sol", "line 11: load_mesh (moved: a save writes it in another place)"},
      {"flare.sol", "line 12: load_mesh (moved: a save writes it in another place)"}},
     {},
     {"scan var=voltage_1 zseg_num=1 voltage_to=1.5 steps=10", "load_mesh  mesh_inf=flare1.msh  zseg_num=1",
      "load_mesh  mesh_inf=flare2.msh  zseg_num=2", "load_mesh  mesh_inf=flare3.msh  zseg_num=3", "end"}},
    {"an output put between the load_mesh statements",
     "flare.sol",
     {{"output  sol_outf=flare2.out  zseg_num=2\r\n", ""},
      {"load_mesh  mesh_inf=flare3.msh", "output  sol_outf=flare2.out  zseg_num=2\r\nload_mesh  mesh_inf=flare3.msh"}},
     {{"flare.sol", "line 13: output (moved: a save writes it in another place)"}},
     {},
     {"load_mesh  mesh_inf=flare3.msh  zseg_num=3", "output  sol_outf=flare1.out  zseg_num=1",
      "output  sol_outf=flare2.out  zseg_num=2", "output  sol_outf=flare3.out  zseg_num=3"}},
    {"a z_structure line without its \"&&\"",
     "flare.sol",
     {{"zseg_num=2 &&", "zseg_num=2"}},
     {{"flare.sol", "line 5: z_structure (taper_line=1 left out by a save; taper_points1=(2.000000 2.000000) left "
                    "out by a save)"},
      {"flare.sol", "line 8: taper_line=1 (a keyword the program does not know, not read; moved: a save writes it in "
                    "another place)"},
      {"flare.sol", "line 9: z_structure (taper_line=1 left out by a save; taper_points1=(6.000000 6.000000) left "
                    "out by a save)"}},
     {"The taper_line num in each face are not equ!\nIt will set the all taper_line as zero!\n"
      "{deck}, line 7: z-segment 2 has 0 taper lines, z-segment 1 has 1"},
     {"    taper_line=1  taper_points1=(4.000000 4.000000)",
      "z_structure  uniform_zseg_from=0  uniform_zseg_to=10.  zseg_num=1"}},
    {"a slipped word of a z-segment file's previous_layer",
     "flare2.layer",
     {{"previous_layer  file=flare1.layer", "previous_layer  fille=flare1.layer"}},
     {{"flare2.layer", "line 4: previous_layer (fille resembles file: not read)"}},
     {},
     {}},
};

class DeckStatementPlaces : public SaveFilesFixture, public ::testing::WithParamInterface<PlaceCase> {
protected:
    DeckStatementPlaces() { prompts.AllowUnscripted(); }

    // The example deck in work/deck/ with the case's edits; the deck's path.
    std::string Stage()
    {
        const PlaceCase& c = GetParam();
        const std::string deck = StageExample("deck");
        const std::string file = work.File(std::string("deck/") + c.file);
        std::string bytes = FileBytes(file);
        for (const auto& [from, to] : c.edits) {
            const std::size_t at = bytes.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                bytes.replace(at, from.size(), to);
        }
        work.Write(std::string("deck/") + c.file, bytes);
        return deck;
    }

    // The text's lines without their line ends.
    static std::vector<std::string> Lines(const std::string& text) { return TextLines(text); }
};

}  // namespace deck_statement_places

using deck_statement_places::DeckStatementPlaces;

TEST_P(DeckStatementPlaces, TheOpenNamesWhatTheSaveWritesElsewhere)
{
    using namespace deck_statement_places;
    const PlaceCase& c = GetParam();
    const std::string deck = Stage();
    ASSERT_TRUE(doc().OnOpenDocument(deck));
    std::string expected = kNotRead;
    for (const auto& [file, line] : c.opened)
        expected += "\n" + work.File("deck/" + file) + ", " + line;
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{expected});

    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    std::vector<std::string> saveSays;
    for (std::string text : c.saveSays) {
        const std::size_t at = text.find("{deck}");
        if (at != std::string::npos)
            text.replace(at, 6, deck);
        saveSays.push_back(text);
    }
    EXPECT_EQ(prompts.Texts(), saveSays);

    // The save does what the open said: the statements named are written elsewhere, in a run.
    const std::vector<std::string> saved = Lines(FileBytes(deck));
    if (!c.savedRun.empty()) {
        const auto first = std::find(saved.begin(), saved.end(), c.savedRun.front());
        ASSERT_NE(first, saved.end()) << FileBytes(deck);
        EXPECT_EQ(std::vector<std::string>(first, first + std::min<std::ptrdiff_t>(saved.end() - first,
                                                                                    static_cast<std::ptrdiff_t>(c.savedRun.size()))),
                  c.savedRun)
            << FileBytes(deck);
    }
}

INSTANTIATE_TEST_SUITE_P(Decks, DeckStatementPlaces, ::testing::ValuesIn(deck_statement_places::kCases));
