// Slips of the hand in a deck's own statements, opened through the document: a parameter name the
// reader does not know, a value the file leaves out that the reader supplies, words without "=",
// a misspelled keyword. Each is named at the open by the deck's file and line with what it is
// read as; a deck the reader refuses says which line and why, and names the slips that caused it.

#include "SaveFilesFixture.h"
#include "platform/NumberText.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The first lines of the open's messages that the cases below expect; a case lists its message's
// later lines after its first, and the test joins them with line ends into one prompt text.
const char kNotRead[] = "Some statements are not read as they are written:";
const char kDataError[] = "File data error!";
const char kNoLayerFile[] = "Can't find correct layer file!";
const char kBadSection[] = "The section length is not correct!";

// One slip in a staged deck: the first occurrence of from in the deck's text is replaced by to,
// opens is what OnOpenDocument must return, and an empty message means the open raises no prompt
// at all.
struct DeckSlip {
    const char* what;
    // With "" the example deck's folder is staged through StageExample; otherwise exactly eight
    // named taper files are copied from this folder under TESSARON_FIXTURES, so such a fixture
    // must hold all eight.
    const char* fixture;  // "" the example deck, else a folder of fixture decks
    const char* deck;
    // Only its first occurrence is replaced, so from must be long enough to pick the one statement
    // meant.
    std::string from;     // text of the sound deck
    std::string to;       // what the slip makes of it
    bool opens;
    // The one message: its first line, then the rest, each "line N:" after the deck's path.
    std::vector<std::string> message;
};

// Lets gtest print a case by its description rather than by its fields when a parameterised test
// fails.
void PrintTo(const DeckSlip& c, std::ostream* os) { *os << c.what; }

