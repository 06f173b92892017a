// The first save of a device writes what every later save of it writes: a save with no edit since,
// and a save of the file opened again, give the same bytes. The mesh counts the save fills in or
// raises to their floor, the rotation statement, the layout of the statements and the line ends of
// each file are each written in one form, whether the file is written alone or beside a deck. What
// a first save writes is held in golden files under tests/fixtures/firstsave/, one folder per way
// a device comes to its first save: built in the layer builder, built as a new deck in the 3-D
// editor, given a new z-segment in an opened deck, and imported from a workbook.

#include "CommandIds.h"
#include "document/BuildCommandsFixture.h"
#include "document/DeckFolder.h"
#include "sheets/ContactPageFixture.h"
#include "spreadsheet/WorkbookExportService.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/FileBytes.h"
#include "support/GoldenFile.h"
#include "platform/FileSystem.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string FirstSaveGoldens() { return TESSARON_FIXTURES "/firstsave/"; }

const char kUnsetLayerQuestion[] = "Mesh for facet 1 layer 2 has not been set, Do you still wish to save?";

// A cross-section without a "rotation" statement: its first save puts one in.
const char kWithoutRotation[] =
    "$ two columns, no rotation statement\r\n"
    "begin_layer\r\n"
    "column column_num=1 w=2 mesh_num=4 r=1\r\n"
    "column column_num=2 w=3 mesh_num=4 r=1\r\n"
    "layer_mater macro_name=gaas column_num=1\r\n"
    "layer_mater macro_name=inp column_num=2\r\n"
    "layer d=1 n=4 r=1\r\n"
    "end_layer\r\n";

// The number of line ends of each kind in a text.
struct LineEnds {
    int crlf = 0;
    int bareLf = 0;
    bool operator==(const LineEnds& o) const { return crlf == o.crlf && bareLf == o.bareLf; }
};

LineEnds LineEndsOf(const std::string& text)
{
    LineEnds ends;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            ++(i > 0 && text[i - 1] == '\r' ? ends.crlf : ends.bareLf);
    return ends;
}

// The text without the lines that begin with the prefix.
std::string WithoutLines(const std::string& text, const std::string& prefix)
{
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(start, prefix.size(), prefix) != 0)
            kept += text.substr(start, end - start);
        start = end;
    }
    return kept;
}

struct SaveKind {
    const char* what;
    const char* file;   // the file Save As is given
    const char* layer;  // the ".layer" file the save writes
    const char* tag;    // what its golden files are called by
};

void PrintTo(const SaveKind& kind, std::ostream* os) { *os << kind.what; }

const SaveKind kSaveKinds[] = {
    {"a layer file", "dev.layer", "dev.layer", "alone"},
    {"a deck", "dev.sol", "dev.layer", "deck"},
};

class FirstSave : public BuildCommandsFixture, public ::testing::WithParamInterface<SaveKind> {
protected:
    FirstSave() : programMacros(LoadShippedMacroLibraries())
    {
        app.mode3d = false;
        doc().SetMacroList(&programMacros);
    }

    // New Column (or New Layer on the selected layer) with a gaas layer of the given layer mesh
    // count; the column's count and the z-segment's mesh totals are set.
    void Build(int command, int layerMesh)
    {
        sheets.AcceptNextSheet([layerMesh] {
            g_EditLayer.m_Material.m_Bulk.m_strName = "gaas";
            g_EditLayer.m_fHeight = 1.0f;
            g_EditLayer.m_fWidth = g_EditLayer.m_fUpperWidth = g_EditLayer.m_fLowerWidth = 3.0f;
            g_EditLayer.m_Mesh.m_nMeshNum = layerMesh;
            g_EditColumn.m_Mesh.m_nMeshNum = 4;
            g_EditZSegment.m_nTotalXMesh = 20;
            g_EditZSegment.m_nTotalYMesh = 20;
        });
        Run(command);
    }

    // Save As under the name, then the bytes of the ".layer" file it wrote.
    std::string SaveAs(const SaveKind& kind)
    {
        prompts.ChooseFileNext(folder.File(kind.file));
        EXPECT_TRUE(doc().OnFileSaveAs());
        return ExistingFileBytes(folder.File(kind.layer));
    }

