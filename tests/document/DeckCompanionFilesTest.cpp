// A saved deck names only files that exist once it is saved: a z-segment's material block includes
// its companion files, and every one it includes is written, empty when the z-segment has no
// statements for it. The deck keeps its layout (a new device's block includes two files), reopens,
// and saves again to the same files, under its own name or a new one.

#include "CommandIds.h"
#include "DeckFolder.h"
#include "document/BuildCommandsFixture.h"
#include "support/DeckIncludes.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct NewDeckCase {
    const char* what;
    int productCode;
    std::vector<std::string> includes;  // of the deck saved as "dev3.sol"
};

void PrintTo(const NewDeckCase& c, std::ostream* os) { *os << c.what; }

const NewDeckCase kNewDecks[] = {
    {"corvex", 1, {"dev3.mater", "dev3.doping"}},
    {"lumivo", 2, {"dev3.gain", "dev3.doping"}},
};

std::string WithBareLf(std::string text)
{
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

class DeckCompanionFiles : public BuildCommandsFixture, public ::testing::WithParamInterface<NewDeckCase> {
protected:
    DeckCompanionFiles() : programMacros(LoadShippedMacroLibraries())
    {
        app.mode3d = false;
        doc().SetMacroList(&programMacros);
    }

    // A new device of one column, mesh counts set.
    void BuildNewDevice()
    {
        ASSERT_TRUE(doc().OnNewDocument());
        doc().m_nProductCode = GetParam().productCode;
        sheets.AcceptNextSheet([] {
            g_EditLayer.m_Material.m_Bulk.m_strName = "gaas";
            g_EditLayer.m_fHeight = 1.0f;
            g_EditLayer.m_fWidth = g_EditLayer.m_fUpperWidth = g_EditLayer.m_fLowerWidth = 3.0f;
            g_EditLayer.m_Mesh.m_nMeshNum = 4;
            g_EditColumn.m_Mesh.m_nMeshNum = 4;
        });
        Run(ID_COLUMN_NEW);
    }

    void SaveAs(const std::string& path)
    {
        prompts.ChooseFileNext(path);
        ASSERT_TRUE(doc().OnFileSaveAs());
        EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    }

    CMacroList programMacros;
};

}  // namespace

TEST_P(DeckCompanionFiles, ANewDeviceSavedAsADeckIncludesOnlyFilesItWrites)
{
    BuildNewDevice();
    SaveAs(folder.File("dev3.sol"));
    EXPECT_EQ(IncludedFiles(folder.File("dev3.sol")), GetParam().includes);
    EXPECT_EQ(MissingIncludedFiles(folder.File("dev3.sol")), std::vector<std::string>{});
    // The z-segment has no statements for them.
    for (const std::string& name : GetParam().includes)
        EXPECT_EQ(FileBytes(folder.File(name)), "") << name;
}

TEST_P(DeckCompanionFiles, TheDeckReopenedSavesToTheSameFilesAndUnderANewNameToFilesThatExist)
{
    BuildNewDevice();
    SaveAs(folder.File("dev3.sol"));
    const auto saved = FolderBytes(folder.Path());

    ASSERT_TRUE(doc().OnOpenDocument(folder.File("dev3.sol")));
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    const auto again = FolderBytes(folder.Path());
    for (const auto& [name, bytes] : saved) {
        // The deck store writes a statement no pass changed with a bare LF.
        if (name == "dev3.sol")
            EXPECT_EQ(WithBareLf(again.at(name)), WithBareLf(bytes));
        else
            EXPECT_EQ(again.count(name) ? again.at(name) : "(missing)", bytes) << name;
    }
    EXPECT_EQ(again.size(), saved.size());

    // The block now holds the includes the deck was read with; under a new name it includes the
    // files of that name, and they are written.
    std::filesystem::create_directory(folder.File("copy"));
    SaveAs(folder.File("copy/dev4.sol"));
    EXPECT_EQ(MissingIncludedFiles(folder.File("copy/dev4.sol")), std::vector<std::string>{});
    EXPECT_EQ(IncludedFiles(folder.File("copy/dev4.sol")).size(), GetParam().includes.size());
}

INSTANTIATE_TEST_SUITE_P(Simulators, DeckCompanionFiles, ::testing::ValuesIn(kNewDecks));
