// Hand-written ".layer" files, each opened through the document as a user opens it: the file is
// read as it always was, and what the reader does not take as the file says it (a statement it
// places in another cell, a keyword it does not know, a number with no value or none at all) is
// told once at open, with the file and the line. A save with no edit and a reopen then give the
// same records. Every example and every ".layer" fixture that holds none of these still opens
// without a word.

#include "platform/Path.h"
#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"
#include "textfiles/LayerFileHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char kStatements[] = "Some statements are not read as they are written:";
const char kNumbers[] = "Some values cannot be used as numbers:";

std::string ExamplesFolder() { return ShippedDataFolder() + "../examples/"; }

// The example ridge laser (three columns, five rows) with its n-th occurrence of a text replaced.
std::string RidgeWith(const std::string& from, int nth, const std::string& to)
{
    std::string text = ExistingFileBytes(ExamplesFolder() + "ridge.layer");
    std::size_t at = std::string::npos;
    for (int i = 0; i < nth; ++i)
        at = text.find(from, at == std::string::npos ? 0 : at + 1);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A device of two columns and two rows; a case writes its statements between the columns and the
// end of the block.
std::string TwoColumns(const std::string& rows)
{
    return "$ two columns\n"
           "begin_layer\n"
           "column column_num=1 w=2 mesh_num=4 r=1\n"
           "column column_num=2 w=3 mesh_num=5 r=1\n"
           "bottom_contact column_num=1 from=0 to=2 contact_num=1\n" +
           rows + "end_layer\n";
}

const char kTwoRows[] = "layer_mater macro_name=gaas column_num=1\n"
                        "layer_mater macro_name=inp column_num=2\n"
                        "layer d=1 n=4 r=1\n"
                        "layer_mater macro_name=algaas column_num=1 var1=0.3\n"
                        "layer_mater macro_name=void column_num=2\n"
                        "layer d=0.5 n=3 r=1\n";

struct HandWrittenFile {
    const char* what;
    std::map<std::string, std::string> files;  // "dev.layer", the file opened, and the files it includes
    // The messages at open, then at the reopen after a save; "{dir}" stands for the folder.
    std::vector<std::string> messages;
    std::vector<std::string> again;
    // What the file states of the records, checked after the open.
    std::function<void(const CZSegment&)> records;
    // False for a file whose statements contradict their places: it states no one device, and its
    // save writes the device as read (filling the cells no statement gave), so only the reopen is
    // checked, not its messages and records.
    bool statesOneDevice = true;
};

void PrintTo(const HandWrittenFile& c, std::ostream* os) { *os << c.what; }

const CLayerRec& Cell(const CZSegment& z, int column, int row) { return z.GetColumn(column).GetLayer(row); }

const HandWrittenFile kFiles[] = {
    {"the ridge example as shipped",
     {{"dev.layer", RidgeWith("", 0, "")}},
     {},
     {},
     [](const CZSegment& z) {
         EXPECT_EQ(Cell(z, 1, 2).m_Material.m_Active->m_strName, "mqw_ingaasp");
         EXPECT_EQ(Cell(z, 1, 4).m_Material.m_Bulk.m_strName, "contact_old_style");
     }},
    // Every later material moves one cell on: the reader goes on so, and says where it starts.
    {"the fourth layer_mater spelled layer_matter",
     {{"dev.layer", RidgeWith("layer_mater", 4, "layer_matter")}},
     {std::string(kStatements) +
      "\n{dir}dev.layer, line 19: layer_matter (a keyword the program does not know, not read)"
      "\n{dir}dev.layer, line 20: layer_mater column_num=2 (read as column 1 of layer row 2)"
      "\n{dir}dev.layer, line 21: layer_mater column_num=3 (read as column 2 of layer row 2)"
      "\n{dir}dev.layer, line 24: layer_mater column_num=1 (read as column 3 of layer row 2)"
      "\n{dir}dev.layer, line 25: layer_mater column_num=2 (read as column 1 of layer row 3)"
      "\n{dir}dev.layer, line 26: layer_mater column_num=3 (read as column 2 of layer row 3)"
      "\n{dir}dev.layer, line 30: layer_mater column_num=1 (read as column 3 of layer row 3)"
      "\n{dir}dev.layer, line 31: layer_mater column_num=2 (read as column 1 of layer row 4)"
      "\n{dir}dev.layer, line 32: layer_mater column_num=3 (read as column 2 of layer row 4)"
      "\n{dir}dev.layer, line 35: layer_mater column_num=1 (read as column 3 of layer row 4)"
      // The contact statement read for the first column leaves its layer empty, as a save writes it.
      "\n{dir}dev.layer, line 36: layer_mater column_num=2 (read as column 1 of layer row 5; a save writes "
      "layer_mater macro_name=void column_num=1 there)"
      "\n{dir}dev.layer, line 37: layer_mater column_num=3 (read as column 2 of layer row 5)"
      "\n{dir}dev.layer, line 38: layer (layer row 5 has no layer_mater for column 3)"},
     {std::string(kStatements) +
      "\n{dir}dev.layer, line 19: layer_matter (a keyword the program does not know, not read)"},
     [](const CZSegment& z) {
         // Read as before: the active row's first column takes the second column's macros.
         EXPECT_EQ(Cell(z, 0, 2).m_Material.m_Active->m_strName, "mqw_ingaasp");
     },
     false},
    {"the second column statement spelled colum",
     {{"dev.layer", RidgeWith("column column_num=2", 1, "colum column_num=2")}},
     {std::string(kStatements) +
      "\n{dir}dev.layer, line 6: colum (a keyword the program does not know, not read)"
      "\n{dir}dev.layer, line 8: column column_num=3 (read as column 2)"
      "\n{dir}dev.layer, line 11: bottom_contact column_num=3 (the file has no column 3, not read; a save keeps it as "
      "it stands)"
      "\n{dir}dev.layer, line 15: layer_mater column_num=3 (read as column 1 of layer row 2)"
      "\n{dir}dev.layer, line 19: layer_mater column_num=1 (read as column 2 of layer row 2)"
      "\n{dir}dev.layer, line 20: layer_mater column_num=2 (read as column 1 of layer row 3)"
      "\n{dir}dev.layer, line 21: layer_mater column_num=3 (read as column 2 of layer row 3)"
      "\n{dir}dev.layer, line 26: layer_mater column_num=3 (read as column 1 of layer row 5)"
      "\n{dir}dev.layer, line 30: layer_mater column_num=1 (read as column 2 of layer row 5)"
      // The save writes the device as read, which holds none of them.
      "\n{dir}dev.layer, line 31: layer_mater column_num=2 (after the last layer row, not read; the whole "
      "statement left out by a save)"
      "\n{dir}dev.layer, line 32: layer_mater column_num=3 (after the last layer row, not read; the whole "
      "statement left out by a save)"
      "\n{dir}dev.layer, line 35: layer_mater column_num=1 (after the last layer row, not read; the whole "
      "statement left out by a save)"
      "\n{dir}dev.layer, line 36: layer_mater column_num=2 (after the last layer row, not read; the whole "
      "statement left out by a save)"
      "\n{dir}dev.layer, line 37: layer_mater column_num=3 (after the last layer row, not read; the whole "
      "statement left out by a save)"
      // Read in place of the two columns' rows, two material statements more are not written at all.
      "\n{dir}dev.layer, line 24: layer_mater (not read; a save leaves it out)"
      "\n{dir}dev.layer, line 25: layer_mater (not read; a save leaves it out)"},
     {std::string(kStatements) +
      "\n{dir}dev.layer, line 6: colum (a keyword the program does not know, not read)"},
     [](const CZSegment& z) { EXPECT_EQ(z.GetColumnCount(), 2); },
     false},
    {"the column numbers of a row swapped",
     {{"dev.layer", TwoColumns("layer_mater macro_name=inp column_num=2\n"
                               "layer_mater macro_name=gaas column_num=1\n"
                               "layer d=1 n=4 r=1\n")}},
     {std::string(kStatements) + "\n{dir}dev.layer, line 6: layer_mater column_num=2 (read as column 1 of layer row 1)"
                                 "\n{dir}dev.layer, line 7: layer_mater column_num=1 (read as column 2 of layer row 1)"},
     {},
     [](const CZSegment& z) { EXPECT_EQ(Cell(z, 0, 0).m_Material.m_Bulk.m_strName, "inp"); }},
    {"a column number given twice",
     {{"dev.layer", "begin_layer\n"
                    "column column_num=1 w=2 mesh_num=4 r=1\n"
                    "column column_num=1 w=3 mesh_num=5 r=1\n"
                    "column_position label=edge location=right\n"
                    "layer_mater macro_name=gaas column_num=1\n"
                    "layer_mater macro_name=inp column_num=2\n"
                    "layer d=1 n=4 r=1\n"
                    "end_layer\n"}},
     {std::string(kStatements) + "\n{dir}dev.layer, line 3: column column_num=1 (read as column 2)"},
     {},
     [](const CZSegment& z) { EXPECT_FLOAT_EQ(z.GetColumn(1).m_Size.m_fLowerWidth, 3.0f); }},
    {"a column statement without its number in the second place",
     {{"dev.layer", "begin_layer\n"
                    "column column_num=1 w=2 mesh_num=4 r=1\n"
                    "column w=3 mesh_num=5 r=1\n"
                    "layer_mater macro_name=gaas column_num=1\n"
                    "layer_mater macro_name=inp column_num=2\n"
                    "layer d=1 n=4 r=1\n"
                    "end_layer\n"}},
     {std::string(kStatements) + "\n{dir}dev.layer, line 3: column (no column_num, read as column 2)"},
     {},
     [](const CZSegment& z) { EXPECT_FLOAT_EQ(z.GetColumn(1).m_Size.m_fLowerWidth, 3.0f); }},
    {"a row that lacks the material of its last column",
     {{"dev.layer", TwoColumns("layer_mater macro_name=gaas column_num=1\n"
                               "layer_mater macro_name=inp column_num=2\n"
                               "layer d=1 n=4 r=1\n"
                               "layer_mater macro_name=algaas column_num=1\n"
                               "layer d=0.5 n=3 r=1\n")}},
     {std::string(kStatements) + "\n{dir}dev.layer, line 10: layer (layer row 2 has no layer_mater for column 2)"},
     {},
     [](const CZSegment& z) { EXPECT_EQ(z.GetColumn(1).GetLayersInUse(), 1); },
     false},
    {"a keyword the program does not know, inside the block and after it",
     {{"dev.layer", TwoColumns(std::string(kTwoRows) + "frobnicate level=3\n") + "after_the_device x=1\n"}},
     {std::string(kStatements) + "\n{dir}dev.layer, line 12: frobnicate (a keyword the program does not know, not read)"},
     // The save writes the rotation the file left out at the top of the block.
     {std::string(kStatements) + "\n{dir}dev.layer, line 13: frobnicate (a keyword the program does not know, not read)"},
     [](const CZSegment& z) { EXPECT_EQ(z.GetColumn(0).GetLayersInUse(), 2); }},
    // Comments, labels, side contacts, sections, gratings, new doping, the chaining of a deck's files
    // and an included file: statements the reader takes or leaves to their owners.
    {"every statement the program takes or leaves to its owner",
     {{"dev.layer", "$ header\n"
                    "begin_layer\n"
                    "previous_layer  file=before.layer\n"
                    "rotation angle=0.00\n"
                    "column column_num=1 w=2 mesh_num=4 r=1\n"
                    "column_position  label=edge  location=left\n"
                    "column column_num=2 w=3 mesh_num=5 r=1\n"
                    "bottom_contact column_num=1 from=0 to=2 contact_num=1\n"
                    "layer_mater macro_name=gaas column_num=1\n"
                    "new_doping1 n_doping=1e23\n"
                    "layer_mater macro_name=inp column_num=2\n"
                    "vcsel_section vcsel_type=dbr grating_model=no active=no section_index=3.2 mesh_points=5\n"
                    "layer d=1 n=4 r=1 vcsel_type=dbr\n"
                    "left_contact from=0 to=1 contact_num=2\n"
                    "right_contact from=0 to=1 contact_num=3 barrier=0.7\n"
                    "layer_position  label=sub  location=bottom\n"
                    "include file= rows.inc\n"
                    "top_contact column_num=2 from=0 to=3 contact_num=4\n"
                    "end_layer\n"
                    "$xrange 0 5\n"},
      {"rows.inc", "$ the upper row\n"
                   "layer_mater macro_name=algaas column_num=1 var1=0.3\n"
                   "grating_compos column_num=1 d_high=0.1 d_low=0.1 hi_macro_name=gaas grating_order=1\n"
                   "layer_mater macro_name=void column_num=2\n"
                   "layer d=0.5 n=3 r=1\n"}},
     {},
     {},
     [](const CZSegment& z) {
         EXPECT_EQ(Cell(z, 0, 1).m_Material.m_Bulk.m_strName, "algaas_old_style");
         EXPECT_EQ(Cell(z, 0, 0).m_nVcselFlag, 1);
         ASSERT_EQ(z.m_SideContacts.size(), 1u);
         EXPECT_EQ(z.m_SideContacts[0].GetCount(), 2);
     }},
    // An empty value is no value: the next parameter is read as the file gives it.
    {"a height with no value before the mesh count",
     {{"dev.layer", TwoColumns("layer_mater macro_name=gaas column_num=1\n"
                               "layer_mater macro_name=inp column_num=2\n"
                               "layer d= n=4 r=1\n")}},
     {std::string(kNumbers) + "\n{dir}dev.layer, line 8: d= (no value, read as 0)"},
     // The save keeps "d=" (it reads as the 0 the device holds), one line down below the rotation.
     {std::string(kNumbers) + "\n{dir}dev.layer, line 9: d= (no value, read as 0)"},
     [](const CZSegment& z) {
         EXPECT_EQ(Cell(z, 0, 0).m_fHeight, 0.0f);
         EXPECT_EQ(Cell(z, 0, 0).m_Mesh.m_nMeshNum, 4);
         EXPECT_FLOAT_EQ(Cell(z, 1, 0).m_Mesh.m_fRatio, 1.0f);
     }},
    {"an empty VCSEL type before the mesh count",
     {{"dev.layer", TwoColumns("layer_mater macro_name=gaas column_num=1\n"
                               "layer_mater macro_name=inp column_num=2\n"
                               "layer d=1 vcsel_type= n=5 r=1\n")}},
     {},
     {},
     [](const CZSegment& z) {
         EXPECT_EQ(Cell(z, 0, 0).m_nVcselFlag, 0);
         EXPECT_EQ(Cell(z, 0, 0).m_Vcsel->m_strVcselType, "");
         EXPECT_EQ(Cell(z, 1, 0).m_Mesh.m_nMeshNum, 5);
     }},
    {"side contacts with an empty and a wrong number",
     {{"dev.layer", TwoColumns("layer_mater macro_name=gaas column_num=1\n"
                               "layer_mater macro_name=inp column_num=2\n"
                               "layer d=1 n=4 r=1\n"
                               "left_contact from= to=0.5 contact_num=3\n"
                               "right_contact from=0 to=abc contact_num= barrier=\n")}},
     {std::string(kStatements) + "\n{dir}dev.layer, line 10: right_contact (barrier= has no value: not read; \"barrier=\" left out by a save)\n\n" +
      kNumbers + "\n{dir}dev.layer, line 9: from= (no value, read as 0)"
                              "\n{dir}dev.layer, line 10: to=abc (not a number, read as 0)"
                              "\n{dir}dev.layer, line 10: contact_num= (no value, read as 0)"},
     {},
     [](const CZSegment& z) {
         ASSERT_EQ(z.m_SideContacts.size(), 1u);
         const CContactList& row = z.m_SideContacts[0];
         ASSERT_EQ(row.GetCount(), 2);
         EXPECT_EQ(row.m_Contacts[0].m_fFrom, 0.0f);
         EXPECT_FLOAT_EQ(row.m_Contacts[0].m_fTo, 0.5f);
         EXPECT_EQ(row.m_Contacts[0].m_nContactNum, 3);
         EXPECT_EQ(row.m_Contacts[1].m_fTo, 0.0f);
         EXPECT_EQ(row.m_Contacts[1].m_nContactNum, 0);
         EXPECT_EQ(row.m_Contacts[1].m_dBarrier, -9999.0);
     }},
};

// A document with the macros the program starts with, in the layer builder.
class HandWrittenDocument : public DocFixture {
protected:
    HandWrittenDocument() : macros(LoadShippedMacroLibraries())
    {
        doc().SetMacroList(&macros);
        app.mode3d = false;
    }

    // Opens the file, answering and recording the messages; false when it does not open.
    bool Open(const std::string& path, const std::vector<std::string>& expected)
    {
        prompts.Clear();
        for (std::size_t i = 0; i < expected.size(); ++i)
            prompts.AnswerNext(IDOK);
        return doc().OnOpenDocument(path);
    }

    std::vector<std::string> Named(const std::vector<std::string>& texts) const
    {
        std::vector<std::string> named;
        for (std::string text : texts) {
            for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
                text.replace(at, 5, folder.File(""));
            named.push_back(text);
        }
        return named;
    }

    CMacroList macros;
    TempFolder folder;
};

class HandWrittenFiles : public HandWrittenDocument, public ::testing::WithParamInterface<HandWrittenFile> {};

}  // namespace