    // Save, as the menu does it, of a document changed or not since its last save.
    std::string SaveAgain(const SaveKind& kind)
    {
        doc().SetModifiedFlag();
        EXPECT_TRUE(doc().OnFileSave());
        return ExistingFileBytes(folder.File(kind.layer));
    }

    // The golden file of what the test's first save wrote.
    std::string Golden(const char* test) const
    {
        return FirstSaveGoldens() + test + "_" + GetParam().tag + ".layer";
    }

    CMacroList programMacros;
};

}  // namespace

TEST_P(FirstSave, AfterYesToAnUnsetLayerMeshTheNextSaveWritesTheSameFile)
{
    ASSERT_TRUE(doc().OnNewDocument());
    Build(ID_COLUMN_NEW, 2);  // a set count, below the floor of 3
    doc().SetSelection(0, 0, 0);
    Build(ID_LAYER_NEW, 0);   // an unset count, which the save fills in
    prompts.AnswerNext(IDYES);
    const std::string first = SaveAs(GetParam());
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{kUnsetLayerQuestion});
    // The set count is raised to the floor, the unset one filled in from the z-segment's total.
    const std::string statements = JoinedStatements(first);
    EXPECT_EQ(statements.find(" n=2 "), std::string::npos) << first;
    EXPECT_EQ(statements.find(" n=0 "), std::string::npos) << first;
    ExpectGoldenFile(first, Golden("yes_to_unset_mesh"));

    prompts.Clear();
    EXPECT_EQ(SaveAgain(GetParam()), first);
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
}

TEST_P(FirstSave, AFileWithoutARotationStatementIsSavedAsItsReopenedSaveSavesIt)
{
    const std::string source = folder.Write("source.layer", kWithoutRotation);
    ASSERT_TRUE(doc().OnOpenDocument(source));
    const std::string first = SaveAs(GetParam());
    EXPECT_NE(first.find("\r\nrotation angle=0.00\r\n"), std::string::npos) << first;
    ExpectGoldenFile(first, Golden("without_rotation"));
    ASSERT_TRUE(doc().OnOpenDocument(folder.File(GetParam().file)));
    EXPECT_EQ(SaveAgain(GetParam()), first);
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
}

TEST_P(FirstSave, ANewDeviceIsSavedAsItsReopenedSaveSavesIt)
{
    ASSERT_TRUE(doc().OnNewDocument());
    Build(ID_COLUMN_NEW, 4);
    const std::string first = SaveAs(GetParam());
    EXPECT_NE(first.find("\r\nrotation angle=0.00\r\n"), std::string::npos) << first;
    ExpectGoldenFile(first, Golden("new_device"));
    ASSERT_TRUE(doc().OnOpenDocument(folder.File(GetParam().file)));
    EXPECT_EQ(SaveAgain(GetParam()), first);
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
}

TEST_P(FirstSave, ALayerFileHasTheLineEndsOfTheLayerBuildersSave)
{
    const std::string source = folder.Write("source.layer", kWithoutRotation);
    ASSERT_TRUE(doc().OnOpenDocument(source));
    prompts.ChooseFileNext(folder.File("alone.layer"));
    ASSERT_TRUE(doc().OnFileSaveAs());
    const std::string alone = ExistingFileBytes(folder.File("alone.layer"));
    const std::string saved = SaveAs(GetParam());
    EXPECT_EQ(LineEndsOf(saved).bareLf, 0);
    EXPECT_EQ(LineEndsOf(alone).bareLf, 0);
    // Beside a deck the file also carries the z-segment's extent, and is otherwise the same.
    EXPECT_EQ(WithoutLines(WithoutLines(saved, "$xrange "), "$yrange "), alone);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstSave, ::testing::ValuesIn(kSaveKinds));

// ------------------------------------------------------------------------------------------------
// Each way a device comes to its first save: every file the first save writes is checked against
// its golden file, and the save of the device opened again writes every file byte for byte again.

