// The first save of a device writes what every later save of it writes: a save with no edit since,
// and a save of the file opened again, give the same bytes. The mesh counts the save raises to
// their floor, the rotation statement and the line ends of a ".layer" file are each written in one
// form, whether the file is written alone or beside a deck.

#include "CommandIds.h"
#include "document/BuildCommandsFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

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

void PrintTo(const LineEnds& ends, std::ostream* os) { *os << ends.crlf << " CR LF, " << ends.bareLf << " bare LF"; }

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
};

void PrintTo(const SaveKind& kind, std::ostream* os) { *os << kind.what; }

const SaveKind kSaveKinds[] = {
    {"a layer file", "dev.layer", "dev.layer"},
    {"a deck", "dev.sol", "dev.layer"},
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
    // The set count is raised to the floor, the unset one filled in.
    const std::string statements = JoinedStatements(first);
    EXPECT_EQ(statements.find(" n=2 "), std::string::npos) << first;
    EXPECT_EQ(statements.find(" n=0 "), std::string::npos) << first;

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