const DeckSlip kSlips[] = {
    {"a z extent's name with a letter doubled", "", "flare.sol", "uniform_zseg_to=10.", "uniformm_zseg_to=10.", true,
     {kNotRead, "line 5: z_structure (uniformm_zseg_to resembles uniform_zseg_to: not read; uniform_zseg_to missing "
                "(read as 0))"}},
    {"a z extent left out", "", "flare.sol", "uniform_zseg_to=20.  ", "", true,
     {kNotRead, "line 7: z_structure (uniform_zseg_to missing (read as 0))"}},
    {"a taper point left out", "", "flare.sol", "taper_points1=(4.000000 4.000000)", "", true,
     {kNotRead, "line 7: z_structure (taper_points1 missing (read as (0 0)))"}},
    {"a taper point past the taper line count", "", "flare.sol", "taper_line=1  taper_points1=(4.000000 4.000000)",
     "taper_line=1  taper_points1=(4.000000 4.000000) taper_points2=(5 5)", true,
     {kNotRead, "line 7: z_structure (taper_points2 past taper_line=1: not read; taper_points2=(5 5) left out by a "
                "save)"}},
    {"no z planes", "", "flare.sol", "zseg_num=2 &&", "zseg_num=2 zplanes=0 &&", true,
     {kNotRead, "line 7: z_structure (zplanes=0 left out by a save)"}},
    {"a unit as a word of its own", "", "flare.sol", "uniform_zseg_to=10.  zseg_num=1",
     "uniform_zseg_to=10. um zseg_num=1", false,
     {kDataError, "line 5: z_structure  uniform_zseg_from=0  uniform_zseg_to=10. um zseg_num=1 taper_line=1"
                  "\xE2\x80\xA6 (no zseg_num: a z_structure names its z-segment by number; \"um\" has no "
                  "\"=\": not read, nor the zseg_num after it)"}},
    {"a z-segment number's name misspelled", "", "flare.sol", "zseg_num=2 &&", "zseg_nm=2 &&", false,
     {kDataError, "line 7: z_structure  uniform_zseg_from=14.  uniform_zseg_to=20.  zseg_nm=2 taper_line=1 "
                  "\xE2\x80\xA6 (no zseg_num: a z_structure names its z-segment by number; zseg_nm resembles "
                  "zseg_num: not read)"}},
    {"a load_mesh keyword with a letter doubled", "", "flare.sol", "load_mesh  mesh_inf=flare1", "load_mmesh  mesh_inf=flare1",
     false,
     {kNoLayerFile, "z-segment 1 names no file (no load_mesh statement)",
      "line 11: load_mmesh (a keyword the program does not know, not read; it resembles load_mesh)"}},
    {"a load_mesh keyword in capitals", "", "flare.sol", "load_mesh  mesh_inf=flare1", "Load_mesh  mesh_inf=flare1", false,
     {kNoLayerFile, "z-segment 1 names no file (no load_mesh statement)",
      "line 11: Load_mesh (a keyword the program does not know, not read; it resembles load_mesh)"}},
    {"a mesh file misspelled", "", "flare.sol", "mesh_inf=flare2.msh", "mesh_inf=flar2.msh", false,
     {kNoLayerFile, "{folder}flar2.layer", "line 12: load_mesh  mesh_inf=flar2.msh  zseg_num=2 (its mesh_inf names "
                                          "flar2.layer)"}},
    {"a z_structure keyword misspelled", "sol/lumivo_len", "taper.sol", "z_structure zseg_num=2", "z_structur zseg_num=2",
     false,
     {kBadSection,
      "line 41: section length=5e-6 sec_num=4 mesh_points=6 (it runs from 12 to 17 along z, which no z-segment and no "
      "gap after one holds: the z-segments end at 16)",
      "line 5: z_structure zseg_num=1 uniform_length=10 taper_length=2 zplanes=3 taper_line=2 t\xE2\x80\xA6 (it runs from "
      "0 to 10, the gap after it to 12)",
      "line 9: z_structure zseg_num=3 uniform_length=4 taper_line=2 taper_points1=(1.5 1.5) tap\xE2\x80\xA6 (it runs from "
      "12 to 16; z_structure statement 2 of 2: the z-segments are counted by these statements)",
      "line 7: z_structur (a keyword the program does not know, not read; it resembles z_structure)",
      "line 13: load_mesh zseg_num=3 (the deck's 2 z_structure statements give no z-segment 3)",
      "line 30: rtgain_phase zseg_num=3 (the deck's 2 z_structure statements give no z-segment 3)"}},
    {"a solver setting misspelled", "sol/lumivo_len", "taper.sol", "damping_step=1.", "dampin_step=1.", true,
     {kNotRead, "line 31: newton_par (dampin_step resembles damping_step: not read)"}},
    {"a simulator's own setting", "sol/lumivo_len", "taper.sol", "current_to=0.05\r\n", "current_to=0.05 mode=fast\r\n",
     true, {}},
    {"the solution method's name misspelled", "", "flare.sol", "3d_flow=no", "3d_flwo=no", true,
     {kNotRead, "line 4: 3d_solution_method (no 3d_flow, read as one flow through every z-segment; 3d_flwo resembles "
                "3d_flow: not read)",
      // One flow is solved and written out once, from z-segment 1, without its number.
      "line 14: output (zseg_num=1 left out by a save)", "line 15: output (not read; a save leaves it out)", "line 16: output (not read; a save leaves it out)"}},
    {"an include's file name misspelled", "", "flare.sol", "include  file=flare2.gain", "include  fil=flare2.gain", true,
     {kNotRead, "line 21: include (fil resembles file: not read; no file named: it includes nothing)"}},
    {"an output's z-segment number misspelled", "", "flare.sol", "sol_outf=flare2.out  zseg_num=2",
     "sol_outf=flare2.out  zseg_nun=2", true,
     {kNotRead, "line 14: output (a save adds zseg_nun=2)",
      "line 15: output (zseg_nun resembles zseg_num: not read; no zseg_num, read as z-segment 1's output again: a "
      "save writes zseg_nun=2 into the first and leaves the rest out)"}},
    {"a z-segment that starts beyond its end", "", "flare.sol", "uniform_zseg_from=14.  uniform_zseg_to=20.",
     "uniform_zseg_from=20.  uniform_zseg_to=14.", true,
     {kNotRead, "line 7: z_structure zseg_num=2 (uniform_zseg_from=20. lies beyond uniform_zseg_to=14.: the z-segment "
                "ends before it starts)"}},
    // A word of no parameter: named at its line, with what the save does with it.
    {"a word after a load_mesh", "", "flare.sol", "load_mesh  mesh_inf=flare2.msh  zseg_num=2",
     "load_mesh  mesh_inf=flare2.msh  zseg_num=2 fine", true,
     {kNotRead, "line 12: load_mesh (\"fine\" has no \"=\": not read; \"fine\" left out by a save)"}},
    {"a word after an output", "", "flare.sol", "output  sol_outf=flare2.out  zseg_num=2",
     "output  sol_outf=flare2.out  zseg_num=2 all", true,
     {kNotRead, "line 15: output (\"all\" has no \"=\": not read; \"all\" left out by a save)"}},
    {"a word after an include", "", "flare.sol", "include  file=flare2.gain", "include  file=flare2.gain now", true,
     {kNotRead, "line 21: include (\"now\" has no \"=\": not read; \"now\" left out by a save)"}},
    {"a word after a material block's start", "", "flare.sol", "begin_zmater  zseg_num=2",
     "begin_zmater  zseg_num=2 gain", true,
     {kNotRead, "line 20: begin_zmater (\"gain\" has no \"=\": not read; \"gain\" left out by a save)"}},
    {"a word after the solution method", "", "flare.sol", "3d_solution_method  3d_flow=no",
     "3d_solution_method  3d_flow=no fast", true,
     {kNotRead, "line 4: 3d_solution_method (\"fast\" has no \"=\": not read; \"fast\" left out by a save)"}},
    {"a word after a material block's end", "", "flare.sol", "flare2.gain\r\nend_zmater", "flare2.gain\r\nend_zmater 2",
     true, {kNotRead, "line 22: end_zmater (\"2\" has no \"=\": not read; \"2\" left out by a save)"}},
    {"a comment after a material block's end", "", "flare.sol", "flare2.gain\r\nend_zmater",
     "flare2.gain\r\nend_zmater $ block 2", true, {kNotRead, "line 22: end_zmater (\"$ block 2\" left out by a save)"}},
    {"a word after the deck's start", "", "flare.sol", "begin\n", "begin now\n", true,
     {kNotRead, "line 3: begin (\"now\" has no \"=\": not read)"}},
    {"a word after the deck's end", "", "flare.sol", "\nend\n", "\nend here\n", true,
     {kNotRead, "line 28: end (\"here\" has no \"=\": not read)"}},
    {"a word after a statement of no parameters", "", "flare.sol", "begin\n", "begin\ncylindrical yes\n", true,
     {kNotRead, "line 4: cylindrical (\"yes\" has no \"=\": not read)"}},
    {"a word after a section", "sol/lumivo_len", "taper.sol", "section length=5e-6 sec_num=4 mesh_points=6",
     "section length=5e-6 sec_num=4 mesh_points=6 z", true,
     {kNotRead, "line 41: section (\"z\" has no \"=\": not read; \"z\" left out by a save)"}},
    // A name of many thousand characters is quoted cut short, as every quoted text is.
    {"a mesh file name of many thousand characters", "", "flare.sol", "mesh_inf=flare2.msh",
     "mesh_inf=flare2" + std::string(20000, 'y') + ".msh", false,
     {kNoLayerFile, "{folder}flare2" + std::string(74, 'y') + "\xE2\x80\xA6",
      "line 12: load_mesh  mesh_inf=flare2" + std::string(54, 'y') + "\xE2\x80\xA6 (its mesh_inf names flare2" +
          std::string(74, 'y') + "\xE2\x80\xA6)"}},
    {"a material file name of many thousand characters", "", "flare.sol", "file=flare2.gain",
     "file=flare2" + std::string(20000, 'z') + ".gain", true,
     {"The deck includes a file that is missing or cannot be read:",
      "{folder}flare2" + std::string(74, 'z') + "\xE2\x80\xA6",
      "The deck is opened without it. A save keeps the include and writes no file in its place."}},
};

