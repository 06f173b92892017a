// Slips of the hand in the words of a ".layer" statement, opened through the document's File Open:
// a parameter's name slipped, words without "=", a value the file leaves out that the reader
// supplies, a quoted macro name. Each is named with the file and line, and with the name it
// resembles or the value it is read as; a save refused for what the file leaves out names the
// layer it is refused for; a simulator's own setting stays silent.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace slipped_words_named {

const char kNotRead[] = "Some statements are not read as they are written:";
const char kNumbers[] = "Some values cannot be used as numbers:";

struct WordSlip {
    const char* what;
    std::string from;  // a text of examples/ridge.layer
    std::string to;    // what the slip makes of it
    // The message's lines: a report's first line, then its lines ("line N: ..." after the file's path).
    std::vector<std::string> message;
};

void PrintTo(const WordSlip& c, std::ostream* os) { *os << c.what; }

const WordSlip kSlips[] = {
    {"a row's ratio without \"=\"", "layer  d=2  n=8  r=1", "layer  d=2  n=8  r 1",
     {kNotRead, "line 16: layer (\"r 1\" has no \"=\": not read)", "", kNumbers, "line 16: r missing (read as 0)"}},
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
     {kNotRead, "line 33: layer (\"um\" has no \"=\": not read, nor the n after it)"}},
    {"a parameter given twice", "layer d=0.3 n=10 r=1", "layer d=0.3 n=10 r=1 d=0.4",
     {kNotRead, "line 27: layer (d given twice: the first is read)"}},
    {"a simulator's own setting", "layer d=0.3 n=10 r=1", "layer d=0.3 n=10 r=1 user_setting=4", {}},
};

class SlippedWordsFile : public SaveFilesFixture {
protected:
    SlippedWordsFile()
    {
        prompts.AllowUnscripted();
        app.mode3d = false;
    }

    static std::string Ridge() { return ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer"); }

    // The one message the lines give, "line N:" after the path.
    static std::string Message(const std::vector<std::string>& lines, const std::string& path)
    {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i == 0 ? "" : "\n") + (lines[i].compare(0, 5, "line ") == 0 ? path + ", " : "") + lines[i];
        return text;
    }
};

class SlippedWordsNamed : public SlippedWordsFile, public ::testing::WithParamInterface<WordSlip> {};

}  // namespace slipped_words_named

using slipped_words_named::SlippedWordsNamed;

TEST_P(SlippedWordsNamed, AreNamedWithTheFileAndLine)
{
    const slipped_words_named::WordSlip& c = GetParam();
    std::string text = Ridge();
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    const std::string path = work.Write("dev.layer", text);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    const std::vector<std::string> expected =
        c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{Message(c.message, path)};
    EXPECT_EQ(prompts.Texts(), expected);
}

INSTANTIATE_TEST_SUITE_P(Layers, SlippedWordsNamed, ::testing::ValuesIn(slipped_words_named::kSlips));

using slipped_words_named::SlippedWordsFile;

// A slip inside an included file is named with the included file and its own line.
TEST_F(SlippedWordsFile, InAnIncludedFileIsNamedThere)
{
    const std::string folder = std::string(TESSARON_FIXTURES) + "/roundtrip/";
    const std::string path = work.Write("dev/with_include.layer", ExistingFileBytes(folder + "with_include.layer"));
    std::string included = ExistingFileBytes(folder + "cladding.inc");
    included.replace(included.find("var1=0.53"), 9, "vr1=0.53");
    const std::string inc = work.Write("dev/cladding.inc", included);
    ASSERT_TRUE(doc().OnOpenDocument(path));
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
    ASSERT_TRUE(doc().OnOpenDocument(path));
    prompts.Clear();
    doc().SetModifiedFlag();
    EXPECT_FALSE(doc().OnFileSave());
    ASSERT_FALSE(prompts.Texts().empty());
    EXPECT_EQ(prompts.Texts().back(), "You need give a nonzero value to z-segment1 \nTotal_X_Mesh and Total_Y_Mesh!"
                                      "\nThe mesh count of column 1, layer row 4 is not set.");
    EXPECT_EQ(ExistingFileBytes(path), text);
}

// A keyword of a million characters is quoted cut short, in every report that names it.
TEST_F(SlippedWordsFile, AHugeWordIsQuotedCutShort)
{
    std::string text = Ridge();
    const std::string huge(1000000, 'k');
    text.replace(text.find("layer_position  label=active"), 14, huge);
    text.replace(text.find("layer d=0.2 n=3 r=1"), 19, "layer d=0.2" + huge + " n=3 r=1 " + huge + "=1");
    const std::string path = work.Write("dev.layer", text);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_LT(prompts.Texts().front().size(), 2000u) << prompts.Texts().front().substr(0, 4000);
}
