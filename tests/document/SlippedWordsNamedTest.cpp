// Slips of the hand in the words of a ".layer" statement, opened through the document's File Open:
// a parameter's name slipped, words without "=", a value the file leaves out that the reader
// supplies, a quoted macro name. Each is named with the file and line, and with the name it
// resembles or the value it is read as; a save refused for what the file leaves out names the
// layer it is refused for; a simulator's own setting stays silent.

#include "RidgeSlipFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace slipped_words_named {

// The first line of the report on words the reader does not take as written; in kSlips it heads an
// entry's message, and an empty entry stands between it and a kNumbers report when one open gives
// both.
const char kNotRead[] = "Some statements are not read as they are written:";
// The first line of the report on values the reader takes as a number the file does not give: a
// parameter left out and read as 0, or a mesh count of 0 that a save would replace.
const char kNumbers[] = "Some values cannot be used as numbers:";

// One case: the first place where from stands in the ridge text is replaced by to, the result is
// opened, and the prompts must equal message exactly; an empty message means the open shows
// nothing at all.
struct WordSlip {
    // The case's description; PrintTo prints it, so a failing case is shown by it.
    const char* what;
    // It must stand in the fixture text, or the case stops at the ASSERT_NE in the test; only its
    // first place is slipped, so a text found on several lines is slipped on the earliest of them.
    std::string from;  // a text of examples/ridge.layer
    // A to that drops a "\r\n" joins two lines into one, so every statement after the join stands
    // one line higher than in the sound file.
    std::string to;    // what the slip makes of it
    // The message's lines: a report's first line, then its lines ("line N: ..." after the file's path).
    std::vector<std::string> message;
};

// Googletest finds this overload through the argument's namespace and uses it to name a parameter
// in its output, in place of the struct's raw bytes.
void PrintTo(const WordSlip& c, std::ostream* os) { *os << c.what; }