class DeckSlips : public SaveFilesFixture, public ::testing::WithParamInterface<DeckSlip> {
protected:
    DeckSlips() { prompts.AllowUnscripted(); }

    // Stages the current case's deck in work/deck/ with its slip written in, and returns the
    // deck's path.
    std::string Stage()
    {
        const DeckSlip& c = GetParam();
        const std::string fixture = c.fixture;
        if (fixture.empty()) {
            StageExample("deck");
        } else {
            for (const char* name : {"taper.sol", "taper1.doping", "taper1.gain", "taper1.layer", "taper2.gain",
                                     "taper2.layer", "taper2.mater", "taper3.layer"})
                work.Write(std::string("deck/") + name, ExistingFileBytes(TESSARON_FIXTURES "/" + fixture + "/" + name));
        }
        // The path points at the sound deck copied just above; it is read, slipped and written
        // back to the same path, so the path returned opens the slipped deck.
        const std::string deck = work.File(std::string("deck/") + c.deck);
        std::string bytes = FileBytes(deck);
        const std::size_t at = bytes.find(c.from);
        // A from that is not found fails the case without stopping it: the deck is written back
        // unchanged, and the open's result and prompts are still checked.
        EXPECT_NE(at, std::string::npos) << c.from;
        if (at != std::string::npos)
            bytes.replace(at, c.from.size(), c.to);
        work.Write(std::string("deck/") + c.deck, bytes);
        return deck;
    }
};

}  // namespace

