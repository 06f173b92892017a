// Every example in examples/ ships as the program saves it: a newcomer who opens one and saves it
// without an edit finds every file of the folder as it was. Each document (a ".layer" file in the
// layer builder, a ".sol" deck in the 3-D editor) is opened and saved through the document's
// commands, with the macro list the program starts with and the macros it derives from the file.
//
// With TESSARON_WRITE_GOLDEN set the examples are rewritten from what the save writes.

#include "platform/Path.h"
#include "support/DocFixture.h"
#include "support/FileBytes.h"
#include "support/GoldenFile.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"
#include "textfiles/MacroLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The examples folder of the source tree, ending with "/".
std::string ExamplesFolder() { return ShippedDataFolder() + "../examples/"; }

std::vector<std::string> ExampleFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesFolder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The files a user opens: the ".layer" files and the decks.
std::vector<std::string> ExampleDocuments()
{
    std::vector<std::string> documents;
    for (const std::string& name : ExampleFiles())
        if (PathNamesKind(name, ".layer") || PathNamesKind(name, ".sol"))
            documents.push_back(name);
    return documents;
}

class ExamplesSave : public DocFixture, public ::testing::WithParamInterface<std::string> {
protected:
    ExamplesSave() : macros(LoadShippedMacroLibraries()) { doc().SetMacroList(&macros); }

    // Opens the example in a copy of the examples folder, in the mode that edits its kind, and
    // adds the macros of the file as the program does after an open.
    std::string OpenExample(const std::string& name)
    {
        for (const std::string& file : ExampleFiles())
            work.Write(file, ExistingFileBytes(ExamplesFolder() + file));
        const std::string path = work.File(name);
        app.mode3d = PathNamesKind(name, ".sol");
        EXPECT_TRUE(doc().OnOpenDocument(path));
        CMacroLibrary fileMacros;
        fileMacros.SetApplicationMacros(&macros);
        fileMacros.LoadFromLayerFile(path);
        macros.AddAll(fileMacros.GetMacroList());
        return path;
    }

    CMacroList macros;
    TempFolder work;
};

}  // namespace

TEST(Examples, AreThereToBeOpened)
{
    EXPECT_EQ(ExampleDocuments(), (std::vector<std::string>{"flare.sol", "flare1.layer", "flare2.layer",
                                                             "flare3.layer", "ridge.layer"}));
}

TEST_P(ExamplesSave, OpenedAndSavedWithoutAnEditEveryFileKeepsItsBytes)
{
    OpenExample(GetParam());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    doc().SetModifiedFlag();
    ASSERT_TRUE(doc().OnFileSave());
    EXPECT_TRUE(prompts.Texts().empty()) << ::testing::PrintToString(prompts.Texts());
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(work.Path()))
        saved.push_back(entry.path().filename().string());
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, ExampleFiles());
    for (const std::string& file : ExampleFiles())
        ExpectGoldenFile(FileBytes(work.File(file)), ExamplesFolder() + file);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExamplesSave, ::testing::ValuesIn(ExampleDocuments()),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });
