// The words of one column written where the reader takes no column's, or another statement's,
// opened through the document's File Open and saved with no edit through File Save: a top or
// bottom contact whose column_num names no column of the file is named at its line as not read
// (a save keeps it as it stands); a row's doping or width of a column is named at the row's own
// line with what a save does with it (writes it in the layer's material statement, in the column
// statement, or leaves it out for a column the file lacks). A deck read as one flow through every
// z-segment names the output whose z-segment number a save leaves out, beside those it drops.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TextEdits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace column_words_named {

const char kNotRead[] = "Some statements are not read as they are written:";

using Edits = TextEdits;

struct ColumnWordCase {
    const char* what;
    const char* opened;   // "ridge.layer" alone, or "flare.sol" with its deck
    const char* slipped;  // the file that takes the slip
    Edits slip;           // applied to the sound file, in order
    // The message's lines: its first, then "<file>, line N: ..." with the file's name alone.
    std::vector<std::string> message;
    Edits saved;  // applied to the slipped text: the bytes the save writes
};

void PrintTo(const ColumnWordCase& c, std::ostream* os) { *os << c.what; }

const std::string kRow1 = "layer  d=2  n=8  r=1\r\n";

const ColumnWordCase kCases[] = {
    {"a top contact of a column past the last",
     "ridge.layer",
     "ridge.layer",
     {{"top_contact column_num=2", "top_contact column_num=4"}},
     {kNotRead, "ridge.layer, line 39: top_contact column_num=4 (the file has no column 4, not read; a save keeps it "
                "as it stands)"},
     {}},
    {"a bottom contact of column 0",
     "ridge.layer",
     "ridge.layer",
     {{"bottom_contact column_num=2", "bottom_contact column_num=0"}},
     {kNotRead, "ridge.layer, line 10: bottom_contact column_num=0 (the file has no column 0, not read; a save keeps "
                "it as it stands)"},
     {}},
    {"a bottom contact without its column",
     "ridge.layer",
     "ridge.layer",
     {{"bottom_contact column_num=3 ", "bottom_contact "}},
     {kNotRead, "ridge.layer, line 11: bottom_contact (no column_num, not read; a save keeps it as it stands)"},
     {}},
    {"a deck member's top contact of a column past the last",
     "flare.sol",
     "flare2.layer",
     {{"top_contact column_num=1", "top_contact column_num=3"}},
     {kNotRead, "flare2.layer, line 22: top_contact column_num=3 (the file has no column 3, not read; a save keeps "
                "it as it stands)"},
     {}},
    {"the first row giving a column's width",
     "ridge.layer",
     "ridge.layer",
     {{kRow1, "layer  d=2  n=8  r=1  w2=1.5\r\n"}},
     {kNotRead, "ridge.layer, line 16: layer (w2=1.5 is column 2's width: a save writes it in the column statement)",
      "ridge.layer, line 6: column (read as column column_num=2 w=1.5 mesh_num=8 r=1)",
      "ridge.layer, line 22: layer (read as layer d=0.5 n=6 r=1 upper_w2=2. lower_w2=2.; upper_w2 missing (read as "
      "2.); lower_w2 missing (read as 2.))",
      "ridge.layer, line 27: layer (read as layer d=0.3 n=10 r=1 upper_w2=2. lower_w2=2.; upper_w2 missing (read as "
      "2.); lower_w2 missing (read as 2.))",
      "ridge.layer, line 33: layer (read as layer d=1.5 n=8 r=1 upper_w2=2. lower_w2=2.; upper_w2 missing (read as "
      "2.); lower_w2 missing (read as 2.))",
      "ridge.layer, line 38: layer (read as layer d=0.2 n=3 r=1 upper_w2=2. lower_w2=2.; upper_w2 missing (read as "
      "2.); lower_w2 missing (read as 2.))"},
     {{"column_num=2 w=2", "column_num=2 w=1.5"},
      {"r=1  w2=1.5", "r=1"},
      {"layer  d=0.5  n=6  r=1", "layer  d=0.5  n=6  r=1  upper_w2=2.  lower_w2=2."},
      {"layer d=0.3 n=10 r=1", "layer d=0.3 n=10 r=1 upper_w2=2. lower_w2=2."},
      {"layer  d=1.5  n=8  r=1", "layer  d=1.5  n=8  r=1  upper_w2=2.  lower_w2=2."},
      {"layer d=0.2 n=3 r=1", "layer d=0.2 n=3 r=1 upper_w2=2. lower_w2=2."}}},
    {"the first row giving a column's own width again: the program's own form",
     "ridge.layer",
     "ridge.layer",
     {{kRow1, "layer  d=2  n=8  r=1  w1=3\r\n"}},
     {},
     {{"r=1  w1=3", "r=1"}}},
    {"a row giving a column's doping",
     "ridge.layer",
     "ridge.layer",
     {{kRow1, "layer  d=2  n=8  r=1  p_doping2=5e22\r\n"}},
     {kNotRead,
      "ridge.layer, line 16: layer (p_doping2=5e22 is the doping of column 2's layer: a save writes it in that "
      "layer's layer_mater statement)",
      "ridge.layer, line 14: layer_mater (read as layer_mater macro_name=inp column_num=2 p_doping=5e22; "
      "n_doping=1.e+24 left out by a save)"},
     {{"column_num=2 n_doping=1.e+24", "column_num=2 p_doping=5e22"}, {"r=1  p_doping2=5e22", "r=1"}}},
    {"a row giving the doping its material statement gives: the program's own form",
     "ridge.layer",
     "ridge.layer",
     {{kRow1, "layer  d=2  n=8  r=1  n_doping1=1e24\r\n"}},
     {},
     {{"r=1  n_doping1=1e24", "r=1"}}},
    {"a row giving the width of a column past the last",
     "ridge.layer",
     "ridge.layer",
     {{kRow1, "layer  d=2  n=8  r=1  w7=3\r\n"}},
     {kNotRead, "ridge.layer, line 16: layer (w7=3 left out by a save: the file has no column 7)"},
     {{"r=1  w7=3", "r=1"}}},
    {"a row giving the doping of a column past the last",
     "ridge.layer",
     "ridge.layer",
     {{kRow1, "layer  d=2  n=8  r=1  p_doping7=3\r\n"}},
     {kNotRead, "ridge.layer, line 16: layer (p_doping7=3 left out by a save: the file has no column 7)"},
     {{"r=1  p_doping7=3", "r=1"}}},
    {"a deck member's row giving a column's doping",
     "flare.sol",
     "flare2.layer",
     {{"layer  d=1.5  n=8  r=1", "layer  d=1.5  n=8  r=1  p_doping2=2e23"}},
     {kNotRead, "flare2.layer, line 13: layer (p_doping2=2e23 is the doping of column 2's layer: a save writes it in "
                "that layer's layer_mater statement)",
      "flare2.layer, line 12: layer_mater (read as layer_mater macro_name=inp column_num=2 p_doping=2e23; "
      "n_doping=1e24 left out by a save)"},
     {{"column_num=2 n_doping=1e24", "column_num=2 p_doping=2e23"}, {"r=1  p_doping2=2e23", "r=1"}}},
    {"a deck read as one flow with an output for each z-segment",
     "flare.sol",
     "flare.sol",
     {{"3d_flow=no", "3d_flw=no"}},
     {kNotRead,
      "flare.sol, line 4: 3d_solution_method (no 3d_flow, read as one flow through every z-segment; 3d_flw resembles "
      "3d_flow: not read)",
      "flare.sol, line 14: output (zseg_num=1 left out by a save)",
      "flare.sol, line 15: output (not read; a save leaves it out)",
      "flare.sol, line 16: output (not read; a save leaves it out)"},
     {{"output  sol_outf=flare1.out  zseg_num=1\r\noutput  sol_outf=flare2.out  zseg_num=2\r\n"
       "output  sol_outf=flare3.out  zseg_num=3\r\n",
       "output  sol_outf=flare1.out\r\n"},
      {"3d_flw=no\r\n", "3d_flw=no\n"}}},
};