TEST_P(HandWrittenFiles, AreToldAtOpenAndSaveAsTheyWereRead)
{
    const HandWrittenFile& c = GetParam();
    for (const auto& [name, text] : c.files)
        folder.Write(name, text);
    const std::string path = folder.File("dev.layer");

    const std::vector<std::string> messages = Named(c.messages);
    ASSERT_TRUE(Open(path, messages));
    EXPECT_EQ(prompts.Texts(), messages);
    c.records(Seg(0));
    const CZSegment read = Seg(0);

    doc().SetModifiedFlag();
    prompts.Clear();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());

    const std::vector<std::string> again = Named(c.again);
    if (!c.statesOneDevice) {
        prompts.AllowUnscripted();
        EXPECT_TRUE(Open(path, {}));
        return;
    }
    ASSERT_TRUE(Open(path, again));
    EXPECT_EQ(prompts.Texts(), again);
    ExpectSameZSegment(read, Seg(0));
}

INSTANTIATE_TEST_SUITE_P(Opening, HandWrittenFiles, ::testing::ValuesIn(kFiles));

// The 3-D editor reads each z-segment's ".layer" file of a deck as the builder reads one: the open
// tells of every one of them, each by its own name.
TEST_F(HandWrittenDocument, ADeckTellsOfTheStatementsOfEachZSegmentFile)
{
    app.mode3d = true;
    folder.Write("dev.sol", "begin\r\n"
                            "z_structure zseg_num=1 uniform_zseg_from=0 uniform_zseg_to=10\r\n"
                            "load_mesh mesh_inf=dev1.msh zseg_num=1\r\n"
                            "z_structure zseg_num=2 uniform_zseg_from=10 uniform_zseg_to=20\r\n"
                            "load_mesh mesh_inf=dev2.msh zseg_num=2\r\n"
                            "end\r\n");
    folder.Write("dev1.layer", TwoColumns(kTwoRows));
    folder.Write("dev2.layer", TwoColumns(std::string(kTwoRows) + "layer_matter macro_name=gaas column_num=1\n"));
    const std::vector<std::string> expected = Named(
        {std::string(kStatements) +
         // The save writes the load_mesh statements together, after the last z_structure.
         "\n{dir}dev.sol, line 3: load_mesh (moved: a save writes it in another place)"
         "\n{dir}dev2.layer, line 12: layer_matter (a keyword the program does not know, not read)"});
    ASSERT_TRUE(Open(folder.File("dev.sol"), expected));
    EXPECT_EQ(prompts.Texts(), expected);
    EXPECT_EQ(g_nZSegCount, 2);
}