// Each message names the line of the slipped file. A word without "=" also stops the words after
// it: in "from 0 to=2" neither from nor to is read, so both appear as missing and read as 0. The
// two cases with an empty message (a simulator's setting and a "$" text after end_layer) expect no
// prompt.
const WordSlip kSlips[] = {
    {"a row's ratio without \"=\"", "layer  d=2  n=8  r=1", "layer  d=2  n=8  r 1",
     {kNotRead, "line 16: layer (\"r 1\" has no \"=\": not read; \"r 1\" left out by a save)", "", kNumbers, "line 16: r missing (read as 0)"}},
    {"a row's ratio with a letter doubled", "layer  d=2  n=8  r=1", "layer  d=2  n=8  rr=1",
     {kNotRead, "line 16: layer (rr resembles r: not read)", "", kNumbers, "line 16: r missing (read as 0)"}},
    {"a column's ratio in capitals", "column column_num=1 w=3 mesh_num=6 r=1", "column column_num=1 w=3 mesh_num=6 R=1",
     {kNotRead, "line 5: column column_num=1 (R resembles r: not read)", "", kNumbers,
      "line 5: r missing (read as 0)"}},
    {"a contact's end with two letters swapped", "column_num=2 from=0 to=2", "column_num=2 from=0 ot=2",
     {kNotRead, "line 10: bottom_contact column_num=2 (ot resembles to: not read)", "", kNumbers,
      "line 10: to missing (read as 0)"}},
    {"a contact's start without \"=\"", "column_num=2 from=0 to=2", "column_num=2 from 0 to=2",
     {kNotRead, "line 10: bottom_contact column_num=2 (\"from 0\" has no \"=\": not read, nor the to after it)", "",
      kNumbers, "line 10: from missing (read as 0)", "line 10: to missing (read as 0)"}},
    {"a doping's name with a letter doubled", "column_num=1 n_doping=1.e+24", "column_num=1 n_dopping=1.e+24",
     {kNotRead, "line 13: layer_mater column_num=1 (n_dopping resembles n_doping: not read)"}},
    {"a unit as a word of its own", "layer  d=1.5  n=8  r=1", "layer  d=1.5 um  n=8  r=1",
     {kNotRead, "line 33: layer (\"um\" has no \"=\": not read, nor the n after it)", "", kNumbers,
      "line 33: n missing (read as 0, no mesh count: a save writes a mesh the program makes from the mesh totals in place of r=1)"}},
    {"a parameter given twice", "layer d=0.3 n=10 r=1", "layer d=0.3 n=10 r=1 d=0.4",
     {kNotRead, "line 27: layer (d given twice: the first is read)"}},
    {"a contact's column number misspelled", "bottom_contact column_num=2", "bottom_contact colum_num=2", {kNotRead, "line 10: bottom_contact (colum_num resembles column_num: not read; no column_num, not read; a save keeps it as it stands)"}},
    {"a contact's type with two letters swapped", "column_num=3 from=0 to=3 contact_num=1 contact_type=ohmic",
     "column_num=3 from=0 to=3 contact_num=1 contact_tpye=ohmic",
     {kNotRead, "line 11: bottom_contact column_num=3 (contact_tpye resembles contact_type: not read)"}},
    {"a contact's start with a letter dropped", "column_num=1 from=0 to=3", "column_num=1 frm=0 to=3", {kNotRead, "line 9: bottom_contact column_num=1 (frm resembles from: not read)", "", kNumbers, "line 9: from missing (read as 0)"}},
    {"a top contact's start with a letter dropped", "top_contact column_num=2 from=0", "top_contact column_num=2 frm=0", {kNotRead, "line 39: top_contact column_num=2 (frm resembles from: not read)", "", kNumbers, "line 39: from missing (read as 0)"}},
    {"a doping in capitals", "column_num=2 p_doping=1.e+24", "column_num=2 P_doping=1.e+24", {kNotRead, "line 31: layer_mater column_num=2 (P_doping resembles p_doping: not read)"}},
    {"a variable in capitals", "column_num=1 var1=0.2", "column_num=1 Var1=0.2", {kNotRead, "line 19: layer_mater column_num=1 (Var1 resembles var1: not read)"}},
    {"a variable with a character added", "column_num=2 var1=0.2", "column_num=2 var_1=0.2", {kNotRead, "line 20: layer_mater column_num=2 (var_1 resembles var1: not read)"}},
    {"an active macro with two letters swapped", "active_macro=", "active_marco=", {kNotRead, "line 25: layer_mater column_num=2 (active_marco resembles active_macro: not read)"}},
    {"an insulator macro with a letter dropped", "column_num=1 insulator_macro=yes", "column_num=1 insulator_macr=yes", {kNotRead, "line 24: layer_mater column_num=1 (insulator_macr resembles insulator_macro: not read; insulator_macro missing (read as yes))"}},
    {"a row's location with a letter dropped", "label=active  location=middle", "label=active  locaton=middle", {kNotRead, "line 28: layer_position (locaton resembles location: not read; location missing: the label is read without a place)"}},
    {"a row's column doping with a letter dropped", "layer  d=0.5  n=6  r=1", "layer  d=0.5  n=6  r=1  p_dopin2=1e23", {kNotRead, "line 22: layer (p_dopin2 resembles p_doping2: not read)"}},
    {"a row's centre in other spelling", "layer  d=0.5  n=6  r=1", "layer  d=0.5  n=6  r=1  shift_centre=0.2", {kNotRead, "line 22: layer (shift_centre resembles shift_center: not read)"}},
    {"a row's column width in capitals", "layer  d=0.5  n=6  r=1", "layer  d=0.5  n=6  r=1  W1=2", {kNotRead, "line 22: layer (W1 resembles w1: not read)"}},
    {"an angle with two letters swapped", "rotation angle=0.00", "rotation angel=0.00", {kNotRead, "line 4: rotation (angel resembles angle: not read)", "", kNumbers, "line 4: angle missing (read as 0)"}},
    {"an angle in capitals", "rotation angle=0.00", "rotation Angle=0.00", {kNotRead, "line 4: rotation (Angle resembles angle: not read)", "", kNumbers, "line 4: angle missing (read as 0)"}},
    {"a column's mesh count with a letter changed", "w=3 mesh_num=6 r=1", "w=3 mesh_nun=6 r=1", {kNotRead, "line 5: column column_num=1 (mesh_nun resembles mesh_num: not read)", "", kNumbers,
      "line 5: mesh_num missing (read as 0, no mesh count: a save writes a mesh the program makes from the mesh totals in place of r=1)"}},
    {"a position joined to its row's layer", "r=1\r\nlayer_position  label=substrate", "r=1 layer_position  label=substrate", {kNotRead, "line 16: layer (\"layer_position\" has no \"=\": not read, nor the label after it)"}},
    {"a position joined to the active row's layer", "r=1\r\nlayer_position  label=active", "r=1 layer_position  label=active", {kNotRead, "line 27: layer (\"layer_position\" has no \"=\": not read, nor the label after it)"}},
    {"a location without \"=\"", "label=active  location=middle", "label=active  location middle", {kNotRead, "line 28: layer_position (\"location middle\" has no \"=\": not read; location missing: the label is read without a place)"}},
    {"a contact's type without a value", "to=3 contact_num=1 contact_type=ohmic\r\nbottom_contact column_num=2", "to=3 contact_num=1 contact_type=\r\nbottom_contact column_num=2", {kNotRead, "line 9: bottom_contact column_num=1 (contact_type= has no value: not read; \"contact_type=\" left out by a save)"}},
    {"a row's height given twice", "layer  d=2  n=8  r=1", "layer  d=2  n=8  r=1  d=3", {kNotRead, "line 16: layer (d given twice: the first is read)"}},
    {"a column without its mesh count", "w=2 mesh_num=8 r=1", "w=2 r=1",
     {kNumbers, "line 6: mesh_num missing (read as 0, no mesh count: a save writes a mesh the program makes from the mesh totals in place of r=1)"}},
    {"a row without its mesh count", "layer  d=0.5  n=6  r=1", "layer  d=0.5  r=1",
     {kNumbers, "line 22: n missing (read as 0, no mesh count: a save writes a mesh the program makes from the mesh totals in place of r=1)"}},
    {"a row's mesh count of 0", "layer  d=2  n=8  r=1", "layer  d=2  n=0  r=1",
     {kNumbers, "line 16: n=0 (no mesh count: a save writes a mesh the program makes from the mesh totals in place of r=1)"}},
    {"a contact without its number", "to=2 contact_num=1 contact_type=ohmic", "to=2 contact_type=ohmic", {kNumbers, "line 10: contact_num missing (read as 0)"}},
    {"a rotation without its angle", "rotation angle=0.00", "rotation", {kNumbers, "line 4: angle missing (read as 0)"}},
    {"a row's position without its location", "label=substrate  location=bottom", "label=substrate",
     {kNotRead, "line 17: layer_position (location missing: the label is read without a place)"}},
    {"a top contact without its end", "from=0 to=2 contact_num=2\r\n", "from=0 contact_num=2\r\n", {kNumbers, "line 39: to missing (read as 0)"}},
    {"a contact without its start", "column_num=2 from=0 to=2 contact_num=1", "column_num=2 to=2 contact_num=1", {kNumbers, "line 10: from missing (read as 0)"}},
    {"a column without its ratio", "w=3 mesh_num=6 r=1\r\ncolumn column_num=2", "w=3 mesh_num=6\r\ncolumn column_num=2", {kNumbers, "line 5: r missing (read as 0)"}},
    {"a contact number of a fraction", "to=2 contact_num=2\r\n", "to=2 contact_num=2.5\r\n", {kNotRead, "line 39: top_contact (read as top_contact column_num=2 from=0 to=2. contact_num=2)"}},
    {"a top contact's column number of a fraction", "top_contact column_num=2", "top_contact column_num=2.5", {kNotRead, "line 39: top_contact (read as top_contact column_num=2 from=0 to=2. contact_num=2)"}},
    {"a column's width in capitals", "column_num=2 w=2", "column_num=2 W=2", {kNotRead, "line 6: column column_num=2 (W resembles w: not read)", "", kNumbers, "line 6: w missing (read as 0)"}},
    {"a row's height in capitals", "layer  d=0.5", "layer  D=0.5", {kNotRead, "line 22: layer (D resembles d: not read)", "", kNumbers, "line 22: d missing (read as 0)"}},
    {"a column's label with a letter dropped", "label=ridge", "labl=ridge", {kNotRead, "line 7: column_position (labl resembles label: not read; labl=ridge left out by a save)"}},
    {"a row's label with two letters swapped", "label=substrate", "lable=substrate", {kNotRead, "line 17: layer_position (lable resembles label: not read; lable=substrate left out by a save)"}},
    {"a macro name with a letter dropped", "macro_name=inp column_num=2 n_doping", "macro_nme=inp column_num=2 n_doping", {kNotRead, "line 14: layer_mater column_num=2 (macro_nme resembles macro_name: not read; no macro_name, read as the void macro)"}},
    {"a contact macro's number with two letters swapped", "column_num=2 contact_num=2", "column_num=2 contact_nmu=2", {kNotRead, "line 36: layer_mater column_num=2 (contact_nmu resembles contact_num: not read; contact_nmu=2 left out by a save; contact_num missing (read as -9999))"}},
    {"a material keyword misspelled before a contact layer", "layer_mater macro_name=sio2 column_num=1", "layer_matter macro_name=sio2 column_num=1", {kNotRead, "line 35: layer_matter (a keyword the program does not know, not read)", "line 36: layer_mater column_num=2 (read as column 1 of layer row 5; a save writes layer_mater macro_name=void column_num=1 there)", "line 37: layer_mater column_num=3 (read as column 2 of layer row 5)", "line 38: layer (layer row 5 has no layer_mater for column 3)"}},
    {"a macro name in quotes", "macro_name=inp column_num=2 n_doping", "macro_name=\"inp\" column_num=2 n_doping",
     {kNotRead, "line 14: layer_mater column_num=2 (macro_name=\"inp\": the quotes are read as part of the name)"}},
    {"a simulator's own setting", "layer d=0.3 n=10 r=1", "layer d=0.3 n=10 r=1 user_setting=4", {}},
    {"a word after the block's start", "begin_layer\r\n", "begin_layer now\r\n",
     {kNotRead, "line 3: begin_layer (\"now\" has no \"=\": not read)"}},
    {"a word after the block's end", "end_layer", "end_layer here", {kNotRead, "line 40: end_layer (\"here\" has no \"=\": not read)"}},
    {"a comment after the block's end", "end_layer", "end_layer $ the device ends", {}},
};

