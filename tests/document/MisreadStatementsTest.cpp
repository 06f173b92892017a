// Slips of a user's hand in a ".layer" file that used to open as another device without a word,
// each opened through the document's File Open and saved with no edit through File Save: the open
// names the line the reader does not take as written, the records hold what the file says, and
// the save changes no line but those the open named (or none at all).

#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"
#include "textfiles/LayerFileHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace misread_statements_test {

const char kStatements[] = "Some statements are not read as they are written:";

std::string RidgeText() { return ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer"); }

// The text with its first occurrence of from replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

struct MisreadFile {
    const char* what;
    std::string text;               // the ".layer" file as the user wrote it
    std::vector<std::string> open;  // the messages at open; "{file}" stands for the file's path
    std::function<void(const CZSegment&)> records;
    std::string saved;              // the file after a save with no edit
};

void PrintTo(const MisreadFile& c, std::ostream* os) { *os << c.what; }

const CLayerRec& CellOf(const CZSegment& z, int column, int row) { return z.GetColumn(column).GetLayer(row); }

// The first column of the ridge keeps its five layers, the slipped one as the void macro.
void ExpectRidgeColumnWithVoidActiveRow(const CZSegment& z)
{
    EXPECT_EQ(z.GetColumn(0).GetLayersInUse(), 5);
    EXPECT_EQ(CellOf(z, 0, 2).m_Material.m_Bulk.m_strName, "void macro");
    EXPECT_EQ(CellOf(z, 0, 3).m_Material.m_Bulk.m_strName, "fe_inp");
    EXPECT_EQ(CellOf(z, 0, 4).m_Material.m_Bulk.m_strName, "sio2");
}

const char kNumbers[] = "Some values cannot be used as numbers:";

// The ridge with a slip in a number on five lines.
std::string SlippedNumbers(const std::string& ridge)
{
    std::string text = Replaced(ridge, "column column_num=2 w=2 ", "column column_num=2 w=2,5 ");
    text = Replaced(text, "column_num=1 n_doping=1.e+24", "column_num=1 n_doping=1e24x4");
    text = Replaced(text, "column_num=1 var1=0.2", "column_num=1 var1=0,2");
    text = Replaced(text, "layer d=0.3 n=10", "layer d=1um n=10");
    return Replaced(text, "layer  d=1.5  n=8", "layer  d=1,5  n=8");
}

const char kRidgeRow3[] = "$ active region\r\nlayer_mater macro_name=fe_inp column_num=1 insulator_macro=yes";

const char kRidgeColumns12[] = "column column_num=1 w=3 mesh_num=6 r=1\r\ncolumn column_num=2 w=2 mesh_num=8 r=1\r\n"
                               "column_position  label=ridge  location=middle";

std::vector<MisreadFile> MisreadFiles()
{
    const std::string ridge = RidgeText();
    return {
        {"a macro_name with a letter missing",
         Replaced(ridge, kRidgeRow3, "$ active region\r\nlayer_mater macro_nam=fe_inp column_num=1 insulator_macro=yes"),
         {std::string(kStatements) +
          "\n{file}, line 24: layer_mater column_num=1 (macro_nam resembles macro_name: not read; no macro_name, read as the void macro)"},
         ExpectRidgeColumnWithVoidActiveRow,
         Replaced(ridge, kRidgeRow3,
                  "$ active region\r\nlayer_mater macro_nam=fe_inp column_num=1 insulator_macro=yes macro_name=void")},
        {"a macro_name in capitals",
         Replaced(ridge, kRidgeRow3, "$ active region\r\nlayer_mater MACRO_NAME=fe_inp column_num=1 insulator_macro=yes"),
         {std::string(kStatements) +
          "\n{file}, line 24: layer_mater column_num=1 (MACRO_NAME resembles macro_name: not read; no macro_name, read as the void macro)"},
         ExpectRidgeColumnWithVoidActiveRow,
         Replaced(ridge, kRidgeRow3,
                  "$ active region\r\nlayer_mater MACRO_NAME=fe_inp column_num=1 insulator_macro=yes &&\r\n   macro_name=void")},
        {"a macro_name with no value",
         Replaced(ridge, kRidgeRow3, "$ active region\r\nlayer_mater macro_name= column_num=1 insulator_macro=yes"),
         {std::string(kStatements) +
          "\n{file}, line 24: layer_mater column_num=1 (no macro_name, read as the void macro)"},
         ExpectRidgeColumnWithVoidActiveRow,
         // The empty name is left out; the statement reads as the void macro again.
         Replaced(ridge, kRidgeRow3, "$ active region\r\nlayer_mater column_num=1 insulator_macro=yes")},
        // The reader takes the leading number of each value; the save keeps what the user wrote.
        {"numbers with a decimal comma, a unit or characters after them",
         SlippedNumbers(ridge),
         {std::string(kNumbers) + "\n{file}, line 6: w=2,5 (read as 2)"
                                  "\n{file}, line 13: n_doping=1e24x4 (read as 1e24)"
                                  "\n{file}, line 19: var1=0,2 (read as 0)"
                                  "\n{file}, line 27: d=1um (read as 1)"
                                  "\n{file}, line 33: d=1,5 (read as 1)"},
         [](const CZSegment& z) {
             EXPECT_EQ(z.GetColumn(1).m_Size.m_fLowerWidth, 2.0f);
             EXPECT_EQ(CellOf(z, 0, 0).m_Doping.m_fValue, 1e24f);
             EXPECT_EQ(CellOf(z, 0, 1).m_Material.m_Bulk.m_dVar[0], 0.0);
             EXPECT_EQ(CellOf(z, 1, 2).m_fHeight, 1.0f);
             EXPECT_EQ(CellOf(z, 2, 3).m_fHeight, 1.0f);
         },
         SlippedNumbers(ridge)},
        {"a row without its height and a column without its width",
         Replaced(Replaced(ridge, "layer d=0.2 n=3 r=1", "layer n=3 r=1"), "column column_num=2 w=2 mesh_num=8",
                  "column column_num=2 mesh_num=8"),
         {std::string(kNumbers) + "\n{file}, line 6: w missing (read as 0)"
                                  "\n{file}, line 38: d missing (read as 0)"},
         [](const CZSegment& z) {
             EXPECT_EQ(z.GetColumn(1).m_Size.m_fLowerWidth, 0.0f);
             EXPECT_EQ(CellOf(z, 0, 4).m_fHeight, 0.0f);
         },
         // Both read as the 0 they are saved with: the save keeps the lines as written.
         Replaced(Replaced(ridge, "layer d=0.2 n=3 r=1", "layer n=3 r=1"), "column column_num=2 w=2 mesh_num=8",
                  "column column_num=2 mesh_num=8")},
        // A number no record can hold would be kept as infinity, which the save wrote as a value the
        // next open read as 0: the reader takes it as 0 at once and names it, and the save writes that.
        {"numbers too large for the device's records",
         Replaced(Replaced(Replaced(ridge, "column column_num=2 w=2 ", "column column_num=2 w=4e38 "),
                           "column_num=1 var1=0.2", "column_num=1 var1=1e999"),
                  "layer d=0.3 n=10", "layer d=1e999 n=10"),
         {std::string(kNumbers) + "\n{file}, line 6: w=4e38 (too large, read as 0)"
                                  "\n{file}, line 19: var1=1e999 (too large, read as 0)"
                                  "\n{file}, line 27: d=1e999 (too large, read as 0)"},
         [](const CZSegment& z) {
             EXPECT_EQ(z.GetColumn(1).m_Size.m_fLowerWidth, 0.0f);
             EXPECT_EQ(CellOf(z, 0, 1).m_Material.m_Bulk.m_dVar[0], 0.0);
             EXPECT_EQ(CellOf(z, 1, 2).m_fHeight, 0.0f);
         },
         Replaced(Replaced(Replaced(ridge, "column column_num=2 w=2 ", "column column_num=2 w=0 "),
                           "column_num=1 var1=0.2", "column_num=1 var1=0"),
                  "layer d=0.3 n=10", "layer d=0 n=10")},
        // Statements the pairing names: such a number reads as 0 there too, so the save writes a
        // value the next open takes.
        {"a label's offset too large for its record",
         Replaced(ridge, "label=active  location=middle", "label=active  delta_y_from_top=1e999"),
         {std::string(kStatements) +
          "\n{file}, line 28: layer_position (read as layer_position label=active delta_y_from_top=0)"},
         [](const CZSegment& z) {
             std::vector<CLabelRec> active;
             for (int row = 0; row < z.GetColumn(0).GetLayersInUse(); ++row)
                 for (const CLabelRec& label : CellOf(z, 0, row).m_Labels)
                     if (label.m_strText == "active")
                         active.push_back(label);
             ASSERT_EQ(active.size(), 1u);
             EXPECT_EQ(active[0].m_nLocation, 4);
             EXPECT_EQ(active[0].m_dOffset, 0.0);
         },
         Replaced(ridge, "label=active  location=middle", "label=active  delta_y_from_top=0")},
        // The reader takes the columns in file order; the save writes them in that order below the
        // file's header, each in its own line with the number it is read as, so that the file
        // reads back as the same device.
        {"column statements out of order",
         Replaced(ridge, kRidgeColumns12,
                  "column column_num=2 w=2 mesh_num=8 r=1\r\ncolumn column_num=1 w=3 mesh_num=6 r=1\r\n"
                  "column_position  label=ridge  location=middle"),
         {std::string(kStatements) + "\n{file}, line 5: column column_num=2 (read as column 1)"
                                     "\n{file}, line 6: column column_num=1 (read as column 2)"},
         [](const CZSegment& z) {
             EXPECT_EQ(z.GetColumn(0).m_Size.m_fLowerWidth, 2.0f);
             EXPECT_EQ(z.GetColumn(1).m_Size.m_fLowerWidth, 3.0f);
         },
         Replaced(ridge, kRidgeColumns12,
                  "column column_num=1 w=2 mesh_num=8 r=1\r\ncolumn_position  label=ridge  location=middle\r\n"
                  "column column_num=2 w=3 mesh_num=6 r=1")},
        // Every save raises a row's mesh count below 3 to 3: the open names the row it changes.
        {"a row's mesh count below the floor a save gives it",
         Replaced(ridge, "layer d=0.2 n=3 r=1", "layer d=0.2 n=2 r=1"),
         {std::string(kStatements) + "\n{file}, line 38: layer (read as layer d=0.2 n=3 r=1)"},
         [](const CZSegment& z) {
             for (int column = 0; column < 3; ++column)
                 EXPECT_EQ(CellOf(z, column, 4).m_Mesh.m_nMeshNum, 2);
         },
         ridge},
        // The contact statement read for the first column of the top row leaves that layer empty
        // (the first column has no top contact range), and a save writes it so: the open says
        // what the save writes there.
        {"a material keyword misspelled before a contact layer",
         Replaced(ridge, "layer_mater macro_name=sio2 column_num=1", "layer_matter macro_name=sio2 column_num=1"),
         {std::string(kStatements) +
          "\n{file}, line 35: layer_matter (a keyword the program does not know, not read)"
          "\n{file}, line 36: layer_mater column_num=2 (read as column 1 of layer row 5; a save writes "
          "layer_mater macro_name=void column_num=1 there)"
          "\n{file}, line 37: layer_mater column_num=3 (read as column 2 of layer row 5)"
          "\n{file}, line 38: layer (layer row 5 has no layer_mater for column 3)"},
         [](const CZSegment& z) {
             EXPECT_TRUE(CellOf(z, 0, 4).IsEmpty());
             EXPECT_EQ(CellOf(z, 1, 4).m_Material.m_Bulk.m_strName, "sio2");
         },
         Replaced(ridge,
                  "$ cap and contact\r\n"
                  "layer_mater macro_name=sio2 column_num=1 insulator_macro=yes\r\n"
                  "layer_mater macro_name=contact column_num=2 contact_num=2 contact_type=ohmic\r\n"
                  "layer_mater macro_name=sio2 column_num=3 insulator_macro=yes\r\n",
                  "layer_mater macro_name=void column_num=1\r\n"
                  "$ cap and contact\r\n"
                  "layer_matter macro_name=sio2 column_num=1 insulator_macro=yes\r\n"
                  "layer_mater macro_name=sio2 column_num=2 insulator_macro=yes\r\n"
                  "layer_mater macro_name=void column_num=3\r\n")},
        {"a continued row statement followed by a blank line",
         Replaced(ridge, "layer d=0.2 n=3 r=1\r\n", "layer d=0.2 n=3 r=1 &&\r\n\r\n"),
         {},
         [](const CZSegment& z) {
             EXPECT_EQ(CellOf(z, 1, 4).m_fHeight, 0.2f);
             EXPECT_EQ(z.GetColumn(1).m_Contacts.GetTopCount(), 1);
         },
         Replaced(ridge, "layer d=0.2 n=3 r=1\r\n", "layer d=0.2 n=3 r=1 &&\r\n\r\n")},
    };
}

class MisreadDocument : public DocFixture {
protected:
    MisreadDocument() : macros(LoadShippedMacroLibraries())
    {
        doc().SetMacroList(&macros);
        app.mode3d = false;
    }

    std::vector<std::string> WithPath(const std::vector<std::string>& texts, const std::string& path) const
    {
        std::vector<std::string> named;
        for (std::string text : texts) {
            for (std::size_t at = text.find("{file}"); at != std::string::npos; at = text.find("{file}"))
                text.replace(at, 6, path);
            named.push_back(text);
        }
        return named;
    }

    CMacroList macros;
    TempFolder folder;
};

class MisreadStatements : public MisreadDocument, public ::testing::WithParamInterface<MisreadFile> {};

TEST_P(MisreadStatements, AreNamedAtOpenAndSavedWithTheirNeighboursKept)
{
    const MisreadFile& c = GetParam();
    folder.Write("dev.layer", c.text);
    const std::string path = folder.File("dev.layer");

    const std::vector<std::string> messages = WithPath(c.open, path);
    prompts.Clear();
    for (std::size_t i = 0; i < messages.size(); ++i)
        prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_EQ(prompts.Texts(), messages);
    c.records(Seg(0));

    doc().SetModifiedFlag();
    prompts.Clear();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(ExistingFileBytes(path), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Opening, MisreadStatements, ::testing::ValuesIn(MisreadFiles()));

}  // namespace misread_statements_test

namespace misread_statements_test {

struct RefusedFile {
    const char* what;
    std::string text;
    std::string message;  // "{file}" stands for the file's path
};

void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.what; }

std::vector<RefusedFile> RefusedFiles()
{
    const std::string ridge = RidgeText();
    const std::string fewerRows = "File data error!\n{file}: column 1 has 5 layer_mater statements but there are only "
                                  "4 layer statements:\n{file}, line 27: ";
    const std::string moreMaterials = "File data error!\n{file}: column 1 has 6 layer_mater statements but there are "
                                      "only 5 layer statements:\n{file}, line 25: ";
    const char kActiveColumn2[] = "layer_mater macro_name=ingaasp column_num=2 var1=0.6";
    return {
        {"a layer statement spelled layerr", Replaced(ridge, "layer d=0.3 n=10", "layerr d=0.3 n=10"),
         fewerRows + "layerr (a keyword the program does not know, not read)"},
        {"a layer statement in capitals", Replaced(ridge, "layer d=0.3 n=10", "Layer d=0.3 n=10"),
         fewerRows + "Layer (a keyword the program does not know, not read)"},
        {"a material statement without its column number",
         Replaced(ridge, kActiveColumn2, "layer_mater macro_name=ingaasp var1=0.6"),
         moreMaterials + "layer_mater (no column_num, counted for column 1)"},
        {"a material statement of column 0",
         Replaced(ridge, kActiveColumn2, "layer_mater macro_name=ingaasp column_num=0 var1=0.6"),
         moreMaterials + "layer_mater column_num=0 (counted for column 1)"},
    };
}

class RefusedMisreadFiles : public MisreadDocument, public ::testing::WithParamInterface<RefusedFile> {};

// The reader refuses these (a column has materials of rows that never come); the refusal names the
// file and the line that causes it, and the open leaves an empty document.
TEST_P(RefusedMisreadFiles, NameTheLineThatCausesTheRefusal)
{
    const RefusedFile& c = GetParam();
    folder.Write("dev.layer", c.text);
    const std::string path = folder.File("dev.layer");
    prompts.Clear();
    prompts.AnswerNext(IDOK);
    doc().OnOpenDocument(path);
    EXPECT_EQ(prompts.Texts(), WithPath({c.message}, path));
    EXPECT_EQ(g_nZSegCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Opening, RefusedMisreadFiles, ::testing::ValuesIn(RefusedFiles()));

}  // namespace misread_statements_test

namespace misread_statements_test {

class GratingTooLarge : public MisreadDocument {};

// A grating's size no record can hold was kept as infinity and saved as "inf"; it reads as 0 now,
// the open names the statement, and the save writes a value the next open takes.
TEST_F(GratingTooLarge, ReadsAsZeroAndIsNamedAndSavedAsZero)
{
    const std::string fixture = ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/layer/ridge_two_columns.layer");
    folder.Write("dev.layer", Replaced(fixture, "grating_compos column_num=2 d_high=0.12",
                                       "grating_compos column_num=2 d_high=1e999"));
    const std::string path = folder.File("dev.layer");
    prompts.AllowUnscripted();
    ASSERT_TRUE(doc().OnOpenDocument(path));
    ASSERT_EQ(prompts.Texts().size(), 1u) << ::testing::PrintToString(prompts.Texts());
    EXPECT_EQ(prompts.Texts().front().rfind(std::string(kStatements) + "\n" + path + ", line 38: grating_compos (", 0),
              0u)
        << prompts.Texts().front();
    bool found = false;
    for (int row = 0; row < Seg(0).GetColumn(1).GetLayersInUse(); ++row)
        if (CellOf(Seg(0), 1, row).m_Grating->m_nPresent) {
            EXPECT_EQ(CellOf(Seg(0), 1, row).m_Grating->m_dHigh, 0.0);
            found = true;
        }
    EXPECT_TRUE(found);
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    const std::string saved = ExistingFileBytes(path);
    EXPECT_EQ(saved.find("=inf"), std::string::npos) << saved;
}

}  // namespace misread_statements_test

namespace misread_statements_test {

class ColumnMeshBelowFloor : public MisreadDocument {};

// A column's mesh count of 1 is asked about at the save, and Yes raises it to 2, the floor: the
// open names the statement as the save writes it, and the save writes what the open said.
TEST_F(ColumnMeshBelowFloor, IsNamedAtOpenAsTheCountTheSaveWrites)
{
    const std::string ridge = RidgeText();
    folder.Write("dev.layer", Replaced(ridge, "column column_num=2 w=2 mesh_num=8", "column column_num=2 w=2 mesh_num=1"));
    const std::string path = folder.File("dev.layer");
    prompts.AnswerNext(IDOK);
    ASSERT_TRUE(doc().OnOpenDocument(path));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{std::string(kStatements) + "\n" + path +
                                                        ", line 6: column (read as column column_num=2 w=2 "
                                                        "mesh_num=2 r=1)"});
    EXPECT_EQ(Seg(0).GetColumn(1).m_Mesh.m_nMeshNum, 1);

    doc().SetModifiedFlag();
    prompts.Clear();
    prompts.AnswerNext(IDYES);
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Mesh for facet 1 col 2 has not been set, Do you still wish to save?"});
    EXPECT_EQ(ExistingFileBytes(path),
              Replaced(ridge, "column column_num=2 w=2 mesh_num=8", "column column_num=2 w=2 mesh_num=2"));
}

}  // namespace misread_statements_test