TEST_P(DeckSlips, AreNamedWithTheDecksFileAndLine)
{
    const DeckSlip& c = GetParam();
    const std::string deck = Stage();
    // The open's result is checked without stopping the test, so a deck refused when it should
    // open still has its prompts compared below.
    EXPECT_EQ(doc().OnOpenDocument(deck), c.opens);
    std::vector<std::string> expected;
    // With no message expected, expected stays empty and the prompts must be empty too.
    if (!c.message.empty()) {
        std::string text = c.message.front();
        for (std::size_t i = 1; i < c.message.size(); ++i) {
            std::string line = c.message[i];
            // "{folder}" is eight characters, so substr(8) keeps the file name after it.
            if (line.compare(0, 8, "{folder}") == 0)
                line = work.File("deck/") + line.substr(8);
            // Only lines starting "line " get the deck's path and ", " in front; others, such as
            // "z-segment 1 names no file (...)", are kept as written.
            text += "\n" + (line.compare(0, 5, "line ") == 0 ? deck + ", " : "") + line;
        }
        // All the lines form one prompt, so a case whose lines arrive as several prompts fails.
        expected.push_back(text);
    }
    EXPECT_EQ(prompts.Texts(), expected);
}

// One test is made for each entry of kSlips, each receiving its entry through GetParam.
INSTANTIATE_TEST_SUITE_P(Decks, DeckSlips, ::testing::ValuesIn(kSlips));

namespace {

class DeckSlipsSaved : public SaveFilesFixture {
protected:
    DeckSlipsSaved() { prompts.AllowUnscripted(); }
};

}  // namespace

// A save adds no word the user never wrote to a slipped statement: it keeps the line as it stands.
TEST_F(DeckSlipsSaved, AsWritten)
{
    // Each pair is a statement of the example deck and its slipped form; the deck must open and
    // save, and the slipped words must end their line in the saved file.
    const struct {
        const char* from;
        const char* to;
    } kKept[] = {{"3d_solution_method  3d_flow=no", "3d_solution_method  3d_flwo=no"},
                 {"include  file=flare2.gain", "include  fil=flare2.gain"}};
    for (const auto& kept : kKept) {
        SCOPED_TRACE(kept.to);
        // The folder is emptied each round, so the second pair is staged from the sound example
        // and not from the deck the first round saved.
        std::filesystem::remove_all(work.File("deck"));
        StageExample("deck");
        const std::string deck = work.File("deck/flare.sol");
        std::string bytes = FileBytes(deck);
        const std::size_t at = bytes.find(kept.from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, std::string(kept.from).size(), kept.to);
        work.Write("deck/flare.sol", bytes);
        ASSERT_TRUE(doc().OnOpenDocument(deck));
        // The save writes over the slipped file itself, so FileBytes below reads what the save
        // wrote.
        ASSERT_TRUE(doc().OnSaveDocument(deck));
        const std::string saved = FileBytes(deck);
        // The slipped statement must be found verbatim: a save that wrote 3d_flow or file in place
        // of the misspelled name fails here.
        const std::size_t line = saved.find(kept.to);
        ASSERT_NE(line, std::string::npos) << saved;
        const std::size_t end = line + std::string(kept.to).size();
        // end < saved.size() keeps the index in range; a word the save appended after the slipped
        // text would put a space at end instead of a line end. The 80 characters printed show what
        // follows the statement.
        EXPECT_TRUE(end < saved.size() && (saved[end] == '\r' || saved[end] == '\n')) << saved.substr(line, 80);
    }
}