// Adds nothing to RidgeSlipFixture; it gives the single tests below a suite of their own, apart
// from the parameterised one.
class SlippedWordsFile : public RidgeSlipFixture {};

// Each entry of kSlips runs AreNamedWithTheFileAndLine once, with that entry as GetParam().
class SlippedWordsNamed : public SlippedWordsFile, public ::testing::WithParamInterface<WordSlip> {};

}  // namespace slipped_words_named

using slipped_words_named::SlippedWordsNamed;

// Every slip here must still open, since the open is asserted; only the prompts of the open are
// compared, and no save is tried.
TEST_P(SlippedWordsNamed, AreNamedWithTheFileAndLine)
{
    const slipped_words_named::WordSlip& c = GetParam();
    // The sound text of the ridge fixture, in which each case's from is looked for.
    std::string text = Ridge();
    const std::size_t at = text.find(c.from);
    // A from that no longer stands in the fixture stops the case here, with the missing text
    // printed, rather than slipping nothing.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    // The written path is used both for the open and for the expected message, which names the
    // file by the same path.
    const std::string path = work.Write("dev.layer", text);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    // All reports of one open come as a single prompt text, built from the case's lines and the
    // path; an empty list expects no prompt, not one empty prompt.
    const std::vector<std::string> expected =
        c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{Message(c.message, path)};
    // An exact comparison: an extra report, a reworded one or a second prompt fails the case.
    EXPECT_EQ(prompts.Texts(), expected);
}