namespace {

class FirstSaveOfADevice;

struct FirstSaveCase {
    const char* name;  // the folder of its golden files
    // Builds the device and saves it for the first time into the test's folder; gives the file
    // that opens it again.
    std::string (FirstSaveOfADevice::*firstSave)();
};

void PrintTo(const FirstSaveCase& c, std::ostream* os) { *os << c.name; }

class FirstSaveOfADevice : public ContactPageFixture, public ::testing::WithParamInterface<FirstSaveCase> {
public:
    // The layer builder: New Column, New Layer on it, then contact ranges and a side contact typed
    // on the Contact page. The save fills in the layer count left unset (after Yes to its
    // question) and raises the one below the floor.
    std::string BuilderDevice()
    {
        app.mode3d = false;
        EXPECT_TRUE(doc().OnNewDocument());
        NewLayer(ID_COLUMN_NEW, "ingaas", 0.47, 1.0f, 0);
        doc().SetSelection(0, 0, 0);
        NewLayer(ID_LAYER_NEW, "algaas_old_style", 0.3, 0.5f, 2);
        TypeContacts();
        prompts.AnswerNext(IDYES);
        const std::string layer = SaveAs("dev.layer");
        EXPECT_EQ(prompts.Texts(),
                  std::vector<std::string>{"Mesh for facet 1 layer 1 has not been set, Do you still wish to save?"});
        return layer;
    }

    // The 3-D editor: a new deck of two z-segments without a gap between them.
    std::string NewDeck()
    {
        BuildTwoZSegments();
        return SaveAs("dev.sol");
    }

    // A deck opened and given a new z-segment, a copy of its first one, then saved: the new
    // z-segment's file is written for the first time, the deck is converted.
    std::string NewZSegmentOfADeck()
    {
        app.mode3d = true;
        for (const char* name : {"taper.sol", "taper1.layer", "taper1.mater", "taper1.doping", "taper2.layer",
                                 "taper2.mater", "taper2.doping"})
            folder.Write(name, ExistingFileBytes(std::string(TESSARON_FIXTURES) + "/sol/off_edge_taper/" + name));
        const std::string deck = folder.File("taper.sol");
        EXPECT_TRUE(doc().OnOpenDocument(deck));
        doc().SelectZsegment(0);
        runner.AcceptNextPosition(10.0, 20.0);
        doc().OnCommand(ID_ZSEG_NEW);
        EXPECT_EQ(g_nZSegCount, 3);
        EXPECT_TRUE(doc().OnFileSave());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
        return deck;
    }

    // The two z-segments of the new deck exported to a workbook and imported from it: the import
    // writes the deck, its first save.
    std::string ImportedDeck()
    {
        BuildTwoZSegments();
        CWorkbookExportService exporter;
        CWorkbookImportService importer;
        doc().SetWorkbookExporter(&exporter);
        doc().SetWorkbookImporter(&importer);
        // The export names what the workbook has no place for, which the import then leaves out.
        prompts.AnswerNext(IDOK);
        prompts.ChooseFileNext(folder.File("dev.xlsx"));
        EXPECT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
        EXPECT_EQ(prompts.Texts(),
                  std::vector<std::string>{"The workbook has no place for these data of the device; a device imported "
                                           "from it will be without them:\nSheet1: side contacts (left_contact); "
                                           "parameters no cell holds (barrier of top_contact)\nSheet2: side contacts "
                                           "(left_contact); parameters no cell holds (barrier of top_contact)"});
        prompts.Clear();
        prompts.AnswerNext(IDNO);  // the built device is not saved
        prompts.AnswerNext(IDOK);
        prompts.ChooseFileNext(folder.File("dev.xlsx"));
        EXPECT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
        // The second layer's count of 2 is saved at its floor, as every save of the device writes it.
        EXPECT_EQ(prompts.Texts(),
                  (std::vector<std::string>{"Save changes to Untitled?",
                                            "Sheet1!F8: '2,1' is read as 3,1, the mesh the deck is saved with (a "
                                            "count below 3 for a layer row or 2 for a column is raised to it)\nThe "
                                            "same in one more cell: Sheet2!F8."}));
        doc().SetWorkbookExporter(nullptr);
        doc().SetWorkbookImporter(nullptr);
        // The workbook itself is the user's, not a file of the save.
        DeleteFilePath(folder.File("dev.xlsx"));
        return doc().GetPathName();
    }

protected:
    // New Column or New Layer through a sheet whose user gives the layer a material with its
    // first variable, a height, a width of 3 and a mesh count (0: unset), and the column a count
    // of 4; the z-segment's totals are 20 each way.
    void NewLayer(int command, const char* material, double x, float height, int mesh)
    {
        runner.AcceptNextSheet([=] {
            g_EditLayer.m_Material.m_Bulk.m_strName = material;
            g_EditLayer.m_Material.m_Bulk.m_dVar[0] = x;
            g_EditLayer.m_fHeight = height;
            g_EditLayer.m_fWidth = g_EditLayer.m_fUpperWidth = g_EditLayer.m_fLowerWidth = 3.0f;
            g_EditLayer.m_Mesh.m_nMeshNum = mesh;
            g_EditColumn.m_Mesh.m_nMeshNum = 4;
            g_EditZSegment.m_nTotalXMesh = 20;
            g_EditZSegment.m_nTotalYMesh = 20;
            g_EditZSegment.m_Params.m_dZFrom = 0.0;
            g_EditZSegment.m_Params.m_dZTo = 10.0;
        });
        doc().OnCommand(command);
    }