namespace {

// The forms in which a save writes a z_structure otherwise than the file (leaving out what reads as
// its absence), each written into a sound deck: the open says nothing and reads the device of the
// deck without it.
struct NormalForm {
    // Same fields as DeckSlip but with no expected result or message: every form must open with no
    // prompt.
    const char* what;
    const char* fixture;
    const char* deck;
    std::string from;
    std::string to;
};

// Each entry writes into a sound deck one parameter at the value that reads as its absence:
// zplanes=1, taper_length=0, taper_line=0. For example flare.sol's "zseg_num=1 &&" becomes
// "zseg_num=1 zplanes=1 &&".
const NormalForm kNormalForms[] = {
    {"one z plane", "", "flare.sol", "zseg_num=1 &&", "zseg_num=1 zplanes=1 &&"},
    {"no gap after the last z-segment", "sol/lumivo_len", "taper.sol", "uniform_length=4 taper_line=2",
     "uniform_length=4 taper_length=0 taper_line=2"},
    {"no taper line", "sol/includes", "dev.sol", "zseg_num=2 uniform_zseg_from=12 uniform_zseg_to=20",
     "zseg_num=2 uniform_zseg_from=12 uniform_zseg_to=20 taper_line=0"},
};

class DeckNormalForms : public SaveFilesFixture {
protected:
    DeckNormalForms() { prompts.AllowUnscripted(); }

    // The deck staged in work/deck/ with from replaced by to; its path.
    std::string Stage(const NormalForm& form, bool written)
    {
        // Emptied first, so no file staged for an earlier form or fixture stays in deck/ and
        // changes what the open reads.
        std::filesystem::remove_all(work.File("deck"));
        // "" stands for the examples folder beside the shipped data; unlike DeckSlips, every
        // regular file of the folder, subfolders included, is copied keeping its relative path.
        const std::string folder = std::string(form.fixture).empty() ? ShippedDataFolder() + "../examples"
                                                                     : TESSARON_FIXTURES "/" + std::string(form.fixture);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                work.Write("deck/" + entry.path().lexically_relative(folder).generic_string(),
                           ExistingFileBytes(entry.path().string()));
        const std::string deck = work.File(std::string("deck/") + form.deck);
        std::string bytes = FileBytes(deck);
        const std::size_t at = bytes.find(form.from);
        EXPECT_NE(at, std::string::npos) << form.from;
        // With written false the sound deck is staged unchanged, as the reference reading; from is
        // still looked for, so a form whose text has gone from the deck fails in both stagings.
        if (written && at != std::string::npos)
            bytes.replace(at, form.from.size(), form.to);
        work.Write(std::string("deck/") + form.deck, bytes);
        return deck;
    }

    // What the device holds of each z-segment's extent and taper, as text.
    std::string ZSegments()
    {
        // Reads g_nZSegCount and Seg(i), so it describes whichever deck was opened last and must
        // follow an open. Values go through %g, so the text compares what the device holds and not
        // how the deck wrote it: 10. and 10 both print as 10.
        std::string text;
        for (int i = 0; i < g_nZSegCount; ++i) {
            const CZSegmentParams& p = Seg(i).m_Params;
            text += StrFormat("%g-%g planes %d link %s points %d:", p.m_dZFrom, p.m_dZTo, p.m_nZPlanes,
                              p.m_strTaperLink.c_str(), p.m_nTaperPointCount);
            // Only the first m_nTaperPointCount points are printed, so points past the count take
            // no part in the comparison.
            for (int k = 0; k < p.m_nTaperPointCount; ++k)
                text += StrFormat(" (%g %g)", double(p.m_fTaperPoints[k][0]), double(p.m_fTaperPoints[k][1]));
            text += "\n";
        }
        return text;
    }
};

}  // namespace

TEST_F(DeckNormalForms, OpenSilentlyAsTheDeviceWithoutThem)
{
    for (const NormalForm& form : kNormalForms) {
        SCOPED_TRACE(form.what);
        // The prompts of the sound deck's open are not checked; they are cleared after it, so only
        // the form's open is held to silence.
        ASSERT_TRUE(doc().OnOpenDocument(Stage(form, false)));
        const std::string sound = ZSegments();
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(Stage(form, true)));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        // The same text means each z-segment's range, planes, taper link and taper points are read
        // exactly as in the deck without the form.
        EXPECT_EQ(ZSegments(), sound);
    }
}
