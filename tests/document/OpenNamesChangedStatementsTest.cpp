// What a save with no edit would write in place of each statement of an opened file is checked at
// the open: a statement the save would write with another meaning, leave out or write in another
// row is named in the open's one message, by file and line, with what it is read as; the deck's own
// statements are checked for keywords and z-segment numbers the deck reader does not take.

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char kNotReadAsWritten[] = "Some statements are not read as they are written:";

// Two columns and two rows; a case writes its statements around them.
std::string TwoColumnsDevice(const std::string& before, const std::string& between, const std::string& after)
{
    return "$ two columns\r\n" + before +
           "column column_num=1 w=2 mesh_num=4 r=1\r\n"
           "column column_num=2 w=3 mesh_num=5 r=1\r\n"
           "layer_mater macro_name=gaas column_num=1\r\n"
           "layer_mater macro_name=inp column_num=2\r\n"
           "layer d=1 n=4 r=1\r\n" +
           between +
           "layer_mater macro_name=algaas column_num=1 var1=0.3\r\n"
           "layer_mater macro_name=void column_num=2\r\n"
           "layer d=0.5 n=3 r=1\r\n" +
           after;
}

struct OpenedFile {
    const char* what;
    std::map<std::string, std::string> files;  // the file opened first
    std::vector<std::string> lines;            // the message's lines after its first; none: no message
};

void PrintTo(const OpenedFile& c, std::ostream* os) { *os << c.what; }

const char kDeck[] = "begin\r\n"
                     "3d_solution_method 3d_flow=no\r\n"
                     "z_structure uniform_zseg_from=0 uniform_zseg_to=10 zseg_num=1\r\n"
                     "z_structure uniform_zseg_from=10 uniform_zseg_to=20 zseg_num=2\r\n"
                     "load_mesh mesh_inf=dev1.msh zseg_num=1\r\n"
                     "load_mesh mesh_inf=dev2.msh zseg_num=2\r\n"
                     "end\r\n";

// The text with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string DeckWith(const std::string& from, const std::string& to) { return Replaced(kDeck, from, to); }

const OpenedFile kOpenedFiles[] = {
    {"a device as the writer writes it", {{"dev.layer", TwoColumnsDevice("begin_layer\r\n", "", "end_layer\r\n")}}, {}},
    {"the block opened in capitals, a keyword misspelled inside",
     {{"dev.layer", TwoColumnsDevice("Begin_Layer\r\n", "layer_materr macro_name=gaas column_num=1\r\n", "end_layer\r\n")}},
     {"dev.layer, line 2: Begin_Layer (a keyword the program does not know, not read)",
      "dev.layer, line 8: layer_materr (a keyword the program does not know, not read)"}},
    {"no block at all, a keyword misspelled",
     {{"dev.layer", TwoColumnsDevice("", "colunm column_num=3 w=1\r\n", "")}},
     {"dev.layer, line 7: colunm (a keyword the program does not know, not read)"}},
    // The save keeps a statement it cannot write from the device as it stands: the file says the
    // same after it.
    {"a side contact before the first row",
     {{"dev.layer",
       TwoColumnsDevice("begin_layer\r\nleft_contact from=0 to=1 contact_num=3\r\n", "", "end_layer\r\n")}},
     {}},
    // A barrier or work function at or below the value that marks one not given: a save leaves it
    // out, and the next open reads it as not given.
    {"contact values a save reads back as not given",
     {{"dev.layer",
       TwoColumnsDevice("begin_layer\r\n",
                        "left_contact from=0 to=1 contact_num=3 contact_type=schottky barrier=-9998.99995 "
                        "work_function=4.5\r\n",
                        "bottom_contact column_num=1 from=0 to=1 contact_num=2 contact_type=schottky "
                        "work_function=-600000\r\nend_layer\r\n")}},
     {"dev.layer, line 8: left_contact (read as left_contact from=0 to=1. contact_num=3 contact_type=schottky "
      "work_function=4.5; barrier=-9998.99995 left out by a save)",
      "dev.layer, line 12: bottom_contact (read as bottom_contact column_num=1 from=0 to=1 contact_num=2 "
      "contact_type=schottky; work_function=-600000 left out by a save)"}},
    {"a label after the end of the block",
     {{"dev.layer",
       TwoColumnsDevice("begin_layer\r\n", "", "end_layer\r\nlayer_position label=top location=top\r\n")}},
     {"dev.layer, line 12: layer_position (moved: a save writes it in another place)"}},
    // Written where the row's labels go: the label of the same row still.
    {"a label between the statements of a row",
     {{"dev.layer", "begin_layer\r\n"
                    "column column_num=1 w=2 mesh_num=4 r=1\r\n"
                    "column column_num=2 w=3 mesh_num=5 r=1\r\n"
                    "layer_mater macro_name=gaas column_num=1\r\n"
                    "layer_position label=mid location=top\r\n"
                    "layer_mater macro_name=inp column_num=2\r\n"
                    "layer d=1 n=4 r=1\r\n"
                    "end_layer\r\n"}},
     {}},
    {"a deck whose first z_structure is misspelled",
     {{"dev.sol", DeckWith("z_structure uniform_zseg_from=0", "z_strcture uniform_zseg_from=0")}},
     {"dev.sol, line 3: z_strcture (a keyword the program does not know, not read; it resembles z_structure)",
      "dev.sol, line 4: z_structure zseg_num=2 (z_structure statement 1 of 1: the z-segments are counted by these "
      "statements)",
      "dev.sol, line 6: load_mesh zseg_num=2 (the deck's 1 z_structure statements give no z-segment 2)"}},
    {"a deck's z extent and z-segment number with more than a number",
     {{"dev.sol", Replaced(DeckWith("uniform_zseg_to=10 zseg_num=1", "uniform_zseg_to=10,5 zseg_num=1"),
                               "mesh_inf=dev2.msh zseg_num=2", "mesh_inf=dev2.msh zseg_num=2um")}},
     {"dev.sol, line 3: z_structure uniform_zseg_to=10,5 (read as 10)",
      "dev.sol, line 6: load_mesh zseg_num=2um (read as 2)"}},
    {"a deck's solution method misspelled, or its value",
     {{"dev.sol", DeckWith("3d_flow=no", "3d_flo=no")}},
     {"dev.sol, line 2: 3d_solution_method (no 3d_flow, read as one flow through every z-segment; 3d_flo resembles "
      "3d_flow: not read)"}},
    {"a deck's solution method in capitals",
     {{"dev.sol", DeckWith("3d_flow=no", "3d_flow=No")}},
     {"dev.sol, line 2: 3d_solution_method 3d_flow=No (read as one flow through every z-segment)"}},
    {"a deck's z extent too large for its record",
     {{"dev.sol", DeckWith("uniform_zseg_to=10 zseg_num=1", "uniform_zseg_to=1e999 zseg_num=1")}},
     {"dev.sol, line 3: z_structure uniform_zseg_to=1e999 (too large, read as 0)"}},
};

