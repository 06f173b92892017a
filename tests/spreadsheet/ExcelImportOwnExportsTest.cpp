// Every workbook the export writes imports again: each deck and ".layer" file of the examples and
// of the fixtures is opened in the 3-D editor, exported and imported back through the File menu's
// commands: with the shipped macro libraries; with them and the active macro of the DFB fixtures,
// which those libraries lack; and as the program does it, exported with the user macros the open
// derives from the material statements of the ".layer" files and imported without them (the
// import starts a new document, which forgets them). The import takes effect without naming a
// cell, and the deck it writes opens to the device it shows.

#include "CarriedDevice.h"

#include "spreadsheet/WorkbookExportService.h"
#include "spreadsheet/WorkbookImportService.h"
#include "support/DocFixture.h"
#include "support/ShippedMacros.h"
#include "support/TempFolder.h"
#include "textfiles/MacroLibrary.h"

#include "CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace import_own_exports_test {

namespace fs = std::filesystem;

// The files that are made not to open (a file the reader refuses), or not to export (a device
// whose mesh totals the export asks for first), by the end of their path.
const char* const kUnopenable[] = {"replay/sections_without_extent.sol", "replay/wrapping_numbers.sol",
                                   "sol/old/old.sol", "macros/user_macros.layer", "statements/roundtrip.layer"};

bool IsUnopenable(const std::string& deck)
{
    for (const char* end : kUnopenable)
        if (deck.size() >= std::string(end).size() && deck.compare(deck.size() - std::string(end).size(),
                                                                   std::string::npos, end) == 0)
            return true;
    return false;
}

// The decks and ".layer" files below the examples and the fixtures, by path; the golden files of
// saves are not among them.
std::vector<std::string> Decks()
{
    std::vector<std::string> decks;
    for (const std::string& root : {std::string(TESSARON_FIXTURES), std::string(TESSARON_FIXTURES) + "/../../examples"})
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().parent_path().filename() != "golden" &&
                (entry.path().extension() == ".sol" || entry.path().extension() == ".layer"))
                decks.push_back(entry.path().lexically_normal().string());
    std::sort(decks.begin(), decks.end());
    return decks;
}

class ImportOwnExports : public DocFixture {
protected:
    ImportOwnExports()
    {
        withGain.ParseMacroText("get_active_layer name=qw_gain var1=#w var2=#d var_symbol1=w var_symbol2=d",
                                "free-style");
        doc().SetWorkbookExporter(&exporter);
        doc().SetWorkbookImporter(&importer);
        app.mode3d = true;
    }

    // A copy of the deck's folder. A deck that shares the files of the folder above its own (the
    // tapered DFB deck) finds them beside it.
    void CopyFolder(const std::string& deck, const TempFolder& copy)
    {
        if (fs::exists(copy.File(fs::path(deck).filename().string())))
            return;
        const fs::path folder = fs::path(deck).parent_path();
        for (const auto& entry : fs::directory_iterator(folder.parent_path()))
            if (entry.is_regular_file() && entry.path().extension() != ".sol")
                fs::copy(entry.path(), copy.File(entry.path().filename().string()));
        fs::copy(folder, copy.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Opens the deck from a copy of its folder and exports it.
    void OpenAndExport(const std::string& deck, const TempFolder& copy, const std::string& workbook)
    {
        CopyFolder(deck, copy);
        prompts.Clear();
        prompts.AllowUnscripted();
        ASSERT_TRUE(doc().OnOpenDocument(copy.File(fs::path(deck).filename().string())))
            << ::testing::PrintToString(prompts.Texts());
        prompts.ChooseFileNext(workbook);
        ASSERT_TRUE(doc().OnCommand(ID_FILE_EXPORT_EXCEL));
        ASSERT_TRUE(fs::exists(workbook)) << ::testing::PrintToString(prompts.Texts());
    }

    // The shipped list with the user macros the program derives from each ".layer" file of the
    // folder as it loads it.
    CMacroList WithUserMacros(const TempFolder& copy)
    {
        CMacroList macros = LoadShippedMacroLibraries();
        for (const auto& entry : fs::recursive_directory_iterator(copy.Path()))
            if (entry.is_regular_file() && entry.path().extension() == ".layer") {
                CMacroLibrary user;
                user.SetApplicationMacros(&macros);
                user.LoadFromLayerFile(entry.path().string());
                macros.AddAll(user.GetMacroList());
            }
        return macros;
    }

    CMacroList shipped = LoadShippedMacroLibraries();
    CMacroList withGain = LoadShippedMacroLibraries();
    CMacroList withUsers;
    CWorkbookExportService exporter;
    CWorkbookImportService importer;
};

TEST_F(ImportOwnExports, EveryDeckExportedImportsAgainToTheDeviceItsDeckOpensTo)
{
    const std::vector<std::string> decks = Decks();
    ASSERT_GE(decks.size(), 80u);
    enum Libraries { kShipped, kWithGain, kWithUserMacros };
    for (const Libraries libraries : {kShipped, kWithGain, kWithUserMacros}) {
        for (const std::string& deck : decks) {
            static const char* const kNames[] = {"", " (with qw_gain)", " (exported with the user macros)"};
            SCOPED_TRACE(deck + kNames[libraries]);
            if (IsUnopenable(deck))
                continue;
            TempFolder copy;
            TempFolder into;
            CMacroList& imports = libraries == kWithGain ? withGain : shipped;
            doc().SetMacroList(&imports);
            if (libraries == kWithUserMacros) {
                ASSERT_NO_FATAL_FAILURE(CopyFolder(deck, copy));
                withUsers = WithUserMacros(copy);
                doc().SetMacroList(&withUsers);
            }
            ASSERT_NO_FATAL_FAILURE(OpenAndExport(deck, copy, into.File("dev.xlsx")));
            doc().SetMacroList(&imports);
            prompts.Clear();
            prompts.AllowUnscripted();
            prompts.ChooseFileNext(into.File("dev.xlsx"));
            ASSERT_TRUE(doc().OnCommand(ID_FILE_IMPORT_EXCEL));
            const std::vector<std::string> texts = prompts.Texts();
            ASSERT_EQ(doc().GetPathName(), into.File("dev.sol")) << ::testing::PrintToString(texts);
            for (const std::string& text : texts)
                EXPECT_EQ(text.find("nothing is imported"), std::string::npos) << text;
            const std::string device = CarriedDevice(doc(), true);
            ASSERT_TRUE(doc().OnOpenDocument(into.File("dev.sol")));
            EXPECT_EQ(CarriedDevice(doc(), true), device) << "the written deck opens to another device";
        }
    }
}

}  // namespace import_own_exports_test