// Every kSlips entry becomes one test under the prefix Layers.
INSTANTIATE_TEST_SUITE_P(Layers, SlippedWordsNamed, ::testing::ValuesIn(slipped_words_named::kSlips));

using slipped_words_named::SlippedWordsFile;

// A slip inside an included file is named with the included file and its own line.
TEST_F(SlippedWordsFile, InAnIncludedFileIsNamedThere)
{
    // The roundtrip fixtures hold a ".layer" file and the file it includes.
    const std::string folder = std::string(TESSARON_FIXTURES) + "/roundtrip/";
    // Both files are written into the same folder dev/, so the include is found beside the file
    // that names it.
    const std::string path = work.Write("dev/with_include.layer", ExistingFileBytes(folder + "with_include.layer"));
    std::string included = ExistingFileBytes(folder + "cladding.inc");
    // "var1=0.53" is 9 characters; the slip writes "vr1=0.53" in its place, a name that resembles
    // var1. If the text were not found, find would give npos and replace would throw
    // std::out_of_range, which also fails the test.
    included.replace(included.find("var1=0.53"), 9, "vr1=0.53");
    const std::string inc = work.Write("dev/cladding.inc", included);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    // The include's slip is the only one, so all of the open's reports come in one prompt.
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_NE(prompts.Texts().front().find(inc + ", line 2: layer_mater column_num=1 (vr1 resembles var1: not read"),
              std::string::npos)
        << prompts.Texts().front();
}