class DeckZExtentTooLarge : public DocFixture {
protected:
    DeckZExtentTooLarge() : macros(LoadShippedMacroLibraries()) { doc().SetMacroList(&macros); }

    CMacroList macros;
    TempFolder folder;
};

class OpenNamesChangedStatements : public DocFixture, public ::testing::WithParamInterface<OpenedFile> {
protected:
    OpenNamesChangedStatements() : macros(LoadShippedMacroLibraries()) { doc().SetMacroList(&macros); }

    CMacroList macros;
    TempFolder folder;
};

}  // namespace

TEST_P(OpenNamesChangedStatements, InOneMessageByFileAndLine)
{
    const OpenedFile& c = GetParam();
    std::string opened;
    for (const auto& [name, text] : c.files) {
        folder.Write(name, text);
        if (opened.empty())
            opened = folder.File(name);
    }
    // A deck's z-segment files.
    folder.Write("dev1.layer", TwoColumnsDevice("begin_layer\r\n", "", "end_layer\r\n"));
    folder.Write("dev2.layer", TwoColumnsDevice("begin_layer\r\n", "", "end_layer\r\n"));
    app.mode3d = opened.find(".sol") != std::string::npos;
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(opened));
    if (c.lines.empty()) {
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        return;
    }
    std::string expected = kNotReadAsWritten;
    for (const std::string& line : c.lines)
        expected += "\n" + folder.File(line);
    ASSERT_EQ(prompts.Texts().size(), 1u) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts().front(), expected);
}

INSTANTIATE_TEST_SUITE_P(Opening, OpenNamesChangedStatements, ::testing::ValuesIn(kOpenedFiles));