class ColumnWordsNamed : public SaveFilesFixture, public ::testing::WithParamInterface<ColumnWordCase> {
protected:
    ColumnWordsNamed() { prompts.AllowUnscripted(); }

    // The sound files in work/dev/, the slipped one slipped; the path of the file opened.
    std::string Stage()
    {
        const ColumnWordCase& c = GetParam();
        const bool deck = std::string(c.opened) == "flare.sol";
        app.mode3d = deck;
        if (deck)
            StageExample("dev");
        else
            work.Write("dev/ridge.layer", ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer"));
        const std::string slipped = work.File(std::string("dev/") + c.slipped);
        work.Write(std::string("dev/") + c.slipped, WithEdits(FileBytes(slipped), c.slip));
        return work.File(std::string("dev/") + c.opened);
    }

    // The message's lines with each file's name made its path.
    std::string Message() const
    {
        const std::vector<std::string>& lines = GetParam().message;
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i == 0 ? "" : "\n") + (i == 0 ? lines[i] : work.File("dev/") + lines[i]);
        return text;
    }
};

}  // namespace column_words_named

using column_words_named::ColumnWordsNamed;

TEST_P(ColumnWordsNamed, AreNamedAtTheirLineWithWhatASaveWrites)
{
    const column_words_named::ColumnWordCase& c = GetParam();
    const std::string opened = Stage();
    const SavedTree before = TreeBytes(work.File("dev"));
    ASSERT_TRUE(doc().OnOpenDocument(opened));
    EXPECT_EQ(prompts.Texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{Message()});
    prompts.Clear();
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave()) << ::testing::PrintToString(prompts.Texts());
    const SavedTree after = TreeBytes(work.File("dev"));
    const std::string slipped = c.slipped;
    EXPECT_EQ(after.at(slipped), WithEdits(before.at(slipped), c.saved));
    // The files the slip is not in are written as they were.
    for (const auto& [name, bytes] : before)
        if (name != slipped)
            EXPECT_EQ(after.at(name), bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Words, ColumnWordsNamed, ::testing::ValuesIn(column_words_named::kCases));