// A row left without its mesh count by a unit written as a word: the open names the word, and the
// save, which needs a count or the z-segment's totals, names the layer it is refused for.
TEST_F(SlippedWordsFile, ARefusedSaveNamesTheLayerItIsRefusedFor)
{
    std::string text = Ridge();
    text.replace(text.find("layer  d=1.5  n=8  r=1"), 22, "layer  d=1.5 um  n=8  r=1");
    const std::string path = work.Write("dev.layer", text);
    // The open only warns: a row without a mesh count is read as 0.
    ASSERT_TRUE(doc().OnOpenDocument(path));
    // Clearing here leaves only the save's prompts, so back() below is the save's refusal.
    prompts.Clear();
    doc().SetModifiedFlag();
    // The save cannot make a mesh for the row, because it needs a count or nonzero totals for the
    // z-segment.
    EXPECT_FALSE(doc().OnFileSave());
    ASSERT_FALSE(prompts.Texts().empty());
    // The refusal names the z-segment's totals first, then the column and layer row that has no
    // mesh count.
    EXPECT_EQ(prompts.Texts().back(), "You need give a nonzero value to z-segment1 \nTotal_X_Mesh and Total_Y_Mesh!"
                                      "\nThe mesh count of column 1, layer row 4 is not set.");
    // A refused save leaves the file's bytes just as the slip wrote them.
    EXPECT_EQ(ExistingFileBytes(path), text);
}

// A keyword of a million characters is quoted cut short, in every report that names it.
TEST_F(SlippedWordsFile, AHugeWordIsQuotedCutShort)
{
    std::string text = Ridge();
    // A million characters, far more than any report may quote.
    const std::string huge(1000000, 'k');
    // The 14 characters are the keyword "layer_position", so the huge word becomes an unknown
    // keyword before "  label=active".
    text.replace(text.find("layer_position  label=active"), 14, huge);
    // The 19 characters are "layer d=0.2 n=3 r=1"; the huge word is joined to d's value, and again
    // stands as the name of a parameter "=1", so several reports quote it.
    text.replace(text.find("layer d=0.2 n=3 r=1"), 19, "layer d=0.2" + huge + " n=3 r=1 " + huge + "=1");
    const std::string path = work.Write("dev.layer", text);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    // However many reports quote the word, they come in one prompt.
    ASSERT_EQ(prompts.Texts().size(), 1u);
    // The prompt stays under 2000 characters against the 3 million written in; on failure only its
    // first 4000 are printed, to keep the output readable.
    EXPECT_LT(prompts.Texts().front().size(), 2000u) << prompts.Texts().front().substr(0, 4000);
}

// A word after an include's file is read as nothing: it is named at the include's own line.
TEST_F(SlippedWordsFile, AWordAfterAnIncludedFileIsNamed)
{
    const std::string folder = std::string(TESSARON_FIXTURES) + "/roundtrip/";
    std::string text = ExistingFileBytes(folder + "with_include.layer");
    // The 25 characters are "include file=cladding.inc"; the added word "now" has no "=".
    text.replace(text.find("include file=cladding.inc"), 25, "include file=cladding.inc now");
    const std::string path = work.Write("dev/with_include.layer", text);
    // The included file is unchanged, so the only report is about the include line itself.
    work.Write("dev/cladding.inc", ExistingFileBytes(folder + "cladding.inc"));
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Some statements are not read as they are written:\n" + path +
                                                        ", line 7: include file=cladding.inc (\"now\" has no \"=\": "
                                                        "not read)"});
}

// A file name of many thousand characters is quoted cut short, in the refusal of an include that
// names it, as every other quoted text is.
TEST_F(SlippedWordsFile, AHugeIncludedFileNameIsQuotedCutShort)
{
    const std::string folder = std::string(TESSARON_FIXTURES) + "/roundtrip/";
    // A name of 20012 characters, which no file in dev/ has.
    const std::string name = "cladding" + std::string(20000, 'q') + ".inc";
    std::string text = ExistingFileBytes(folder + "with_include.layer");
    text.replace(text.find("include file=cladding.inc"), 25, "include file=" + name);
    const std::string path = work.Write("dev/with_include.layer", text);
    // The include names a file that does not exist, so the open is refused.
    EXPECT_FALSE(doc().OnOpenDocument(path));
    // The quoted name keeps its first 80 characters (8 of "cladding" and 72 of "q"), followed by
    // the three bytes of a cut mark.
    const std::string cut = "cladding" + std::string(72, 'q') + "\xE2\x80\xA6";
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Can't open file " + work.File("dev/") + cut + "\n" + path +
                                                        ", line 7: include file=" + cut});
}
