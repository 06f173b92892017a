// What a save does with the words the open names, told at the open: a slipped name or words
// without "=" that the save does not write back are named left out by a save, a value the save
// writes that the file left out is named missing with what it reads as, and a statement the save
// leaves out whole is named so. Each case goes through the document's File Open and Save As: the
// message, the saved bytes, and a second open and save of those bytes, which writes them again.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace save_notes_named {

const char kNotRead[] = "Some statements are not read as they are written:";
const char kNumbers[] = "Some values cannot be used as numbers:";

// A VCSEL section of two layers for the active row of examples/ridge.layer.
const char kSection[] = "vcsel_section vcsel_type=v1 grating_model=2layers active=no layer1=1e-06 index1=3.5 "
                        "layer2=2e-06 index2=3.0\r\n";

struct NotedSlip {
    const char* what;
    bool vcsel;        // the device has kSection, named by its active row
    std::string from;  // a text of the device
    std::string to;    // what the slip makes of it
    std::vector<std::string> message;                   // a report's first line, then "line N: ..." lines
    std::vector<std::pair<std::string, std::string>> saved;  // the slipped text's changes a save makes
};

void PrintTo(const NotedSlip& c, std::ostream* os) { *os << c.what; }

const NotedSlip kSlips[] = {
    {"a top contact's number misspelled",
     false,
     "from=0 to=2 contact_num=2\r\nend_layer",
     "from=0 to=2 contact_nun=2\r\nend_layer",
     {kNotRead, "line 39: top_contact column_num=2 (contact_nun resembles contact_num: not read; contact_nun=2 left "
                "out by a save)",
      "", kNumbers, "line 39: contact_num missing (read as 0)"},
     {{"to=2 contact_nun=2", "to=2. contact_num=0"}}},
    {"a row's label misspelled",
     false,
     "label=substrate",
     "lable=substrate",
     {kNotRead, "line 17: layer_position (lable resembles label: not read; lable=substrate left out by a save)"},
     {{"layer_position  lable=substrate  location=bottom", "layer_position  location=bottom"}}},
    {"a row's ratio without \"=\"",
     false,
     "layer  d=2  n=8  r=1",
     "layer  d=2  n=8  r 1",
     {kNotRead, "line 16: layer (\"r 1\" has no \"=\": not read; \"r 1\" left out by a save)", "", kNumbers,
      "line 16: r missing (read as 0)"},
     {{"layer  d=2  n=8  r 1", "layer  d=2  n=8  r=0"}}},
    {"an insulator flag misspelled",
     false,
     "macro_name=fe_inp column_num=3 insulator_macro=yes\r\nlayer  d=1.5",
     "macro_name=fe_inp column_num=3 insulator_macr=yes\r\nlayer  d=1.5",
     {kNotRead, "line 32: layer_mater column_num=3 (insulator_macr resembles insulator_macro: not read; "
                "insulator_macro missing (read as yes))"},
     {{"insulator_macr=yes\r\n", "insulator_macr=yes &&\r\n   insulator_macro=yes\r\n"}}},
    {"a doping swapped into the other kind's likeness",
     false,
     "column_num=2 p_doping=1.e+24",
     "column_num=2 p_dopnig=1.e+24",
     {kNotRead, "line 31: layer_mater column_num=2 (p_dopnig resembles p_doping: not read)"},
     {}},
};

class SaveNotes : public SaveFilesFixture, public ::testing::WithParamInterface<NotedSlip> {
protected:
    SaveNotes()
    {
        prompts.AllowUnscripted();
        app.mode3d = false;
    }

    static std::string Device(bool vcsel)
    {
        std::string text = ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer");
        if (vcsel) {
            text.insert(text.find("$ active region"), kSection);
            text.replace(text.find("layer d=0.3 n=10 r=1"), 20, "layer d=0.3 n=10 r=1 vcsel_type=v1");
        }
        return text;
    }

    static std::string Message(const std::vector<std::string>& lines, const std::string& path)
    {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i == 0 ? "" : "\n") + (lines[i].compare(0, 5, "line ") == 0 ? path + ", " : "") + lines[i];
        return text;
    }
};

}  // namespace save_notes_named

using save_notes_named::SaveNotes;

TEST_P(SaveNotes, TheOpenNamesWhatTheSaveDoesWithEachWord)
{
    const save_notes_named::NotedSlip& c = GetParam();
    std::string text = Device(c.vcsel);
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    const std::string path = work.Write("a/dev.layer", text);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{Message(c.message, path)});

    std::string expected = text;
    for (const auto& [before, after] : c.saved) {
        const std::size_t change = expected.find(before);
        ASSERT_NE(change, std::string::npos) << before;
        expected.replace(change, before.size(), after);
    }
    std::filesystem::create_directories(work.File("b"));
    std::filesystem::create_directories(work.File("c"));
    const std::string copy = work.File("b/dev.layer");
    prompts.Clear();
    prompts.ChooseFileNext(copy);
    ASSERT_TRUE(doc().OnFileSaveAs()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExistingFileBytes(copy), expected);

    // The saved file is the device it was saved from: opened and saved again, it keeps its bytes.
    ASSERT_TRUE(doc().OnOpenDocument(copy));
    const std::string again = work.File("c/dev.layer");
    prompts.ChooseFileNext(again);
    ASSERT_TRUE(doc().OnFileSaveAs());
    EXPECT_EQ(ExistingFileBytes(again), expected);
}

INSTANTIATE_TEST_SUITE_P(Layers, SaveNotes, ::testing::ValuesIn(save_notes_named::kSlips));