    // A bottom range, a top range with a barrier and a left side contact, typed on the Contact
    // page of the current z-segment's first layer.
    void TypeContacts()
    {
        EXPECT_TRUE(Modify(0, 0, [](CGeneral&, CLayerContact& page) {
            TypeRow(page, 1, "1", "bottom", "0", "3", "ohmic");
            TypeRow(page, 2, "2", "top", "0.5", "2.5", "schottky");
            Type(page, 2, CLayerContact::BarrierColumn(), "0.8");
            TypeRow(page, 3, "3", "left", "0", "0.5", "ohmic");
        }));
    }

    // In the 3-D editor: the first z-segment from 0 to 10 through the New segment sheet, a layer
    // added on it and its contacts typed; then New z-segment after it, a copy, from 10 to 20.
    void BuildTwoZSegments()
    {
        app.mode3d = true;
        EXPECT_TRUE(doc().OnNewDocument());
        NewLayer(ID_ZSEG_NEW, "ingaas", 0.47, 1.0f, 4);
        doc().SetSelection(0, 0, 0);
        NewLayer(ID_LAYER_NEW, "algaas_old_style", 0.3, 0.5f, 2);
        TypeContacts();
        runner.AcceptNextPosition(10.0, 20.0);
        doc().OnCommand(ID_ZSEG_NEW);
        EXPECT_EQ(g_nZSegCount, 2);
    }

    static void TypeRow(CLayerContact& page, int row, const char* num, const char* side, const char* from,
                        const char* to, const char* type)
    {
        Type(page, row, CLayerContact::NUM, num);
        Type(page, row, CLayerContact::SIDE, side);
        Type(page, row, CLayerContact::FROM, from);
        Type(page, row, CLayerContact::TO, to);
        Type(page, row, CLayerContact::TYPE, type);
    }

    std::string SaveAs(const char* name)
    {
        prompts.ChooseFileNext(folder.File(name));
        EXPECT_TRUE(doc().OnFileSaveAs());
        return folder.File(name);
    }
};

const FirstSaveCase kFirstSaves[] = {
    {"builder_new_device", &FirstSaveOfADevice::BuilderDevice},
    {"new_deck", &FirstSaveOfADevice::NewDeck},
    {"new_zsegment", &FirstSaveOfADevice::NewZSegmentOfADeck},
    {"imported_deck", &FirstSaveOfADevice::ImportedDeck},
};

}  // namespace

TEST_P(FirstSaveOfADevice, WritesTheGoldenFilesAndTheSaveAfterAReopenWritesThemAgain)
{
    const FirstSaveCase& c = GetParam();
    const std::string reopen = (this->*c.firstSave)();
    ASSERT_FALSE(HasFailure());
    const std::map<std::string, std::string> first = FolderBytes(folder.Path());
    const std::string golden = FirstSaveGoldens() + c.name;
    if (!std::getenv("TESSARON_WRITE_GOLDEN"))
        EXPECT_EQ(FolderNames(folder.Path()), FolderNames(golden));
    for (const auto& [name, bytes] : first)
        ExpectGoldenFile(bytes, golden + "/" + name);

    prompts.Clear();
    ASSERT_TRUE(doc().OnOpenDocument(reopen));
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    const std::map<std::string, std::string> second = FolderBytes(folder.Path());
    for (const auto& [name, bytes] : first)
        EXPECT_EQ(second.count(name) ? second.at(name) : std::string("(missing)"), bytes) << name;
    EXPECT_EQ(FolderNames(folder.Path()), FolderNames(golden));
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstSaveOfADevice, ::testing::ValuesIn(kFirstSaves),
                         [](const auto& info) { return std::string(info.param.name); });