namespace {

// The files a user opens: every example, and every ".layer" file of the fixtures (a file some
// other fixture includes or a deck names is opened on its own too).
std::vector<std::string> StoredDocuments()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesFolder()))
        if (PathNamesKind(entry.path().string(), ".layer") || PathNamesKind(entry.path().string(), ".sol"))
            files.push_back(entry.path().string());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TESSARON_FIXTURES))
        if (entry.is_regular_file() && entry.path().extension() == ".layer")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Stored files that read as they are written still open without a message. The updater's device
// holds a statement the program does not know on purpose (its tests keep it through every save):
// it is told, and nothing else of these files is. The updater's golden text for a material given
// two new dopings is no device the program writes: the reader takes the first, and a save leaves
// the second out, which the open tells. A file that does not open (a golden text whose included
// files stand beside its source, a text the reader refuses) is refused as before. A grating
// composition read for no layer is told with what a save does with it.
using StoredFiles = HandWrittenDocument;

TEST_F(StoredFiles, OpenWithoutAMessageUnlessTheyHoldWhatTheReaderDoesNotTake)
{
    const std::string unknown = "unknown_statement (a keyword the program does not know, not read)";
    const std::string secondDoping = "line 6: new_doping2 (not read; a save leaves it out)";
    prompts.AllowUnscripted();
    for (const std::string& path : StoredDocuments()) {
        SCOPED_TRACE(path);
        prompts.Clear();
        app.mode3d = PathNamesKind(path, ".sol");
        if (!doc().OnOpenDocument(path))
            continue;
        const bool device = path.find("/updater/device.layer") != std::string::npos ||
                            path.find("/updater/golden/device_") != std::string::npos;
        const bool twoDopings = path.find("/updater/golden/doping_twice.layer") != std::string::npos;
        // A hand-written file that leaves out a row's ratio and count, and contact numbers in the
        // file it includes: values a save writes as 0, or a mesh it makes. Its include holds the contacts, which a save writes
        // from the device into the file itself, in place of the include.
        const std::string handWritten = "/statements/roundtrip.layer";
        if (path.size() >= handWritten.size() &&
            path.compare(path.size() - handWritten.size(), handWritten.size(), handWritten) == 0) {
            const std::string inc = path.substr(0, path.size() - handWritten.size()) + "/statements/Inc\\Part.INC";
            EXPECT_EQ(prompts.Texts(), std::vector<std::string>{std::string(kStatements) + "\n" + path +
                                                                ", line 11: include file=Inc\\Part.INC (a save writes "
                                                                "the lines of Inc\\Part.INC into this file in place of "
                                                                "its include)\n\nSome values cannot be used as numbers:\n" + inc +
                                                                ", line 2: contact_num missing (read as 0)\n" + inc +
                                                                ", line 3: contact_num missing (read as 0)\n" + path +
                                                                ", line 14: r missing (read as 0)\n" + path +
                                                                ", line 14: n missing (read as 0, no mesh count: a save "
                                                                "writes a mesh the program makes from the mesh totals)"});
            continue;
        }
        // A hand-written file with a grating composition and contacts for columns it lacks: read
        // for no layer and no column, and kept by a save as the user wrote them.
        const std::string unreadGrating = "/lossless/unread_statements.layer";
        if (path.size() >= unreadGrating.size() &&
            path.compare(path.size() - unreadGrating.size(), unreadGrating.size(), unreadGrating) == 0) {
            EXPECT_EQ(prompts.Texts(),
                      std::vector<std::string>{std::string(kStatements) + "\n" + path +
                                               ", line 10: bottom_contact column_num=7 (the file has no column 7, not "
                                               "read; a save keeps it as it stands)\n" +
                                               path + ", line 20: grating_compos column_num=5 (the file has no column 5, "
                                                      "not read; a save keeps it as it stands)\n" +
                                               path + ", line 23: top_contact column_num=0 (the file has no column 0, "
                                                      "not read; a save keeps it as it stands)"});
            continue;
        }
        if (!device && !twoDopings) {
            EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
            continue;
        }
        ASSERT_EQ(prompts.Texts().size(), 1u);
        const std::string text = prompts.Texts().front();
        const std::string& told = device ? unknown : secondDoping;
        EXPECT_EQ(text.substr(0, text.find('\n')), kStatements);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), told.size())), told);
    }
}