// The text a save would write is built at the open only to be read: what its build complains of
// (a macro the list does not know) is for the save to tell, and the open shows its one message.
TEST_F(OpenNamesChangedStatements, TellNothingOfWhatTheSaveWouldComplainOf)
{
    CMacroList none;
    doc().SetMacroList(&none);
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(TESSARON_FIXTURES "/layer/ridge_two_columns.layer"));
    ASSERT_EQ(prompts.Texts().size(), 1u) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts().front().rfind(kNotReadAsWritten, 0), 0u) << prompts.Texts().front();
    // The save itself still says so.
    prompts.Clear();
    doc().SetModifiedFlag();
    const std::string copy = folder.Write("copy.layer", "");
    EXPECT_TRUE(doc().OnSaveDocument(copy));
    const std::vector<std::string> texts = prompts.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Your bulk macro info. is not correct!"), texts.end())
        << ::testing::PrintToString(texts);
}

// A material statement whose number names no column of the file adds no layer to the column it
// stands for: the open says so, and the layers the device has are those a save writes.
TEST_F(OpenNamesChangedStatements, AMaterialStatementOfAColumnTheFileLacksIsToldAsNotRead)
{
    const std::string path = folder.Write("dev.layer", "begin_layer\r\n"
                                                       "column column_num=1 w=2 mesh_num=4 r=1\r\n"
                                                       "column column_num=2 w=3 mesh_num=5 r=1\r\n"
                                                       "layer_mater macro_name=gaas column_num=1\r\n"
                                                       "layer_mater macro_name=inp column_num=2\r\n"
                                                       "layer d=1 n=4 r=1\r\n"
                                                       "layer_mater macro_name=algaas column_num=1\r\n"
                                                       "layer_mater macro_name=inp column_num=3\r\n"
                                                       "layer d=0.5 n=3 r=1\r\n"
                                                       "end_layer\r\n");
    app.mode3d = false;
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{std::string(kNotReadAsWritten) + "\n" + path +
                                                        ", line 8: layer_mater column_num=3 (the file has no column "
                                                        "3: not read, and column 2 has no layer in layer row 2)"});
    EXPECT_EQ(doc().m_ZSegments[0].GetColumn(1).GetLayersInUse(), 1);
}

// A save keeps that statement as the user wrote it, where it stands, in place of the empty layer a
// column short of a row is written with (written beside it, that layer would move it into another
// row and column). The saved file opens as the same device and tells the same.
TEST_F(OpenNamesChangedStatements, ASaveKeepsAMaterialStatementOfAColumnTheFileLacks)
{
    const std::string written = "begin_layer\r\n"
                                "rotation angle=0.00\r\n"
                                "column column_num=1 w=2 mesh_num=4 r=1\r\n"
                                "column column_num=2 w=3 mesh_num=5 r=1\r\n"
                                "layer_mater macro_name=gaas column_num=1\r\n"
                                "layer_mater macro_name=inp column_num=2\r\n"
                                "layer d=1 n=4 r=1\r\n"
                                "layer_mater macro_name=algaas column_num=1\r\n"
                                "layer_mater macro_name=inp column_num=3\r\n"
                                "layer d=0.5 n=3 r=1\r\n"
                                "end_layer\r\n";
    const std::string path = folder.Write("dev.layer", written);
    app.mode3d = false;
    prompts.AllowUnscripted();
    for (int save = 0; save < 2; ++save) {
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(path));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{std::string(kNotReadAsWritten) + "\n" + path +
                                                            ", line 9: layer_mater column_num=3 (the file has no "
                                                            "column 3: not read, and column 2 has no layer in layer "
                                                            "row 2)"});
        EXPECT_EQ(doc().m_ZSegments[0].GetColumn(1).GetLayersInUse(), 1);
        prompts.Clear();
        doc().SetModifiedFlag();
        ASSERT_TRUE(doc().OnFileSave());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        EXPECT_EQ(FileBytes(path), written);
    }
}

// A z extent no record can hold was kept as infinity, and the save wrote "inf", which the next open
// read as 0: the reader takes it as 0 at once, and the save writes that.
TEST_F(DeckZExtentTooLarge, ReadsAsZeroAndSavesAsZero)
{
    folder.Write("dev.sol", DeckWith("uniform_zseg_to=10 zseg_num=1", "uniform_zseg_to=1e999 zseg_num=1"));
    folder.Write("dev1.layer", TwoColumnsDevice("begin_layer\r\n", "", "end_layer\r\n"));
    folder.Write("dev2.layer", TwoColumnsDevice("begin_layer\r\n", "", "end_layer\r\n"));
    app.mode3d = true;
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(folder.File("dev.sol")));
    EXPECT_EQ(Seg(0).m_Params.m_dZTo, 0.0);
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    const std::string saved = folder.Read("dev.sol");
    EXPECT_EQ(saved.find("=inf"), std::string::npos) << saved;
    EXPECT_NE(saved.find("uniform_zseg_to=0"), std::string::npos) << saved;
}
